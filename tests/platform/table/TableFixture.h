#pragma once

#include "platform/table/FieldDef.h"
#include "platform/table/Table.h"

#include <QDir>
#include <QVariantList>

#include <memory>

// Small tables made inside a test's temporary folder.
namespace tablefixture {

inline platform::FieldDef field(const char *name, char type, int length = 0, int decimals = 0)
{
    return platform::FieldDef{QString::fromLatin1(name), type, length, decimals, 0};
}

// Creates `name` in `folder` with `fields` and the rows given, and returns it
// open. Each row lists values in field order.
inline std::unique_ptr<platform::Table> make(const QString &folder, const QString &name,
                                             const platform::FieldList &fields,
                                             const QList<QVariantList> &rows = {})
{
    QString error;
    if (!platform::Table::create(QDir(folder).filePath(name), fields, &error))
        qFatal("create %s: %s", qPrintable(name), qPrintable(error));
    auto table = std::make_unique<platform::Table>();
    table->setDatabaseName(folder);
    table->setTableName(name);
    if (!table->open())
        qFatal("open %s: %s", qPrintable(name), qPrintable(table->errorString()));
    for (const QVariantList &row : rows) {
        if (!table->append())
            qFatal("append %s: %s", qPrintable(name), qPrintable(table->errorString()));
        for (int i = 0; i < row.size(); ++i) {
            if (!table->setValue(i, row[i]))
                qFatal("set %s: %s", qPrintable(name), qPrintable(table->errorString()));
        }
        if (!table->post())
            qFatal("post %s: %s", qPrintable(name), qPrintable(table->errorString()));
    }
    table->first();
    return table;
}

// The values of one field over the rows in view, in view order.
inline QVariantList column(platform::Table &table, const QString &fieldName)
{
    QVariantList values;
    for (table.first(); !table.eof(); table.next())
        values << table.value(fieldName);
    return values;
}

} // namespace tablefixture
