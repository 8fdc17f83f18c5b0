#pragma once

#include "shared/records/RecordResult.h"

#include <QStringList>

namespace platform {
class Table;
}

namespace shared {

// Record steps the consultations of Kolvar and NIVO share.

// Appends to `to` a row holding the `fields` of the current row of `from`.
[[nodiscard]] bool appendCopy(const platform::Table &from, platform::Table &to, const QStringList &fields);

// Deletes the rows of reading `number` (`readingField`, indexed by
// `readingIndex`) that belong to client `clientCode` (`clientField`),
// whatever other rows carry the number. A number the client has no rows
// of fails with no message.
RecordResult deleteReadingOf(platform::Table &history, const QString &readingIndex, const QString &readingField,
                             int number, const QString &clientField, int clientCode);

} // namespace shared
