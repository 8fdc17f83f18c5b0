#include "kolvar/KolvarTables.h"

namespace kolvar {

namespace {

using platform::FieldDef;
using platform::FieldList;

FieldDef text(const char *name, int width)
{
    return FieldDef{QString::fromLatin1(name), 'C', width, 0, 0};
}

FieldDef integer(const char *name, int width)
{
    return FieldDef{QString::fromLatin1(name), 'N', width, 0, 0};
}

FieldDef flag(const char *name) { return FieldDef{QString::fromLatin1(name), 'L', 1, 0, 0}; }
FieldDef memo(const char *name) { return FieldDef{QString::fromLatin1(name), 'M', 10, 0, 0}; }
FieldDef date(const char *name) { return FieldDef{QString::fromLatin1(name), 'D', 8, 0, 0}; }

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
    return {FieldDef{QStringLiteral("CODI"), 'F', 10, 0, 0},
            text("NOM", 40), text("CARR", 40), text("POB", 24), text("CP", 5),
            text("PRO", 15), text("NIF", 10), text("TELF", 26), text("FAX", 12),
            text("EMAIL", 30), date("DATA"), text("SEX", 1), text("TALLA", 4),
            text("PESO", 5), text("TIPO", 6), text("GRUPS", 2), memo("NOT"),
            text("HIJOS", 2), text("EPRO", 30), text("ECIVIL", 15),
            flag("EGESTAR"), flag("EMENOPAU"),
            flag("M_COR"), flag("M_ANA"), flag("M_ANT"), flag("M_DIU"), flag("M_SOM"),
            flag("M_INS"), flag("M_ANB"), flag("M_RALI"), flag("M_HOR"), text("M_REA", 50),
            flag("O_RES"), flag("O_EJE"), flag("O_UVA"), flag("O_SOL"), flag("O_FUM"),
            flag("O_PRO"),
            flag("A_DES"), flag("A_MED"), flag("A_COM"), flag("A_MER"), flag("A_CEN"),
            flag("A_DUL"), flag("A_SAL"), flag("A_GRA"), flag("A_INF"), flag("A_CAF"),
            flag("A_ALC"), text("A_AGU", 10),
            flag("C_DEN"), flag("C_AMA"), flag("C_CIR"), flag("C_CIC"),
            memo("ENFERM1"), memo("ENFERM2"), memo("REAC_MED"), memo("REAC_ALI"),
            memo("DIENTES"), memo("CIRUGIA")};
}

FieldList centroFields()
{
    return {text("NOMC", 40),     text("DESC1", 60),    text("DESC2", 60),
            text("NOMP", 40),     text("CALLE", 40),    text("POB", 30),
            text("CP", 5),        text("PROV", 20),     text("NIF", 12),
            text("TELF", 30),     text("FAX", 15),      text("WEB", 50),
            text("EMAIL", 50),    integer("Indicador", 2), integer("TiempoL", 2),
            integer("xVal", 2),   integer("Port", 2),   integer("TiempoL1", 2),
            integer("Margen", 2), integer("Cero", 2),   integer("pie_pie", 2),
            integer("mano_mano", 2)};
}

FieldList readingRowFields() { return readingRow(true); }

FieldList loadedReadingFields() { return readingRow(false); }

FieldList pbaseFields()
{
    return {text("NOMA", 12),     text("NOM_XI", 30),   text("NOMP", 12),
            text("NOMX", 12),     text("LOCALIT", 100), text("SIGN", 200),
            text("LOC", 200),     text("CARAC", 254),   text("INDIC", 254),
            text("DirPic", 20),   integer("xp", 5),     integer("yp", 5)};
}

QString meridianCode(Meridian meridian)
{
    static const char *const codes[MeridianCount] = {"P",  "MC", "C", "ID", "TC", "IG",
                                                     "BP", "H",  "R", "V",  "VB", "E"};
    return QString::fromLatin1(codes[int(meridian)]);
}

QString meridianName(Meridian meridian)
{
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
    static const std::array<ReadingPoint, ReadingPointCount> order = [] {
        std::array<ReadingPoint, ReadingPointCount> rows{};
        // hands, left then right, then feet, left then right
        const int firstMeridian[4] = {0, 0, 6, 6};
        const Side sides[4] = {Side::Left, Side::Right, Side::Left, Side::Right};
        for (int block = 0; block < 4; ++block)
            for (int i = 0; i < 6; ++i)
                rows[block * 6 + i] = {Meridian(firstMeridian[block] + i), sides[block]};
        return rows;
    }();
    return order;
}

} // namespace kolvar
