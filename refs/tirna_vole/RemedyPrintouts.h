#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;
class QSize;

namespace tirnavole {

// One item of a printout in design units of the 2400 x 3281 page: a text
// whose top-left corner is `at`, or a line from `at` to `to`.
struct PrintItem
{
    enum class Kind { Text, Line };
    Kind kind = Kind::Text;
    int pointSize = 8;
    QPoint at;
    QPoint to;
    QString text;
    bool operator==(const PrintItem &) const = default;
};
using PrintPage = QList<PrintItem>;

// The remedy list: "<NOM> - <NOML>" rows, 53 to a page.
QList<PrintPage> remedyListPages(const QStringList &rows);

// The remedy card: the name line, then each memo that shows a line under
// its heading, 49 rows to a page over all sections.
struct CardSection
{
    QString heading;
    QStringList lines;
};
QList<PrintPage> remedyCardPages(const QString &nameLine, const QList<CardSection> &sections);

// Paints the pages on a page of `pageSize` device pixels in "Verdana", pen
// width 1; `newPage` starts each page after the first.
void paintPages(QPainter &painter, QSize pageSize, const QList<PrintPage> &pages,
                const std::function<void()> &newPage);

} // namespace tirnavole
