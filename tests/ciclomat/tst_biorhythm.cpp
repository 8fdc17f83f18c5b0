/*
 * Checks the biorhythm calculation without a window. The period cases fix where a chart ends, its
 * title and its number of days; the others fix the day count from birth and the sine value made
 * from it. The count and the value are tied together by comparing chart values with
 * biorhythmValue() for a day number worked out by hand.
 */
#include "ciclomat/Biorhythm.h"

#include <QTest>

#include <cmath>

namespace {
// Serves the cases whose expected results do not depend on the birth moment.
const QDateTime kBirth(QDate(1980, 10, 19), QTime(23, 12, 45));
}

class TestBiorhythm : public QObject
{
    Q_OBJECT
private slots:
    // A chart runs from the start day to the last day of its final month, both included: 16
    // December with 2 months gives 16 days of December and 31 of January, 47 in all. The time of
    // day changes nothing here.
    void period_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("title");
        const QDate dec16(2026, 12, 16);
        QTest::newRow("1 month") << QDateTime(QDate(2026, 3, 10), QTime(10, 0)) << 1 << QDate(2026, 3, 31) << 22
                                 << "Ana  (03/2026)";
        QTest::newRow("2 months afternoon") << QDateTime(dec16, QTime(14, 30)) << 2 << QDate(2027, 1, 31) << 47
                                            << "Ana  (12/2026 - 01/2027)";
        QTest::newRow("2 months morning") << QDateTime(dec16, QTime(9, 0)) << 2 << QDate(2027, 1, 31) << 47
                                          << "Ana  (12/2026 - 01/2027)";
        QTest::newRow("12 months") << QDateTime(QDate(2026, 2, 5), QTime(12, 0)) << 12 << QDate(2027, 1, 31) << 361
                                   << "Ana  (02/2026 - 01/2027)";
        QTest::newRow("first of month") << QDateTime(QDate(2027, 2, 1), QTime(23, 59, 59)) << 1
                                        << QDate(2027, 2, 28) << 28 << "Ana  (02/2027)";
        // Zero months end on the last day of the month before the start, so there is no day to
        // draw, yet the title still names both months. A negative count gives the same result.
        QTest::newRow("zero months") << QDateTime(dec16, QTime(8, 0)) << 0 << QDate(2026, 11, 30) << 0
                                     << "Ana  (12/2026 - 11/2026)";
        QTest::newRow("negative months") << QDateTime(dec16, QTime(8, 0)) << -3 << QDate(2026, 11, 30) << 0
                                         << "Ana  (12/2026 - 11/2026)";
    }
    void period()
    {
        QFETCH(QDateTime, start);
        QFETCH(int, months);
        QFETCH(QDate, end);
        QFETCH(int, days);
        QFETCH(QString, title);
        const BiorhythmChart chart = calculateBiorhythm(QStringLiteral("Ana"), kBirth, start, months);
        QCOMPARE(chart.end, end);
        QCOMPARE(chart.title, title);
        QCOMPARE(chart.labels.size(), days);
        for (const auto &series : chart.values)
            QCOMPARE(series.size(), days);
        // first() and last() must not be called on an empty list.
        if (days > 0) {
            QCOMPARE(chart.labels.first(), start.date().toString("dd"));
            QCOMPARE(chart.labels.last(), end.toString("dd"));
        }
    }

    void emptyNameIsBiorritmos()
    {
        const auto chart = calculateBiorhythm(QString(), kBirth, QDateTime(QDate(2026, 5, 1), QTime(0, 0)), 1);
        QCOMPARE(chart.title, QStringLiteral("Biorritmos  (05/2026)"));
    }

    void birthDayIsZeroAndCountGrowsByOne()
    {
        const QDateTime birth(QDate(2026, 6, 10), QTime(9, 0));
        const auto chart = calculateBiorhythm("x", birth, QDateTime(QDate(2026, 6, 10), QTime(21, 0)), 1);
        // 12 hours past the birth moment is half a day: rounds to 0, and the
        // count still grows by one a day (1.5 would round to 2).
        for (const auto &series : chart.values)
            QCOMPARE(series.first(), 0.0);
        // Day k of the chart is k days after birth: near its maximum at k = P/4.
        for (size_t k = 0; k < kBiorhythmCycles.size(); ++k) {
            // The quarter is rounded down, so the value may fall a little short of 1: a period of
            // 23 gives day 5 and sin(2π·5/23), about 0.979. That is why the limit is 0.97.
            const int p = kBiorhythmCycles[k].period;
            const int quarter = p / 4;
            QCOMPARE(chart.values[k].at(quarter), biorhythmValue(quarter, p));
            QVERIFY(chart.values[k].at(quarter) > 0.97);
        }
    }

    void values_data()
    {
        QTest::addColumn<long long>("c");
        QTest::addColumn<int>("period");
        QTest::addColumn<double>("expected");
        QTest::newRow("zero") << 0LL << 23 << 0.0;
        QTest::newRow("quarter of 28") << 7LL << 28 << 1.0;
        QTest::newRow("three quarters of 28") << 21LL << 28 << -1.0;
        QTest::newRow("whole periods") << 56LL << 28 << 0.0;
        QTest::newRow("negative keeps sign") << -7LL << 28 << -1.0;
        // Minus 30 days is one whole period of 28 and 2 days more, so the value is that of day -2.
        QTest::newRow("negative past a period") << -30LL << 28 << std::sin(2 * M_PI * -2 / 28.0);
    }
    void values()
    {
        QFETCH(long long, c);
        QFETCH(int, period);
        QFETCH(double, expected);
        // The tolerance is absolute, because a relative comparison is of no use around an expected
        // zero.
        QVERIFY(std::fabs(biorhythmValue(c, period) - expected) < 1e-12);
    }

    void startBeforeBirthGivesNegativeCount()
    {
        const QDateTime birth(QDate(2026, 3, 20), QTime(0, 0));
        const auto chart = calculateBiorhythm("x", birth, QDateTime(QDate(2026, 3, 1), QTime(0, 0)), 1);
        // 1 March is 19 days before birth: c = -19, then -18, ...
        QCOMPARE(chart.values[2].first(), biorhythmValue(-19, 33));
        QCOMPARE(chart.values[2].at(1), biorhythmValue(-18, 33));
        // Index 19 is 20 March, the birth day itself, where the count passes through zero.
        QCOMPARE(chart.values[0].at(19), 0.0);
    }
};

// The calculation needs no windows, so a core application is enough.
QTEST_GUILESS_MAIN(TestBiorhythm)
#include "tst_biorhythm.moc"
