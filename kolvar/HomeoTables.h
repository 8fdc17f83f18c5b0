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

// Product categories (`CODI` of a product).
enum class HomeoCategory { Compound = 1, TraceElement = 2, SchuesslerSalt = 3 };

// An indication or a chakra of the left list.
platform::FieldList homeoListFields();
platform::FieldList homeoLinkFields();
platform::FieldList homeoProductFields();

} // namespace kolvar
