#pragma once

#include "data/ShippedTable.h"

#include <QList>

namespace datagen::kolvar {

struct PointCatalogue;

// Kolvar's tables in "Kolvar\Dades\": the empty client, reading and loaded
// reading tables and the practice record (the practitioner's), the reading
// template and the point reference (reference data).
QList<ShippedTable> kolvarTables(ContentFolder &content, const PointCatalogue &points);

} // namespace datagen::kolvar
