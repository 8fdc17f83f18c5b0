#pragma once

#include "platform/table/FieldDef.h"

#include <QString>
#include <QStringList>

// NIVO's table names, layouts, field names and index tags, one spelling
// each: the data module opens the tables by them and the shipped-data
// generator builds the tables from them.
namespace nivo {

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

// The engine matches field names without regard to case.
namespace Field {
// CLIENTES
inline constexpr char Code[] = "CODI";
inline constexpr char Name[] = "NOM";
inline constexpr char Street[] = "CARR";
inline constexpr char Town[] = "POB";
inline constexpr char Postcode[] = "CP";
inline constexpr char Province[] = "PRO";
inline constexpr char TaxNumber[] = "NIF";
inline constexpr char Phone[] = "TELF";
inline constexpr char Fax[] = "FAX";
inline constexpr char Email[] = "EMAIL";
inline constexpr char BirthDate[] = "DATA";
inline constexpr char Sex[] = "SEX";
inline constexpr char BloodGroup[] = "GRUPS";
inline constexpr char Notes[] = "NOT";
// One point of an ear reading: Punts3, Tclient2, punts4, punts5
inline constexpr char ReadingClient[] = "Cod_Cli"; // Punts3
inline constexpr char HistoryClient[] = "Codi_cli"; // Tclient2, punts4, punts5
inline constexpr char Date[] = "Data";
inline constexpr char Side[] = "lloc";
inline constexpr char PointCode[] = "Num";
inline constexpr char Reading[] = "lect";
inline constexpr char Level1[] = "Nivel1";
inline constexpr char Level2[] = "Nivel2";
inline constexpr char Level3[] = "Nivel3";
inline constexpr char PointName[] = "PUNT";
inline constexpr char ZoneText[] = "DES_ZONA";
inline constexpr char Value[] = "Val1";
// base
inline constexpr char PhotoClient[] = "Codi";
inline constexpr char RightPhoto[] = "Or_D";
inline constexpr char LeftPhoto[] = "Or_I";
// punts2 (its code and name also in punts6)
inline constexpr char CatalogueCode[] = "NUM";
inline constexpr char Function[] = "FUNCION";
inline constexpr char Family[] = "CODI";
inline constexpr char Zone[] = "ZO";
inline constexpr char System[] = "ZO3";
// enferm2
inline constexpr char Disease[] = "CD";
inline constexpr char Group[] = "COD";
inline constexpr char GroupName[] = "ESP";
inline constexpr char DiseaseName[] = "ENF";
inline constexpr char Description[] = "DESC";
// PP1..PP15 principal and PS1..PS15 secondary point codes: diseasePointField()
inline constexpr char PrincipalPrefix[] = "PP";
inline constexpr char SecondaryPrefix[] = "PS";
inline constexpr char DiseaseKey[] = "CODI";
// punts6
inline constexpr char SideListSide[] = "LLOC";
// Centro: the practice, in field order
inline constexpr char PracticeName[] = "NOMC";
inline constexpr char PracticeLine1[] = "DESC1";
inline constexpr char PracticeLine2[] = "DESC2";
inline constexpr char Owner[] = "NOMP";
inline constexpr char PracticeStreet[] = "CALLE";
inline constexpr char PracticeTown[] = "POB";
inline constexpr char PracticePostcode[] = "CP";
inline constexpr char PracticeProvince[] = "PROV";
inline constexpr char PracticeTaxNumber[] = "NIF";
inline constexpr char PracticePhone[] = "TELF";
inline constexpr char PracticeFax[] = "FAX";
inline constexpr char Web[] = "WEB";
inline constexpr char PracticeEmail[] = "EMAIL";
// Centro: the reading-device settings
inline constexpr char Port[] = "Port";
inline constexpr char Gauge[] = "Indicador";
inline constexpr char Zero[] = "Cero";
inline constexpr char Margin[] = "Margen";
inline constexpr char ReadingTime[] = "TiempoL1";
inline constexpr char FootToFoot[] = "pie_pie";
inline constexpr char DeviceShown[] = "xVal";
} // namespace Field

// Index tags the windows select by name (matched without regard to case).
namespace IndexName {
inline constexpr char ClientsByName[] = "NOM";
inline constexpr char ClientsByCode[] = "CODI";
inline constexpr char HistoryByClient[] = "CODI"; // on Codi_cli
inline constexpr char HistoryByReading[] = "Lect1"; // on lect
inline constexpr char PhotosByClient[] = "CODI";
inline constexpr char CatalogueByCode[] = "NUM";
inline constexpr char CatalogueByName[] = "PUNT";
inline constexpr char CatalogueByFamily[] = "CODI";
inline constexpr char CatalogueByZone[] = "ZO";
inline constexpr char CatalogueBySystem[] = "ZO3";
inline constexpr char DiseasesByGroup[] = "COD";
inline constexpr char DiseasesByNumber[] = "CD";
inline constexpr char DiseasesByName[] = "ENF";
inline constexpr char SlotBySide[] = "LLOC";
inline constexpr char SideListByValue[] = "VAL1";
} // namespace IndexName

// Up to this many principal and as many secondary points per disease.
inline constexpr int MaxDiseasePoints = 15;
// "PP3", "PS12": the field of a disease's principal or secondary point at
// `place` 1..MaxDiseasePoints.
QString diseasePointField(bool principal, int place);

platform::FieldList clientesFields();
// The printed client sheet reads the first four fields (NOMC, DESC1,
// DESC2, NOMP) by position.
platform::FieldList centroFields();
// One point of one ear reading. `Punts3` names the client column
// `Cod_Cli`, the others `Codi_cli`; the columns stand in one order because
// a saved reading is appended column by column.
platform::FieldList readingRowFields(bool inProgress);
platform::FieldList sideListFields();
platform::FieldList photoFields();
platform::FieldList catalogueFields();
platform::FieldList diseaseFields();

// The fifteen zones (`ZO`) in their fixed order, the eighteen systems
// (`ZO3`) and the seven type families (`CODI` of the catalogue).
QStringList zoneCodes();
QStringList systemCodes();
QStringList familyCodes();

} // namespace nivo
