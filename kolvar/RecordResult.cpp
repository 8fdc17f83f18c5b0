/*
 * Makes a failed result from the table's own error text.
 */
#include "kolvar/RecordResult.h"

#include "platform/table/Table.h"

namespace kolvar {

RecordResult RecordResult::failed(const platform::Table &table)
{
    return failed(table.errorString());
}

} // namespace kolvar
