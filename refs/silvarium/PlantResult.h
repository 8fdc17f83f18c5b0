#pragma once

#include "shared/records/RecordResult.h"

#include <QVariantMap>

namespace platform {
class Table;
}

namespace silvarium {

// What an operation on the plant tables did: done, or not done with the
// Spanish reason the window shows.
using PlantResult = shared::RecordResult;

// Puts `table` in append or edit mode, sets `values` (field name -> value)
// and posts; a failure drops the change and gives the table's reason.
PlantResult postRecord(platform::Table &table, bool appending, const QVariantMap &values);
// Whether `table` would take the texts among `values` as they are, without
// writing anything; not done with the table's reason for the first it would
// refuse.
PlantResult checkTexts(const platform::Table &table, const QVariantMap &values);

} // namespace silvarium
