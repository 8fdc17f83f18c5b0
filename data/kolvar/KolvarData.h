#pragma once

namespace datagen {
class ContentFolder;
class ShippedTree;

// Kolvar's folder tree under "Kolvar\" and the shared reference folders,
// made from Kolvar's content files. When the content has a fault nothing
// is written and the faults go to the tree's errors.
void writeKolvarData(ShippedTree &tree, ContentFolder &content);
} // namespace datagen
