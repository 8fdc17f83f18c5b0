/*
 * Takes an ear reading from typed text to the saved history. The free functions check the text,
 * turn a value into a percentage and lay out the rows; the class then keeps the working table's
 * cursor and m_current in step while values arrive. start() fills the table, storeValue() writes
 * one row and moves on, and save() drops the zero rows and passes on the rest. Failures travel
 * back in a RecordResult.
 */
#include "nivo/EarReading.h"

#include "nivo/NivoTables.h"
#include "nivo/TBases.h"

#include "platform/table/Table.h"

#include <algorithm>

namespace nivo {

namespace {

// num / den to the nearest whole number, halves to the even neighbour;
// den above 0. Whole numbers throughout, so no half is lost to binary
// fractions.
long long roundRatio(long long num, long long den)
{
    long long quotient = num / den;
    long long rest = num % den;
    // Division truncates towards zero, so a negative num leaves a negative rest; this turns the
    // pair into the floor and a rest from 0 to den - 1. For -7 / 2, -3 rest -1 becomes -4 rest 1.
    if (rest < 0) {
        rest += den;
        --quotient;
    }
    // Doubling the rest compares it with one half in whole numbers: 500 / 200 gives 2 rest 100, an
    // exact half, and stays at the even 2, while 700 / 200 gives 3 rest 100 and goes up to 4.
    if (2 * rest > den || (2 * rest == den && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

constexpr long long FactorUnits = 10000; // factors held to four decimals

} // namespace

int percentOfScale(long long typed, int scale)
{
    long long value = typed;
    if (scale > 100) {
        // The factor scale / 100 is exact at four decimals.
        value = roundRatio(typed * 100, scale);
    } else if (scale < 100) {
        // Rounding the factor first is not the same as one division: for scale 24 and 3 typed, the
        // factor 41667 gives 125001 / 10000, so 13, while 300 / 24 is exactly 12.5 and would give
        // 12.
        const long long factor = roundRatio(100 * FactorUnits, scale);
        value = roundRatio(typed * factor, FactorUnits);
    }
    // Capped while still a long long, so a large value cannot overflow the int; there is no lower
    // bound, as readTypedValue() refuses negatives.
    return int(std::min<long long>(value, 100));
}

RecordResult readFullScale(const QString &text, int *scale)
{
    bool ok = false;
    // toInt() also clears ok for empty text, decimals and numbers too big for an int; *scale is
    // written only on success.
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value <= 0) {
        return RecordResult::failed(QStringLiteral("El valor total del índice no está fijado (vacío o 0). "
                                                   "Fíjelo en Configurar, \"Valor Total Indice\", antes de "
                                                   "tomar la lectura."));
    }
    *scale = value;
    return RecordResult::done();
}

RecordResult readTypedValue(const QString &text, long long *typed)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok) {
        return RecordResult::failed(
            QStringLiteral("\"%1\" no es un valor válido. Escriba un número entero.").arg(text));
    }
    if (value < 0) {
        return RecordResult::failed(
            QStringLiteral("No se admiten valores negativos. Escriba un valor igual o mayor que 0."));
    }
    *typed = value;
    return RecordResult::done();
}

QList<EarReadingStep> readingSteps(const QStringList &codes, bool right, bool left)
{
    QList<EarReadingStep> steps;
    for (EarSide side : {EarSide::Right, EarSide::Left}) {
        if (side == EarSide::Right ? !right : !left)
            continue;
        for (const QString &code : codes)
            steps.append({side, code});
    }
    return steps;
}

EarReading::EarReading(TBases &bases)
    : m_bases(bases)
{
}

RecordResult EarReading::open()
{
    platform::Table *punts3 = m_bases.readingInProgress();
    if (!punts3->isActive() && !punts3->open())
        return RecordResult::failed(*punts3);
    punts3->first();
    return RecordResult::done();
}

void EarReading::close()
{
    for (platform::Table *table : {m_bases.readingInProgress(), m_bases.history(), m_bases.photos()})
        table->close();
}

QString EarReading::nothingToStoreText()
{
    return QStringLiteral("Todos los valores de la lectura son 0: no hay nada que grabar.");
}

RecordResult EarReading::check(const EarReadingRequest &request)
{
    if (request.codes.isEmpty())
        return RecordResult::failed(QStringLiteral("Seleccione algún punto auricular!"));
    if (!request.right && !request.left)
        return RecordResult::failed(QStringLiteral("Elegir un lado o dos lados del panel LECTURA!"));
    return RecordResult::done();
}

RecordResult EarReading::start(const EarReadingRequest &request)
{
    if (RecordResult checked = check(request); !checked)
        return checked;

    QString error;
    // The number and the catalogue are obtained before emptyTable(), so a failure in either leaves
    // the rows of the previous reading in place. A number of 0 means failure, with the reason in
    // error.
    const int number = m_bases.nextReadingNumber(&error);
    if (number == 0)
        return RecordResult::failed(error);

    // A cursor of its own on the catalogue, so the selection keeps its index
    // and range.
    platform::Table catalogue;
    catalogue.setDatabaseName(m_bases.catalogue()->databaseName());
    catalogue.setTableName(QString::fromLatin1(TableName::Catalogue));
    catalogue.setReadOnly(true);
    if (!catalogue.open() || !catalogue.setIndexName(QLatin1String(IndexName::CatalogueByCode)))
        return RecordResult::failed(catalogue);

    platform::Table *punts3 = m_bases.readingInProgress();
    if (!punts3->isActive() && !punts3->open())
        return RecordResult::failed(*punts3);
    if (!punts3->emptyTable())
        return RecordResult::failed(*punts3);

    m_number = 0;
    m_current = 0;
    punts3->disableControls();
    RecordResult built = RecordResult::done();
    for (const EarReadingStep &step : readingSteps(request.codes, request.right, request.left)) {
        // A fresh row each round keeps a code missing from the catalogue from inheriting the name
        // of the point before it; value stays 0 until storeValue().
        EarReadingRow row;
        row.client = request.client;
        row.date = request.date;
        row.side = step.side;
        row.pointCode = step.pointCode;
        row.reading = number;
        row.context = request.context;
        if (catalogue.findKey(step.pointCode)) {
            row.pointName = catalogue.asString(QLatin1String(Field::PointName));
            row.zoneText = catalogue.asString(QLatin1String(Field::ZoneText));
        }
        built = row.appendTo(*punts3);
        // Leaves the loop, not the method, so that enableControls() still runs after
        // disableControls(); m_number stays 0 when a row failed.
        if (!built)
            break;
    }
    punts3->first();
    punts3->enableControls();
    if (built)
        m_number = number;
    return built;
}

int EarReading::rowCount() const
{
    const platform::Table *punts3 = m_bases.readingInProgress();
    return punts3->isActive() ? punts3->recordCount() : 0;
}

RecordResult EarReading::goToRow(int row)
{
    platform::Table *punts3 = m_bases.readingInProgress();
    if (row < 0 || row >= rowCount())
        return RecordResult::failed(QStringLiteral("La lectura no tiene la fila %1.").arg(row + 1));
    if (!punts3->setRow(row))
        return RecordResult::failed(*punts3);
    m_current = row;
    return RecordResult::done();
}

EarReadingRow EarReading::current() const
{
    // Reads at the table's cursor, not by m_current, so it relies on start() and goToRow() having
    // placed the two together.
    return finished() ? EarReadingRow() : EarReadingRow::read(*m_bases.readingInProgress());
}

RecordResult EarReading::storeValue(int value, const QDate &date)
{
    platform::Table *punts3 = m_bases.readingInProgress();
    if (finished())
        return RecordResult::failed(QStringLiteral("La lectura ya no tiene puntos por leer."));
    // The cursor is put back on m_current first, in case the table was moved since the last value.
    if (RecordResult at = goToRow(m_current); !at)
        return at;
    const bool ok = punts3->edit() && punts3->setValue(QLatin1String(Field::Date), date)
                    && punts3->setValue(QLatin1String(Field::Value), value) && punts3->post();
    if (!ok) {
        // The error is copied before cancel(), so that undoing the edit cannot replace it.
        const RecordResult failed = RecordResult::failed(*punts3);
        punts3->cancel();
        return failed;
    }
    ++m_current;
    if (!finished())
        return goToRow(m_current);
    return RecordResult::done();
}

int EarReading::valuedRows() const
{
    const platform::Table *punts3 = m_bases.readingInProgress();
    const int column = punts3->fieldIndex(QLatin1String(Field::Value));
    int valued = 0;
    for (int row = 0; row < rowCount(); ++row)
        valued += punts3->valueAt(row, column).toInt() != 0 ? 1 : 0;
    return valued;
}

RecordResult EarReading::save()
{
    if (valuedRows() == 0)
        return RecordResult::failed(nothingToStoreText());
    platform::Table *punts3 = m_bases.readingInProgress();
    punts3->first();
    while (!punts3->eof()) {
        // next() is called only for a kept row: after a removal the loop counts on the cursor
        // standing on the following row, and a further step would skip it. Values 0, 40, 0, 75
        // leave 40 and 75.
        if (punts3->asInteger(QLatin1String(Field::Value)) != 0)
            punts3->next();
        else if (!punts3->remove())
            return RecordResult::failed(*punts3);
    }
    punts3->first();
    m_current = rowCount();
    // Another copy of the program may have stored a reading since this one
    // was numbered: the number is taken again as the rows go in.
    return m_bases.readingSave().execute(QLatin1String(Field::Reading), &m_number);
}

} // namespace nivo
