/*
 * Lays out the remedy list and the remedy card as pages of positioned items, then paints such
 * pages. The layout functions work in design units and need no painter, so their result can be
 * compared item by item. Both begin each page with the same head and count rows to decide when to
 * start the next; paintPages alone converts to device pixels.
 */
#include "refs/tirna_vole/RemedyPrintouts.h"

#include "platform/printing/PrintDesignPage.h"

#include <QPainter>
#include <QPen>

namespace tirnavole {

namespace {

constexpr int RowX = 110;
constexpr int FirstRowY = 300;
constexpr int RowStep = 50;
// One RowStep above FirstRowY, which the card relies on: its first heading falls at 250 + 50 =
// 300.
constexpr int RuleY = 250;

PrintItem text(int size, int x, int y, const QString &value)
{
    return PrintItem{PrintItem::Kind::Text, size, {x, y}, {}, value};
}

// Page number, title and rule that every page of both printouts starts with.
PrintPage pageHead(int number, const QString &title, int titleX)
{
    return {text(8, 2100, 50, QStringLiteral("Página:  %1").arg(number)), text(9, titleX, 100, title),
            PrintItem{PrintItem::Kind::Line, 8, {RowX, RuleY}, {2300, RuleY}, {}}};
}

} // namespace

QList<PrintPage> remedyListPages(const QStringList &rows)
{
    const QString title = QStringLiteral("**** LISTADO TIRNA-VOLE ****");
    QList<PrintPage> pages{pageHead(1, title, 900)};
    int y = FirstRowY;
    for (int i = 0; i < rows.size(); ++i) {
        // Rows 0 to 52 fill a page from y = 300 to 2900, and row 53 opens the next at 300. Without
        // the test for i > 0 the first page would stay empty.
        if (i > 0 && i % 53 == 0) {
            pages << pageHead(int(pages.size()) + 1, title, 900);
            y = FirstRowY;
        }
        pages.last() << text(8, RowX, y, rows[i]);
        y += RowStep;
    }
    return pages;
}

QList<PrintPage> remedyCardPages(const QString &nameLine, const QList<CardSection> &sections)
{
    const QString title = QStringLiteral("**** TIRNA-VOLE ****");
    PrintPage first = pageHead(1, title, 1000);
    // Position 2 lies between the title and the rule in the list that pageHead returns; a change
    // of its order must be followed here.
    first.insert(2, text(8, RowX, 200, nameLine));
    QList<PrintPage> pages{first};
    int rows = 0;
    int lastY = RuleY; // the last row printed, as if the rule were one
    for (const CardSection &section : sections) {
        if (section.lines.isEmpty())
            continue;
        const int headingY = lastY + RowStep;
        pages.last() << text(8, RowX, headingY, section.heading);
        // Leaves one row blank under the heading. A first section of two lines has its heading at
        // 300 and its lines at 400 and 450, so the next heading falls at 500.
        int y = headingY + 2 * RowStep;
        for (const QString &line : section.lines) {
            if (rows > 0 && rows % 49 == 0) {
                pages << pageHead(int(pages.size()) + 1, title, 1000);
                y = FirstRowY;
            }
            pages.last() << text(8, RowX, y, line);
            lastY = y;
            y += RowStep;
            ++rows;
        }
    }
    return pages;
}

void paintPages(QPainter &painter, QSize pageSize, const QList<PrintPage> &pages,
                const std::function<void()> &newPage)
{
    const platform::PrintDesignPage design(pageSize);
    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0)
            newPage();
        for (const PrintItem &item : pages[p]) {
            QFont font(QStringLiteral("Verdana"));
            font.setPointSize(item.pointSize);
            painter.setFont(font);
            painter.setPen(QPen(Qt::black, 1));
            // Texts are drawn into a rectangle from this point to the page's right and bottom
            // edges, because drawText with a bare point would put the baseline there instead of
            // the top.
            const QPoint at = design.point(item.at.x(), item.at.y());
            if (item.kind == PrintItem::Kind::Line)
                painter.drawLine(at, design.point(item.to.x(), item.to.y()));
            else
                painter.drawText(QRect(at, QSize(pageSize.width() - at.x(), pageSize.height() - at.y())),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item.text);
        }
    }
}

} // namespace tirnavole
