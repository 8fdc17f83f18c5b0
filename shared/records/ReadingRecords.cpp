#include "shared/records/ReadingRecords.h"

#include "platform/table/Table.h"

namespace shared {

bool appendCopy(const platform::Table &from, platform::Table &to, const QStringList &fields)
{
    if (!to.append())
        return false;
    for (const QString &field : fields) {
        if (!to.setValue(field, from.value(field)))
            return false;
    }
    return to.post();
}

RecordResult deleteReadingOf(platform::Table &history, const QString &readingIndex, const QString &readingField,
                             int number, const QString &clientField, int clientCode)
{
    if (!history.setIndexName(readingIndex) || !history.findKey(number))
        return RecordResult::failed();
    bool ok = true;
    int removed = 0;
    history.disableControls();
    while (ok && !history.eof() && history.asInteger(readingField) == number) {
        if (history.asInteger(clientField) == clientCode) {
            ok = history.remove();
            ++removed;
        } else {
            history.next();
        }
    }
    history.enableControls();
    if (!ok)
        return RecordResult::failed(history);
    return removed > 0 ? RecordResult::done() : RecordResult::failed();
}

} // namespace shared
