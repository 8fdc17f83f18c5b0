#pragma once

#include "platform/table/FieldDef.h"

#include <QString>

#include <array>

namespace kolvar {

// Table names of the data module, as the windows give them to the engine
// (".DBF" is added when a name has no extension).
namespace TableName {
inline constexpr char Clientes[] = "CLIENTES";
inline constexpr char Tpunt[] = "Tpunt";
inline constexpr char Tclient[] = "Tclient";
inline constexpr char Ttt[] = "ttt";
inline constexpr char Pbase[] = "Pbase";
inline constexpr char Centro[] = "Centro";
inline constexpr char Tpunt3[] = "Tpunt3.DBF";
inline constexpr char Tpunt1[] = "Tpunt1";
inline constexpr char Tpunt2[] = "Tpunt2";
inline constexpr char Tpunt4[] = "Tpunt4.DBF";
inline constexpr char Tkir[] = "TKIR.DBF";
// The 24-point reading template that `ttt` is pointed at before a reading.
inline constexpr char Template[] = "Ryodorak.dbf";
} // namespace TableName

// Field names the record logic reads and writes; the engine matches them
// without regard to case.
namespace Field {
// CLIENTES: identity and contact
inline constexpr char Code[] = "CODI";
inline constexpr char Name[] = "NOM";
inline constexpr char Street[] = "CARR";
inline constexpr char Town[] = "POB";
inline constexpr char PostCode[] = "CP";
inline constexpr char Province[] = "PRO";
inline constexpr char TaxNumber[] = "NIF";
inline constexpr char Phone[] = "TELF";
inline constexpr char Fax[] = "FAX";
inline constexpr char Email[] = "EMAIL";
inline constexpr char BirthDate[] = "DATA";
inline constexpr char Sex[] = "SEX";
inline constexpr char Height[] = "TALLA";
inline constexpr char Weight[] = "PESO";
inline constexpr char Type[] = "TIPO";
inline constexpr char BloodGroup[] = "GRUPS";
inline constexpr char Notes[] = "NOT";
// CLIENTES: the medical history
inline constexpr char Children[] = "HIJOS";
inline constexpr char Profession[] = "EPRO";
inline constexpr char MaritalStatus[] = "ECIVIL";
inline constexpr char Pregnant[] = "EGESTAR";
inline constexpr char Menopause[] = "EMENOPAU";
inline constexpr char Corticoids[] = "M_COR";
inline constexpr char Analgesics[] = "M_ANA";
inline constexpr char Contraceptives[] = "M_ANT";
inline constexpr char Diuretics[] = "M_DIU";
inline constexpr char Sleeping[] = "M_SOM";
inline constexpr char Insulin[] = "M_INS";
inline constexpr char Antibiotics[] = "M_ANB";
inline constexpr char Appetite[] = "M_RALI";
inline constexpr char Hormones[] = "M_HOR";
inline constexpr char Reactions[] = "M_REA";
inline constexpr char Breathing[] = "O_RES";
inline constexpr char Exercise[] = "O_EJE";
inline constexpr char Sunbed[] = "O_UVA";
inline constexpr char Sunbathing[] = "O_SOL";
inline constexpr char Smoking[] = "O_FUM";
inline constexpr char SunProtection[] = "O_PRO";
inline constexpr char Breakfast[] = "A_DES";
inline constexpr char MidMorning[] = "A_MED";
inline constexpr char Lunch[] = "A_COM";
inline constexpr char Snack[] = "A_MER";
inline constexpr char Dinner[] = "A_CEN";
inline constexpr char Sweets[] = "A_DUL";
inline constexpr char Savoury[] = "A_SAL";
inline constexpr char AnimalFat[] = "A_GRA";
inline constexpr char Infusions[] = "A_INF";
inline constexpr char Coffee[] = "A_CAF";
inline constexpr char Alcohol[] = "A_ALC";
inline constexpr char Water[] = "A_AGU";
inline constexpr char Dental[] = "C_DEN";
inline constexpr char Amalgam[] = "C_AMA";
inline constexpr char Surgery[] = "C_CIR";
inline constexpr char Scars[] = "C_CIC";
inline constexpr char Hereditary[] = "ENFERM1";
inline constexpr char Illnesses[] = "ENFERM2";
inline constexpr char MedicineReactions[] = "REAC_MED";
inline constexpr char FoodReactions[] = "REAC_ALI";
inline constexpr char Teeth[] = "DIENTES";
inline constexpr char Operations[] = "CIRUGIA";
// The rows of a reading: the template, Tpunt, Tclient and Tpunt1..Tpunt4
inline constexpr char ClientCode[] = "Cod_cli";
inline constexpr char Reading[] = "lect";
inline constexpr char Place[] = "lloc";
inline constexpr char Yin[] = "yin";
inline constexpr char Date[] = "Data";
inline constexpr char Time[] = "Time";
inline constexpr char PointName[] = "NomA";
inline constexpr char ChineseName[] = "Nom_XI";
inline constexpr char PointKey[] = "NomP";
inline constexpr char Value1[] = "Val1";
inline constexpr char TypingTime[] = "TTime";
inline constexpr char Value[] = "Val2";
inline constexpr char Kind[] = "Mod";
inline constexpr char Mean[] = "VM";
inline constexpr char FootToFoot[] = "peu_peu";
inline constexpr char HandToHand[] = "ma_ma";
// Pbase (besides NomA, Nom_XI and NomP, which it spells in capitals)
inline constexpr char PointNumber[] = "NOMX";
inline constexpr char Locality[] = "LOCALIT";
inline constexpr char Signs[] = "SIGN";
inline constexpr char Features[] = "CARAC";
inline constexpr char Uses[] = "INDIC";
inline constexpr char Picture[] = "DirPic";
inline constexpr char Location[] = "LOC";
inline constexpr char MarkerX[] = "xp";
inline constexpr char MarkerY[] = "yp";
} // namespace Field

// The practice record Centro: the practice, then the measuring settings.
namespace PracticeField {
inline constexpr char Name[] = "NOMC";
inline constexpr char Description1[] = "DESC1";
inline constexpr char Description2[] = "DESC2";
inline constexpr char Owner[] = "NOMP";
inline constexpr char Street[] = "CALLE";
inline constexpr char Town[] = "POB";
inline constexpr char PostCode[] = "CP";
inline constexpr char Province[] = "PROV";
inline constexpr char TaxNumber[] = "NIF";
inline constexpr char Phone[] = "TELF";
inline constexpr char Fax[] = "FAX";
inline constexpr char Web[] = "WEB";
inline constexpr char Email[] = "EMAIL";
inline constexpr char GaugeStyle[] = "Indicador";
inline constexpr char TimeShift[] = "TiempoL";
inline constexpr char XVal[] = "xVal";
inline constexpr char Port[] = "Port";
inline constexpr char ReadingTime[] = "TiempoL1";
inline constexpr char Margin[] = "Margen";
inline constexpr char Zero[] = "Cero";
inline constexpr char FootToFoot[] = "pie_pie";
inline constexpr char HandToHand[] = "mano_mano";
} // namespace PracticeField

// Index tags in use: the clients by code, name or town, the history by
// client code or reading number, the point reference by point key.
namespace IndexName {
inline constexpr char ClientsByCode[] = "CODI";
inline constexpr char ClientsByName[] = "NOM";
inline constexpr char ClientsByTown[] = "POB";
inline constexpr char HistoryByClient[] = "CODI";
inline constexpr char HistoryByReading[] = "Lect1";
inline constexpr char PointsByKey[] = "NOMP";
} // namespace IndexName

// The 60 fields of the client record, in the order the windows rely on.
platform::FieldList clientesFields();
// The practice record; the printed client sheet reads its first four
// fields (NOMC, DESC1, DESC2, NOMP) by position.
platform::FieldList centroFields();
// One point of one reading, with Nom_XI: the template, Tpunt and Tclient.
// The three share this exact column order because the batch moves that
// copy a reading match columns by position.
platform::FieldList readingRowFields();
// The same without Nom_XI: Tpunt1..Tpunt4, which are filled by name.
platform::FieldList loadedReadingFields();
// The acupuncture-point reference.
platform::FieldList pbaseFields();

// The twelve meridians in the order of a hand (first six) and a foot.
enum class Meridian { P, MC, C, ID, TC, IG, BP, H, R, V, VB, E };
inline constexpr int MeridianCount = 12;

QString meridianCode(Meridian meridian);  // "P", "MC", ...
QString meridianName(Meridian meridian);  // "PULMON", "MAESTRO CORAZON", ...

enum class Side { Left, Right };
QString sideWord(Side side); // "(izq)" or "(der)"

// The value of `Mod`, copied from the template into every row.
enum class ReadingKind { Ryodoraku = 75, Free = 20, Personal = 99 };
// The consultation's list label of a kind; empty for an unknown value.
QString readingKindLabel(int mod);

// One row position of a reading: rows 1-6 left hand, 7-12 right hand,
// 13-18 left foot, 19-24 right foot; hands P, MC, C, ID, TC, IG and feet
// BP, H, R, V, VB, E.
struct ReadingPoint
{
    Meridian meridian;
    Side side;
};
inline constexpr int ReadingPointCount = 24;
const std::array<ReadingPoint, ReadingPointCount> &readingPointOrder();

} // namespace kolvar
