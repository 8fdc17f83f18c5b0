/*
 * Makes a failed result that carries the table's error text.
 */
#include "shared/records/RecordResult.h"

#include "platform/table/Table.h"

namespace shared {

RecordResult RecordResult::failed(const platform::Table &table)
{
    return {false, table.errorString()};
}

} // namespace shared
