#pragma once

#include "nivo/EarReadingRow.h"

#include "shared/records/RecordResult.h"

#include <QList>
#include <QString>

namespace nivo {

class TBases;

// One ear marker to show: the point's code and the ear it was read on.
struct AtlasMark
{
    EarSide side = EarSide::Right;
    QString code;

    bool operator==(const AtlasMark &other) const = default;
};

// What the atlas draws over a reading: the marks of the rows whose point
// is in the catalogue, right ear first, and the number of rows of each ear,
// found or not.
struct AtlasOverlay
{
    QList<AtlasMark> marks;
    int right = 0;
    int left = 0;

    int count() const { return right + left; }
};

// The tables behind the atlas: the catalogue and diseases it browses, and
// the reading it draws. It never touches a table that is not open.
class AtlasData
{
public:
    explicit AtlasData(TBases &bases);

    // The catalogue at its first row, then in code order, which drops any
    // narrowing; the diseases in name order, without a group narrowing.
    void browseFromStart();

    // The overlay of a reading's rows. The side list punts6 is refilled
    // ear by ear as the consultation's value lists fill it, and keeps the
    // left ear's rows; `sideList` tells whether that worked (the overlay
    // does not depend on it). The catalogue is left in code order.
    AtlasOverlay overlay(const QList<EarReadingRow> &rows, shared::RecordResult *sideList);

private:
    // Refills punts6 with the rows of one ear and closes it.
    [[nodiscard]] shared::RecordResult fillSideList(const QList<EarReadingRow> &rows, EarSide side);

    TBases &m_bases;
};

} // namespace nivo
