#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The four cycles in chart order: physical, emotional, intellectual, intuitive.
struct BiorhythmCycle
{
    const char *title;
    int period; // days
};
inline constexpr std::array<BiorhythmCycle, 4> kBiorhythmCycles = {{
    {"Ciclo Físico", 23},
    {"Ciclo Emocional", 28},
    {"Ciclo Intelectual", 33},
    {"Ciclo Intuitivo", 38},
}};

struct BiorhythmChart
{
    QString title;
    QDate end;
    QStringList labels;                       // day of the month, two digits
    std::array<QList<double>, 4> values;      // one list per cycle, same length as labels
};

// The last day charted: the end of the month `monthCount` - 1 months after
// the start month (for 0 or less, the day before the start month).
QDate biorhythmEnd(const QDate &start, int monthCount);

// Charts every calendar day from the start date through the end date once.
// The day count since birth keeps the time of day of both moments, rounded
// half to even, so it grows by one per charted day.
BiorhythmChart calculateBiorhythm(const QString &personName, const QDateTime &birth,
                                  const QDateTime &start, int monthCount);

// sin(2*pi*(c mod p)/p), where mod keeps the sign of c.
double biorhythmValue(long long daysSinceBirth, int period);
