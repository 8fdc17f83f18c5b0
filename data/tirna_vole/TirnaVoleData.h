#pragma once

namespace datagen {
class ContentFolder;
class ShippedTree;

// TIRNA_VOLE's "DatosH\" tables and its pages in "ayuda\", made from the
// content files under "tirna_vole/content/": the remedies with their four
// symptom memos, the four description tables drawn from the same symptom
// lists, an empty tally, the two help pages and the remedy list as a PDF.
void writeTirnaVoleData(ShippedTree &tree, ContentFolder &content);

} // namespace datagen
