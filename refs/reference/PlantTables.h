#pragma once

#include "platform/table/FieldDef.h"

#include <QString>
#include <QStringList>

namespace silvarium {

// The plant window's folders under the program folder; Silvarium and
// Kolvar installed in one folder share them.
namespace PlantFolder {
inline constexpr char Data[] = "plantas\\Dades\\";
inline constexpr char Images[] = "plantas\\Imatges\\";
inline constexpr char Help[] = "plantas\\Ayuda\\";
} // namespace PlantFolder

namespace PlantTable {
inline constexpr char Plants[] = "Plantes.DBF";
inline constexpr char Precautions[] = "Alter3.DBF";
inline constexpr char SideEffects[] = "Alter4.DBF";
inline constexpr char Contraindications[] = "Alter5.DBF";
inline constexpr char ActivePrinciples[] = "Alter6.DBF";
inline constexpr char Synonyms[] = "Alter8.DBF";
inline constexpr char Indications[] = "Alter2.DBF";
inline constexpr char Links[] = "Alter1.DBF";
} // namespace PlantTable

// Field names; the engine matches them without regard to case.
namespace PlantField {
inline constexpr char Code[] = "Pl_Codigo"; // also the key of the detail tables and links
inline constexpr char Name[] = "Pl_castel";
inline constexpr char Latin[] = "Pl_latin";
inline constexpr char Botanical[] = "Pl_botan";
inline constexpr char Indications[] = "Pl_indica";
inline constexpr char Dosage[] = "Pl_galeni";
inline constexpr char PartUsed[] = "Pl_utiliz";
inline constexpr char Action[] = "Pl_accion";
inline constexpr char Toxicity[] = "Pl_Tox";
inline constexpr char Photo[] = "Pl_Foto";
inline constexpr char Precautions[] = "Pl_preca";
inline constexpr char SideEffects[] = "Pl_effect";
inline constexpr char Contraindications[] = "Pl_contr";
inline constexpr char ActivePrinciples[] = "Pl_princ";
inline constexpr char Synonyms[] = "Pl_sinonim";
// Alter2 (the indications) and Alter1 (the links): the indication text.
inline constexpr char Indication[] = "PL_ACCION";
} // namespace PlantField

namespace PlantIndex {
inline constexpr char ByCode[] = "PL_codigo";
inline constexpr char ByName[] = "PL_castel";
inline constexpr char DetailByCode[] = "PL_CODIGO";
inline constexpr char ByIndication[] = "PL_ACCION";
} // namespace PlantIndex

// The five detail tables, one text per plant, in the order "Guardar"
// writes them.
enum class Detail { Precautions, SideEffects, Contraindications, ActivePrinciples, Synonyms };
inline constexpr int DetailCount = 5;
const char *detailTable(Detail detail);
const char *detailField(Detail detail);

platform::FieldList plantFields();
platform::FieldList detailFields(Detail detail);
platform::FieldList indicationFields();
platform::FieldList linkFields();

// Photo names that stand for a plant without photo; they name the shared
// placeholder pictures, which are never deleted.
bool isPlaceholderPhoto(const QString &name);
QStringList placeholderPhotoNames();

} // namespace silvarium
