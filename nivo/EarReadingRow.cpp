/*
 * Converts one point of a reading between a table row and the struct; read() and appendTo() handle
 * the same fields, so a field added to one belongs in the other as well.
 */
#include "nivo/EarReadingRow.h"

#include "nivo/NivoTables.h"

#include "platform/table/Table.h"

namespace nivo {

namespace {

constexpr int ClientColumn = 0;

} // namespace

QString sideCode(EarSide side)
{
    return side == EarSide::Right ? QStringLiteral("D") : QStringLiteral("E");
}

EarReadingRow EarReadingRow::read(const platform::Table &table)
{
    const auto text = [&table](const char *field) { return table.asString(QLatin1String(field)); };
    EarReadingRow row;
    row.client = table.asInteger(ClientColumn);
    row.date = table.asDate(QLatin1String(Field::Date));
    // Any text other than "E", an empty one included, reads as the right ear.
    row.side = text(Field::Side) == QLatin1String("E") ? EarSide::Left : EarSide::Right;
    row.pointCode = text(Field::PointCode);
    row.reading = table.asInteger(QLatin1String(Field::Reading));
    row.context = {text(Field::Level1), text(Field::Level2), text(Field::Level3)};
    row.pointName = text(Field::PointName);
    row.zoneText = text(Field::ZoneText);
    row.value = table.asInteger(QLatin1String(Field::Value));
    return row;
}

shared::RecordResult EarReadingRow::appendTo(platform::Table &table) const
{
    const auto set = [&table](const char *field, const QVariant &value) {
        return table.setValue(QLatin1String(field), value);
    };
    // The chain stops at the first step that fails: append() opens the new row, the fields are
    // filled, and post() runs only when every one was accepted.
    const bool ok = table.append() && table.setValue(ClientColumn, client) && set(Field::Date, date)
                    && set(Field::Side, sideCode(side)) && set(Field::PointCode, pointCode)
                    && set(Field::Reading, reading) && set(Field::Level1, context.level1)
                    && set(Field::Level2, context.level2) && set(Field::Level3, context.level3)
                    && set(Field::PointName, pointName) && set(Field::ZoneText, zoneText) && set(Field::Value, value)
                    && table.post();
    if (ok)
        return shared::RecordResult::done();
    // The error is taken before cancel() discards the half-filled row, so that cancelling cannot
    // replace it.
    const shared::RecordResult failed = shared::RecordResult::failed(table);
    table.cancel();
    return failed;
}

} // namespace nivo
