/*
 * Turns content tables and HTML fragments into named texts held in memory; nothing here saves
 * them. Help pages take two steps: loadHelpPages gathers titles and bodies, then renderHelpPages
 * fills the placeholders and puts a menu of the whole list on each page. The rich texts also take
 * two steps that must agree on one separator: elementTexts joins paragraphs with a blank line, and
 * richText splits at the same blank line to tell the title from the rest.
 */
#include "data/kolvar/KolvarTexts.h"

#include "data/Content.h"
#include "data/kolvar/KolvarPoints.h"
#include "platform/rtf/RtfWriter.h"

#include <QFileInfo>
#include <QFont>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace datagen::kolvar {

using ::kolvar::Meridian;

namespace {

const QString helpFolder = QStringLiteral("kolvar/content/help/");

QString navigation(const QList<HelpPage> &pages, const QString &linkPrefix)
{
    QStringList links;
    for (const HelpPage &page : pages)
        links << QStringLiteral("<a href=\"%1%2\">%3</a>").arg(linkPrefix, page.file, page.title);
    return QStringLiteral("<p>") + links.join(QStringLiteral(" | ")) + QStringLiteral("</p><hr>");
}

// One row per meridian, in enum order. The five texts go into one arg call, which fills the
// markers in a single pass, so a percent sign inside a text is not taken for another marker.
QString pointTable(const PointCatalogue &points)
{
    QString rows;
    for (int m = 0; m < ::kolvar::MeridianCount; ++m) {
        const Point &point = points.measuringPoint(Meridian(m));
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>\n")
                    .arg(point.ryodoraku, ::kolvar::meridianName(Meridian(m)), point.code, point.chinese,
                         point.location);
    }
    return QStringLiteral("<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">\n"
                          "<tr><th>Código</th><th>Meridiano</th><th>Punto</th><th>Nombre chino</th>"
                          "<th>Localización</th></tr>\n")
           + rows + QStringLiteral("</table>");
}

} // namespace

QList<HelpPage> loadHelpPages(ContentFolder &content)
{
    QList<HelpPage> pages;
    for (const ContentRecord &record : content.readTable(helpFolder + QStringLiteral("pages.tsv"),
                                                         {"file", "title"}, {"file"})) {
        // The body is found by base name: a page listed as a.htm takes its body from a.html in the
        // help folder.
        const QString file = record.text("file");
        pages << HelpPage{file, record.text("title"),
                          content.readText(helpFolder + QFileInfo(file).completeBaseName() + QStringLiteral(".html"))};
    }
    return pages;
}

// The menu lists the full set even when only picks one page. A name that matches no page gives an
// empty list.
QList<TextFile> renderHelpPages(const QList<HelpPage> &pages, const PointCatalogue &points,
                                const QString &linkPrefix, const QString &only)
{
    QList<TextFile> files;
    for (const HelpPage &page : pages) {
        if (!only.isEmpty() && page.file != only)
            continue;
        QString body = page.body;
        // The drawing's path is the prefix plus one step up, so a prefix has to lead to the folder
        // of the help pages; an empty one gives ../Imatges/graf1.JPG.
        body.replace(QLatin1String("{prefijo}"), linkPrefix)
            .replace(QLatin1String("{dibujo}"), linkPrefix + QStringLiteral("../Imatges/graf1.JPG"));
        // The test spares pages without the placeholder the building of the table. The table goes
        // in last, so its texts are not searched for the other two placeholders.
        if (body.contains(QLatin1String("{tabla}")))
            body.replace(QLatin1String("{tabla}"), pointTable(points));
        files << TextFile{page.file,
                          QStringLiteral("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                                         "charset=windows-1252\">\n<title>Kolvar - %1</title>\n</head>\n"
                                         "<body>\n%2\n<h2>%1</h2>\n%3</body>\n</html>\n")
                              .arg(page.title, navigation(pages, linkPrefix), body)};
    }
    return files;
}

QList<TextFile> signTexts(ContentFolder &content)
{
    QList<TextFile> files;
    for (const ContentRecord &sign :
         content.readTable(QStringLiteral("kolvar/content/signs.tsv"),
                           {"file", "name", "dates", "element", "ruler", "body", "traits"}, {"file"}))
        files << TextFile{sign.text("file"),
                          QStringLiteral("%1\n%2\n\nElemento y modo: %3.\nPlaneta regente: %4.\n"
                                         "Zona del cuerpo asociada: %5.\n\n%6\n\n"
                                         "Texto orientativo basado en la astrología tradicional.\n")
                              .arg(sign.text("name"), sign.text("dates"), sign.text("element"), sign.text("ruler"),
                                   sign.text("body"), sign.text("traits"))};
    return files;
}

QList<TextFile> maritalStatusLists(ContentFolder &content)
{
    TextFile feminine{QStringLiteral("fem.txt"), {}};
    TextFile masculine{QStringLiteral("mas.txt"), {}};
    for (const ContentRecord &status : content.readTable(QStringLiteral("kolvar/content/marital_status.tsv"),
                                                         {"feminine", "masculine"}, {"feminine"})) {
        // Both lists grow by one line per row, so line n of one matches line n of the other.
        feminine.text += status.text("feminine") + u'\n';
        masculine.text += status.text("masculine") + u'\n';
    }
    return {feminine, masculine};
}

QList<TextFile> elementTexts(ContentFolder &content)
{
    QList<TextFile> files;
    for (const ContentRecord &paragraph : content.readTable(QStringLiteral("kolvar/content/element_texts.tsv"),
                                                            {"file", "paragraph", "text"}, {"file", "paragraph"})) {
        const QString name = paragraph.text("file");
        // A change of name starts a new text, so the rows of one file must stand together: coming
        // back to an earlier name would start a second text under it.
        if (files.isEmpty() || files.last().name != name) {
            // The number is checked on the first row alone; later paragraphs are joined in row
            // order. After the error the row still serves as the title.
            if (content.number(paragraph, "paragraph") != 0)
                content.addError(paragraph.origin, QStringLiteral("a text starts with its title, paragraph 0"));
            files << TextFile{name, paragraph.text("text")};
            continue;
        }
        files.last().text += QStringLiteral("\n\n") + paragraph.text("text");
    }
    return files;
}

bool isRichText(const TextFile &file)
{
    return file.name.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive);
}

QByteArray richText(const TextFile &file)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("Verdana")});
    plain.setFontPointSize(10);
    QTextCharFormat title = plain;
    title.setFontWeight(QFont::Bold);
    title.setFontPointSize(12);
    const QStringList paragraphs = file.text.split(QStringLiteral("\n\n"));
    for (int i = 0; i < paragraphs.size(); ++i) {
        // A new document already holds one empty block, which takes the title. A block inserted
        // before it would leave an empty paragraph on top.
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(paragraphs.at(i), i == 0 ? title : plain);
    }
    return platform::RtfWriter::write(document);
}

} // namespace datagen::kolvar
