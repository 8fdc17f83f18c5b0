#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace datagen {
class ContentFolder;
}

namespace datagen::kolvar {

struct PointCatalogue;

// A text file of the shipped tree: its name and its content.
struct TextFile
{
    QString name;
    QString text;
};

// The help pages the main menu opens, read from "kolvar/content/help/".
struct HelpPage
{
    QString file;
    QString title;
    QString body; // with {prefijo}, {dibujo} and {tabla} still to fill
};
QList<HelpPage> loadHelpPages(ContentFolder &content);
// The pages as files; `linkPrefix` goes before every link to another page
// (empty when the page lies beside the others). Only the page named
// `only` when given.
QList<TextFile> renderHelpPages(const QList<HelpPage> &pages, const PointCatalogue &points,
                                const QString &linkPrefix, const QString &only = {});

// The twelve zodiac-sign texts and the two marital-status word lists of
// the "Kolvar\Odades\" folder.
QList<TextFile> signTexts(ContentFolder &content);
QList<TextFile> maritalStatusLists(ContentFolder &content);

// The five-element window's texts of "Kolvar\Odades\" (diatheses, blood-group
// profiles, method help): a title line, then paragraphs split by blank lines.
QList<TextFile> elementTexts(ContentFolder &content);
// Whether a text is shipped as RTF (by its extension).
bool isRichText(const TextFile &file);
// The text as RTF in Windows-1252, its title in bold.
QByteArray richText(const TextFile &file);

} // namespace datagen::kolvar
