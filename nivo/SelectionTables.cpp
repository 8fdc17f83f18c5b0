/*
 * Orders, narrows and reads the catalogue and disease tables of TBases for the selection pages.
 * Nothing is cached: counts and current rows are read from the tables as they stand, so an index,
 * range or cursor move made here shows in later calls and to other users of the same tables.
 * Methods that change the view report failure through RecordResult.
 */
#include "nivo/SelectionTables.h"

#include "nivo/NivoTables.h"
#include "nivo/TBases.h"

#include "platform/table/Table.h"

namespace nivo {

namespace {

QString trimmed(const platform::Table &table, const char *field)
{
    return table.asString(QLatin1String(field)).trimmed();
}

bool hasRow(const platform::Table &table)
{
    // The open test comes first, so isEmpty() is asked of an open table.
    return table.isActive() && !table.isEmpty();
}

RecordResult setIndex(platform::Table &table, const char *tag)
{
    // setIndexName() answers just yes or no; the reason for a failure is taken from the table
    // itself.
    return table.setIndexName(QLatin1String(tag)) ? RecordResult::done() : RecordResult::failed(table);
}

int rowsInView(const platform::Table &table)
{
    return table.isActive() ? table.recordCount() : 0;
}

} // namespace

SelectionTables::SelectionTables(TBases &bases)
    : m_bases(bases)
{
}

int SelectionTables::pointCount() const
{
    return rowsInView(*m_bases.catalogue());
}

int SelectionTables::diseaseCount() const
{
    return rowsInView(*m_bases.diseases());
}

bool SelectionTables::hasPoint() const
{
    return hasRow(*m_bases.catalogue());
}

PointEntry SelectionTables::currentPoint() const
{
    const platform::Table &catalogue = *m_bases.catalogue();
    if (!hasRow(catalogue))
        return {};
    return {trimmed(catalogue, Field::PointCode), trimmed(catalogue, Field::PointName)};
}

RecordResult SelectionTables::orderPoints(PointOrder order)
{
    return setIndex(*m_bases.catalogue(),
                    order == PointOrder::ByCode ? IndexName::CatalogueByCode : IndexName::CatalogueByName);
}

bool SelectionTables::hasDisease() const
{
    return hasRow(*m_bases.diseases());
}

QString SelectionTables::currentDiseaseName() const
{
    return hasDisease() ? trimmed(*m_bases.diseases(), Field::DiseaseName) : QString();
}

int SelectionTables::currentDiseaseNumber() const
{
    return hasDisease() ? m_bases.diseases()->asInteger(QLatin1String(Field::Disease)) : 0;
}

DiseasePoints SelectionTables::currentDiseasePoints()
{
    return diseasePoints(*m_bases.catalogue(), *m_bases.diseases());
}

RecordResult SelectionTables::listDiseasesByName()
{
    platform::Table &diseases = *m_bases.diseases();
    // Dropping the range first makes the list whole again after showDiseaseGroup() has narrowed
    // it.
    diseases.cancelRange();
    diseases.first();
    return setIndex(diseases, IndexName::DiseasesByName);
}

RecordResult SelectionTables::listDiseaseGroups(QList<DiseaseGroup> *groups)
{
    platform::Table &diseases = *m_bases.diseases();
    diseases.cancelRange();
    diseases.first();
    // Cleared before the index is set, so a failure returns an empty list and not the caller's old
    // groups.
    groups->clear();
    if (RecordResult ordered = setIndex(diseases, IndexName::DiseasesByGroup); !ordered)
        return ordered;
    *groups = diseaseGroups(diseases);
    return RecordResult::done();
}

RecordResult SelectionTables::showDiseaseGroup(int number, int *rows)
{
    platform::Table &diseases = *m_bases.diseases();
    // A range works on the index in force, so the group index has to be set before the range.
    // Number 3 as both ends keeps the rows of group 3 alone; if either step fails, the count is
    // set to 0.
    if (!diseases.setIndexName(QLatin1String(IndexName::DiseasesByGroup)) || !diseases.setRange(number, number)) {
        *rows = 0;
        return RecordResult::failed(diseases);
    }
    diseases.first();
    *rows = diseases.recordCount();
    return RecordResult::done();
}

RecordResult SelectionTables::walkPoints(const QString &indexTag, const QString &key, QList<PointEntry> *points)
{
    // The result list is assigned even when walkRange() reports an error; success is judged by the
    // error text staying empty.
    QString error;
    *points = walkRange(*m_bases.catalogue(), indexTag, key, &error);
    return error.isEmpty() ? RecordResult::done() : RecordResult::failed(error);
}

RecordResult SelectionTables::showPage(Page page, bool cancelRange, int *rows)
{
    platform::Table &catalogue = *m_bases.catalogue();
    // Dropped before counting, so the count covers the whole catalogue.
    if (cancelRange)
        catalogue.cancelRange();
    if (page == Page::Points) {
        *rows = rowsInView(catalogue);
        catalogue.first();
    } else if (page == Page::Diseases) {
        platform::Table &diseases = *m_bases.diseases();
        *rows = rowsInView(diseases);
        // The count is already delivered here, so a failed reordering still leaves rows filled.
        if (RecordResult ordered = setIndex(diseases, IndexName::DiseasesByName); !ordered)
            return ordered;
        diseases.first();
    }
    return RecordResult::done();
}

RecordResult SelectionTables::showFromStart(int *rows)
{
    platform::Table &catalogue = *m_bases.catalogue();
    if (catalogue.isActive()) {
        // A failure here returns before the diseases are ordered; rows then keeps the caller's
        // value, as it does for a closed catalogue.
        if (RecordResult ordered = setIndex(catalogue, IndexName::CatalogueByCode); !ordered)
            return ordered;
        catalogue.first();
        *rows = catalogue.recordCount();
    }
    platform::Table &diseases = *m_bases.diseases();
    if (diseases.isActive()) {
        if (RecordResult ordered = setIndex(diseases, IndexName::DiseasesByName); !ordered)
            return ordered;
        diseases.first();
    }
    return RecordResult::done();
}

} // namespace nivo
