#pragma once

#include <QChar>
#include <QString>

namespace platform {

// An edit mask of the old library ("!99/99/0000 99:99:99;1;_") as Qt's
// QLineEdit input mask. The two differ where it matters: the old "0" is a
// required digit and "9" an optional one, Qt's the reverse; the old
// separators "/" and ":" stand for the date and time separators, "_" for a
// blank; and the old blank character (default "_") becomes Qt's, so that a
// typed space is never taken for an empty place.
struct EditMask
{
    QString inputMask;          // for QLineEdit::setInputMask
    bool keepLiterals = true;   // second field "0": the value is saved without literals
    QChar blank = u'_';
};

EditMask convertEditMask(const QString &oldMask);

} // namespace platform
