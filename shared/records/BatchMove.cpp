/*
 * Opens the destination if it is closed, leaves the whole copy to its appendFrom() and reports
 * either failure with the destination's error.
 */
#include "shared/records/BatchMove.h"

#include "platform/table/Table.h"

namespace shared {

RecordResult BatchMove::execute(const QString &numberField, int *number)
{
    if (!m_destination->isActive() && !m_destination->open())
        return RecordResult::failed(*m_destination);
    if (!m_destination->appendFrom(*m_source, numberField, number))
        return RecordResult::failed(*m_destination);
    return RecordResult::done();
}

} // namespace shared
