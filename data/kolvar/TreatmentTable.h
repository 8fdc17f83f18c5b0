#pragma once

#include "data/kolvar/KolvarTableFiles.h"

namespace datagen {
class ContentFolder;
}

namespace datagen::kolvar {

struct PointCatalogue;

// The treatment-point table "TKIR.DBF" of "Kolvar\Dades\" from
// "kolvar/content/treatment_points.tsv": nine records that the five-element
// window's methods read in physical order, each filling exactly the fields
// its method reads with a sign and the code of a point of Pbase.
ShippedTable treatmentTable(ContentFolder &content, const PointCatalogue &points);

} // namespace datagen::kolvar
