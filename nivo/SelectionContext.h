#pragma once

#include <QString>

namespace nivo {

// How the points of an ear reading were chosen, as every row of the
// reading stores it in `Nivel1`, `Nivel2` and `Nivel3`.
struct SelectionContext
{
    enum class Kind { Single = 1, Disease = 2, Zone = 3, System = 4, Family = 5 };

    QString level1;
    QString level2;
    QString level3;

    static SelectionContext single() { return {QStringLiteral("1"), {}, {}}; }
    static SelectionContext disease(int number) { return {QStringLiteral("2"), QString::number(number), {}}; }
    // The zone's place 1..15 in the fixed zone order.
    static SelectionContext zone(int place) { return {QStringLiteral("3"), QString::number(place), {}}; }
    // The system group 1..5 and, except for group 1, the system within it.
    static SelectionContext system(int group, int item);
    // The family's place 1..7: "0", "C", "E", "F1" to "F4".
    static SelectionContext family(int place) { return {QStringLiteral("5"), QString::number(place), {}}; }

    // None when `level1` is not one of the five kinds.
    bool isValid() const;
    Kind kind() const { return Kind(level1.toInt()); }
    // The catalogue code the context stands for: the zone (`ZO`), the
    // system (`ZO3`) or the family (`CODI`); the disease number for a
    // disease; empty for points chosen one by one or values out of range.
    QString code() const;

    bool operator==(const SelectionContext &other) const = default;
};

} // namespace nivo
