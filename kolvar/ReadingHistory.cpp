/*
 * Lists, loads and deletes the readings of the history table, where a reading is a run of rows
 * sharing one number. Listing and loading each choose the index that groups their rows, find the
 * key and walk on until it changes. Neither puts the earlier index or cursor back, so code that
 * shares the history table must set its own. Loading fills two tables of a slot: the rows as
 * stored, then a left/right arrangement built from that copy.
 */
#include "kolvar/ReadingHistory.h"

#include "kolvar/KolvarTables.h"
#include "kolvar/TBases.h"

#include "platform/table/Table.h"
#include "shared/records/ReadingRecords.h"

namespace kolvar {

namespace {

// The fields a loaded reading keeps, copied by name (all but Nom_XI).
const char *const kLoadedFields[] = {
    Field::ClientCode, Field::Reading,    Field::Place, Field::Yin,  Field::Date,
    Field::Time,       Field::PointName,  Field::PointKey, Field::Value1, Field::TypingTime,
    Field::Value,      Field::Kind,       Field::Mean,  Field::FootToFoot, Field::HandToHand};

// Moves from one row to the next of the left/right order: after the first
// row of each half, right side (+6) and back to the next left row (-5).
constexpr int kLateralSteps[23] = {6, -5, 6, -5, 6, -5, 6, -5, 6, -5, 6, 1,
                                   6, -5, 6, -5, 6, -5, 6, -5, 6, -5, 6};

// Fields are matched by name because the two tables differ in columns. The name list is built on
// the first call and reused for later rows.
bool copyRow(const platform::Table &from, platform::Table &to)
{
    static const QStringList fields = [] {
        QStringList names;
        for (const char *field : kLoadedFields)
            names << QString::fromLatin1(field);
        return names;
    }();
    return shared::appendCopy(from, to, fields);
}

} // namespace

ReadingHistory::ReadingHistory(TBases &bases)
    : m_bases(bases)
{
}

RecordResult ReadingHistory::open()
{
    platform::Table *history = m_bases.history();
    if (!history->open() || !history->setIndexName(QLatin1String(IndexName::HistoryByReading)))
        return RecordResult::failed(*history);
    return RecordResult::done();
}

RecordResult ReadingHistory::reopenSlot(int which)
{
    // When the second table fails to open, the first one stays open; closeSlot() closes both.
    const TBases::Comparison slot = m_bases.comparison(which);
    if (!slot.reading->open())
        return RecordResult::failed(*slot.reading);
    if (!slot.lateral->open())
        return RecordResult::failed(*slot.lateral);
    return RecordResult::done();
}

void ReadingHistory::closeSlot(int which)
{
    const TBases::Comparison slot = m_bases.comparison(which);
    slot.reading->close();
    slot.lateral->close();
}

void ReadingHistory::close()
{
    m_bases.history()->close();
    closeSlot(1);
    closeSlot(2);
}

QList<ReadingEntry> ReadingHistory::readingsOf(int clientCode, ReadingGroup group)
{
    QList<ReadingEntry> entries;
    platform::Table *history = m_bases.history();
    if (!history->setIndexName(QLatin1String(IndexName::HistoryByClient)) || !history->findKey(clientCode))
        return entries;
    // The number is compared only with that of the row before, so each reading's rows must be
    // adjacent: 7, 7, 9, 9 gives two entries. Numbering starts at 1, so the initial 0 matches no
    // reading.
    int previous = 0;
    history->disableControls();
    for (; !history->eof() && history->asInteger(QLatin1String(Field::ClientCode)) == clientCode;
         history->next()) {
        const int number = history->asInteger(QLatin1String(Field::Reading));
        if (number == previous)
            continue;
        // Set before the kind is tested, so the first row alone decides whether a reading is
        // listed; its other rows are skipped even when it is not.
        previous = number;
        const int kind = history->asInteger(QLatin1String(Field::Kind));
        const bool listed = group == ReadingGroup::Ryodoraku
                                ? kind == int(ReadingKind::Ryodoraku)
                                : kind == int(ReadingKind::Free) || kind == int(ReadingKind::Personal);
        if (listed)
            entries.append({number, history->asDate(QLatin1String(Field::Date)), kind});
    }
    history->enableControls();
    return entries;
}

RecordResult ReadingHistory::load(int which, int number)
{
    const TBases::Comparison target = m_bases.comparison(which);
    platform::Table *history = m_bases.history();
    // The slot's first table is emptied before the number is looked up. With an unknown number it
    // therefore stays open without rows, and the left/right table is not touched.
    target.reading->close();
    if (!target.reading->emptyTable() || !target.reading->open())
        return RecordResult::failed(*target.reading);
    if (!history->setIndexName(QLatin1String(IndexName::HistoryByReading)))
        return RecordResult::failed(*history);
    // A reading number not found is passed over without a message.
    if (!history->findKey(number))
        return RecordResult::failed();
    target.lateral->close();
    if (!target.lateral->emptyTable())
        return RecordResult::failed(*target.lateral);

    // From here on failures are gathered in `ok` instead of returned at once, so that each
    // disableControls() is matched by its enableControls() on every path.
    bool ok = true;
    target.reading->disableControls();
    history->disableControls();
    for (; ok && !history->eof() && history->asInteger(QLatin1String(Field::Reading)) == number; history->next())
        ok = copyRow(*history, *target.reading);
    history->enableControls();

    // Left and right side of each meridian side by side; on a short reading
    // the cursor stops at the table's end, so rows repeat.
    target.lateral->disableControls();
    ok = ok && target.lateral->open();
    target.reading->first();
    ok = ok && copyRow(*target.reading, *target.lateral);
    // Starting on row 1, the steps visit 7, 2, 8, 3, 9 and so on to 6, 12; the single +1 then
    // crosses from the hands to the feet at 13, followed by 19, 14, 20 up to 18, 24. The 23 moves
    // and the row copied before the loop make 24 rows. The moves are relative, so nothing else may
    // shift this cursor meanwhile.
    for (int step : kLateralSteps) {
        if (!ok)
            break;
        target.reading->moveBy(step);
        ok = copyRow(*target.reading, *target.lateral);
    }
    target.reading->first();
    target.lateral->enableControls();
    target.reading->enableControls();
    if (!ok)
        return RecordResult::failed(target.lateral->isActive() ? *target.lateral : *target.reading);
    return RecordResult::done();
}

RecordResult ReadingHistory::remove(int clientCode, int number)
{
    return shared::deleteReadingOf(*m_bases.history(), QLatin1String(IndexName::HistoryByReading),
                                   QLatin1String(Field::Reading), number, QLatin1String(Field::ClientCode),
                                   clientCode);
}

} // namespace kolvar
