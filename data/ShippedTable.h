#pragma once

#include "data/ShippedTree.h"
#include "platform/table/FieldDef.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace datagen {

class ContentFolder;

// One record of a shipped table and the content record it comes from.
struct TableRecord
{
    QString origin;
    QVariantMap values;
};

// A dBase table to ship: folder (relative, ending in a separator), file
// name, layout and records.
struct ShippedTable
{
    QString folder;
    QString fileName;
    platform::FieldList fields;
    QList<TableRecord> records;
    Ownership ownership = Ownership::Practice;
};

// Faults of the records before anything is written: a text longer than
// its field, a character Windows-1252 cannot hold, a duplicate key in
// `keyField` (when given), each named by its content record.
void checkTable(ContentFolder &content, const ShippedTable &table, const QString &keyField = {});

// Builds the table (memo file included) and ships its files as one group.
void shipTable(ShippedTree &tree, const ShippedTable &table);

} // namespace datagen
