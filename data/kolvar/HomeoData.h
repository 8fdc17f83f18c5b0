#pragma once

namespace datagen {
class ShippedTree;
}

namespace datagen::kolvar {

// The homeopathy catalogue's tables in "Homeo\": indications, chakras,
// products and the links from indications to products. A small sample
// catalogue of a laboratory's compounds, trace elements and Schüssler salts.
void writeHomeoCatalogue(ShippedTree &tree);

} // namespace datagen::kolvar
