#pragma once

#include "nivo/SelectionContext.h"
#include "shared/records/RecordResult.h"

#include <QDate>
#include <QString>

namespace platform {
class Table;
}

namespace nivo {

// The two ears as a reading row stores them in `lloc`.
enum class EarSide { Right, Left };
QString sideCode(EarSide side); // "D" or "E"

// One point of one ear reading: a row of Punts3 (the reading in progress),
// of Tclient2 (every saved reading) and of the consultation's slots punts4
// and punts5. The client column is found by its place, first, since Punts3
// names it otherwise than the others.
struct EarReadingRow
{
    int client = 0;
    QDate date;
    EarSide side = EarSide::Right;
    QString pointCode; // "023.C1"
    int reading = 0;   // one sequence over all clients
    SelectionContext context;
    QString pointName;
    QString zoneText;
    int value = 0; // percent of the full scale; 0: passed over

    // The row at the cursor of `table`.
    static EarReadingRow read(const platform::Table &table);
    // Appends the row to `table` and posts it.
    shared::RecordResult appendTo(platform::Table &table) const;
};

} // namespace nivo
