#pragma once

#include "platform/forms/Form.h"

class QPlainTextEdit;
class QPushButton;

namespace shared {

// A text box that shows a text file. The caller loads the file and shows
// the box modally; what the user types into it is never stored.
class Tinfo3 : public platform::Form
{
    Q_OBJECT
public:
    explicit Tinfo3(QWidget *parent = nullptr);

    // Empties the memo and loads the Windows-1252 text file (found without
    // regard to case). False when it cannot be read; the memo stays empty.
    bool loadFile(const QString &path);
    QString text() const;

private:
    QPlainTextEdit *Memo1;
    QPushButton *Button1;
};

} // namespace shared
