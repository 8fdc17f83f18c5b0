#include "ciclomat/Biorhythm.h"

#include "platform/formats/Formats.h"

#include <cmath>
#include <numbers>

QDate biorhythmEnd(const QDate &start, int monthCount)
{
    QDate firstOfMonth(start.year(), start.month(), 1);
    for (int i = 0; i < monthCount; ++i)
        firstOfMonth = firstOfMonth.addMonths(1);
    return firstOfMonth.addDays(-1);
}

double biorhythmValue(long long daysSinceBirth, int period)
{
    return std::sin(2 * std::numbers::pi * double(daysSinceBirth % period) / period);
}

BiorhythmChart calculateBiorhythm(const QString &personName, const QDateTime &birth,
                                  const QDateTime &start, int monthCount)
{
    BiorhythmChart chart;
    chart.end = biorhythmEnd(start.date(), monthCount);

    QString period = start.date().toString(QStringLiteral("MM/yyyy"));
    const QString endMonth = chart.end.toString(QStringLiteral("MM/yyyy"));
    if (endMonth != period)
        period += QStringLiteral(" - ") + endMonth;
    const QString name = personName.isEmpty() ? QStringLiteral("Biorritmos") : personName;
    chart.title = name + QStringLiteral("  (") + period + u')';

    // Calendar arithmetic, as the old date-time type had no daylight saving.
    // The first day's count is rounded; later days add one each, so a start
    // exactly half a day off the birth time cannot make the count skip.
    const double fraction = birth.time().msecsTo(start.time()) / 86400000.0;
    const long long first = platform::roundHalfEven(double(birth.date().daysTo(start.date())) + fraction);
    const long long days = start.date().daysTo(chart.end) + 1;
    for (long long i = 0; i < days; ++i) {
        chart.labels << start.date().addDays(i).toString(QStringLiteral("dd"));
        for (size_t k = 0; k < kBiorhythmCycles.size(); ++k)
            chart.values[k] << biorhythmValue(first + i, kBiorhythmCycles[k].period);
    }
    return chart;
}
