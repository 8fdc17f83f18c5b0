#pragma once

#include "platform/table/FieldDef.h"

namespace kolvar {

// The homeopathy catalogue's tables, in "Homeo\" of the program folder.
namespace HomeoTable {
inline constexpr char Folder[] = "Homeo\\";
inline constexpr char Indications[] = "vernala0.DBF"; // NOM, CODI
inline constexpr char Chakras[] = "vernala2.DBF";     // NOM, CODI
inline constexpr char Links[] = "vernala1.DBF";       // indication CODI to product CODI_P
inline constexpr char Products[] = "vernala";
} // namespace HomeoTable

// Their fields; the lists of indications and chakras have NOM and CODI.
namespace HomeoField {
inline constexpr char Name[] = "NOM";
inline constexpr char Code[] = "CODI";        // indication, chakra or product category
inline constexpr char Product[] = "PRODUCT";  // a link's product name
inline constexpr char ProductKey[] = "CODI_P";
inline constexpr char Container[] = "ENVAS";
inline constexpr char Indications[] = "INDICA";
inline constexpr char Dosage[] = "POSOL";
inline constexpr char Composition[] = "COMPO";
inline constexpr char Presentation[] = "PRESENTA";
inline constexpr char Notes[] = "OBSERVA";
inline constexpr char Chakra[] = "CHAKRA";
} // namespace HomeoField

// Index tags: each indexes the field of its name.
namespace HomeoIndex {
inline constexpr char LinksByIndication[] = "CODI";
inline constexpr char ProductsByKey[] = "CODI_P";
inline constexpr char ProductsByName[] = "NOM";
inline constexpr char ProductsByCategory[] = "CODI";
inline constexpr char ProductsByChakra[] = "CHAKRA";
} // namespace HomeoIndex

// Product categories (`CODI` of a product).
enum class HomeoCategory { Compound = 1, TraceElement = 2, SchuesslerSalt = 3 };

// An indication or a chakra of the left list.
platform::FieldList homeoListFields();
platform::FieldList homeoLinkFields();
platform::FieldList homeoProductFields();

} // namespace kolvar
