/*
 * Checks the Windows-1252 conversion both ways: each row must decode to its text and encode back
 * to the same bytes with nothing reported lost, while a character outside the code page becomes a
 * question mark and is reported.
 */
#include "platform/encoding/Cp1252.h"

#include <QTest>

class TestCp1252 : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Kolvar 24") << QStringLiteral("Kolvar 24");
        QTest::newRow("accents") << QByteArray("Fecha a\xF1o cora\xE7\xF3n")
                                 << QStringLiteral("Fecha año coraçón");
        QTest::newRow("euro and quotes") << QByteArray("\x80 \x93x\x94 \x85")
                                         << QString::fromUtf8("€ “x” …");
        // Windows-1252 assigns no character to these five bytes; they become the control codes of
        // the same number and so survive the round trip.
        QTest::newRow("undefined bytes kept") << QByteArray("\x81\x8D\x8F\x90\x9D")
                                              << QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D");
    }
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(platform::decodeCp1252(bytes), text);
        // Starts at the opposite of the expected result, so the encoder has to set it.
        bool lossless = false;
        QCOMPARE(platform::encodeCp1252(text, &lossless), bytes);
        QVERIFY(lossless);
    }
    void unmappableBecomesQuestionMark()
    {
        bool lossless = true;
        QCOMPARE(platform::encodeCp1252(QString::fromUtf8("a→b"), &lossless), QByteArray("a?b"));
        QVERIFY(!lossless);
    }
};

QTEST_GUILESS_MAIN(TestCp1252)
#include "tst_cp1252.moc"
