/*
 * Writes a small set of tables to disk for the window tests. remedies() supplies four rows, and
 * make() spreads them over one remedy table and three symptom tables, then adds fixed description
 * rows and one tally row. A test that needs other texts edits a copy of the list and passes it to
 * make() while no table of the folder is open.
 */
#pragma once

#include "refs/tirna_vole/TirnaVoleTables.h"
#include "tests/platform/table/TableFixture.h"

#include <QDir>
#include <QStringList>

// A small materia medica in `folder`: the four remedy tables, the four
// description tables and an empty tally.
namespace tirnavolefixture {

struct Remedy
{
    QString name;
    QString common;
    QString memos[4];
};

// The rows are deliberately usable as an order check: Sulphur stands first here, while the window
// tests expect Aconitum napellus first, by name. A "\n" inside a memo gives it two lines for the
// line finder.
inline QList<Remedy> remedies()
{
    return {
        {"Sulphur", "Azufre", {"Filósofo desaliñado", "Calor en las plantas de los pies", "Deseo de dulces",
                               "Dolor de cabeza los domingos"}},
        {"Aconitum napellus", "Acónito", {"Miedo a la muerte\nAngustia tras un susto", "Fiebre brusca",
                                          "Sed de agua fría", "Tos seca y ronca"}},
        {"Natrum muriaticum", "Sal común", {"Pena silenciosa", "Empeora al sol", "Deseo de sal",
                                            "Dolor de cabeza como martillos\nDolores en el CORAZÓN"}},
        {"Sepia officinalis", "Tinta de sepia", {"", "", "", "Sensación de peso en la pelvis"}},
    };
}

inline void make(const QString &folder, const QList<Remedy> &rows = remedies())
{
    using namespace tirnavole;
    QList<QVariantList> remedyRows;
    QList<QVariantList> symptomRows[4];
    for (int i = 0; i < rows.size(); ++i) {
        const Remedy &r = rows[i];
        // memos[0] travels in the remedy row itself; memos[1] to memos[3] go to tables of their
        // own, so symptomRows[0] stays empty.
        remedyRows << QVariantList{0, r.name, r.common, r.memos[0]};
        for (int kind = 1; kind < 4; ++kind)
            symptomRows[kind] << QVariantList{0, r.name, r.memos[kind]};
    }
    tablefixture::make(folder, TableName::Remedies, remedyFields(), remedyRows);
    for (int kind = 1; kind < 4; ++kind)
        tablefixture::make(folder, SymptomKinds[size_t(kind)].table, symptomFields(SymptomKinds[size_t(kind)].memo),
                           symptomRows[kind]);
    tablefixture::make(folder, "sint_men.dbf", descriptionFields(),
                       {{"Miedo a la muerte", "Aconitum napellus"}, {"Pena silenciosa", "Natrum muriaticum"},
                        {"Dolor de muelas", "Sulphur"}});
    // The filter test depends on these texts: "Dolor" and "dolores" differ in case, and one row
    // holds quotation marks.
    tablefixture::make(folder, "sint_gen.dbf", descriptionFields(),
                       {{"Dolor de cabeza los domingos", "Sulphur"}, {"Fiebre brusca", "Aconitum napellus"},
                        {"dolores que empeoran al sol", "Natrum muriaticum"}, {"Sed \"de agua\"", "Aconitum napellus"},
                        {"Calor en los pies", "Sulphur"}});
    tablefixture::make(folder, "deseos.dbf", descriptionFields(), {{"Deseo de sal", "Natrum muriaticum"}});
    tablefixture::make(folder, "sint_par.dbf", descriptionFields(), {{"Tos seca", "Aconitum napellus"}});
    // This row stands for a count left from before. The start-up test expects no tally rows, and a
    // surviving 4 would turn three additions for Sulphur into 7.
    tablefixture::make(folder, "element.dbf", tallyFields(), {{"Sulphur", 4}});
}

} // namespace tirnavolefixture
