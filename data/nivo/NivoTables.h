#pragma once

#include "platform/table/FieldDef.h"

// NIVO's table names and layouts, as its data module opens them.
namespace datagen::nivo {

namespace TableName {
inline constexpr char Clientes[] = "CLIENTES";
inline constexpr char Centro[] = "Centro";
inline constexpr char Reading[] = "Punts3"; // reading in progress
inline constexpr char History[] = "Tclient2"; // every saved reading
inline constexpr char Slot1[] = "punts4"; // the consultation's two chart slots
inline constexpr char Slot2[] = "punts5";
inline constexpr char SideList[] = "punts6";
inline constexpr char Photos[] = "base";
inline constexpr char Catalogue[] = "punts2";
inline constexpr char Diseases[] = "enferm2";
} // namespace TableName

platform::FieldList clientesFields();
platform::FieldList centroFields();
// One point of one ear reading. `Punts3` names the client column
// `Cod_Cli`, the others `Codi_cli`; the columns stand in one order because
// a saved reading is appended column by column.
platform::FieldList readingRowFields(bool inProgress);
platform::FieldList sideListFields();
platform::FieldList photoFields();
platform::FieldList catalogueFields();
platform::FieldList diseaseFields();

} // namespace datagen::nivo
