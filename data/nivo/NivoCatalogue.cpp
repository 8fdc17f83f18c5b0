/*
 * Loads the ear points and the diseases from content tables and checks them against a fixed list
 * of point codes. The list is a compact text that is expanded once into codes such as "010.F2";
 * the catalogue must cover it exactly, with no unknown code and none left out. The loaded
 * catalogue is then passed to the disease loader, which accepts only point codes found in it, so
 * the catalogue has to be loaded first. Faults are collected in the ContentFolder while loading
 * goes on, so a returned list may contain faulty entries.
 */
#include "data/nivo/NivoCatalogue.h"

#include "data/Content.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace datagen::nivo {

namespace {

// The codes by number with their types, as the ear map lists them; "to"
// spans numbers with one point each.
const char codeList[] = "000 0; 001 C; 002 0; 003 0; 004 0; 005 0; 006 E; 007 0; 008 E; 009 0; 010 "
                        "C, F1, F2, F3, F4; "
                        "011 C, F1, F2, F3, F4; 012 C, F1, F2, F3, F4; 013 F1, F4; 014 0; 015 0; "
                        "016 C, E; 017 0; 018 0, F4; "
                        "019 0, F4; 020 0; 021 C, F1, F2, F3, F4; 022 0; 023 C1, C2, F1, F2, F3, "
                        "F4; 024 E; 025 C, F1, F2, F3, F4; "
                        "026 C, E; 027 F1, F2, F3, F4; 028 C, E; 029 0; 030 0; 031 0, F2, F3, F4; "
                        "032 0, F2, F3, F4; 033 0; "
                        "034 0, F2, F3, F4; 035 0; 036 0, F2, F3, F4; 037 0; 038 0, F4; 039 0, F4; "
                        "040 0, F4; 041 E; 042 C; "
                        "043 E, F4; 044 0, F4; 045 0, F4; 046 0, C1, C2, C3; 047 C1, C2; 048 C1, "
                        "C2; 049 C, E, F4; 050 E; 051 E; "
                        "052 C; 053 C, E, F1, F2, F3; 054 0; 055 C1, C2, C3; 056 C; 057 C, E; 058 "
                        "C, E; 059 C; 060 0; 061 0; "
                        "062 0; 063 0, F2, F3; 064 0; 065 0, F2, F3; 066 0, F2, F3; 067 C, E; 068 "
                        "E; 069 C1, C2, C3, F1, F2, F3, F4; "
                        "070 C1, C2, C3, F1, F2, F3, F4; 071 C; 072 0; 073 C, E; 074 C, E, F2, F3; "
                        "075 C1, C2, C3, C4; 076 C, E; "
                        "077 0; 078 C1, C2, C3; 079 0, C2, F2, F3; 080 C1, C2; 081 C1, C2, F1, F2, "
                        "F3, F4 (left only); "
                        "082 0, F2, F3 (right only); 083 0, F2, F3; 084 C1, C2, F1, F2, F3, F4; "
                        "085 C, E; 086 0, F2, F3; 087 C, E; "
                        "088 C, E; 089 C, F1, F2, F3; 090 C, E; 091 C, F1, F2, F3; 092 C, E, F3, "
                        "F4; 093 F1, F2, F3; 094 E; "
                        "095 C, E; 096 C, E, F2, F3; 097 E; 098 E; 099 0; 100 E; 101 E; 102 E; 103 "
                        "E; 104 F1, F2, F3; 105 E; "
                        "106 C, E; 107 0; 108 E; 109 E; 110 E1, E2; 111 E; 112 E; 113 E; 114 E; "
                        "115 F4; 116 E, F4; 117 F4; 118 E; "
                        "119 E; 120 E; 121 E; 122 E; 123 C; 124 E, F4; 125 E, F4; 126 E, F4; 127 "
                        "C, E, F4; 128 E; 129 E; 130 E; "
                        "131 E, E2, F4; 132 E, F4; 133 E, F4; 134 E; 135 E; 136 E; 137 E; 138 C, "
                        "E; 139 E, E2; 140 E; 141 E; "
                        "142 E; 143 E; 144 E; 145 E, F4; 146 E; 147 E; 148 E; 149 E; 150 E, F4; "
                        "151 E, F4; 152 C; 153 C; 154 C; "
                        "155 C1, C2; 156 C1, C2, C3; 157 C to 168 C; 169 C (right only); 170 C to "
                        "173 C; 174 C1, C2; "
                        "175 C to 179 C; 180 C1, C2, C3, C4, C5, C6; 181 E1, E2; 182 E, E1, E2, "
                        "E3; 183 E1, E2; 184 E to 194 E; "
                        "195 E1, E2; 196 E to 206 E; 207 E1, E2; 208 E to 213 E; 214 E1, E2, E3";

// The paths serve for reading and also in error messages; a missing point code has no row to point
// at, so its error names the whole catalogue file.
const QString catalogueFile = QStringLiteral("nivo/content/punts2.tsv");
const QString groupFile = QStringLiteral("nivo/content/disease_groups.tsv");
const QString diseaseFile = QStringLiteral("nivo/content/diseases.tsv");

// Pads with zeros on the left, so 7 becomes "007" and a number counted out of a span looks like
// one written in the list.
QString number3(int number)
{
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

// The codes of a list cell ("028.C 001.C"); more than MaxPoints is a fault.
QStringList pointList(ContentFolder &content, const ContentRecord &record, const QString &column,
                      const QSet<QString> &known)
{
    // Doubled spaces make no empty codes, and an empty cell gives an empty list, which is no fault
    // here; loadDiseases decides which column must be filled.
    const QStringList codes = record.text(column).split(u' ', Qt::SkipEmptyParts);
    if (codes.size() > MaxPoints)
        content.addError(record.origin,
                         QStringLiteral("%1 has %2 points; a disease holds at most %3")
                             .arg(column)
                             .arg(codes.size())
                             .arg(MaxPoints));
    // The check covers the codes beyond MaxPoints too, so one run reports them all. An unknown
    // code is reported but stays in the result.
    for (const QString &code : codes) {
        if (!known.contains(code))
            content.addError(record.origin,
                             QStringLiteral("%1 names %2, which is not in the catalogue punts2").arg(column, code));
    }
    return codes.mid(0, MaxPoints);
}

// A location text tells a practitioner where to look on the ear, so it names
// one of its parts.
bool namesEarStructure(const QString &location)
{
    // The pattern holds word fragments and is searched for anywhere in the text: "tr[áa]g" finds
    // both "trago" and "antitrago". Accented and plain spellings are both accepted where a bracket
    // lists them.
    static const QRegularExpression part(
        QStringLiteral("h[ée]lix|tr[áa]g|cisura|l[óo]bulo|concha|fosa|escaf|escotadura|incisura|cimba|cava|surco|"
                       "tub[ée]rculo|cara posterior|cara dorsal|pabell[óo]n"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return part.match(location).hasMatch();
}

// Turns codeList into single codes, keeping the order of the list. Entries are separated by "; "
// and types by ", ", and both separators include the space, so a string literal broken across
// lines must keep it.
QList<EarPointCode> parseCodeList()
{
    static const QRegularExpression span(QStringLiteral("^(\\d{3}) ([CE]) to (\\d{3}) [CE]$"));
    QList<EarPointCode> codes;
    for (QString part : QString::fromLatin1(codeList).split(QStringLiteral("; "))) {
        // The side note closes an entry and holds for every type in it: all six codes of 081
        // become LeftOnly. It has to be read before the next step cuts it off.
        EarSides sides = EarSides::Both;
        if (part.endsWith(QLatin1String(" (left only)")))
            sides = EarSides::LeftOnly;
        else if (part.endsWith(QLatin1String(" (right only)")))
            sides = EarSides::RightOnly;
        // Without a note there is no " (" and the entry stays whole. The span pattern is anchored
        // at its end, so a note left in place would keep it from matching.
        part = part.section(QStringLiteral(" ("), 0, 0);
        // "157 C to 168 C" gives twelve codes, 157.C to 168.C, both ends included. The type is
        // taken from the first end only.
        if (const QRegularExpressionMatch m = span.match(part); m.hasMatch()) {
            for (int n = m.captured(1).toInt(); n <= m.captured(3).toInt(); ++n)
                codes.append({number3(n) + u'.' + m.captured(2), sides});
            continue;
        }
        // An ordinary entry is a number, a space and its types: "016 C, E" gives 016.C and 016.E.
        const QString number = part.section(u' ', 0, 0);
        for (const QString &type : part.section(u' ', 1).split(QStringLiteral(", ")))
            codes.append({number + u'.' + type, sides});
    }
    return codes;
}

} // namespace

QList<EarPointCode> earPointCodes()
{
    // Parsed on the first call and kept, as loadCatalogue asks for the list twice.
    static const QList<EarPointCode> codes = parseCodeList();
    return codes;
}

// The F types are families of their own, while other types drop their digit: "010.F2" gives "F2",
// "023.C1" gives "C" and "002.0" gives "0". The result is what CODI must hold.
QString typeFamily(const QString &code)
{
    const QString type = code.section(u'.', 1);
    return type.startsWith(u'F') ? type : type.left(1);
}

// The leading :: is needed: inside datagen::nivo a plain nivo::zoneCodes() would find this
// function again and call itself without end.
QStringList zoneCodes()
{
    return ::nivo::zoneCodes();
}

// Forwards with a leading :: for the same reason as zoneCodes.
QStringList systemCodes()
{
    return ::nivo::systemCodes();
}

QList<EarPoint> loadCatalogue(ContentFolder &content)
{
    const QStringList columns{"NUM", "PUNT", "DES_ZONA", "FUNCION", "CODI", "ZO", "ZO3"};
    // A set for quick lookup by code; the sides of a code play no part in these checks.
    QSet<QString> wanted;
    for (const EarPointCode &code : earPointCodes())
        wanted.insert(code.code);
    const QStringList zones = zoneCodes();
    const QStringList systems = systemCodes();
    QList<EarPoint> points;
    QSet<QString> seen;
    for (const ContentRecord &record : content.readTable(catalogueFile, columns, {"NUM"})) {
        // The values are matched to the members of EarPoint by position, so their order here must
        // follow the struct.
        const EarPoint point{record.origin,          record.text("NUM"),  record.text("PUNT"), record.text("DES_ZONA"),
                             record.text("FUNCION"), record.text("CODI"), record.text("ZO"),   record.text("ZO3")};
        // A row with an unknown code is dropped and gets no further checks. Rows that fail a later
        // check are still added to the result.
        if (!wanted.contains(point.code)) {
            content.addError(point.origin,
                             QStringLiteral("%1 is not one of the ear map's point codes").arg(point.code));
            continue;
        }
        seen.insert(point.code);
        if (point.family != typeFamily(point.code))
            content.addError(point.origin,
                             QStringLiteral("CODI \"%1\" does not match the type of %2 (\"%3\")")
                                 .arg(point.family, point.code, typeFamily(point.code)));
        if (!zones.contains(point.zone))
            content.addError(point.origin,
                             QStringLiteral("ZO \"%1\" is not one of %2").arg(point.zone, zones.join(u' ')));
        if (!systems.contains(point.system))
            content.addError(point.origin,
                             QStringLiteral("ZO3 \"%1\" is not one of \"00\" to \"17\"").arg(point.system));
        for (const char *column : {"PUNT", "DES_ZONA", "FUNCION"}) {
            if (record.text(column).isEmpty())
                content.addError(point.origin, QStringLiteral("%1 is empty").arg(QLatin1String(column)));
        }
        // An empty text was already reported by the loop above, so it is left out here to avoid a
        // second error for the same cell.
        if (!point.zoneText.isEmpty() && !namesEarStructure(point.zoneText))
            content.addError(point.origin, QStringLiteral("DES_ZONA names no part of the ear: \"%1\"").arg(point.zoneText));
        points << point;
    }
    // The reverse of the check on unknown codes: walking the fixed list finds codes that no row
    // supplied, which the loop over the rows cannot notice.
    for (const EarPointCode &code : earPointCodes()) {
        if (!seen.contains(code.code))
            content.addError(catalogueFile, QStringLiteral("the point code %1 has no record").arg(code.code));
    }
    return points;
}

QList<Disease> loadDiseases(ContentFolder &content, const QList<EarPoint> &catalogue)
{
    QHash<int, QString> groups;
    for (const ContentRecord &record : content.readTable(groupFile, {"COD", "ESP"}, {"COD"})) {
        const int group = content.number(record, "COD");
        if (group < 1)
            content.addError(record.origin, QStringLiteral("group %1: groups start at 1").arg(group));
        if (record.text("ESP").isEmpty())
            content.addError(record.origin, QStringLiteral("ESP is empty"));
        // A group is entered even when its number or name is faulty, so the diseases that refer to
        // it do not add a "not in" error for the same cause.
        groups.insert(group, record.text("ESP"));
    }
    // Built from the loaded catalogue and not from the fixed list, so a code without a catalogue
    // row is also reported at each disease that uses it.
    QSet<QString> known;
    for (const EarPoint &point : catalogue)
        known.insert(point.code);
    QList<Disease> diseases;
    const QStringList columns{"CD", "COD", "ENF", "DESC", "PP", "PS"};
    for (const ContentRecord &record : content.readTable(diseaseFile, columns, {"CD"})) {
        // Filled by position like EarPoint. The empty braces hold the place of the group name,
        // which is looked up further down once the group number has been checked.
        Disease disease{record.origin,
                        content.number(record, "CD"),
                        content.number(record, "COD"),
                        {},
                        record.text("ENF"),
                        record.text("DESC"),
                        pointList(content, record, "PP", known),
                        pointList(content, record, "PS", known)};
        if (disease.number < 1)
            content.addError(record.origin, QStringLiteral("CD %1: disease numbers start at 1").arg(disease.number));
        if (!groups.contains(disease.group))
            content.addError(record.origin, QStringLiteral("group %1 is not in %2").arg(disease.group).arg(groupFile));
        // For an unknown group this gives an empty string, and the disease is still kept.
        disease.groupName = groups.value(disease.group);
        // PS is left out on purpose of the message: a disease needs principal points, but its PS
        // list may be empty.
        if (disease.name.isEmpty() || disease.description.isEmpty() || disease.principal.isEmpty())
            content.addError(record.origin, QStringLiteral("ENF, DESC and PP must not be empty"));
        diseases << disease;
    }
    return diseases;
}

} // namespace datagen::nivo
