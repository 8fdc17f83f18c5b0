/*
 * Keeps indications and the plants linked to them, where a link record holds the indication's text
 * and the plant's code. Operations on links first go through rangeLinks(), which leaves the links
 * table limited to one indication, so that row loops and record counts see that indication's links
 * alone. The tables belong to PlantData and their current records are shared state: remove() and a
 * renaming save() act on the indication current at that moment, while plantsOf() and link() move
 * the current plant.
 */
#include "refs/reference/IndicationStore.h"

#include "refs/reference/PlantData.h"
#include "refs/reference/PlantStore.h"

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

// Order matters: the old range is dropped, the index by indication chosen, then the range set on
// it. The range outlives the call, and linksInRange() counts what it left.
shared::RecordResult IndicationStore::rangeLinks(const QString &indication)
{
    platform::Table *links = m_data.links();
    links->cancelRange();
    if (!links->setIndexName(QString::fromLatin1(PlantIndex::ByIndication)) || !links->setRange(indication, indication))
        return shared::RecordResult::failed(*links);
    links->first();
    return shared::RecordResult::done();
}

IndicationPlants IndicationStore::plantsOf(const QString &indication)
{
    IndicationPlants result;
    if (!rangeLinks(indication))
        return result;
    platform::Table *links = m_data.links();
    platform::Table *plants = m_data.plants();
    // Counted before the plants are looked up, so three links with one plant gone give links 3 and
    // two names.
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

int IndicationStore::linksInRange() const
{
    return m_data.links()->recordCount();
}

shared::RecordResult IndicationStore::findNearest(const QString &text)
{
    platform::Table *indications = m_data.indications();
    indications->first();
    if (!indications->findNearest(text))
        return shared::RecordResult::failed(QStringLiteral("Error!"));
    return shared::RecordResult::done();
}

shared::RecordResult IndicationStore::save(const QString &text, bool adding)
{
    return postRecord(*m_data.indications(), adding, {{kIndication, text}});
}

shared::RecordResult IndicationStore::remove(const QString &typed)
{
    const QString shown = current();
    if (shown.isEmpty() || typed.trimmed() != shown)
        return shared::RecordResult::failed(
            QStringLiteral("La indicación escrita no es la elegida en la lista. Elija en la lista la indicación que "
                           "quiere eliminar."));
    if (shared::RecordResult ranged = rangeLinks(shown); !ranged)
        return ranged;
    platform::Table *links = m_data.links();
    // Links name their indication by text: while another record of the
    // same text stays (stored before names were kept apart), they are its.
    const bool kept = shared::holdsName(*m_data.indications(), kIndication, shown, m_data.indications()->recNo());
    // Each removal shrinks the range, so the loop takes the first link until none is left. Links
    // go before the indication: after a failure here the indication is still there and can be
    // removed again.
    while (!kept && !links->isEmpty()) {
        links->first();
        if (!links->remove())
            return shared::RecordResult::failed(*links);
    }
    if (!m_data.indications()->remove())
        return shared::RecordResult::failed(*m_data.indications());
    return shared::RecordResult::done();
}

shared::RecordResult IndicationStore::link(const QString &indication, const QString &plantName)
{
    // A successful findName() leaves the plants table on the plant, which is where the code below
    // is read.
    if (!m_plants.findName(plantName.trimmed()))
        return shared::RecordResult::failed(QStringLiteral("Planta no encontrada"));
    const int code = m_data.plants()->asInteger(kCode);
    if (shared::RecordResult ranged = rangeLinks(indication); !ranged)
        return ranged;
    platform::Table *links = m_data.links();
    const int codeField = links->fieldIndex(kCode);
    // Only this indication's links are in range, so the same plant may still be linked to others.
    for (int row = 0; row < links->recordCount(); ++row) {
        if (links->valueAt(row, codeField).toInt() == code)
            return shared::RecordResult::failed(QStringLiteral("La planta ya está asociada a esta indicación"));
    }
    return postRecord(*links, true, {{kIndication, indication}, {kCode, code}});
}

shared::RecordResult IndicationStore::unlink(const QString &indication, int plantCode)
{
    if (shared::RecordResult ranged = rangeLinks(indication); !ranged)
        return ranged;
    platform::Table *links = m_data.links();
    const int codeField = links->fieldIndex(kCode);
    // Goes backwards because a removal moves the later rows up: with matches in rows 1 and 2,
    // going forwards would remove row 1, find the second match moved into it and step past it.
    for (int row = links->recordCount() - 1; row >= 0; --row) {
        if (links->valueAt(row, codeField).toInt() != plantCode)
            continue;
        if (!links->setRow(row) || !links->remove())
            return shared::RecordResult::failed(*links);
    }
    return shared::RecordResult::done();
}

} // namespace silvarium
