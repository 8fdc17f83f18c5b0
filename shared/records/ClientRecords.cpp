/*
 * Numbers new client records, deletes the rows that belong to a code and removes files. The table
 * functions choose the index first, because the steps after it rely on that order, and turn a
 * refused step into a RecordResult with the table's own error.
 */
#include "shared/records/ClientRecords.h"

#include "shared/records/KeyedRecords.h"

#include "platform/table/Table.h"

#include <QFile>

namespace shared {

RecordResult insertWithNextCode(platform::Table &clients, const QString &codeIndex, const QString &codeField,
                                int *code)
{
    if (!clients.setIndexName(codeIndex))
        return RecordResult::failed(clients);
    clients.last();
    *code = nextCode(clients, codeField);
    if (!clients.insert() || !clients.setValue(codeField, *code))
        return RecordResult::failed(clients);
    return RecordResult::done();
}

RecordResult deleteRowsOf(platform::Table &table, const QString &index, const QString &field, int code)
{
    const bool wasOpen = table.isActive();
    if (!table.setIndexName(index) || (!wasOpen && !table.open()))
        return RecordResult::failed(table);
    // The index keeps rows of one code together, so the walk starts at the first and ends at the
    // first other code. Record numbers are only collected here; deleting during the walk would
    // disturb the cursor.
    QList<int> rows;
    if (table.findKey(code)) {
        table.disableControls();
        for (; !table.eof() && table.asInteger(field) == code; table.next())
            rows << table.recNo();
        table.enableControls();
    }
    // The rows are gone from the disk too.
    const bool ok = table.removeRecords(rows) && table.flush();
    // The error text is taken before the table is closed.
    const RecordResult result = ok ? RecordResult::done() : RecordResult::failed(table);
    if (!wasOpen)
        table.close();
    return result;
}

QString removeFile(const QString &path)
{
    QFile existing(path);
    if (existing.exists() && !existing.remove())
        return QStringLiteral("No se puede borrar el fichero %1").arg(path);
    return QString();
}

} // namespace shared
