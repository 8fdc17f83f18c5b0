/*
 * Opens and closes the shared practice table and reads whole-number settings from it by field
 * name.
 */
#include "kolvar/PracticeRecord.h"

#include "kolvar/TBases.h"

#include "platform/table/Table.h"

namespace kolvar {

PracticeRecord::PracticeRecord(TBases &bases)
    : m_bases(bases)
{
}

RecordResult PracticeRecord::open()
{
    platform::Table *centro = m_bases.practice();
    return centro->open() ? RecordResult::done() : RecordResult::failed(*centro);
}

void PracticeRecord::close()
{
    m_bases.practice()->close();
}

int PracticeRecord::value(const QString &field) const
{
    const platform::Table *centro = m_bases.practice();
    // A stored zero and a closed record look the same to the caller, who must check open() to tell
    // them apart.
    return centro->isActive() ? centro->asInteger(field) : 0;
}

} // namespace kolvar
