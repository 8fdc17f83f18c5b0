#pragma once

namespace datagen {
class ShippedTree;

// Kolvar's folder tree under "Kolvar\" and the shared reference folders.
void writeKolvarData(ShippedTree &tree);
} // namespace datagen
