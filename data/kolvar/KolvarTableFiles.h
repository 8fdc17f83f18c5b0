#pragma once

namespace datagen {
class ShippedTree;
}

namespace datagen::kolvar {

// Kolvar's tables in "Kolvar\Dades\": the empty client, reading and loaded
// reading tables, the practice record, the reading template and the point
// reference. A table whose file exists is left alone, memo file included.
void writeTables(ShippedTree &tree);

} // namespace datagen::kolvar
