/*
 * Builds a system selection's text levels and turns a selection of any kind back into a catalogue
 * code. code() checks the kind first, then reads the second level as a 1-based place in the
 * matching code list; for systems that place picks a slice of one flat list and the third level
 * picks within the slice. A zone, system or family place out of range gives an empty code.
 */
#include "nivo/SelectionContext.h"

#include "nivo/NivoTables.h"

namespace nivo {

namespace {

struct SystemGroup
{
    int first; // place of the group's first system in systemCodes()
    int count; // systems in the group; 1 is chosen without a third level
};

// "00"; "01"-"05"; "06"-"10"; "11"-"13"; "14"-"17".
constexpr SystemGroup kSystemGroups[] = {{0, 1}, {1, 5}, {6, 5}, {11, 3}, {14, 4}};

// The code at 1-based `place` of `codes`; empty outside it.
QString codeAt(const QStringList &codes, const QString &place)
{
    bool ok = false;
    const int n = place.toInt(&ok);
    return ok && n >= 1 && n <= codes.size() ? codes.at(n - 1) : QString();
}

} // namespace

SelectionContext SelectionContext::system(int group, int item)
{
    return {QStringLiteral("4"), QString::number(group), group == 1 ? QString() : QString::number(item)};
}

bool SelectionContext::isValid() const
{
    // Empty or non-numeric text converts to 0, which lies below Single and so is rejected.
    const int kind = level1.toInt();
    return kind >= int(Kind::Single) && kind <= int(Kind::Family);
}

QString SelectionContext::code() const
{
    if (!isValid())
        return QString();
    switch (kind()) {
    case Kind::Single:
        return QString();
    case Kind::Disease:
        return level2;
    case Kind::Zone:
        return codeAt(zoneCodes(), level2);
    case Kind::Family:
        return codeAt(familyCodes(), level2);
    case Kind::System: {
        bool ok = false;
        const int group = level2.toInt(&ok);
        if (!ok || group < 1 || group > int(std::size(kSystemGroups)))
            return QString();
        // Group 3 with item 2 takes five codes from place 6, "06" to "10", and returns "07".
        const SystemGroup &systems = kSystemGroups[group - 1];
        const QStringList codes = systemCodes().mid(systems.first, systems.count);
        return systems.count == 1 ? codes.first() : codeAt(codes, level3);
    }
    }
    return QString();
}

} // namespace nivo
