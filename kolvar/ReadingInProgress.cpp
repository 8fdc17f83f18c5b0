/*
 * Carries a reading from the template through Tpunt into the history, and does the arithmetic that
 * puts typed values on the 160 scale. start() must succeed first; it fills and numbers Tpunt.
 * After that goToRow() chooses the row that currentPoint(), kind() and storeValue() work on, and
 * save() appends the rows. scaledValue() only computes, so its result has to be handed to
 * storeValue(). Rows count from 0 for the table's cursor but from 1 for scaling and naming.
 */
#include "kolvar/ReadingInProgress.h"

#include "kolvar/TBases.h"

#include "platform/formats/Formats.h"
#include "platform/table/Table.h"

namespace kolvar {

namespace {

long long roundQuotient(double numerator, double denominator)
{
    // Whole-number operands divided once: an exact half stays exact, so it
    // goes to the even neighbour as the old arithmetic did.
    return platform::roundHalfEven(numerator / denominator);
}

} // namespace

const std::array<double, MeridianCount> &meridianNorms()
{
    static const std::array<double, MeridianCount> norms = {192, 174, 148, 173, 206, 206,
                                                            162, 134, 152, 151, 134, 148};
    return norms;
}

long long scaleToFullScale(long long typed, int readingScale)
{
    // Above 160 the factor is scale / 160 and divides; below, it is 160 / scale and multiplies, so
    // the rounded factor is never under 10000. A scale of 200 gives 12500, and 100 typed becomes
    // 80; a scale of 100 gives 16000, and 33 typed becomes 52.8, stored as 53.
    if (readingScale > ReadingFullScale) {
        const long long k = roundQuotient(readingScale * 10000.0, ReadingFullScale);
        return roundQuotient(typed * 10000.0, double(k));
    }
    if (readingScale == ReadingFullScale)
        return typed;
    const long long k = roundQuotient(ReadingFullScale * 10000.0, readingScale);
    return roundQuotient(double(typed) * double(k), 10000.0);
}

long long scaleByMeridian(long long value, int row)
{
    // The row is not range-checked, so it must be 1 to 24. Row 1 is P with norm 192: 96 becomes 96
    // x 160 / 192 = 80. Row 3 is C with norm 148: 100 becomes 92.5, which rounds to the even 92.
    const double norm = meridianNorms()[int(readingPointOrder()[row - 1].meridian)];
    if (norm > ReadingFullScale)
        return roundQuotient(value * double(ReadingFullScale), norm);
    if (norm < ReadingFullScale)
        return roundQuotient(value * norm, ReadingFullScale);
    return value;
}

QString readingRowName(int row)
{
    const ReadingPoint &point = readingPointOrder()[row - 1];
    return meridianName(point.meridian) + u' ' + sideWord(point.side);
}

ReadingInProgress::ReadingInProgress(TBases &bases)
    : m_bases(bases)
{
}

RecordResult ReadingInProgress::start(int clientCode, const QDate &today)
{
    platform::Table *tpunt = m_bases.readingInProgress();
    platform::Table *history = m_bases.history();
    platform::Table *templateTable = m_bases.readingTemplate();
    // Cleared first and set only at the very end, so number() is 0 after a failed start.
    m_number = 0;

    templateTable->close();
    templateTable->setTableName(QString::fromLatin1(TableName::Template));
    if (!tpunt->emptyTable())
        return RecordResult::failed(*tpunt);
    if (RecordResult copied = m_bases.templateCopy().execute(); !copied)
        return copied;
    if (!tpunt->isActive() && !tpunt->open())
        return RecordResult::failed(*tpunt);
    // A row's position alone decides its meridian and side through readingPointOrder(), so a
    // template with more or fewer rows would assign values to the wrong points.
    if (tpunt->recordCount() != ReadingPointCount) {
        return RecordResult::failed(QStringLiteral("La plantilla %1 debe tener %2 puntos y tiene %3.")
                                        .arg(QString::fromLatin1(TableName::Template))
                                        .arg(ReadingPointCount)
                                        .arg(tpunt->recordCount()));
    }

    history->close();
    if (!history->setIndexName(QLatin1String(IndexName::HistoryByReading)) || !history->open())
        return RecordResult::failed(*history);
    history->last();
    // With the history ordered by reading number, its last row holds the highest one: 41 there
    // makes this reading 42, and an empty history makes it 1. The number is provisional until
    // save().
    const int number = (history->isEmpty() ? 0 : history->asInteger(QLatin1String(Field::Reading))) + 1;

    tpunt->disableControls();
    bool ok = true;
    for (tpunt->first(); ok && !tpunt->eof(); tpunt->next()) {
        ok = tpunt->edit() && tpunt->setValue(QLatin1String(Field::ClientCode), clientCode)
             && tpunt->setValue(QLatin1String(Field::Date), today)
             && tpunt->setValue(QLatin1String(Field::Reading), number) && tpunt->post();
    }
    if (!ok)
        tpunt->cancel();
    tpunt->first();
    tpunt->enableControls();
    if (!ok)
        return RecordResult::failed(*tpunt);
    m_number = number;
    return RecordResult::done();
}

bool ReadingInProgress::isActive() const
{
    return m_bases.readingInProgress()->isActive();
}

void ReadingInProgress::close()
{
    m_bases.readingInProgress()->close();
}

RecordResult ReadingInProgress::openPointReference()
{
    platform::Table *pbase = m_bases.pointReference();
    // currentPoint() looks points up by key with findKey(), which depends on the index chosen
    // here, even when the table was already open.
    if ((!pbase->isActive() && !pbase->open()) || !pbase->setIndexName(QLatin1String(IndexName::PointsByKey)))
        return RecordResult::failed(*pbase);
    return RecordResult::done();
}

std::optional<int> ReadingInProgress::gaugeStyle() const
{
    const platform::Table *centro = m_bases.practice();
    // An empty result keeps a closed record distinct from a stored style of 0.
    if (!centro->isActive())
        return std::nullopt;
    return centro->asInteger(QLatin1String(PracticeField::GaugeStyle));
}

int ReadingInProgress::kind() const
{
    return m_bases.readingInProgress()->asInteger(QLatin1String(Field::Kind));
}

RecordResult ReadingInProgress::goToRow(int row)
{
    platform::Table *tpunt = m_bases.readingInProgress();
    return tpunt->setRow(row) ? RecordResult::done() : RecordResult::failed(*tpunt);
}

ReadingPointView ReadingInProgress::currentPoint() const
{
    const platform::Table *tpunt = m_bases.readingInProgress();
    platform::Table *pbase = m_bases.pointReference();
    ReadingPointView point;
    point.label = tpunt->asString(QLatin1String(Field::PointName)) + QStringLiteral(" - ")
                  + tpunt->asString(QLatin1String(Field::ChineseName));
    // The lookup moves the cursor of the shared Pbase table, although this method is const. When
    // the point is missing or Pbase is closed, the label is still filled while picture and
    // location stay empty and the marker stays at 0, 0.
    point.found = pbase->isActive() && pbase->findKey(tpunt->asString(QLatin1String(Field::PointKey)));
    if (point.found) {
        point.picture = pbase->asString(QLatin1String(Field::Picture));
        point.location = pbase->asString(QLatin1String(Field::Location));
        point.marker = QPoint(pbase->asInteger(QLatin1String(Field::MarkerX)),
                              pbase->asInteger(QLatin1String(Field::MarkerY)));
    }
    return point;
}

QString ReadingInProgress::pointNameAt(int row) const
{
    const platform::Table *tpunt = m_bases.readingInProgress();
    return tpunt->valueAt(row, tpunt->fieldIndex(QLatin1String(Field::PointName))).toString();
}

long long ReadingInProgress::scaledValue(long long typed, int readingScale, bool byMeridian, int row)
{
    // The norms are on the 160 scale, so the typed value must be brought there first, and each
    // stage rounds to a whole number. With 75 typed on a scale of 150 in row 1, the first stage
    // gives 80 and the second 66.67, so 67. Without `byMeridian` the row is ignored.
    const long long value = scaleToFullScale(typed, readingScale);
    return byMeridian ? scaleByMeridian(value, row) : value;
}

RecordResult ReadingInProgress::storeValue(long long value, const QDateTime &now)
{
    platform::Table *tpunt = m_bases.readingInProgress();
    // The date written by start() is replaced along with the value, so a reading that runs past
    // midnight keeps the right day for each row.
    const bool ok = tpunt->edit() && tpunt->setValue(QLatin1String(Field::Value), value)
                    && tpunt->setValue(QLatin1String(Field::Date), now.date())
                    && tpunt->setValue(QLatin1String(Field::Time), platform::formatTime(now.time()))
                    && tpunt->post();
    if (ok)
        return RecordResult::done();
    // Taken before cancel(), so the result describes the failed write whatever cancelling does to
    // the table's state.
    const RecordResult failure = RecordResult::failed(*tpunt);
    tpunt->cancel();
    return failure;
}

// Read number() again after this call, since m_number is passed by address: a reading started as
// 42 goes in as 43 when another 42 has been stored meanwhile.
RecordResult ReadingInProgress::save()
{
    // The history stays open as it is: the rows join its indexes and reach
    // the disk together. Another copy of the program may have stored a
    // reading since this one was numbered: the number is taken again as
    // the rows go in.
    return m_bases.readingSave().execute(QLatin1String(Field::Reading), &m_number);
}

} // namespace kolvar
