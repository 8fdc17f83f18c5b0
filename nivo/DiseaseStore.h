#pragma once

#include "nivo/PointSets.h"

#include "shared/records/RecordResult.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nivo {

class TBases;

using shared::RecordResult;

// One disease of `enferm2` with its ear points.
struct DiseaseRecord
{
    int number = 0; // CD
    int group = 0;  // COD
    QString groupName; // ESP
    QString name;      // ENF
    QString description; // DESC
    QStringList principal; // PP1..PP15, as many as given
    QStringList secondary; // PS1..PS15

    bool operator==(const DiseaseRecord &) const = default;
};

// The disease table as the disease window edits it, and the catalogue it
// picks the points from. Both tables are open for the program's run; the
// store opens none of them.
class DiseaseStore
{
public:
    explicit DiseaseStore(TBases &bases);

    // The groups in group order, as diseaseGroups() walks them.
    QList<DiseaseGroup> groups();
    // The place in `groups` of the last group named `groupName`, 0 when none is.
    static int groupPlace(const QList<DiseaseGroup> &groups, const QString &groupName);

    // The number a new disease takes: one past the highest, 1 for an empty
    // table. Leaves the table in number order.
    int nextNumber();
    // The disease of the current row (an empty record when there is none).
    DiseaseRecord current() const;
    // Moves to the disease numbered `number` (the table in number order).
    bool find(int number);

    // The point codes of `record` that the catalogue does not hold.
    QStringList unknownPoints(const DiseaseRecord &record) const;
    // "EL CODIGO ESTÁ REPETIDO" for a number in use; unknown points are
    // refused with a message naming them.
    RecordResult add(const DiseaseRecord &record);
    // Whether modify() would take `record`: a number no longer in the table
    // and unknown points are refused with a message.
    RecordResult checkModify(const DiseaseRecord &record);
    // Stores `record` over the disease of its number, refused as checkModify() says.
    RecordResult modify(const DiseaseRecord &record);
    // Deletes the disease numbered `number`.
    RecordResult remove(int number);

    // Catalogue order: by code (`NUM`) or by name (`PUNT`).
    RecordResult setCatalogueByName(bool byName);
    // Moves the catalogue to the first key at or after `text` in its order.
    RecordResult findNearestPoint(const QString &text);
    // The code of the catalogue's current point.
    QString currentPoint() const;

    static QString pointField(bool principal, int place); // "PP1".."PS15"

private:
    RecordResult check(const DiseaseRecord &record) const;
    RecordResult store(const DiseaseRecord &record);

    TBases &m_bases;
};

} // namespace nivo
