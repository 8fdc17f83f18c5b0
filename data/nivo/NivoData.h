#pragma once

namespace datagen {
class ContentFolder;
class ShippedTree;

// NIVO's folder tree, directly in the program folder ("Dades\",
// "Imatges\", "Img_cli\", "usuari\", "Ayuda\", "Informes\"), made from
// the content files under "nivo/content/". When `content` holds a fault
// (NIVO's or another program's) nothing of NIVO is written; NIVO's own
// faults go to the tree's errors.
// "Reg.INI" is left absent, so the first start shows the agreement.
void writeNivoData(ShippedTree &tree, ContentFolder &content);
} // namespace datagen
