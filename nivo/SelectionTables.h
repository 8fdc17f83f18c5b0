#pragma once

#include "nivo/PointSets.h"

#include "shared/records/RecordResult.h"

#include <QList>
#include <QString>

namespace nivo {

class TBases;

using shared::RecordResult;

// The catalogue and the diseases of the data module as the selection pages
// order, narrow and walk them. Narrowings stay in force afterwards, so the
// grids show what was chosen. A closed table counts no rows and has no
// current row.
class SelectionTables
{
public:
    explicit SelectionTables(TBases &bases);

    // Rows in view, as the count panel shows them.
    int pointCount() const;
    int diseaseCount() const;

    // The catalogue's current point; empty without one.
    bool hasPoint() const;
    PointEntry currentPoint() const;
    // "Indice puntos": the catalogue by code ("Numero ") or by name.
    enum class PointOrder { ByCode, ByName };
    RecordResult orderPoints(PointOrder order);

    // The current disease; empty or 0 without one.
    bool hasDisease() const;
    QString currentDiseaseName() const;
    int currentDiseaseNumber() const;
    // The current disease's points, looked up in the catalogue (which is
    // left in code order).
    DiseasePoints currentDiseasePoints();

    // "Indice": every disease in view from the first one, by name...
    RecordResult listDiseasesByName();
    // ... or by group: the groups found along the way (the table is left in
    // group order at its first row).
    RecordResult listDiseaseGroups(QList<DiseaseGroup> *groups);
    // A group's diseases only; `rows` receives their number.
    RecordResult showDiseaseGroup(int number, int *rows);

    // The catalogue narrowed to `key` of index `indexTag`: its points in
    // index order.
    RecordResult walkPoints(const QString &indexTag, const QString &key, QList<PointEntry> *points);

    // A selection page chosen: the catalogue's narrowing dropped when
    // `cancelRange` says so; "Puntos" then goes to the first point,
    // "Enfermedades" to the first disease by name. `rows` receives the
    // count the page shows (unchanged for the other pages).
    enum class Page { Points, Diseases, Other };
    RecordResult showPage(Page page, bool cancelRange, int *rows);

    // The reading window at showing: the catalogue in code order from its
    // first point (`rows` receives the count when it is open), then the
    // diseases by name from the first one; tables that are closed are left.
    RecordResult showFromStart(int *rows);

private:
    TBases &m_bases;
};

} // namespace nivo
