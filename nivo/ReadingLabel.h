#pragma once

#include "nivo/SelectionContext.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace platform {
class Table;
}

namespace nivo {

// The values of `fields` in every row of `table`, whatever index, range or
// cursor position it is on; a closed table is read by a cursor of its own.
// The table is left as it was found. Empty when the table cannot be read.
QList<QVariantList> allRows(const platform::Table &table, const QStringList &fields);

// The `ENF` of the disease numbered `number` (`CD`), whatever index, range
// or cursor position `diseases` is on; empty when there is no such disease
// or the table cannot be read. The table is left as it was found.
QString diseaseName(const platform::Table &diseases, int number);

// The label a reading takes from the way its points were chosen: the
// disease's name, the zone, the system or the point type; empty for a
// context it does not know and for a disease that no longer exists.
QString readingLabel(const SelectionContext &context, const platform::Table &diseases);

// "PUNTOS " and the label: how the charts and the consultation name a reading.
QString readingTitle(const SelectionContext &context, const platform::Table &diseases);

} // namespace nivo
