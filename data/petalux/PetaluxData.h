#pragma once

namespace datagen {
class ContentFolder;
class ShippedTree;

// The Bach-flower folder "bach\" and the elixir folder "Tolcana\" (tables,
// drawn pictures, help pages) that Petalux and Kolvar read, made from the
// content files under "petalux/content/". When the content has a fault
// nothing is written and the faults go to the tree's errors.
void writePetaluxData(ShippedTree &tree, ContentFolder &content);
} // namespace datagen
