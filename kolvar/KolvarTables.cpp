/*
 * Describes the columns of Kolvar's tables and gives the codes, names and labels of meridians,
 * sides and reading kinds. Small helpers turn a name and a width into a field definition, and the
 * field functions list these in column order. The meridian functions use the enum's value as an
 * index, so their arrays must follow the order of Meridian. readingPointOrder() depends on that
 * order too, taking the first six meridians as those of the hands and the next six as those of the
 * feet.
 */
#include "kolvar/KolvarTables.h"

namespace kolvar {

namespace {

using platform::FieldDef;
using platform::FieldList;

FieldDef text(const char *name, int width)
{
    return FieldDef{QString::fromLatin1(name), 'C', width, 0, 0};
}

// The width counts characters, a minus sign included: a field of width 4 holds from -999 to 9999.
FieldDef integer(const char *name, int width)
{
    return FieldDef{QString::fromLatin1(name), 'N', width, 0, 0};
}

// The dBASE format fixes the widths of these three types: one character for a logical value, ten
// for a memo's block number and eight for a date, written as year, month and day.
FieldDef flag(const char *name) { return FieldDef{QString::fromLatin1(name), 'L', 1, 0, 0}; }
FieldDef memo(const char *name) { return FieldDef{QString::fromLatin1(name), 'M', 10, 0, 0}; }
FieldDef date(const char *name) { return FieldDef{QString::fromLatin1(name), 'D', 8, 0, 0}; }

// The two layouts differ only in the Chinese name, which stands in the middle. PointKey is
// therefore the ninth field with it and the eighth without it, and so on to the end, so code that
// handles both must go by field name and not by position.
FieldList readingRow(bool withChineseName)
{
    FieldList fields{integer(Field::ClientCode, 10), integer(Field::Reading, 10),
                     integer(Field::Place, 4),       integer(Field::Yin, 4),
                     date(Field::Date),              text(Field::Time, 10),
                     text(Field::PointName, 12)};
    if (withChineseName)
        fields << text(Field::ChineseName, 30);
    fields << text(Field::PointKey, 12) << integer(Field::Value1, 6)
           << integer(Field::TypingTime, 6) << integer(Field::Value, 6)
           << integer(Field::Kind, 4) << integer(Field::Mean, 6)
           << integer(Field::FootToFoot, 6) << integer(Field::HandToHand, 6);
    return fields;
}

} // namespace

FieldList clientesFields()
{
    using namespace Field;
    // The client code has type 'F', not the 'N' that integer() gives, so its definition is written
    // out.
    return {FieldDef{QLatin1String(Code), 'F', 10, 0, 0},
            text(Name, 40), text(Street, 40), text(Town, 24), text(PostCode, 5),
            text(Province, 15), text(TaxNumber, 10), text(Phone, 26), text(Fax, 12),
            text(Email, 30), date(BirthDate), text(Sex, 1), text(Height, 4),
            text(Weight, 5), text(Type, 6), text(BloodGroup, 2), memo(Notes),
            text(Children, 2), text(Profession, 30), text(MaritalStatus, 15),
            flag(Pregnant), flag(Menopause),
            flag(Corticoids), flag(Analgesics), flag(Contraceptives), flag(Diuretics), flag(Sleeping),
            flag(Insulin), flag(Antibiotics), flag(Appetite), flag(Hormones), text(Reactions, 50),
            flag(Breathing), flag(Exercise), flag(Sunbed), flag(Sunbathing), flag(Smoking),
            flag(SunProtection),
            flag(Breakfast), flag(MidMorning), flag(Lunch), flag(Snack), flag(Dinner),
            flag(Sweets), flag(Savoury), flag(AnimalFat), flag(Infusions), flag(Coffee),
            flag(Alcohol), text(Water, 10),
            flag(Dental), flag(Amalgam), flag(Surgery), flag(Scars),
            memo(Hereditary), memo(Illnesses), memo(MedicineReactions), memo(FoodReactions),
            memo(Teeth), memo(Operations)};
}

FieldList centroFields()
{
    using namespace PracticeField;
    // Field has names such as Town and Email as well, so only one of the two namespaces can be
    // opened in a function. The widths differ: a practice's town has 30 characters, a client's 24.
    return {text(Name, 40),       text(Description1, 60), text(Description2, 60),
            text(Owner, 40),      text(Street, 40),       text(Town, 30),
            text(PostCode, 5),    text(Province, 20),     text(TaxNumber, 12),
            text(Phone, 30),      text(Fax, 15),          text(Web, 50),
            text(Email, 50),      integer(GaugeStyle, 2), integer(TimeShift, 2),
            integer(XVal, 2),     integer(Port, 2),       integer(ReadingTime, 2),
            integer(Margin, 2),   integer(Zero, 2),       integer(FootToFoot, 2),
            integer(HandToHand, 2)};
}

FieldList readingRowFields() { return readingRow(true); }

FieldList loadedReadingFields() { return readingRow(false); }

FieldList pbaseFields()
{
    // Named in capitals in this table.
    return {text("NOMA", 12),          text("NOM_XI", 30),         text("NOMP", 12),
            text(Field::PointNumber, 12), text(Field::Locality, 100), text(Field::Signs, 200),
            text(Field::Location, 200), text(Field::Features, 254), text(Field::Uses, 254),
            text(Field::Picture, 20),  integer(Field::MarkerX, 5), integer(Field::MarkerY, 5)};
}

QString meridianCode(Meridian meridian)
{
    // Indexed by the enum's value without a range check, so the argument must be a real meridian.
    // Value 6, for example, gives "BP", the first of the feet.
    static const char *const codes[MeridianCount] = {"P",  "MC", "C", "ID", "TC", "IG",
                                                     "BP", "H",  "R", "V",  "VB", "E"};
    return QString::fromLatin1(codes[int(meridian)]);
}

QString meridianName(Meridian meridian)
{
    // Same order as in meridianCode(): value 8 is "R" there and "RIÑON" here. That name is why the
    // conversion is from UTF-8, where Ñ takes two bytes that Latin-1 would turn into two
    // characters.
    static const char *const names[MeridianCount] = {
        "PULMON",        "MAESTRO CORAZON", "CORAZON",         "INTESTINO DELGADO",
        "TRIPLE CALENTADOR", "INTESTINO GRUESO", "BAZO/PANCREAS", "HIGADO",
        "RIÑON",         "VEJIGA",          "VESICULA BILIAR", "ESTOMAGO"};
    return QString::fromUtf8(names[int(meridian)]);
}

QString sideWord(Side side)
{
    return side == Side::Left ? QStringLiteral("(izq)") : QStringLiteral("(der)");
}

QString readingKindLabel(int mod)
{
    // There is no default case, so a compiler can warn when a new kind lacks a label. A number
    // that is none of these kinds falls through to the empty string.
    switch (ReadingKind(mod)) {
    case ReadingKind::Ryodoraku:
        return QStringLiteral("Puntos Ryodoraku");
    case ReadingKind::Free:
        return QStringLiteral("Puntos libres");
    case ReadingKind::Personal:
        return QStringLiteral("40 Puntos lista personal");
    }
    return QString();
}

const std::array<ReadingPoint, ReadingPointCount> &readingPointOrder()
{
    // Built on the first call and then shared, so callers get a reference to the same array each
    // time.
    static const std::array<ReadingPoint, ReadingPointCount> order = [] {
        std::array<ReadingPoint, ReadingPointCount> rows{};
        // hands, left then right, then feet, left then right
        const int firstMeridian[4] = {0, 0, 6, 6};
        const Side sides[4] = {Side::Left, Side::Right, Side::Left, Side::Right};
        // Fills rows 0 to 23 in four blocks of six. Block 2 with i = 3 gives row 15: meridian 6 +
        // 3 = 9, "V", on the left. Block 1 starts again at meridian 0, now on the right, in row 6.
        for (int block = 0; block < 4; ++block)
            for (int i = 0; i < 6; ++i)
                rows[block * 6 + i] = {Meridian(firstMeridian[block] + i), sides[block]};
        return rows;
    }();
    return order;
}

} // namespace kolvar
