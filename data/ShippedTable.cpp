/*
 * Checks the records of a table against its field layout, then builds the table on disk and hands
 * its files to the shipped tree. checkTable reports to the content folder and shipTable to the
 * tree, and shipTable does not run the check itself. The table is built in a temporary folder, so
 * a failed build leaves the program folder as it was.
 */
#include "data/ShippedTable.h"

#include "data/Content.h"
#include "platform/encoding/Cp1252.h"
#include "platform/table/Table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

namespace datagen {

namespace {

// Creates the empty table, opens it with the folder as database and the file name as table, and
// posts the records one by one. It stops at the first failure, with the reason in error.
bool build(const QString &path, const ShippedTable &shipped, QString *error)
{
    if (!platform::Table::create(path, shipped.fields, error))
        return false;
    platform::Table table;
    table.setDatabaseName(QFileInfo(path).path());
    table.setTableName(QFileInfo(path).fileName());
    if (!table.open()) {
        *error = table.errorString();
        return false;
    }
    for (const TableRecord &record : shipped.records) {
        if (!table.append()) {
            *error = table.errorString();
            return false;
        }
        for (auto it = record.values.cbegin(); it != record.values.cend(); ++it) {
            if (!table.setValue(it.key(), it.value())) {
                *error = QStringLiteral("%1: %2").arg(record.origin, table.errorString());
                return false;
            }
        }
        if (!table.post()) {
            *error = table.errorString();
            return false;
        }
    }
    table.close();
    return true;
}

} // namespace

void checkTable(ContentFolder &content, const ShippedTable &table, const QString &keyField)
{
    QHash<QString, QString> keys;
    for (const TableRecord &record : table.records) {
        for (const platform::FieldDef &field : table.fields) {
            // Character and memo fields hold text; other types have no encoding to check.
            if (field.type != 'C' && field.type != 'M')
                continue;
            const QString value = record.values.value(field.name).toString();
            bool lossless = true;
            const QByteArray bytes = platform::encodeCp1252(value, &lossless);
            if (!lossless)
                content.addError(record.origin, QStringLiteral("%1 of %2 has a character Windows-1252 cannot hold")
                                                    .arg(field.name, table.fileName));
            // The length is that of the encoded bytes: "ñ" takes one in Windows-1252 though two in
            // UTF-8. Memo fields have no limit here.
            if (field.type == 'C' && bytes.size() > field.length)
                content.addError(record.origin, QStringLiteral("%1 of %2 is %3 characters long; the field holds %4: %5")
                                                    .arg(field.name, table.fileName)
                                                    .arg(bytes.size())
                                                    .arg(field.length)
                                                    .arg(value));
        }
        if (keyField.isEmpty())
            continue;
        const QString key = record.values.value(keyField).toString();
        if (keys.contains(key))
            content.addError(record.origin, QStringLiteral("duplicate %1 %2 in %3 (also %4)")
                                                .arg(keyField, key, table.fileName, keys.value(key)));
        // The newest origin replaces the earlier one, so a third record with the same key is
        // reported against the second. Records without a value share the empty key and clash as
        // well.
        keys.insert(key, record.origin);
    }
}

// Builds the table in a scratch folder, then ships its files through the
// tree, so they are written atomically and by the tree's rules.
void shipTable(ShippedTree &tree, const ShippedTable &table)
{
    QTemporaryDir scratch;
    QString error;
    if (!scratch.isValid() || !build(scratch.filePath(table.fileName), table, &error)) {
        tree.addError(QStringLiteral("%1: %2").arg(table.fileName, error));
        return;
    }
    QList<ShippedTree::File> files;
    const QDir built(scratch.path());
    // Whatever files the build left are taken, so a memo file comes along without being named.
    // Their bytes are read into memory because the scratch folder is deleted on return.
    for (const QString &name : built.entryList(QDir::Files, QDir::Name)) {
        QFile file(built.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            tree.addError(QStringLiteral("%1: %2").arg(name, file.errorString()));
            return;
        }
        files.append({table.folder + name, file.readAll()});
    }
    // One group keeps table and memo file together: the tree replaces both or leaves both.
    tree.writeGroup(files, table.ownership);
}

} // namespace datagen
