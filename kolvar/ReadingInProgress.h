#pragma once

#include "kolvar/KolvarTables.h"
#include "kolvar/RecordResult.h"

#include <QDate>
#include <QDateTime>
#include <QPoint>

#include <array>
#include <optional>

namespace kolvar {

class TBases;

// Every stored value is on this scale.
inline constexpr int ReadingFullScale = 160;

// The reference value of each meridian, in meridian order: P 192, MC 174,
// C 148, ID 173, TC 206, IG 206, BP 162, H 134, R 152, V 151, VB 134, E 148.
const std::array<double, MeridianCount> &meridianNorms();

// A typed value scaled from the full scale `readingScale` (above 0) to 160.
// The factor is held to four decimals before it is applied, and the result
// rounded with halves to even: 150 gives the factor 10667, so 75 -> 80.
long long scaleToFullScale(long long typed, int readingScale);
// A value on the 160 scale moved toward 160 by the norm of the meridian of
// reading row `row` (1..24): x 160 / N above 160, x N / 160 below it.
long long scaleByMeridian(long long value, int row);
// The name of reading row `row` (1..24): "PULMON (izq)", "ESTOMAGO (der)".
QString readingRowName(int row);

// A point of the reading as the reading window shows it: its label, and
// from the point reference its picture, location text and marker place.
struct ReadingPointView
{
    QString label; // NomA + " - " + Nom_XI
    bool found = false; // whether the point reference holds the point
    QString picture;    // DirPic, without ".JPG"
    QString location;
    QPoint marker;      // the marker's left and top edges
};

// The reading being taken, in Tpunt: started from the template, numbered
// after the history, given its values one row at a time and appended to the
// history at the end.
class ReadingInProgress
{
public:
    explicit ReadingInProgress(TBases &bases);

    // Copies the template into Tpunt, checks its 24 points, and gives every
    // row the client, today's date and the reading number: one past the
    // highest in the history, one sequence over all clients. Tpunt is left
    // open on its first row.
    RecordResult start(int clientCode, const QDate &today);
    int number() const { return m_number; }
    bool isActive() const;
    // Closes Tpunt; what was not saved is gone.
    void close();

    // Opens the point reference, by point key, for the points' pictures,
    // places and locations.
    RecordResult openPointReference();
    // The gauge style the practice record keeps (Indicador); none while
    // the practice record is closed.
    std::optional<int> gaugeStyle() const;
    // The `Mod` of the current row (ReadingKind).
    int kind() const;

    // Makes row `row` (from 0) the current one.
    RecordResult goToRow(int row);
    ReadingPointView currentPoint() const;
    // The point label (NomA) of row `row` (from 0).
    QString pointNameAt(int row) const;

    // A typed value on the full scale `readingScale`, on the 160 scale and,
    // with `byMeridian`, moved by the norm of reading row `row` (1..24).
    static long long scaledValue(long long typed, int readingScale, bool byMeridian, int row);
    // Stores a value in the current row with the moment it was taken.
    RecordResult storeValue(long long value, const QDateTime &now);
    // Appends the rows of Tpunt to the history, in record order, under the
    // number one past the highest the history holds then (number() says it).
    RecordResult save();

private:
    TBases &m_bases;
    int m_number = 0;
};

} // namespace kolvar
