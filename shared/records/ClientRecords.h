#pragma once

#include "shared/records/RecordResult.h"

#include <QString>

namespace platform {
class Table;
}

namespace shared {

// Record steps the client windows of Kolvar and NIVO share.

// Puts `clients` in the order of `codeIndex` and inserts a record whose
// `codeField` is one past the highest (1 in an empty table); the window
// posts it. `code` receives the code shown meanwhile: a table kept by
// keepRecordKeys() gives the record its code when it is posted.
RecordResult insertWithNextCode(platform::Table &clients, const QString &codeIndex, const QString &codeField,
                                int *code);

// Deletes every row of `table` whose `field` (indexed by `index`) holds
// `code`, on the disk when it returns. A closed table is opened for it and
// closed again.
RecordResult deleteRowsOf(platform::Table &table, const QString &index, const QString &field, int code);

// Removes a file if it is there; the Spanish message when it stays.
QString removeFile(const QString &path);

} // namespace shared
