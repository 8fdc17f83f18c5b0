/*
 * Keeps the indications and the links that tie them to plants. A link holds an indication's text
 * and a plant's code, so work on one indication first narrows the links table with rangeLinks and
 * then walks the rows left in range. Range, index and current row belong to the shared tables and
 * stay set after a call, which linksInRange relies on.
 */
#include "refs/silvarium/IndicationStore.h"

#include "refs/silvarium/PlantData.h"
#include "refs/silvarium/PlantStore.h"

#include "platform/table/Table.h"
#include "shared/records/KeyedRecords.h"

namespace silvarium {

namespace {

const QString kIndication = QString::fromLatin1(PlantField::Indication);
const QString kCode = QString::fromLatin1(PlantField::Code);

} // namespace

IndicationStore::IndicationStore(PlantData &data, PlantStore &plants)
    : m_data(data)
    , m_plants(plants)
{
}

// Gives an empty string for a closed or empty table as well as for a blank text; remove() takes
// all of these as nothing chosen.
QString IndicationStore::current() const
{
    const platform::Table *indications = m_data.indications();
    if (!indications->isActive() || indications->isEmpty())
        return QString();
    return indications->asString(kIndication).trimmed();
}

int IndicationStore::count() const
{
    return m_data.indications()->recordCount();
}

// Equal bounds leave just the rows of this indication, and the index must be set first because the
// bounds apply to its key. Callers must stop on a failure: without the range, remove() would go on
// to delete links of other indications.
PlantResult IndicationStore::rangeLinks(const QString &indication)
{
    platform::Table *links = m_data.links();
    links->cancelRange();
    if (!links->setIndexName(QString::fromLatin1(PlantIndex::ByIndication)) || !links->setRange(indication, indication))
        return PlantResult::failed(*links);
    links->first();
    return PlantResult::done();
}

// Counts all links in range but names only the plants whose code is found: five links, one with an
// unknown code, give links 5 and four names. On a failure it returns what it has so far. The
// plants table is left on another index and row.
IndicationPlants IndicationStore::plantsOf(const QString &indication)
{
    IndicationPlants result;
    if (!rangeLinks(indication))
        return result;
    platform::Table *links = m_data.links();
    platform::Table *plants = m_data.plants();
    result.links = links->recordCount();
    if (!plants->setIndexName(QString::fromLatin1(PlantIndex::ByCode)))
        return result;
    const int codeField = links->fieldIndex(kCode);
    for (int row = 0; row < links->recordCount(); ++row) {
        if (plants->findKey(links->valueAt(row, codeField).toInt()))
            result.names << plants->asString(QString::fromLatin1(PlantField::Name)).trimmed();
    }
    return result;
}

// Means something only after a call that set the range, such as plantsOf.
int IndicationStore::linksInRange() const
{
    return m_data.links()->recordCount();
}

PlantResult IndicationStore::findNearest(const QString &text)
{
    platform::Table *indications = m_data.indications();
    indications->first();
    if (!indications->findNearest(text))
        return PlantResult::failed(QStringLiteral("Error!"));
    return PlantResult::done();
}

PlantResult IndicationStore::save(const QString &text, bool adding)
{
    return postRecord(*m_data.indications(), adding, {{kIndication, text}});
}

PlantResult IndicationStore::remove(const QString &typed)
{
    const QString shown = current();
    if (shown.isEmpty() || typed.trimmed() != shown)
        return PlantResult::failed(
            QStringLiteral("La indicación escrita no es la elegida en la lista. Elija en la lista la indicación que "
                           "quiere eliminar."));
    // Links are removed before the indication, so if one of them cannot be deleted, the indication
    // is still there.
    if (PlantResult ranged = rangeLinks(shown); !ranged)
        return ranged;
    platform::Table *links = m_data.links();
    // Links name their indication by text: while another record of the
    // same text stays (stored before names were kept apart), they are its.
    const bool kept = shared::holdsName(*m_data.indications(), kIndication, shown, m_data.indications()->recNo());
    // Each removal shortens the range, so first() lands on the next link and the loop ends when
    // none is left.
    while (!kept && !links->isEmpty()) {
        links->first();
        if (!links->remove())
            return PlantResult::failed(*links);
    }
    if (!m_data.indications()->remove())
        return PlantResult::failed(*m_data.indications());
    return PlantResult::done();
}

PlantResult IndicationStore::link(const QString &indication, const QString &plantName)
{
    if (!m_plants.findName(plantName.trimmed()))
        return PlantResult::failed(QStringLiteral("Planta no encontrada"));
    // Read straight after findName, which leaves the plants table on the plant it found.
    const int code = m_data.plants()->asInteger(kCode);
    if (PlantResult ranged = rangeLinks(indication); !ranged)
        return ranged;
    platform::Table *links = m_data.links();
    const int codeField = links->fieldIndex(kCode);
    // Looks for the code within the range, so the same plant is not linked twice to one
    // indication.
    for (int row = 0; row < links->recordCount(); ++row) {
        if (links->valueAt(row, codeField).toInt() == code)
            return PlantResult::failed(QStringLiteral("La planta ya está asociada a esta indicación"));
    }
    return postRecord(*links, true, {{kIndication, indication}, {kCode, code}});
}

PlantResult IndicationStore::unlink(const QString &indication, int plantCode)
{
    if (PlantResult ranged = rangeLinks(indication); !ranged)
        return ranged;
    platform::Table *links = m_data.links();
    const int codeField = links->fieldIndex(kCode);
    // Counts down because a removal moves later rows up. With matches in rows 1 and 2, counting up
    // would remove row 1 and step past the second match, by then in row 1. No match at all still
    // counts as done.
    for (int row = links->recordCount() - 1; row >= 0; --row) {
        if (links->valueAt(row, codeField).toInt() != plantCode)
            continue;
        if (!links->setRow(row) || !links->remove())
            return PlantResult::failed(*links);
    }
    return PlantResult::done();
}

} // namespace silvarium
