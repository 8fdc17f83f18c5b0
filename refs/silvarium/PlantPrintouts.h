#pragma once

#include "refs/reference/PlantStore.h"

#include <QList>
#include <QPointF>
#include <QString>

namespace silvarium {

// One thing printed, placed in design units of the 2400 x 3281 page.
struct PrintItem
{
    enum Kind { Text, Line };
    Kind kind = Text;
    int pointSize = 8; // Verdana
    QPointF from;
    QPointF to;   // lines only
    QString text; // texts only
};
using PrintPage = QList<PrintItem>;

inline constexpr int RowsPerPage = 56;

// "Listado Plantas Medicinales": a numbered row per plant in the order
// given, the column heading on the first page only.
QList<PrintPage> plantListPages(const QList<PlantNames> &plants);
// "Ficha Indicación": the indication and its plants, numbered.
QList<PrintPage> indicationCardPages(const QString &indication, const QStringList &plants);
// The plant card copied to the clipboard: twelve headings, each followed
// by its text.
QString plantCardText(const PlantRecord &plant);

} // namespace silvarium
