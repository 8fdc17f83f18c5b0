/*
 * Reads a client's readings out of the history table, copies one into a chart slot table, and
 * turns a slot back into rows or sorted text lines. readingsOf() and load() set an index, seek the
 * first match with findKey() and walk on while the key field still matches, so index and loop test
 * must stay on the same field. load() fills the slot that slotRows() and sideValues() read
 * afterwards. The tables come from TBases and are shared: a call moves their cursors and may
 * change the index, so callers must not rely on an earlier position.
 */
#include "nivo/ConsultationReadings.h"

#include "nivo/NivoTables.h"
#include "nivo/ReadingLabel.h"
#include "nivo/TBases.h"

#include "platform/formats/Formats.h"
#include "platform/table/Table.h"
#include "shared/records/ReadingRecords.h"

namespace nivo {

namespace {

QString name(const char *field)
{
    return QString::fromLatin1(field);
}

// The columns a loaded reading keeps: all of a history row.
QStringList slotFields()
{
    // The names come from the table definition, so a column added there is copied by load()
    // without a change here.
    QStringList names;
    for (const platform::FieldDef &field : readingRowFields(false))
        names << field.name;
    return names;
}

// The columns of the scratch list, named alike in a slot.
QStringList sideListColumns()
{
    QStringList names;
    for (const platform::FieldDef &field : sideListFields())
        names << field.name;
    return names;
}

// Trims each level, so padding stored in the table reaches neither readingLabel() nor the caller
// of load().
SelectionContext contextOf(const platform::Table &row)
{
    return {row.asString(name(Field::Level1)).trimmed(), row.asString(name(Field::Level2)).trimmed(),
            row.asString(name(Field::Level3)).trimmed()};
}

} // namespace

QString ConsultationReading::lineText() const
{
    return QString::number(number) + QStringLiteral("     - ") + platform::formatDate(date)
           + QStringLiteral("     - PUNTOS ") + label;
}

ConsultationReadings::ConsultationReadings(TBases &bases)
    : m_bases(bases)
{
}

QList<ConsultationReading> ConsultationReadings::readingsOf(int clientCode)
{
    QList<ConsultationReading> readings;
    platform::Table *history = m_bases.history();
    if (!history->setIndexName(name(IndexName::HistoryByClient)) || !history->findKey(clientCode))
        return readings;
    history->disableControls();
    for (; !history->eof() && history->asInteger(name(Field::HistoryClient)) == clientCode; history->next()) {
        const int number = history->asInteger(name(Field::Reading));
        // A reading spans several rows. Comparing with the last entry alone drops the repeats
        // because they stand next to each other in this index: 57, 57, 58 gives two entries, each
        // with the date and context of its first row.
        if (!readings.isEmpty() && readings.last().number == number)
            continue;
        ConsultationReading reading{number, history->asDate(name(Field::Date)), contextOf(*history), {}};
        reading.label = readingLabel(reading.context, *m_bases.diseases());
        readings.append(reading);
    }
    history->enableControls();
    return readings;
}

RecordResult ConsultationReadings::load(int which, int clientCode, int number, SelectionContext *context)
{
    platform::Table *slot = m_bases.slot(which);
    platform::Table *history = m_bases.history();
    // The slot is closed before it is emptied, then opened again for the copying below.
    slot->close();
    if (!slot->emptyTable() || !slot->open())
        return RecordResult::failed(*slot);
    if (!history->setIndexName(name(IndexName::HistoryByReading)))
        return RecordResult::failed(*history);
    // A reading number not found is passed over without a message.
    if (!history->findKey(number))
        return RecordResult::failed();

    static const QStringList fields = slotFields();
    bool ok = true;
    bool found = false;
    slot->disableControls();
    history->disableControls();
    for (; ok && !history->eof() && history->asInteger(name(Field::Reading)) == number; history->next()) {
        // Only the chosen client's rows, whatever else carries the number.
        if (history->asInteger(name(Field::HistoryClient)) != clientCode)
            continue;
        // The first row of this client supplies the context; when none matches, the caller's
        // `context` stays untouched.
        if (!found)
            *context = contextOf(*history);
        found = true;
        ok = shared::appendCopy(*history, *slot, fields);
    }
    history->enableControls();
    slot->first();
    slot->enableControls();
    if (!ok)
        return RecordResult::failed(*slot);
    // Reached with `found` false when the number exists but only on rows of other clients: the
    // slot is then empty and the result carries no message.
    return found ? RecordResult::done() : RecordResult::failed();
}

QList<EarReadingRow> ConsultationReadings::slotRows(int which)
{
    QList<EarReadingRow> rows;
    platform::Table *slot = m_bases.slot(which);
    if (!slot->isActive())
        return rows;
    slot->disableControls();
    for (slot->first(); !slot->eof(); slot->next())
        rows << EarReadingRow::read(*slot);
    slot->first();
    slot->enableControls();
    return rows;
}

RecordResult ConsultationReadings::sideValues(const QString &side, QStringList *lines)
{
    lines->clear();
    platform::Table *slot = m_bases.slot(1);
    platform::Table *list = m_bases.sideList();
    if (!slot->isActive())
        return RecordResult::failed();
    list->close();
    if (!list->emptyTable() || !list->setIndexName(name(IndexName::SideListByValue)) || !list->open())
        return RecordResult::failed(*list);
    // Remembered because the range below needs the index by side, while the slot must end in the
    // order it came with.
    const QString slotIndex = slot->indexName();
    if (!slot->setIndexName(name(IndexName::SlotBySide)) || !slot->setRange(side, side))
        return RecordResult::failed(*slot);

    static const QStringList columns = sideListColumns();
    bool ok = true;
    slot->disableControls();
    list->disableControls();
    // Nothing is sorted here: the rows go into the scratch list, whose index by value hands them
    // back in order in the next loop.
    for (slot->first(); ok && !slot->eof(); slot->next())
        ok = shared::appendCopy(*slot, *list, columns);
    for (list->first(); ok && !list->eof(); list->next())
        *lines << list->asString(name(Field::Value)).trimmed() + QStringLiteral(" - ")
                      + list->asString(name(Field::PointName)).trimmed();
    list->enableControls();
    list->close();
    // The index call below stands left of `&&`, so the old order is put back even after a failed
    // copy.
    slot->cancelRange();
    // The charts keep the reading's own order.
    ok = slot->setIndexName(slotIndex) && ok;
    slot->first();
    slot->enableControls();
    return ok ? RecordResult::done() : RecordResult::failed(*slot);
}

RecordResult ConsultationReadings::remove(int clientCode, int number)
{
    return shared::deleteReadingOf(*m_bases.history(), name(IndexName::HistoryByReading), name(Field::Reading),
                                   number, name(Field::HistoryClient), clientCode);
}

} // namespace nivo
