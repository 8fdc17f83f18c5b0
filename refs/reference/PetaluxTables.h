#pragma once

#include "platform/table/FieldDef.h"

#include <array>

namespace petalux {

// The Bach-flower tables, pictures and help pages, in "bach\" of the
// program folder. Index tags are named like the field they order by.
namespace BachTable {
inline constexpr char DataFolder[] = "bach\\Dades\\";
inline constexpr char ImageFolder[] = "bach\\imatges\\";
inline constexpr char HelpFolder[] = "bach\\ayuda\\";
inline constexpr char Flowers[] = "flors4";          // one record per flower
inline constexpr char FlowerTexts[] = "flors4a.DBF"; // further texts, detail of Flowers on CODI
inline constexpr char FlowerList[] = "plantes.dbf";  // one record per flower and classification
inline constexpr char SymptomIndex[] = "sintma";     // symptom to flower
inline constexpr char Symptoms[] = "flors2.dbf";     // the browse lists
inline constexpr char Groups[] = "grup.dbf";
inline constexpr char Keys[] = "clave.dbf";
inline constexpr char Signs[] = "ast.dbf";
inline constexpr char StartPicture[] = "BACH.JPG";
} // namespace BachTable

namespace BachField {
inline constexpr char Code[] = "CODI";
inline constexpr char English[] = "FLOR";
inline constexpr char Spanish[] = "FLOR2";
inline constexpr char Latin[] = "FLOR3";
inline constexpr char Key[] = "CLAVE";
inline constexpr char Photo[] = "FOTO";
inline constexpr char Group[] = "NGRUP";
inline constexpr char GroupName[] = "GRUP";
inline constexpr char Sign[] = "A_COD";
inline constexpr char SignText[] = "ASTRO";
inline constexpr char Symptom[] = "INDICA";
inline constexpr char ListedName[] = "FLOR"; // the name a list shows
} // namespace BachField

// The index tags the browse lists are opened with.
namespace BachIndex {
inline constexpr char Symptoms[] = "indica";
inline constexpr char Groups[] = "grup";
inline constexpr char Keys[] = "clave";
inline constexpr char Signs[] = "astro";
} // namespace BachIndex

// The sixteen pages of a flower's texts, in the order of the page control.
struct FlowerPage
{
    const char *title;
    const char *field;
    bool inFlowerTexts; // in flors4a.DBF, else in flors4
};
inline constexpr std::array<FlowerPage, 16> flowerPages{{
    {"Principio", "PRINCIPIO", false},
    {"Indicación", "PARA", false},
    {"Test", "TEST", true},
    {"Claves", "SINTOMA_CL", false},
    {"Bloqueos", "SINTOMA_BL", false},
    {"Emocional", "EMOCIONAL", true},
    {"Psicológico", "PSICOLO", true},
    {"Psicosomático", "PSICOSOMA", true},
    {"Espiritual", "ESPIRITUAL", true},
    {"Potencial", "POTENCIAL", false},
    {"Aspecto positivo", "POSITIVO", true},
    {"Aspecto negativo", "NEGATIVO", true},
    {"Frases frecuentes", "VERBALIZA", true},
    {"Recomendaciones", "RECOMENDA", false},
    {"Efectos", "EFECTOS", true},
    {"Flor", "PLANTA", false},
}};

platform::FieldList flowerFields();      // flors4
platform::FieldList flowerTextFields();  // flors4a.DBF
platform::FieldList flowerListFields();  // plantes.dbf
platform::FieldList symptomIndexFields(); // sintma
// The browse lists; the window hides and widens their columns by position.
platform::FieldList symptomFields(); // NUM, LETRA, INDICA
platform::FieldList groupFields();   // NGRUP, GRUP, FLORES
platform::FieldList keyFields();     // CODI, FLOR, CLAVE
platform::FieldList signFields();    // A_COD, NUM, FECHAS, ASTRO, FLOR

// The elixir tables, pictures and help page, in "Tolcana\" of the program
// folder.
namespace ElixirTable {
inline constexpr char DataFolder[] = "Tolcana\\Dades\\";
inline constexpr char ImageFolder[] = "Tolcana\\Imatges\\";
inline constexpr char HelpFolder[] = "Tolcana\\Ayuda\\";
inline constexpr char Elixirs[] = "Tolcana.DBF";
inline constexpr char ByFlower[] = "FBach.DBF"; // one record per elixir and Bach flower
inline constexpr char Flowers[] = "FBach1.DBF"; // the Bach flowers, in record order
inline constexpr char HelpPage[] = "Tolcana00.htm";
inline constexpr char PhotoSuffix[] = ".jpeg";
inline constexpr char MasterEssence[] = "Esencia Maestra"; // EM of a master essence
} // namespace ElixirTable

namespace ElixirField {
inline constexpr char Code[] = "CODI";
inline constexpr char Kit[] = "KIT";
inline constexpr char Number[] = "NUM";
inline constexpr char Name[] = "NOM";
inline constexpr char Latin[] = "NOML";
inline constexpr char Key[] = "DESC";
inline constexpr char Master[] = "EM";
inline constexpr char BachFlower[] = "FBACH";
inline constexpr char Indication[] = "INDICACION";
inline constexpr char Indication2[] = "INDICA2";
inline constexpr char Photo[] = "Fotos";
} // namespace ElixirField

platform::FieldList elixirFields();       // Tolcana.DBF
platform::FieldList elixirFlowerFields(); // FBach.DBF
platform::FieldList bachFlowerFields();   // FBach1.DBF

} // namespace petalux
