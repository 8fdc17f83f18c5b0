#pragma once

#include <QDate>
#include <QVariantMap>

// Stored ear readings for the consultation's tests: client 1 has readings
// 57 (zone "LOBULO"), 60 (disease 12) and 123456 (disease 40, deleted);
// client 2 has reading 58 (right ear only) and shares the number 123456
// for a reading of her own. Stored out of client order.
namespace nivotest {

struct StoredPoint
{
    int client;
    int reading;
    const char *side;
    const char *code;
    int value;
    const char *level1;
    const char *level2;
};

inline constexpr StoredPoint kHistory[] = {
    {1, 57, "D", "028.C", 40, "3", "14"},  {1, 57, "D", "081.F1", 20, "3", "14"},
    {1, 57, "E", "028.C", 30, "3", "14"},  {2, 58, "D", "010.F4", 70, "1", ""},
    {1, 60, "D", "023.C1", 55, "2", "12"}, {1, 60, "E", "023.C1", 15, "2", "12"},
    {1, 123456, "E", "000.0", 90, "2", "40"}, {2, 123456, "D", "000.0", 10, "1", ""},
};

// The rows of kHistory as Tclient2 holds them, dated 15/03/2024; each
// point is named "Punto <code>".
inline QList<QVariantMap> historyRows()
{
    QList<QVariantMap> rows;
    for (const StoredPoint &p : kHistory)
        rows << QVariantMap{{"Codi_cli", p.client}, {"lect", p.reading}, {"Data", QDate(2024, 3, 15)},
                            {"lloc", p.side},       {"Num", p.code},     {"Nivel1", p.level1},
                            {"Nivel2", p.level2},   {"PUNT", QStringLiteral("Punto ") + QLatin1String(p.code)},
                            {"DES_ZONA", "Zona"},   {"Val1", p.value}};
    return rows;
}

} // namespace nivotest
