/*
 * Copies chosen fields of one row into another table, and deletes one client's rows of a reading.
 * Both work on tables as the caller hands them over, and stop at the first step the table refuses.
 */
#include "shared/records/ReadingRecords.h"

#include "platform/table/Table.h"

namespace shared {

bool appendCopy(const platform::Table &from, platform::Table &to, const QStringList &fields)
{
    if (!to.append())
        return false;
    for (const QString &field : fields) {
        // A refused value ends the copy before post() is reached.
        if (!to.setValue(field, from.value(field)))
            return false;
    }
    return to.post();
}

RecordResult deleteReadingOf(platform::Table &history, const QString &readingIndex, const QString &readingField,
                             int number, const QString &clientField, int clientCode)
{
    if (!history.setIndexName(readingIndex))
        return RecordResult::failed(history);
    // A reading number not found is passed over without a message.
    if (!history.findKey(number))
        return RecordResult::failed();
    // The index brings the rows of one number together, so the walk ends at the first other
    // number. Rows of other clients in between are stepped over, and the deletion waits until the
    // walk is finished.
    QList<int> rows;
    history.disableControls();
    for (; !history.eof() && history.asInteger(readingField) == number; history.next()) {
        if (history.asInteger(clientField) == clientCode)
            rows << history.recNo();
    }
    history.enableControls();
    if (rows.isEmpty()) // another client's reading of that number
        return RecordResult::failed();
    return history.removeRecords(rows) ? RecordResult::done() : RecordResult::failed(history);
}

} // namespace shared
