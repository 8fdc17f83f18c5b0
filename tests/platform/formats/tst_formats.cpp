/*
 * Checks the conversions between values and the text shown or typed for them: rounding, colours,
 * numbers, and dates with times. Most tests are tables of rows, with a function ending in _data
 * that feeds the test of the same name. Colours are converted in both directions, while formatting
 * and parsing of numbers and dates have separate rows, because parsing accepts more spellings than
 * formatting produces. Text that cannot be read has to give an empty optional rather than a
 * default value.
 */
#include "platform/formats/Formats.h"

#include <QTest>

using namespace platform;

class TestFormats : public QObject
{
    Q_OBJECT
private slots:
    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<long long>("expected");
        // A tie goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and negative values
        // mirror this. Anything off the tie goes to the nearest integer: 2.5001 gives 3.
        QTest::newRow("2.5") << 2.5 << 2LL;
        QTest::newRow("3.5") << 3.5 << 4LL;
        QTest::newRow("-2.5") << -2.5 << -2LL;
        QTest::newRow("-3.5") << -3.5 << -4LL;
        QTest::newRow("0.5") << 0.5 << 0LL;
        QTest::newRow("1.5") << 1.5 << 2LL;
        QTest::newRow("2.4999") << 2.4999 << 2LL;
        QTest::newRow("2.5001") << 2.5001 << 3LL;
        QTest::newRow("-0.4") << -0.4 << 0LL;
        QTest::newRow("45.625") << 45.625 << 46LL;
        // Just below 2^52 a double can still hold a half, so this is a real tie, and the even
        // neighbour, 2^52 itself, wins.
        QTest::newRow("big") << 4503599627370495.5 << 4503599627370496LL;
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(long long, expected);
        QCOMPARE(roundHalfEven(value), expected);
    }

    void colors_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        // The lowest byte is red, the next green, the third blue: 8311171 is 7ED183 in hex, which
        // gives red 83, green D1 and blue 7E.
        QTest::newRow("main window") << 8311171u << "7ED183" << QColor(0x83, 0xD1, 0x7E);
        QTest::newRow("red") << 0x0000FFu << "0000FF" << QColor(Qt::red);
        QTest::newRow("blue") << 0xFF0000u << "FF0000" << QColor(Qt::blue);
        QTest::newRow("black") << 0u << "000000" << QColor(Qt::black);
        // Bits above the three colour bytes stay in the text, which then grows past six digits,
        // but they have no effect on the QColor.
        QTest::newRow("top byte kept") << 0xA6AB5FFu << "A6AB5FF" << QColor(0xFF, 0xB5, 0x6A);
    }
    void colors()
    {
        QFETCH(quint32, value);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QCOMPARE(colorValueToText(value), text);
        QCOMPARE(colorValueFromText(text), std::optional<quint32>(value));
        QCOMPARE(colorValueFromText(u'$' + text), std::optional<quint32>(value));
        QCOMPARE(colorFromValue(value), color);
        // The QColor does not carry the top byte, so only the low 24 bits can come back.
        QCOMPARE(colorToValue(color), value & 0xFFFFFF);
    }
    void invalidColors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("dollar only") << "$";
        QTest::newRow("not hex") << "$GG0000";
        // Nine hex digits do not fit into the 32 bits of the value.
        QTest::newRow("too long") << "123456789";
        QTest::newRow("blank inside") << "12 34";
    }
    void invalidColors()
    {
        QFETCH(QString, text);
        QVERIFY(!colorValueFromText(text).has_value());
    }

    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("grouping");
        QTest::addColumn<QString>("text");
        QTest::newRow("decimal comma") << 12.5 << 2 << false << "12,50";
        QTest::newRow("grouping") << 1234567.25 << 2 << true << "1.234.567,25";
        QTest::newRow("integer") << 160.0 << 0 << true << "160";
        QTest::newRow("negative") << -1234.5 << 1 << true << "-1.234,5";
        // Rounds to zero at two decimals, and must then lose its minus sign too.
        QTest::newRow("negative zero") << -0.001 << 2 << false << "0,00";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(bool, grouping);
        QFETCH(QString, text);
        QCOMPARE(formatNumber(value, decimals, grouping), text);
    }
    void parseNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "12,5" << true << 12.5;
        // Here the point is the decimal mark; in the next row, where a comma follows, it only
        // separates groups and is skipped.
        QTest::newRow("point") << "12.5" << true << 12.5;
        QTest::newRow("grouped") << "1.234,5" << true << 1234.5;
        QTest::newRow("integer") << " 80 " << true << 80.0;
        QTest::newRow("negative") << "-3" << true << -3.0;
        QTest::newRow("letters") << "12a" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }
    void parseNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const auto parsed = parseNumber(text);
        QCOMPARE(parsed.has_value(), valid);
        // The check above returns on a mismatch, so from here on valid also tells whether there is
        // a value to dereference.
        if (valid)
            QCOMPARE(*parsed, value);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        // Day comes before month, and a time that is left out counts as midnight, as the next row
        // shows.
        QTest::newRow("date time") << "19/10/1980 23:12:45" << QDateTime(QDate(1980, 10, 19), QTime(23, 12, 45));
        QTest::newRow("date only") << "01/02/2027" << QDateTime(QDate(2027, 2, 1), QTime(0, 0));
        QTest::newRow("no seconds") << "16/12/2026 14:30" << QDateTime(QDate(2026, 12, 16), QTime(14, 30));
        // Single digits and hyphens are accepted as well, and the year 49 is read as 2049.
        QTest::newRow("two-digit year") << "5-3-49" << QDateTime(QDate(2049, 3, 5), QTime(0, 0));
        // An invalid QDateTime marks the rows that must give no value. 31 February is refused, not
        // carried over into March.
        QTest::newRow("bad day") << "31/02/2026 10:00:00" << QDateTime();
        QTest::newRow("bad time") << "01/01/2026 25:00:00" << QDateTime();
        QTest::newRow("mask blanks") << "  /  /     " << QDateTime();
        QTest::newRow("month first is not read") << "12/31/2026" << QDateTime();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto parsed = parseDateTime(text);
        QCOMPARE(parsed.has_value(), expected.isValid());
        if (parsed)
            QCOMPARE(*parsed, expected);
    }
    void formatting()
    {
        // Month, day, hour, minute and second are all below ten, so a missing leading zero would
        // show.
        const QDateTime dt(QDate(2026, 3, 7), QTime(9, 5, 3));
        QCOMPARE(formatDate(dt.date()), QStringLiteral("07/03/2026"));
        QCOMPARE(formatTime(dt.time()), QStringLiteral("09:05:03"));
        QCOMPARE(formatDateTime(dt), QStringLiteral("07/03/2026 09:05:03"));
    }
};

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
