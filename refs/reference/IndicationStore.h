#pragma once

#include "shared/records/RecordResult.h"

#include <QString>
#include <QStringList>

namespace silvarium {

class PlantData;
class PlantStore;

// The plants listed for one indication.
struct IndicationPlants
{
    int links = 0;      // the indication's links, those to deleted plants included
    QStringList names;  // the plants found, in link order
};

// The indications and their links to plants.
class IndicationStore
{
public:
    IndicationStore(PlantData &data, PlantStore &plants);

    // The indication the list shows as current; empty when there is none.
    QString current() const;
    int count() const;
    bool isEmpty() const { return count() == 0; }

    // Limits the links to `indication` (the range stays until the next
    // indication) and finds each linked plant by code, in link order; links
    // whose plant is gone are skipped. The plants are left in code order on
    // the plant found last.
    IndicationPlants plantsOf(const QString &indication);
    // The links in the current range.
    int linksInRange() const;

    // The nearest indication at or after `text`, as typed.
    shared::RecordResult findNearest(const QString &text);
    // Appends `text` as a new indication, or renames the current one (its
    // links keep the text they were made with); a text another indication
    // has is refused.
    shared::RecordResult save(const QString &text, bool adding);
    // Deletes the current indication and its links (none while another
    // indication of the same text stays). `typed` must be its text: a
    // typed text that differs changes nothing.
    shared::RecordResult remove(const QString &typed);
    // Links the plant named exactly `plantName` to `indication`, once.
    shared::RecordResult link(const QString &indication, const QString &plantName);
    // Deletes every link of `indication` to plant `plantCode`.
    shared::RecordResult unlink(const QString &indication, int plantCode);

private:
    shared::RecordResult rangeLinks(const QString &indication);

    PlantData &m_data;
    PlantStore &m_plants;
};

} // namespace silvarium
