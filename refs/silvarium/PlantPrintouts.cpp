/*
 * Lays out printouts as pages of text and line items in design coordinates, and builds the plain
 * text of a plant card. Each page builder makes its first page and hands it to numberedRows, which
 * adds the rows and opens further pages. Nothing is drawn here.
 */
#include "refs/silvarium/PlantPrintouts.h"

#include "refs/reference/PlantStore.h"

#include <QStringList>

namespace silvarium {

namespace {

PrintItem text(double x, double y, const QString &value, int pointSize = 8)
{
    return {PrintItem::Text, pointSize, {x, y}, {}, value};
}

// A horizontal rule from x 110 to 2300. Its point size only fills the field, as drawing a line
// does not use it.
PrintItem line(double y)
{
    return {PrintItem::Line, 8, {110, y}, {2300, y}, {}};
}

PrintItem pageNumber(int page)
{
    return text(2100, 50, QStringLiteral("Página:  %1").arg(page));
}

// Numbered rows from `firstY` on the first page; each later page starts
// with `header(page)` and its rows from `nextY`.
template<typename Header>
QList<PrintPage> numberedRows(PrintPage first, double firstY, const QStringList &rows, double nextY, Header header)
{
    QList<PrintPage> pages{std::move(first)};
    double y = firstY;
    for (int i = 0; i < rows.size(); ++i) {
        // A page is opened only when a row needs it, so a row count that is an exact multiple of
        // RowsPerPage leaves no empty last page. Without rows the first page still stands.
        if (i > 0 && i % RowsPerPage == 0) {
            // The new page is not in the list yet, hence the + 1: with one page done, header(2) is
            // called.
            pages << header(int(pages.size()) + 1);
            y = nextY;
        }
        // The numbers run on across pages, while y starts again on each one.
        pages.last() << text(110, y, QStringLiteral("%1- %2").arg(i + 1).arg(rows.at(i)));
        y += 50;
    }
    return pages;
}

} // namespace

QList<PrintPage> plantListPages(const QList<PlantNames> &plants)
{
    const QString title = QStringLiteral("**** LISTADO PLANTAS MEDICINALES ****");
    QStringList rows;
    for (const PlantNames &plant : plants)
        rows << plant.name + QStringLiteral("  -  ") + plant.latin;
    const PrintPage first{pageNumber(1), text(900, 100, title, 9),
                          text(100, 150, QStringLiteral("Nombre castellano  -  Nombre latin.")), line(200)};
    // Later pages leave out the column heading, so their rows start at 200 instead of 250. The
    // title can be captured by reference because the header is called only while numberedRows
    // runs.
    return numberedRows(first, 250, rows, 200, [&title](int page) {
        return PrintPage{pageNumber(page), text(900, 100, title, 9), line(150)};
    });
}

QList<PrintPage> indicationCardPages(const QString &indication, const QStringList &plants)
{
    const PrintPage first{pageNumber(1), text(900, 100, QStringLiteral("**** FICHA INDICACIÓN ****"), 9),
                          text(110, 150, indication), line(200), text(110, 230, QStringLiteral("LISTADO PLANTAS"))};
    // Later pages carry nothing but their number above the rows, which therefore start at 150.
    return numberedRows(first, 280, plants, 150, [](int page) { return PrintPage{pageNumber(page)}; });
}

// Puts each heading on one line and its content below it. Empty content keeps its line, so the
// twelve parts give 24 lines when no content has line breaks of its own.
QString plantCardText(const PlantRecord &plant)
{
    const std::pair<const char *, QString> parts[] = {
        {"PLANTA", plant.name},
        {"NOMBRE LATIN", plant.latin},
        {"BOTÁNICO", plant.botanical},
        {"INDICACIONES", plant.indications},
        {"CONTRAINDICACIONES", plant.detail(Detail::Contraindications)},
        {"DOSIFICACION", plant.dosage},
        {"PARTE DE LA PLANTA UTILIZADA", plant.partUsed},
        {"PRINCIPIOS ACTIVOS", plant.detail(Detail::ActivePrinciples)},
        {"ACCIÓN FARMACOLÓGICA", plant.action},
        {"EFECTOS SECUNDARIOS", plant.detail(Detail::SideEffects)},
        {"PRECAUCIONES", plant.detail(Detail::Precautions)},
        {"SINONIMIA", plant.detail(Detail::Synonyms)},
    };
    QStringList lines;
    for (const auto &[heading, content] : parts)
        lines << QString::fromUtf8(heading) << content;
    return lines.join(u'\n');
}

} // namespace silvarium
