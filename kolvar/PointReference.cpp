/*
 * Gives the point browser the Pbase row that the table's cursor is on. No position is kept here:
 * browsing moves the shared table itself, and current() reads wherever it stands, so open() and
 * hasPoint() come first.
 */
#include "kolvar/PointReference.h"

#include "kolvar/KolvarTables.h"
#include "kolvar/TBases.h"

#include "platform/table/Table.h"

namespace kolvar {

PointReference::PointReference(TBases &bases)
    : m_bases(bases)
{
}

RecordResult PointReference::open()
{
    // The first failure ends the loop, so Pbase stays open when only the practice record fails.
    for (platform::Table *table : {m_bases.pointReference(), m_bases.practice()}) {
        if (!table->isActive() && !table->open())
            return RecordResult::failed(*table);
    }
    return RecordResult::done();
}

void PointReference::close()
{
    m_bases.pointReference()->close();
}

bool PointReference::hasPoint() const
{
    // The open check comes first, so a closed table is not asked whether it is empty.
    return m_bases.pointReference()->isActive() && !isEmpty();
}

bool PointReference::isEmpty() const
{
    return m_bases.pointReference()->isEmpty();
}

PointEntry PointReference::current() const
{
    const platform::Table *pbase = m_bases.pointReference();
    return {pbase->asString(QLatin1String(Field::Picture)).trimmed(), pbase->asInteger(QLatin1String(Field::MarkerX)),
            pbase->asInteger(QLatin1String(Field::MarkerY)), pbase->asString(QLatin1String(Field::PointKey))};
}

} // namespace kolvar
