#pragma once

#include "kolvar/HomeoTables.h"

#include "platform/table/Table.h"

#include <QDir>
#include <QList>
#include <QVariantList>

// A small homeopathy catalogue written in the test, for the catalogue's
// data class and its window.
namespace kolvartest {

inline bool writeTable(const QString &folder, const char *file, const platform::FieldList &fields,
                       const QList<QVariantList> &rows)
{
    const QString path = QDir(folder).filePath(QLatin1String(file));
    if (!platform::Table::create(path, fields))
        return false;
    platform::Table table;
    table.setDatabaseName(folder);
    table.setTableName(QLatin1String(file));
    if (!table.open())
        return false;
    for (const QVariantList &row : rows) {
        if (!table.append())
            return false;
        for (int field = 0; field < row.size(); ++field) {
            if (!table.setValue(field, row.at(field)))
                return false;
        }
        if (!table.post())
            return false;
    }
    return true;
}

// A small catalogue: three indications, three chakras (7 has no colour),
// five products (one of an unknown category 4) and links, one of them to a
// product that is not in the catalogue.
inline bool writeCatalogue(const QString &folder)
{
    const auto product = [](const char *name, int category, int chakra, int key) {
        return QVariantList{name, QStringLiteral("Envase %1").arg(key), QStringLiteral("Indica %1").arg(key),
                            QStringLiteral("Posología %1").arg(key), QStringLiteral("Composición %1").arg(key),
                            QStringLiteral("Presentación %1").arg(key), QStringLiteral("Observaciones %1").arg(key),
                            category, chakra, key};
    };
    return QDir().mkpath(folder)
           && writeTable(folder, "vernala0.DBF", kolvar::homeoListFields(),
                         {{"Cansancio", 1}, {"Insomnio", 2}, {"Resfriado", 3}})
           && writeTable(folder, "vernala2.DBF", kolvar::homeoListFields(), {{"Raíz", 1}, {"Corazón", 4}, {"Corona", 7}})
           && writeTable(folder, "vernala.DBF", kolvar::homeoProductFields(),
                         {product("Compuesto A", 1, 1, 101), product("Compuesto B", 1, 4, 102),
                          product("Zinc", 2, 4, 201), product("Ferrum phosphoricum", 3, 7, 303),
                          product("Producto raro", 4, 1, 400)})
           && writeTable(folder, "vernala1.DBF", kolvar::homeoLinkFields(),
                         {{1, "Compuesto A", 101}, {1, "Zinc", 201}, {1, "Perdido", 999},
                          {2, "Ferrum phosphoricum", 303}, {3, "Producto raro", 400}});
}

} // namespace kolvartest
