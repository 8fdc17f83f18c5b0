/*
 * Matches the rows of a reading with the point catalogue and counts them by ear. overlay takes the
 * right ear and then the left, first refilling the side list through fillSideList and then looking
 * up that ear's codes. The tables come from TBases, so the index and the row set here stay with
 * them after the call.
 */
#include "nivo/AtlasData.h"

#include "nivo/NivoTables.h"
#include "nivo/TBases.h"

#include "platform/table/Table.h"

namespace nivo {

using shared::RecordResult;

AtlasData::AtlasData(TBases &bases)
    : m_bases(bases)
{
}

void AtlasData::browseFromStart()
{
    platform::Table *catalogue = m_bases.catalogue();
    if (catalogue->isActive()) {
        catalogue->first();
        // An index that cannot be set is passed over, and browsing goes on in the order the table
        // has.
        static_cast<void>(catalogue->setIndexName(QLatin1String(IndexName::CatalogueByCode)));
    }
    platform::Table *diseases = m_bases.diseases();
    if (diseases->isActive()) {
        diseases->cancelRange();
        static_cast<void>(diseases->setIndexName(QLatin1String(IndexName::DiseasesByName)));
    }
}

RecordResult AtlasData::fillSideList(const QList<EarReadingRow> &rows, EarSide side)
{
    platform::Table *list = m_bases.sideList();
    if (!list->emptyTable() || (!list->isActive() && !list->open()))
        return RecordResult::failed(*list);
    RecordResult result = RecordResult::done();
    for (const EarReadingRow &row : rows) {
        if (row.side != side)
            continue;
        const bool ok = list->append() && list->setValue(QLatin1String(Field::Side), sideCode(side))
                        && list->setValue(QLatin1String(Field::PointCode), row.pointCode)
                        && list->setValue(QLatin1String(Field::PointName), row.pointName)
                        && list->setValue(QLatin1String(Field::Value), row.value) && list->post();
        if (!ok) {
            // The error is taken from the table before cancel drops the unfinished row. Rows
            // posted earlier stay in the list, which is closed on this path too.
            result = RecordResult::failed(*list);
            list->cancel();
            break;
        }
    }
    list->close();
    return result;
}

AtlasOverlay AtlasData::overlay(const QList<EarReadingRow> &rows, RecordResult *sideList)
{
    *sideList = RecordResult::done();
    AtlasOverlay overlay;
    platform::Table *catalogue = m_bases.catalogue();
    const bool searchable = catalogue->isActive() && !rows.isEmpty()
                            && catalogue->setIndexName(QLatin1String(IndexName::CatalogueByCode));
    for (const EarSide side : {EarSide::Right, EarSide::Left}) {
        // The first failure is the one kept: after a failed right ear the left is still tried, but
        // its own failure does not replace the first.
        if (const RecordResult filled = fillSideList(rows, side); !filled && *sideList)
            *sideList = filled;
        for (const EarReadingRow &row : rows) {
            if (row.side != side)
                continue;
            // Counted before the lookup: two right rows and one left, with one right code not in
            // the catalogue, give right 2, left 1 and two marks.
            ++(side == EarSide::Right ? overlay.right : overlay.left);
            if (searchable && catalogue->findKey(row.pointCode))
                overlay.marks.append({side, catalogue->asString(QLatin1String(Field::PointCode)).trimmed()});
        }
    }
    return overlay;
}

} // namespace nivo
