#pragma once

namespace datagen {
class ContentFolder;
class ShippedTree;

// Ciclomat's help text, from "ciclomat/content/ayuda.txt", in "Ciclomat\".
void writeCiclomatData(ShippedTree &tree, ContentFolder &content);

} // namespace datagen
