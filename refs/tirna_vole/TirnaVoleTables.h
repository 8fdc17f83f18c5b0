#pragma once

#include "platform/table/FieldDef.h"

#include <QString>

#include <array>

namespace tirnavole {

// Folders under the program folder.
inline constexpr char DataFolder[] = "DatosH\\";
inline constexpr char HelpFolder[] = "ayuda\\";
inline constexpr char SettingsFile[] = "Reg_Homeo.INI";

namespace TableName {
inline constexpr char Remedies[] = "S_Men.DBF";
inline constexpr char General[] = "S_Gen.DBF";
inline constexpr char Desires[] = "S_Des.DBF";
inline constexpr char Particular[] = "S_Par.DBF";
inline constexpr char Tally[] = "element";
} // namespace TableName

namespace Field {
inline constexpr char Code[] = "COD";
inline constexpr char Name[] = "NOM";
inline constexpr char Description[] = "NOML";
inline constexpr char Mental[] = "SINT_MEN";
inline constexpr char General[] = "SINT_GEN";
inline constexpr char Desires[] = "DESEOS";
inline constexpr char Particular[] = "SINT_PAR";
// The description tables
inline constexpr char Text[] = "DESCRIPCIO";
inline constexpr char Remedy[] = "ELEMENTO";
// element
inline constexpr char Count[] = "CODI";
} // namespace Field

namespace IndexTag {
inline constexpr char Name[] = "NOM";
inline constexpr char NameAfterSearch[] = "nom"; // the same order, spelt as the searches spell it
inline constexpr char Filter[] = "DESCP";
inline constexpr char TallyByName[] = "elemento";
inline constexpr char TallyByCount[] = "codi";
} // namespace IndexTag

// The four symptom memos of a remedy, in the order every window, search
// and printout walks them.
struct SymptomKind
{
    const char *table;       // S_Men.DBF holds the remedy itself and its mental symptoms
    const char *memo;        // memo field
    const char *heading;     // heading on the window and the card
    const char *searchHeading; // the line that introduces the memo in a searched text
    const char *descriptions; // the table of descriptions of this kind
    const char *bandText;     // top band while those descriptions show
};

inline constexpr std::array<SymptomKind, 4> SymptomKinds{{
    {TableName::Remedies, Field::Mental, "SINTOMAS MENTALES", "SINTOMAS MENTALES", "sint_men.dbf", "SINTOMAS MENTALES"},
    {TableName::General, Field::General, "SINTOMAS GENERALES", "SINTOMAS GENERALES", "sint_gen.dbf", "SINTOMAS GENERALES"},
    {TableName::Desires, Field::Desires, "DESEOS Y AVERSIONES", "DESEOS", "deseos.dbf", "DESEOS"},
    {TableName::Particular, Field::Particular, "SINTOMAS PARTICULARES", "SINTOMAS PARTICULARES", "sint_par.dbf",
     "SINTOMAS PARTICULARES"},
}};

inline constexpr int NameWidth = 50;
inline constexpr int DescriptionWidth = 100;
inline constexpr int SymptomWidth = 254;

// Layouts, as the generator writes them and the tests build fixtures.
platform::FieldList remedyFields();            // S_Men.DBF
platform::FieldList symptomFields(const char *memo); // S_Gen.DBF, S_Des.DBF, S_Par.DBF
platform::FieldList descriptionFields();       // sint_men.dbf and the other three
platform::FieldList tallyFields();             // element

} // namespace tirnavole
