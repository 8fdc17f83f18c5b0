/*
 * Tests the measuring of ear points from the choice of points to the stored history. Starting a
 * reading writes one row per point and ear into the table of the reading in progress, each value
 * typed fills the current row and moves to the next, and saving copies the rows with a value into
 * the history. A reading must be started before values are stored or rows are chosen. Most checks
 * read the tables back from the data folder, so they see what was written and not just what the
 * reading object reports. The parsing and percent functions are tested apart, without tables.
 */
#include "tests/nivo/NivoDataTest.h"
#include "tests/nivo/NivoFixture.h"
#include "tests/support/TestSupport.h"

#include "nivo/EarReading.h"
#include "nivo/NivoTables.h"
#include "nivo/TBases.h"

#include "platform/table/Table.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace nivo;

namespace {

// Passed in wherever a date is needed, so results do not depend on the clock. It differs from the
// date in historyRow, which tells new rows from planted ones.
const QDate kToday(2026, 12, 17);

// Only code, name and zone text vary, the three values a test later looks for in a reading; the
// other columns are the same for each point.
QVariantMap catalogueRow(const char *code, const char *name, const char *zone)
{
    return {{"NUM", code}, {"PUNT", name}, {"DES_ZONA", zone}, {"CODI", "C"}, {"ZO", "LO"}, {"ZO3", "00"}};
}

// The client column is called Codi_cli in the history but Cod_Cli in the table of the reading in
// progress. Passing the name lets one builder serve both tables.
QVariantMap historyRow(int client, int reading, int value, const char *clientField = "Codi_cli")
{
    return {{clientField, client}, {"Data", QDate(2025, 1, 9)}, {"lloc", "D"}, {"Num", "001.C"},
            {"lect", reading}, {"Nivel1", "1"}, {"Val1", value}};
}

const QStringList kRowFields{"Codi_cli", "lect", "lloc", "Num", "Nivel1", "Nivel2", "PUNT", "DES_ZONA", "Val1", "Data"};

} // namespace

// The data folder, m_bases, fill and connectData come from the base class; what is added here is
// the reading under test, which works on those bases.
class TestNivoReading : public nivotest::DataTest
{
    Q_OBJECT

    std::unique_ptr<EarReading> m_reading;

    QList<QVariantMap> history() const { return testsupport::tableRows(data(), TableName::History, kRowFields); }

    // 028.C and 001.C on both ears for client 12, chosen by zone 14.
    void startFourRows()
    {
        // Two codes on two ears make four rows. The zone context is stored with each of them, as
        // rowsOfBothEars checks.
        const RecordResult started = m_reading->start(
            {12, kToday, {"028.C", "001.C"}, true, true, SelectionContext::zone(14)});
        QVERIFY2(started.ok, qPrintable(started.error));
        QCOMPARE(m_reading->rowCount(), 4);
    }

    // Each value goes to the current row and moves on by one, so {55, 61} after startFourRows
    // fills rows 0 and 1 and leaves row 2 current.
    void store(const QList<int> &values)
    {
        for (int value : values)
            QVERIFY(m_reading->storeValue(value, kToday).ok);
    }

private slots:
    void init()
    {
        QVERIFY(freshFolder());
        // The catalogue holds 001.C before 028.C while the tests ask for them the other way round,
        // so the rows show that the request sets the order, not the catalogue.
        fill(TableName::Catalogue, {catalogueRow("001.C", "Shen Men", "Fosa triangular"),
                                    catalogueRow("028.C", "Dedos del Pie.C", "Hélix, rama superior")});
        QVERIFY(connectData());
        m_reading = std::make_unique<EarReading>(*m_bases);
    }

    void cleanup()
    {
        // The reading was built on the bases, so it has to go before them.
        m_reading.reset();
        m_bases.reset();
    }

