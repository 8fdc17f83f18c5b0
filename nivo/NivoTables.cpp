/*
 * Builds the column layouts of NIVO's tables and the fixed lists of zone, system and family codes.
 * Small helpers turn a name and a width into one column definition, and each layout strings these
 * together in the order the columns take. Columns that recur across tables share width constants,
 * so a code or name fits wherever it is copied. The code lists are built once, on first use, while
 * a layout is built anew at each call.
 */
#include "nivo/NivoTables.h"

namespace nivo {

namespace {

using platform::FieldDef;
using platform::FieldList;

FieldDef text(const QString &name, int width)
{
    return FieldDef{name, 'C', width, 0, 0};
}
FieldDef integer(const QString &name, int width)
{
    return FieldDef{name, 'N', width, 0, 0};
}
// Memo and date columns take no width from the caller: 10 and 8 are fixed here.
FieldDef memo(const QString &name)
{
    return FieldDef{name, 'M', 10, 0, 0};
}
FieldDef date(const QString &name)
{
    return FieldDef{name, 'D', 8, 0, 0};
}

// Wide enough for every point code: "214.E3".
constexpr int CodeWidth = 6;
constexpr int PointNameWidth = 40;
constexpr int ZoneTextWidth = 160;

} // namespace

// The client number is 6 wide here but 10 in the reading and photo tables, so a number that fits
// here fits there too.
FieldList clientesFields()
{
    return {integer(Field::Code, 6),     text(Field::Name, 40),     text(Field::Street, 25),
            text(Field::Town, 24),       text(Field::Postcode, 5),  text(Field::Province, 15),
            text(Field::TaxNumber, 10),  text(Field::Phone, 26),    text(Field::Fax, 12),
            text(Field::Email, 30),      date(Field::BirthDate),    text(Field::Sex, 1),
            text(Field::BloodGroup, 2),  memo(Field::Notes)};
}

FieldList centroFields()
{
    FieldList fields{text(Field::PracticeName, 40),     text(Field::PracticeLine1, 60),
                     text(Field::PracticeLine2, 60),    text(Field::Owner, 40),
                     text(Field::PracticeStreet, 40),   text(Field::PracticeTown, 30),
                     text(Field::PracticePostcode, 5),  text(Field::PracticeProvince, 20),
                     text(Field::PracticeTaxNumber, 12), text(Field::PracticePhone, 20),
                     text(Field::PracticeFax, 20),      text(Field::Web, 40),
                     text(Field::PracticeEmail, 40)};
    // The order of this list is the order of the columns, which follow the practice's own fields.
    for (const char *setting : {Field::Port, Field::Gauge, Field::Zero, Field::Margin, Field::ReadingTime,
                                Field::FootToFoot, Field::DeviceShown})
        fields << integer(QString::fromLatin1(setting), 4);
    return fields;
}

// The flag changes only the first column's name; the other ten columns keep name, type, width and
// place in both layouts.
FieldList readingRowFields(bool inProgress)
{
    return {integer(inProgress ? Field::ReadingClient : Field::HistoryClient, 10),
            date(Field::Date),
            text(Field::Side, 1),
            text(Field::PointCode, CodeWidth),
            integer(Field::Reading, 10),
            text(Field::Level1, 2),
            text(Field::Level2, 6),
            text(Field::Level3, 2),
            text(Field::PointName, PointNameWidth),
            text(Field::ZoneText, ZoneTextWidth),
            integer(Field::Value, 4)};
}

FieldList sideListFields()
{
    return {text(Field::SideListSide, 1), text(Field::CatalogueCode, CodeWidth), text(Field::PointName, PointNameWidth),
            integer(Field::Value, 4)};
}

FieldList photoFields()
{
    return {integer(Field::PhotoClient, 10), date(Field::Date), text(Field::RightPhoto, 20),
            text(Field::LeftPhoto, 20)};
}

FieldList catalogueFields()
{
    return {text(Field::CatalogueCode, CodeWidth),
            text(Field::PointName, PointNameWidth),
            text(Field::ZoneText, ZoneTextWidth),
            memo(Field::Function),
            text(Field::Family, 2),
            text(Field::Zone, 2),
            text(Field::System, 2)};
}

FieldList diseaseFields()
{
    FieldList fields{integer(Field::Disease, 6), integer(Field::Group, 4), text(Field::GroupName, 40),
                     text(Field::DiseaseName, 60), memo(Field::Description)};
    // Gives PP1 to PP15, then PS1 to PS15: thirty columns between the description and the key.
    // Changing MaxDiseasePoints changes the table's layout.
    for (const bool principal : {true, false}) {
        for (int i = 1; i <= MaxDiseasePoints; ++i)
            fields << text(diseasePointField(principal, i), CodeWidth);
    }
    fields << text(Field::DiseaseKey, 10);
    return fields;
}

// The place is neither padded nor checked, so the caller keeps it within range.
QString diseasePointField(bool principal, int place)
{
    return QLatin1String(principal ? Field::PrincipalPrefix : Field::SecondaryPrefix) + QString::number(place);
}

QStringList zoneCodes()
{
    static const QStringList codes{"HX", "HI", "AH", "FE", "FT", "TG", "ST", "AT",
                                   "IT", "CI", "CS", "CC", "PC", "LO", "RG"};
    return codes;
}

QStringList systemCodes()
{
    // The codes are text padded to two digits: 0 gives "00", 7 gives "07" and 17 gives "17". An
    // unpadded "7" would be a different key.
    static const QStringList codes = [] {
        QStringList list;
        for (int i = 0; i <= 17; ++i)
            list << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        return list;
    }();
    return codes;
}

QStringList familyCodes()
{
    static const QStringList codes{"0", "C", "E", "F1", "F2", "F3", "F4"};
    return codes;
}

} // namespace nivo
