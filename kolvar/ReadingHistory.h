#pragma once

#include "kolvar/RecordResult.h"

#include <QDate>
#include <QList>

namespace kolvar {

class TBases;

// The consultation's two lists: Ryodoraku readings, or free and personal ones.
enum class ReadingGroup { Ryodoraku, FreeAndPersonal };

// One reading of a client, as the consultation lists it.
struct ReadingEntry
{
    int number = 0;
    QDate date;
    int kind = 0; // the `Mod` of its first row

    bool operator==(const ReadingEntry &) const = default;
};

// The readings stored in Tclient: a client's list, a reading loaded into
// one of the two comparison slots, and deletion.
class ReadingHistory
{
public:
    explicit ReadingHistory(TBases &bases);

    // Opens the history in reading-number order.
    RecordResult open();
    // Opens again the tables of comparison slot `which` (1 or 2), as a
    // reading loaded there earlier left them.
    RecordResult reopenSlot(int which);
    void closeSlot(int which);
    // Closes the history and both slots.
    void close();

    // The client's readings of the group, each once, in the order of the
    // history by client code.
    QList<ReadingEntry> readingsOf(int clientCode, ReadingGroup group);
    // Loads reading `number` into comparison slot `which` (1 or 2): its rows
    // as stored, then the 24 rows in left/right order. A number not in the
    // history fails with no message.
    RecordResult load(int which, int number);
    // Deletes the rows of reading `number` that belong to the client. A
    // number not in the history fails with no message.
    RecordResult remove(int clientCode, int number);

private:
    TBases &m_bases;
};

} // namespace kolvar