    void conversion_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("percent");
        QTest::newRow("S200 150") << 200 << 150 << 75;
        // Halves go to the even neighbour: on a scale of 200, 1 is 0.5 and gives 0, 5 is 2.5 and
        // gives 2, 7 is 3.5 and gives 4. Ordinary rounding up would give 1 and 3 for the first
        // two.
        QTest::newRow("S200 1, half down to even") << 200 << 1 << 0;
        QTest::newRow("S200 5, half to even 2") << 200 << 5 << 2;
        QTest::newRow("S200 7, half to even 4") << 200 << 7 << 4;
        QTest::newRow("S80 2, 2.5 to 2") << 80 << 2 << 2;
        QTest::newRow("S80 6, 7.5 to 8") << 80 << 6 << 8;
        QTest::newRow("S80 80") << 80 << 80 << 100;
        QTest::newRow("S50 50") << 50 << 50 << 100;
        QTest::newRow("S50 40") << 50 << 40 << 80;
        QTest::newRow("S30 10, factor 3.3333") << 30 << 10 << 33;
        // With a factor of four decimals the full scale gives 30 x 3.3333 = 99.999, which must
        // still come out as 100; cutting off the decimals would give 99.
        QTest::newRow("S30 30, 99.999") << 30 << 30 << 100;
        QTest::newRow("S7 7, factor 14.2857") << 7 << 7 << 100;
        QTest::newRow("S7 3") << 7 << 3 << 43;
        QTest::newRow("S100 57") << 100 << 57 << 57;
        // A value above its scale is held at 100 percent, not refused: 140 of 100 here, and 450 of
        // 300 further down, which would be 150.
        QTest::newRow("S100 140 capped") << 100 << 140 << 100;
        QTest::newRow("S100 250 capped") << 100 << 250 << 100;
        QTest::newRow("S300 150") << 300 << 150 << 50;
        QTest::newRow("S300 250") << 300 << 250 << 83;
        QTest::newRow("S300 450 capped") << 300 << 450 << 100;
        QTest::newRow("S300 0") << 300 << 0 << 0;
    }

    void conversion()
    {
        QFETCH(int, scale);
        QFETCH(int, typed);
        QFETCH(int, percent);
        // The typed value comes first and the scale second, the reverse of the data columns. Both
        // are int, so the compiler would not notice a swap.
        QCOMPARE(percentOfScale(typed, scale), percent);
    }

    void refusedInput_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The first four rows pair a bad scale with the good value 5, the others a good scale with
        // a bad value, so each message can come from one check only.
        QTest::newRow("empty scale") << "" << "5" << "Valor Total Indice";
        QTest::newRow("scale 0") << "0" << "5" << "Valor Total Indice";
        QTest::newRow("scale not a number") << "doscientos" << "5" << "Valor Total Indice";
        QTest::newRow("negative scale") << "-200" << "5" << "Valor Total Indice";
        QTest::newRow("text") << "200" << "12a" << "no es un valor válido";
        QTest::newRow("empty value") << "200" << "" << "no es un valor válido";
        QTest::newRow("decimal") << "200" << "12,5" << "no es un valor válido";
        // A negative value is a number all the same and gets its own message, while a negative
        // scale shares the message of an empty or zero one.
        QTest::newRow("negative") << "200" << "-3" << "negativos";
    }

    void refusedInput()
    {
        QFETCH(QString, scale);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        int fullScale = 0;
        long long value = 0;
        const RecordResult scaleRead = readFullScale(scale, &fullScale);
        // The value is parsed only if the scale was accepted, so the result holds the first
        // refusal and a scale error takes precedence.
        const RecordResult result = scaleRead ? readTypedValue(typed, &value) : scaleRead;
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(message), qPrintable(result.error));
    }

    void acceptedInput()
    {
        int scale = 0;
        // Starts at -1, and the scale at 0, so the comparisons pass only if both functions really
        // wrote their result. Blanks around the digits are accepted.
        long long value = -1;
        QVERIFY(readFullScale(QStringLiteral(" 200 "), &scale).ok);
        QVERIFY(readTypedValue(QStringLiteral(" 57"), &value).ok);
        QCOMPARE(scale, 200);
        QCOMPARE(value, 57);
    }

    void rowOrder_data()
    {
        using Steps = QList<EarReadingStep>;
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("left");
        QTest::addColumn<Steps>("steps");
        const QString a = QStringLiteral("028.C");
        const QString b = QStringLiteral("001.C");
        // The right ear is read completely before the left, each in the order the codes were
        // given; 028.C stays ahead of 001.C, so nothing is sorted.
        QTest::newRow("both ears") << true << true
                                   << Steps{{EarSide::Right, a}, {EarSide::Right, b}, {EarSide::Left, a},
                                            {EarSide::Left, b}};
        QTest::newRow("right") << true << false << Steps{{EarSide::Right, a}, {EarSide::Right, b}};
        QTest::newRow("left") << false << true << Steps{{EarSide::Left, a}, {EarSide::Left, b}};
        // No ear gives an empty list here and no error; it is start that turns this case down.
        QTest::newRow("none") << false << false << Steps{};
    }

    void rowOrder()
    {
        using Steps = QList<EarReadingStep>;
        QFETCH(bool, right);
        QFETCH(bool, left);
        QFETCH(Steps, steps);
        QCOMPARE(readingSteps({"028.C", "001.C"}, right, left), steps);
    }

    void duplicatesReadTwice()
    {
        const QList<EarReadingStep> steps = readingSteps({"069.C1", "069.C1"}, false, true);
        QCOMPARE(steps.size(), 2);
        // A code chosen twice is measured twice, not merged. The extra parentheses keep the macro
        // from taking the comma inside the braces as an argument separator.
        QCOMPARE(steps[1], (EarReadingStep{EarSide::Left, "069.C1"}));
    }

    void readingNumber_data()
    {
        QTest::addColumn<QList<QVariantMap>>("stored");
        QTest::addColumn<int>("number");
        QTest::newRow("first reading ever") << QList<QVariantMap>{} << 1;
        // The highest of the whole history, whichever client and wherever
        // it stands in the file.
        QTest::newRow("after 41") << QList<QVariantMap>{historyRow(3, 41, 20), historyRow(12, 7, 30)} << 42;
        // A history whose highest number is 0 leads to 1, the same as an empty one.
        QTest::newRow("only 0") << QList<QVariantMap>{historyRow(3, 0, 20)} << 1;
    }

    void readingNumber()
    {
        QFETCH(QList<QVariantMap>, stored);
        QFETCH(int, number);
        // The history must be filled before the reading starts, because start works out the number
        // and writes it into every row.
        fill(TableName::History, stored);
        startFourRows();
        QCOMPARE(m_reading->number(), number);
        const QList<QVariantMap> rows = testsupport::tableRows(data(), TableName::Reading, {"lect"});
        QCOMPARE(rows.size(), 4);
        for (const QVariantMap &row : rows)
            QCOMPARE(row.value("lect").toInt(), number);
    }

    void rowsOfBothEars()
    {
        fill(TableName::Reading, {historyRow(5, 2, 80, "Cod_Cli")}); // a reading left unsaved goes
        startFourRows();
        const QList<QVariantMap> rows = testsupport::tableRows(
            data(), TableName::Reading, {"Cod_Cli", "lloc", "Num", "Nivel1", "Nivel2", "PUNT", "DES_ZONA", "Val1"});
        QCOMPARE(rows.size(), 4);
        // D marks the right ear and E the left. The four rows follow the steps of rowOrder, and
        // the names come from the catalogue by code.
        const char *expected[][3] = {{"D", "028.C", "Dedos del Pie.C"}, {"D", "001.C", "Shen Men"},
                                     {"E", "028.C", "Dedos del Pie.C"}, {"E", "001.C", "Shen Men"}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(rows[i].value("Cod_Cli").toInt(), 12);
            QCOMPARE(rows[i].value("lloc").toString(), QLatin1String(expected[i][0]));
            QCOMPARE(rows[i].value("Num").toString(), QLatin1String(expected[i][1]));
            QCOMPARE(rows[i].value("PUNT").toString(), QString::fromUtf8(expected[i][2]));
            // The selection context is kept in two fields: zone(14) becomes 3 in Nivel1 and 14 in
            // Nivel2. Val1 is 0 until a value is stored.
            QCOMPARE(rows[i].value("Nivel1").toString(), QStringLiteral("3"));
            QCOMPARE(rows[i].value("Nivel2").toString(), QStringLiteral("14"));
            QCOMPARE(rows[i].value("Val1").toInt(), 0);
        }
        QCOMPARE(rows[1].value("DES_ZONA").toString(), QStringLiteral("Fosa triangular"));
        QCOMPARE(m_reading->currentRow(), 0);
        QCOMPARE(m_reading->current().pointCode, QStringLiteral("028.C"));
    }

    void unknownCodeHasNoName()
    {
        // A code the catalogue lacks still gets its row; only name and zone text stay empty.
        QVERIFY(m_reading->start({12, kToday, {"999.X"}, true, false, SelectionContext::single()}).ok);
        const EarReadingRow row = m_reading->current();
        QCOMPARE(row.pointCode, QStringLiteral("999.X"));
        QVERIFY(row.pointName.isEmpty());
        QVERIFY(row.zoneText.isEmpty());
    }

    void startRefused_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("message");
        QTest::newRow("no points") << QStringList{} << true << "Seleccione algún punto auricular!";
        // With both missing, the message is the one about points, so the points are checked before
        // the ears.
        QTest::newRow("no points, no ear") << QStringList{} << false << "Seleccione algún punto auricular!";
        QTest::newRow("no ear") << QStringList{"001.C"} << false << "Elegir un lado o dos lados del panel LECTURA!";
    }

    void startRefused()
    {
        QFETCH(QStringList, codes);
        QFETCH(bool, right);
        QFETCH(QString, message);
        fill(TableName::Reading, {historyRow(5, 2, 80, "Cod_Cli")});
        // The left ear is off in each case, so the column for the right one decides whether an ear
        // is chosen at all.
        const RecordResult started = m_reading->start({12, kToday, codes, right, false, SelectionContext::single()});
        QVERIFY(!started.ok);
        QCOMPARE(started.error, message);
        // The reading left in Punts3 stays as it was.
        QCOMPARE(testsupport::tableRows(data(), TableName::Reading, {"Val1"}).size(), 1);
    }

    void valuesStepThroughTheRows()
    {
        startFourRows();
        store({55, 61});
        QCOMPARE(m_reading->currentRow(), 2);
        QCOMPARE(m_reading->current().side, EarSide::Left);
        // A zero is a valid answer that moves the reading on, but it does not count as a value:
        // 55, 61, 0 and 70 finish the four rows with valuedRows at 3. After that a further value
        // is refused.
        store({0, 70});
        QVERIFY(m_reading->finished());
        QVERIFY(!m_reading->storeValue(5, kToday).ok);
        const QList<QVariantMap> rows = testsupport::tableRows(data(), TableName::Reading, {"Val1", "Data"});
        QCOMPARE(rows.value(1).value("Val1").toInt(), 61);
        QCOMPARE(rows.value(3).value("Val1").toInt(), 70);
        QCOMPARE(rows.value(3).value("Data").toDate(), kToday);
        QCOMPARE(m_reading->valuedRows(), 3);
    }

    void chartClickMeasuresAgain()
    {
        startFourRows();
        store({10, 20});
        // The third point clicked after the second value: 60 goes there and
        // the reading continues with the fourth.
        QVERIFY(m_reading->goToRow(2).ok);
        store({60});
        QCOMPARE(m_reading->currentRow(), 3);
        // Going back to the first point measures it again.
        QVERIFY(m_reading->goToRow(0).ok);
        // The 15 replaces the 10, and the reading goes on with row 1 although that row already
        // holds 20; it does not jump to the next row without a value.
        store({15});
        QCOMPARE(m_reading->currentRow(), 1);
        // Rows count from 0 to 3, so 4 lies just past the end and is refused.
        QVERIFY(!m_reading->goToRow(4).ok);
        const QList<QVariantMap> rows = testsupport::tableRows(data(), TableName::Reading, {"Val1"});
        QCOMPARE(rows.value(0).value("Val1").toInt(), 15);
        QCOMPARE(rows.value(1).value("Val1").toInt(), 20);
        QCOMPARE(rows.value(2).value("Val1").toInt(), 60);
        QCOMPARE(rows.value(3).value("Val1").toInt(), 0);
    }

    // Showing the window opens the reading in progress on its first row;
    // closing it closes the reading, the history and the photo table.
    void openAndClose()
    {
        startFourRows();
        store({55});
        // One value has moved the reading to row 1. Closing the table underneath makes open start
        // afresh, and it must come back on row 0.
        m_bases->readingInProgress()->close();
        QVERIFY(m_reading->open().ok);
        QVERIFY(m_bases->readingInProgress()->isActive());
        QCOMPARE(m_bases->readingInProgress()->row(), 0);
        // History and photos are opened here so that close has all three tables to shut.
        QVERIFY(m_bases->history()->open() && m_bases->photos()->open());
        m_reading->close();
        for (platform::Table *table : {m_bases->readingInProgress(), m_bases->history(), m_bases->photos()})
            QVERIFY(!table->isActive());
    }

    void openingWithoutTheTableSaysWhy()
    {
        // Punts3.DBF holds the reading in progress. It is removed after the data was connected, so
        // the failure has to come from open, which must return a text with it.
        QVERIFY(QFile::remove(QDir(data()).filePath(QStringLiteral("Punts3.DBF"))));
        const RecordResult opened = m_reading->open();
        QVERIFY(!opened.ok);
        QVERIFY(!opened.error.isEmpty());
    }

    void saveKeepsTheValuedRows()
    {
        fill(TableName::History, {historyRow(3, 41, 20)});
        startFourRows();
        // Only the first and the last row get a value, right 028.C and left 001.C. Added to the
        // one planted row that makes three in the history, and the new ones carry number 42, one
        // above 41.
        store({55, 0, 0, 70});
        const RecordResult saved = m_reading->save();
        QVERIFY2(saved.ok, qPrintable(saved.error));
        // Closed first, so that history() reads the rows back from the folder and not beside an
        // open table.
        m_bases->history()->close();
        const QList<QVariantMap> rows = history();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1].value("Codi_cli").toInt(), 12);
        QCOMPARE(rows[1].value("lect").toInt(), 42);
        QCOMPARE(rows[1].value("lloc").toString(), QStringLiteral("D"));
        QCOMPARE(rows[1].value("Num").toString(), QStringLiteral("028.C"));
        QCOMPARE(rows[1].value("Val1").toInt(), 55);
        QCOMPARE(rows[1].value("Data").toDate(), kToday);
        QCOMPARE(rows[2].value("lloc").toString(), QStringLiteral("E"));
        QCOMPARE(rows[2].value("Num").toString(), QStringLiteral("001.C"));
        QCOMPARE(rows[2].value("PUNT").toString(), QStringLiteral("Shen Men"));
        QCOMPARE(rows[2].value("Val1").toInt(), 70);
    }

    void nothingToStoreWhenAllZero()
    {
        fill(TableName::History, {historyRow(3, 41, 20)});
        startFourRows();
        // Four zeros finish the reading yet leave nothing worth keeping, so save refuses with its
        // fixed text and the history stays at the one planted row.
        store({0, 0, 0, 0});
        QCOMPARE(m_reading->valuedRows(), 0);
        const RecordResult saved = m_reading->save();
        QVERIFY(!saved.ok);
        QCOMPARE(saved.error, EarReading::nothingToStoreText());
        m_bases->history()->close();
        QCOMPARE(history().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestNivoReading)
#include "tst_nivo_reading.moc"
