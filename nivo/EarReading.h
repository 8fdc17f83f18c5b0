#pragma once

#include "nivo/EarReadingRow.h"
#include "nivo/SelectionContext.h"
#include "shared/records/RecordResult.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace nivo {

class TBases;

using shared::RecordResult;

// A typed value as a whole percentage of the full scale `scale` (above 0),
// capped at 100. The factor is held to four decimals and the result
// rounded with halves to even: scale 200 takes 5 to 2 and 7 to 4, scale 30
// (factor 3,3333) takes 10 to 33, scale 7 (14,2857) takes 7 to 100.
int percentOfScale(long long typed, int scale);

// The full-scale value as the main window holds it; empty, 0 or not a
// whole number is refused with the message that sends the user to
// "Valor Total Indice".
RecordResult readFullScale(const QString &text, int *scale);
// The text of the value edit: a whole number, 0 or more.
RecordResult readTypedValue(const QString &text, long long *typed);

// One row to read: the ear and the point.
struct EarReadingStep
{
    EarSide side = EarSide::Right;
    QString pointCode;

    bool operator==(const EarReadingStep &other) const = default;
};

// The rows of a reading of `codes`: one per entry for the right ear, in
// list order, then one per entry for the left ear; a code listed twice is
// read twice.
QList<EarReadingStep> readingSteps(const QStringList &codes, bool right, bool left);

// What the user chose before "ACEPTAR".
struct EarReadingRequest
{
    int client = 0;
    QDate date;
    QStringList codes;
    bool right = false;
    bool left = false;
    SelectionContext context;
};

// The reading being taken, in Punts3: one row per point and ear, named
// from the catalogue, numbered after the whole history, given one value
// at a time, and appended to Tclient2 without the rows left at 0.
class EarReading
{
public:
    explicit EarReading(TBases &bases);

    static QString nothingToStoreText();

    // The window shown: Punts3 open on its first row.
    RecordResult open();
    // The window closed: Punts3, Tclient2 and base closed.
    void close();

    // Refuses a request without points or without an ear, with the
    // window's messages.
    static RecordResult check(const EarReadingRequest &request);
    // After check(), empties Punts3 and fills it; Punts3 stays open on its
    // first row. A code missing from the catalogue gets a row with no name.
    RecordResult start(const EarReadingRequest &request);
    int number() const { return m_number; }

    int rowCount() const;
    // Row of Punts3 being read, from 0; rowCount() once every row is read.
    int currentRow() const { return m_current; }
    bool finished() const { return m_current >= rowCount(); }
    // Makes a row current again (a click on the chart); the next value goes
    // there and the reading goes on from it.
    RecordResult goToRow(int row);
    EarReadingRow current() const;

    // Stores the value, already on the percent scale, in the current row
    // with `date`, and moves on to the next row.
    RecordResult storeValue(int value, const QDate &date);

    // Rows holding a value other than 0.
    int valuedRows() const;
    // Removes the rows left at 0 from Punts3 and appends the rest to
    // Tclient2, under the number one past the highest Tclient2 holds then
    // (number() says it). With no value to keep, nothing is touched and the
    // result carries nothingToStoreText().
    RecordResult save();

private:
    TBases &m_bases;
    int m_number = 0;
    int m_current = 0;
};

} // namespace nivo
