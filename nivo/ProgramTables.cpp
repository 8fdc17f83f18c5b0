/*
 * Opens, reads and closes the practice record, the catalogue and the diseases, which it reaches
 * through TBases. Settings read as 0 while the practice record is closed, so a 0 is meaningful
 * only after openPractice() has succeeded.
 */
#include "nivo/ProgramTables.h"

#include "nivo/NivoTables.h"
#include "nivo/TBases.h"

#include "platform/table/Table.h"

namespace nivo {

ProgramTables::ProgramTables(TBases &bases)
    : m_bases(bases)
{
}

RecordResult ProgramTables::openPractice()
{
    platform::Table *centro = m_bases.practice();
    if (!centro->isActive() && !centro->open())
        return RecordResult::failed(*centro);
    return RecordResult::done();
}

bool ProgramTables::practiceOpen() const
{
    return m_bases.practice()->isActive();
}

int ProgramTables::practiceSetting(const char *field) const
{
    return practiceOpen() ? m_bases.practice()->asInteger(QLatin1String(field)) : 0;
}

bool ProgramTables::deviceShown() const
{
    return practiceSetting(Field::DeviceShown) != 0;
}

// With the foot-to-foot setting at 2 the reading time gives 2; at 1 its own field is read.
int ProgramTables::menuMark(const QString &field) const
{
    const int footToFoot = practiceSetting(Field::FootToFoot);
    if (field == QLatin1String(Field::ReadingTime) && footToFoot != 1)
        return footToFoot;
    return practiceOpen() ? m_bases.practice()->asInteger(field) : 0;
}

// Stops at the first failure: if the diseases fail, the catalogue stays open until closeAll().
RecordResult ProgramTables::openReferenceTables()
{
    for (platform::Table *table : {m_bases.catalogue(), m_bases.diseases()}) {
        if (!table->open())
            return RecordResult::failed(*table);
    }
    return RecordResult::done();
}

void ProgramTables::closeAll()
{
    m_bases.practice()->close();
    m_bases.catalogue()->close();
    m_bases.diseases()->close();
}

} // namespace nivo
