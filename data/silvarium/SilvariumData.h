#pragma once

namespace datagen {
class ContentFolder;
class ShippedTree;

// The plant tables, photos and help pages of "plantas\", shared by
// Silvarium and Kolvar's plant window, made from "silvarium/content/".
// When the content has a fault nothing is written and the faults go to
// the tree's errors.
void writeSilvariumData(ShippedTree &tree, ContentFolder &content);
} // namespace datagen
