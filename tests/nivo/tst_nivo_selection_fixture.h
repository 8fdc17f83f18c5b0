/*
 * Builds the rows of two tables, punts2 and enferm2, and writes them into a data folder for tests.
 * The row helpers turn short argument lists into field maps, the two row functions fix the
 * contents and their order, and one call stores both tables. Diseases refer to points by their NUM
 * code, so the two lists have to be changed together.
 */
#pragma once

#include "tests/support/TestSupport.h"

#include <QVariantMap>

// A small ear-point catalogue and disease table. Record order differs from
// code order, so walks that follow an index are told from walks that
// follow the records.
namespace selectiontest {

inline QVariantMap point(const char *code, const char *name, const char *zone, const char *system, const char *family)
{
    return {{"NUM", code},
            {"PUNT", QString::fromUtf8(name)},
            {"DES_ZONA", QString::fromUtf8("Zona de ") + QString::fromUtf8(name)},
            {"FUNCION", QString::fromUtf8("Aplicación de ") + QString::fromUtf8(name)},
            {"CODI", family},
            {"ZO", zone},
            {"ZO3", system}};
}

inline QList<QVariantMap> catalogueRows()
{
    // CODI matches the suffix of the code except for 069.C1, whose family is C. Systems 04, 08 and
    // 13 have two points each.
    return {point("124.E", "Corteza prefrontal.E", "LO", "13", "E"),
            point("000.0", "Punto Cero", "CI", "00", "0"),
            point("043.E", "Occipucio.E", "LO", "04", "E"),
            point("069.C1", "Riñón.C1", "CS", "09", "C"),
            point("045.0", "Mejilla", "LO", "04", "0"),
            point("126.F4", "Corteza temporal.F4", "LO", "13", "F4"),
            point("021.F2", "Rodilla.F2", "FT", "02", "F2"),
            point("010.F2", "Columna Cervical.F2", "AH", "01", "F2"),
            point("081.F1", "Bazo.F1", "CS", "08", "F1"),
            point("082.0", "Vesícula biliar", "CS", "08", "0")};
}

inline QVariantMap disease(int number, int group, const char *groupName, const char *name, const QStringList &principal,
                           const QStringList &secondary)
{
    QVariantMap row{{"CD", number},
                    {"COD", group},
                    {"ESP", groupName},
                    {"ENF", QString::fromUtf8(name)},
                    {"DESC", QString::fromUtf8("Descripción de ") + QString::fromUtf8(name)}};
    // Numbering starts at 1 and an empty code keeps its place: Gastritis gets PP1 to PP4 with PP3
    // empty. An empty list adds no field.
    for (int i = 0; i < principal.size(); ++i)
        row.insert(QStringLiteral("PP%1").arg(i + 1), principal.at(i));
    for (int i = 0; i < secondary.size(); ++i)
        row.insert(QStringLiteral("PS%1").arg(i + 1), secondary.at(i));
    return row;
}

// Group 0 comes first in group order and gets no group entry.
inline QList<QVariantMap> diseaseRows()
{
    // Gastritis holds the edge cases: 999.X is in no catalogue row, one code is empty, and 069.C1
    // is both principal and secondary. The two rows of group 2 stand apart.
    return {disease(3, 2, "Digestivo", "Gastritis", {"069.C1", "999.X", "", "043.E"}, {"069.C1", "000.0"}),
            disease(9, 4, "Nervioso", "Migraña", {"124.E"}, {}),
            disease(7, 0, "", "Sin grupo", {"000.0"}, {}),
            disease(5, 2, "Digestivo", "Colitis", {"045.0"}, {"082.0"})};
}

inline bool fillSelectionTables(const QString &dataFolder, QString *error)
{
    // The && stops at the first failure, so enferm2 is not filled when punts2 could not be.
    return testsupport::fillTable(dataFolder, QStringLiteral("punts2"), catalogueRows(), error)
           && testsupport::fillTable(dataFolder, QStringLiteral("enferm2"), diseaseRows(), error);
}

} // namespace selectiontest
