#pragma once

#include <QList>
#include <QString>

namespace datagen::kolvar {

// A text file of the shipped tree: its name and its content.
struct TextFile
{
    QString name;
    QString text;
};

// The help pages the main menu opens, for the "Kolvar\Ayuda\" folder.
// `linkPrefix` goes before every link to another page (empty when the page
// lies beside the others).
QList<TextFile> helpPages();
// The troubleshooting page on its own, for a copy kept in another folder.
TextFile troubleshootingPage(const QString &linkPrefix);

// The twelve zodiac-sign texts and the two marital-status word lists of
// the "Kolvar\Odades\" folder.
QList<TextFile> signTexts();
QList<TextFile> maritalStatusLists();

} // namespace datagen::kolvar
