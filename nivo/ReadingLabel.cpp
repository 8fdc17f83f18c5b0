/*
 * Turns a stored point selection into the Spanish text that names a reading. readingTitle() puts a
 * prefix before what readingLabel() returns, and that function picks a fixed text list by the kind
 * of selection, or looks in the disease table for a disease. The lists are addressed by 1-based
 * places kept as text, so they must stay in the order in which SelectionContext numbers its zones,
 * systems and families. Disease names come through allRows(), which reads by row number and opens
 * a second cursor when the given table is closed or narrowed.
 */
#include "nivo/ReadingLabel.h"

#include "nivo/NivoTables.h"

#include "platform/table/Table.h"

#include <QStringList>

namespace nivo {

namespace {

// The text at 1-based `place` of `texts`; empty outside it.
QString textAt(const QStringList &texts, const QString &place)
{
    bool ok = false;
    // Text that is no number leaves ok false. Place "3" in the zone list reads texts.at(2),
    // ANTIHELIX, while "0" and "16" give an empty string.
    const int n = place.toInt(&ok);
    return ok && n >= 1 && n <= texts.size() ? texts.at(n - 1) : QString();
}

QString zoneLabel(const QString &place)
{
    static const QStringList zones = {
        QStringLiteral("HELIX"), QStringLiteral("INTERIOR HELIX"), QStringLiteral("ANTIHELIX"),
        QStringLiteral("FOSA ESCAFOIDEA"), QStringLiteral("FOSA TRIANGULAR"), QStringLiteral("TRAGO"),
        QStringLiteral("SUBTRAGO"), QStringLiteral("ANTITRAGO"), QStringLiteral("CISURA INTERGTRÁGICA"),
        QStringLiteral("CONCHA INFERIOR"), QStringLiteral("CONCHA SUPERIOR"), QStringLiteral("CRESTA DE LA CONCHA"),
        QStringLiteral("PARED DE LA CONCHA"), QStringLiteral("LOBULO"), QStringLiteral("REGION POSTERIOR")};
    return textAt(zones, place);
}

QString systemLabel(const QString &group, const QString &item)
{
    // The rows hold 1, 5, 5, 3 and 4 names, the same sizes as kSystemGroups in
    // SelectionContext.cpp; a system added to one needs its partner in the other. Group 4 with
    // item 2 gives "médula espinal y tronco encefálico".
    static const QStringList groups[] = {
        {QStringLiteral("MAESTROS")},
        {QStringLiteral("columna vertebral y región anterior del cuerpo"), QStringLiteral("miembro inferior"),
         QStringLiteral("miembro superior"), QStringLiteral("Cabeza, cráneo y cara"),
         QStringLiteral("órganos sensoriales")},
        {QStringLiteral("órganos digestivos"), QStringLiteral("órganos torácicos"),
         QStringLiteral("órganos abdominales"), QStringLiteral("órganos urogenitales"),
         QStringLiteral("glándulas endocrinas")},
        {QStringLiteral("nervios somáticos y autonómicos periféricos"),
         QStringLiteral("médula espinal y tronco encefálico"), QStringLiteral("corteza cerebral")},
        {QStringLiteral("funcionales chinos principales"), QStringLiteral("funcionales chinos secundarios"),
         QStringLiteral("funcionales europeos principales"), QStringLiteral("funcionales europeos secundarios")}};
    bool ok = false;
    const int g = group.toInt(&ok);
    if (!ok || g < 1 || g > int(std::size(groups)))
        return QString();
    // The masters are one system, chosen without a third level.
    return g == 1 ? groups[0].first() : textAt(groups[g - 1], item);
}

QString familyLabel(const QString &place)
{
    static const QStringList families = {
        QStringLiteral("reflejos auricular universal"), QStringLiteral("reflejos auricular chinos"),
        QStringLiteral("reflejos auricular europeos"), QStringLiteral("Fase I de Noguier"),
        QStringLiteral("Fase II de Noguier"), QStringLiteral("Fase III de Noguier"),
        QStringLiteral("Fase IV de Noguier")};
    return textAt(families, place);
}

QList<QVariantList> rowsInView(const platform::Table &table, const QStringList &fields)
{
    QList<int> columns;
    for (const QString &field : fields) {
        // A field the table lacks gives up the whole result, so a returned row has a value for
        // each field asked for and callers may use fixed positions.
        columns << table.fieldIndex(field);
        if (columns.last() < 0)
            return {};
    }
    QList<QVariantList> rows;
    const int count = table.recordCount();
    rows.reserve(count);
    for (int row = 0; row < count; ++row) {
        QVariantList values;
        for (int column : columns)
            values << table.valueAt(row, column);
        rows << values;
    }
    return rows;
}

} // namespace

QList<QVariantList> allRows(const platform::Table &table, const QStringList &fields)
{
    // An open table without a range already shows all its rows, and valueAt() takes a row number,
    // so no cursor has to move.
    if (table.isActive() && !table.hasRange())
        return rowsInView(table, fields);
    // A narrowed or closed table does not show every row.
    platform::Table whole;
    whole.setDatabaseName(table.databaseName());
    whole.setTableName(table.tableName());
    whole.setReadOnly(true);
    // The second cursor lasts until this function returns; the rows are copied out of it first.
    return whole.open() ? rowsInView(whole, fields) : QList<QVariantList>();
}

QString diseaseName(const platform::Table &diseases, int number)
{
    const QList<QVariantList> rows =
        allRows(diseases, {QLatin1String(Field::Disease), QLatin1String(Field::DiseaseName)});
    for (const QVariantList &row : rows) {
        bool ok = false;
        // A value that does not convert reads as 0 with ok false; testing ok keeps such a row from
        // matching a search for number 0. The first match wins.
        if (row.at(0).toInt(&ok) == number && ok)
            return row.at(1).toString().trimmed();
    }
    return QString();
}

QString readingLabel(const SelectionContext &context, const platform::Table &diseases)
{
    // kind() casts whatever number level1 holds, so the range check has to come before the switch.
    if (!context.isValid())
        return QString();
    switch (context.kind()) {
    case SelectionContext::Kind::Single:
        return QStringLiteral("VARIOS");
    case SelectionContext::Kind::Disease: {
        bool ok = false;
        const int number = context.level2.toInt(&ok);
        return ok ? diseaseName(diseases, number) : QString();
    }
    case SelectionContext::Kind::Zone:
        return zoneLabel(context.level2);
    case SelectionContext::Kind::System:
        return systemLabel(context.level2, context.level3);
    case SelectionContext::Kind::Family:
        return familyLabel(context.level2);
    }
    return QString();
}

QString readingTitle(const SelectionContext &context, const platform::Table &diseases)
{
    return QStringLiteral("PUNTOS ") + readingLabel(context, diseases);
}

} // namespace nivo
