#pragma once

#include "data/kolvar/KolvarTableFiles.h"

namespace datagen::kolvar {

// The homeopathy catalogue's tables in "Homeo\": indications, chakras,
// products and the links from indications to products, read from
// "kolvar/content/homeo/". A small sample catalogue of a laboratory's
// compounds, trace elements and Schüssler salts.
QList<ShippedTable> homeoTables(ContentFolder &content);

} // namespace datagen::kolvar
