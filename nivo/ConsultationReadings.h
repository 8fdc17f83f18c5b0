#pragma once

#include "nivo/EarReadingRow.h"
#include "nivo/SelectionContext.h"

#include "shared/records/RecordResult.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace nivo {

class TBases;

using shared::RecordResult;

// One stored reading of a client, as the consultation lists it.
struct ConsultationReading
{
    int number = 0;
    QDate date;
    SelectionContext context;
    QString label; // from the context, see readingLabel()

    // "57     - 15/03/2024     - PUNTOS LOBULO": the whole number, however long.
    QString lineText() const;
};

// The stored readings the consultation works on: a client's list, a
// reading loaded into one of the two chart slots (punts4, punts5), the
// values of one ear of slot 1 and the deletion of a reading.
class ConsultationReadings
{
public:
    explicit ConsultationReadings(TBases &bases);

    // The client's readings in the order of the history by client code,
    // each once, labelled from the disease table whatever its state.
    QList<ConsultationReading> readingsOf(int clientCode);

    // Empties slot `which` (1: punts4, 2: punts5) and copies the client's
    // reading `number` into it in reading order; `context` receives the
    // reading's selection context. A reading not in the history leaves the
    // slot empty and fails with no message.
    RecordResult load(int which, int clientCode, int number, SelectionContext *context);

    // The rows slot `which` holds, in their order; none when it is closed.
    QList<EarReadingRow> slotRows(int which);

    // Lines "Val1 - PUNT" of the ear `side` ("D", "E") of slot 1, lowest
    // value first, through the scratch list punts6. Slot 1 must be open.
    RecordResult sideValues(const QString &side, QStringList *lines);

    // Deletes the rows of reading `number` that belong to the client. A
    // number not in the history fails with no message.
    RecordResult remove(int clientCode, int number);

private:
    TBases &m_bases;
};

} // namespace nivo
