/*
 * Draws laid-out pages as one print job: the design page maps each item's coordinates to the
 * printer's, and begin() and finish() enclose the drawing. The host's two print methods only
 * supply a title and a page builder, so both printouts take the same path.
 */
#include "refs/silvarium/PlantPrinting.h"

#include "platform/printing/PrintJob.h"

namespace silvarium {

void printPages(const QString &title, const QList<PrintPage> &pages, bool showDialog, QWidget *parent)
{
    platform::PrintJob job(title);
    if (!job.begin(showDialog, parent)) {
        platform::showPrintResult(job.result(), parent);
        return; // a cancelled dialog prints nothing
    }
    const platform::PrintDesignPage design = job.designPage();
    QPainter &painter = job.painter();
    painter.setPen(QPen(Qt::black, 1));
    for (int i = 0; i < pages.size(); ++i) {
        // The job begins on its first page, so a new one is needed only between pages: three pages
        // call newPage twice.
        if (i > 0)
            job.newPage();
        for (const PrintItem &item : pages.at(i)) {
            if (item.kind == PrintItem::Line) {
                painter.drawLine(design.point(item.from.x(), item.from.y()), design.point(item.to.x(), item.to.y()));
                continue;
            }
            // Set before the rectangle below, whose height is taken from this font's metrics.
            painter.setFont(QFont(QStringLiteral("Verdana"), item.pointSize));
            const QPoint at = design.point(item.from.x(), item.from.y());
            // The box runs from the item's x to the right edge and is one line high, so text that
            // is too long is clipped, not wrapped.
            painter.drawText(QRect(at, QSize(job.pageSize().width() - at.x(), painter.fontMetrics().height())),
                             Qt::AlignLeft | Qt::AlignTop, item.text);
        }
    }
    platform::showPrintResult(job.finish(), parent);
}

} // namespace silvarium

namespace silvarium {

void PrintingPlantHost::printPlantList(const QList<PlantNames> &plants, bool showDialog, QWidget *parent)
{
    printPages(QStringLiteral("Listado Plantas Medicinales"), plantListPages(plants), showDialog, parent);
}

void PrintingPlantHost::printIndicationCard(const QString &indication, const QStringList &plants, bool showDialog,
                                            QWidget *parent)
{
    printPages(QString::fromUtf8("Ficha Indicación"), indicationCardPages(indication, plants), showDialog, parent);
}

QString PrintingPlantHost::plantCardText(const PlantRecord &plant) const
{
    // The qualifier reaches the free function; without it this method would call itself.
    return silvarium::plantCardText(plant);
}

} // namespace silvarium
