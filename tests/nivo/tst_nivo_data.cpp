/*
 * Exercises the data module and the stores built on it: saving a reading into the history,
 * numbering readings and clients, selection codes, the client window's operations, the tables kept
 * open for the run, and deleting a client with all that belongs to it. Before each test a new
 * folder is made and the data module connected to it; the tests then fill the tables they need
 * before opening them. Results are often checked by reading the rows back from the data folder, in
 * several tests after closing the table, so that what was stored is compared and not just what the
 * open table shows.
 */
#include "tests/nivo/NivoDataTest.h"
#include "tests/nivo/NivoFixture.h"
#include "tests/support/TestSupport.h"

#include "nivo/ClientStore.h"
#include "nivo/ConsultationReadings.h"
#include "nivo/EarReadingRow.h"
#include "nivo/NivoTables.h"
#include "nivo/ProgramTables.h"
#include "nivo/SelectionContext.h"
#include "nivo/TBases.h"

#include "platform/table/Table.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace nivo;

namespace {

// The client field is a parameter because the two tables name it differently: Cod_Cli in the
// reading in progress, Codi_cli in the history.
QVariantMap readingRow(const char *clientField, int client, int reading, const char *side, const char *code, int value)
{
    // Levels 3 and 14 select the zone whose code is LO; the date and the texts are the same in
    // each row, as the tests tell rows apart by client, number, side, point and value.
    return {{clientField, client}, {"Data", QDate(2024, 3, 5)}, {"lloc", side}, {"Num", code},
            {"lect", reading}, {"Nivel1", "3"}, {"Nivel2", "14"}, {"Nivel3", ""},
            {"PUNT", "Lóbulo"}, {"DES_ZONA", "Lóbulo de la oreja"}, {"Val1", value}};
}

} // namespace

// Each test gets its own folder and data module, so tests may delete or replace table files
// without disturbing one another.
class TestNivoData : public nivotest::DataTest
{
    Q_OBJECT

    QString file(const QString &relative) const { return QDir(folder()).filePath(relative); }

private slots:
    void init()
    {
        QVERIFY(freshFolder());
        QVERIFY(connectData());
    }

    // Releases the tables before the next init makes a new folder.
    void cleanup() { m_bases.reset(); }

    void creationTouchesNoTable()
    {
        // A separate module that is not connected to any folder, so a table active here would have
        // been opened by the constructor.
        TBases bases;
        for (platform::Table *table : bases.findChildren<platform::Table *>())
            QVERIFY2(!table->isActive(), qPrintable(table->objectName()));
        // Counts the tables that are children of the module; a table added to or taken from TBases
        // changes this number.
        QCOMPARE(bases.findChildren<platform::Table *>().size(), 10);
    }

    void namesInAnyCase_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("index");
        QTest::newRow("upper") << "CODI" << "CODI";
        QTest::newRow("mixed") << "Codi" << "Codi";
        QTest::newRow("lower") << "codi" << "codi";
    }

    void namesInAnyCase()
    {
        QFETCH(QString, field);
        QFETCH(QString, index);
        // ZOE is stored first with the higher code, so neither record order nor code order would
        // be mistaken for the order by name.
        fill(TableName::Clientes, {{{"CODI", 7}, {"NOM", "ZOE"}}, {{"CODI", 3}, {"NOM", "ANA"}}});
        fill(TableName::Photos, {{{"Codi", 3}, {"Or_D", "3D.bmp"}}});
        platform::Table *clients = m_bases->clients();
        QVERIFY(clients->open());
        QCOMPARE(clients->asString(QStringLiteral("nom")), QStringLiteral("ANA")); // opened on NOM
        // Selected after the table was opened on NOM, since findKey looks its value up in the
        // current index and 7 is a code.
        QVERIFY(clients->setIndexName(index));
        QVERIFY(clients->findKey(7));
        QCOMPARE(clients->asInteger(field), 7);
        platform::Table *photos = m_bases->photos();
        QVERIFY(photos->open());
        QVERIFY(photos->setIndexName(index));
        QVERIFY(photos->findKey(3));
        QCOMPARE(photos->asString(QStringLiteral("or_d")), QStringLiteral("3D.bmp"));
    }

    void batchMoveByPosition()
    {
        // The client fields bear different names in the two tables, so the value 12 can reach
        // Codi_cli only if fields are matched by position.
        fill(TableName::Reading, {readingRow("Cod_Cli", 12, 4, "D", "023.C1", 55),
                                  readingRow("Cod_Cli", 12, 4, "E", "023.C1", 61)});
        fill(TableName::History, {readingRow("Codi_cli", 9, 3, "D", "001.C", 20)});
        QVERIFY(m_bases->readingInProgress()->open());
        const RecordResult moved = m_bases->readingSave().execute();
        QVERIFY2(moved.ok, qPrintable(moved.error));
        // Closed before the rows are read back from the folder.
        m_bases->history()->close();
        const QList<QVariantMap> rows
            = testsupport::tableRows(data(), TableName::History, {"Codi_cli", "lect", "lloc", "Num", "Val1"});
        // One row was there already and two are added behind it, so the saved rows are at 1 and 2.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1].value("Codi_cli").toInt(), 12);
        QCOMPARE(rows[1].value("lloc").toString(), QStringLiteral("D"));
        QCOMPARE(rows[2].value("lloc").toString(), QStringLiteral("E"));
        QCOMPARE(rows[2].value("Num").toString(), QStringLiteral("023.C1"));
        QCOMPARE(rows[2].value("Val1").toInt(), 61);
        // Saving without a number field keeps the 4 the rows carry, and the next number is one
        // above it.
        QCOMPARE(m_bases->nextReadingNumber(), 5);
    }

    void rowsSurviveTheSave()
    {
        EarReadingRow right{12, QDate(2024, 3, 5), EarSide::Right, "023.C1", 4, SelectionContext::system(3, 2),
                            "Estómago", "Concha inferior", 55};
        // A copy that differs in side and value only, so a mix-up of the two rows shows in just
        // those fields.
        EarReadingRow left = right;
        left.side = EarSide::Left;
        left.value = 61;
        platform::Table *reading = m_bases->readingInProgress();
        QVERIFY(reading->open());
        for (const EarReadingRow &row : {right, left})
            QVERIFY(row.appendTo(*reading).ok);
        QVERIFY(m_bases->readingSave().execute().ok);
        platform::Table *history = m_bases->history();
        // The history is not opened here; it is read as the save left it.
        QVERIFY(history->setIndexName(QStringLiteral("lect1")));
        history->first();
        const EarReadingRow saved = EarReadingRow::read(*history);
        QCOMPARE(history->asInteger(QStringLiteral("codi_cli")), 12);
        QCOMPARE(saved.client, 12);
        QCOMPARE(saved.date, right.date);
        QCOMPARE(saved.pointName, QStringLiteral("Estómago"));
        QCOMPARE(saved.context, right.context);
        // The context is rebuilt from the three stored levels: system(3, 2) is "4", "3", "2",
        // which gives code 07.
        QCOMPARE(saved.context.code(), QStringLiteral("07"));
        history->next();
        // Both rows carry reading 4, so the left one is expected second, as it was appended.
        QCOMPARE(EarReadingRow::read(*history).side, EarSide::Left);
        // The left ear is stored as the letter E, which is what ties EarSide to the rows other
        // tests write by hand.
        QCOMPARE(history->asString(QStringLiteral("LLOC")), QStringLiteral("E"));
        QCOMPARE(EarReadingRow::read(*history).value, 61);
    }

    void batchMoveRefusesAnotherLayout()
    {
        // A history of another layout: nothing of the reading may land in it.
        QVERIFY(QFile::remove(QDir(data()).filePath(QStringLiteral("Tclient2.DBF"))));
        // Replaced while the history is still closed, so the save is the first to meet the new
        // layout.
        QVERIFY(platform::Table::create(QDir(data()).filePath(QStringLiteral("Tclient2.DBF")), sideListFields()));
        fill(TableName::Reading, {readingRow("Cod_Cli", 12, 1, "D", "023.C1", 55)});
        QVERIFY(m_bases->readingInProgress()->open());
        const RecordResult moved = m_bases->readingSave().execute();
        QVERIFY(!moved.ok);
        QVERIFY(!moved.error.isEmpty());
        m_bases->history()->close();
        // The refusal has to come before the first row is written; a save that stopped halfway
        // would leave rows behind.
        QVERIFY(testsupport::tableRows(data(), TableName::History, {"LLOC"}).isEmpty());
    }

    void readingNumbers()
    {
        // An empty history starts at 1, which keeps 0 free for the failure in
        // nextNumberWithoutHistory.
        QCOMPARE(m_bases->nextReadingNumber(), 1);
        fill(TableName::History, {readingRow("Codi_cli", 2, 7, "D", "001.C", 20),
                                  readingRow("Codi_cli", 1, 3, "D", "001.C", 20)});
        // The highest number, 7, is stored first; going by the last row would give 4 instead of 8.
        QCOMPARE(m_bases->nextReadingNumber(), 8);
    }

    // The next number comes from the end of the history's index on the
    // number, which the history keeps across close and reopen and which
    // every save and deletion updates; a file another program wrote is
    // indexed afresh.
    void nextNumberFollowsTheHistory()
    {
        fill(TableName::History, {readingRow("Codi_cli", 2, 1, "D", "001.C", 20),
                                  readingRow("Codi_cli", 3, 2, "D", "001.C", 20),
                                  readingRow("Codi_cli", 3, 2, "E", "001.C", 30)});
        platform::Table *history = m_bases->history();
        // Two rows share number 2, one for each ear, and count as one reading, so the next is 3
        // and not 4.
        QCOMPARE(m_bases->nextReadingNumber(), 3);
        QVERIFY(!history->isActive()); // left as it was found

        // A saved reading joins the index.
        fill(TableName::Reading, {readingRow("Cod_Cli", 5, 0, "D", "023.C1", 55)});
        QVERIFY(m_bases->readingInProgress()->open());
        int saved = 0;
        // Given the number field, the save assigns the next free number itself: the row was stored
        // with 0 and becomes reading 3, which is handed back in saved.
        QVERIFY(m_bases->readingSave().execute(QLatin1String(Field::Reading), &saved).ok);
        QCOMPARE(saved, 3);
        QCOMPARE(m_bases->nextReadingNumber(), 4);

        // Open on another index and row: left there.
        QVERIFY(history->isActive() || history->open());
        QVERIFY(history->setIndexName(QLatin1String(IndexName::HistoryByClient)));
        QVERIFY(history->findKey(2));
        // Taken after the move to client 2, so that a changed position shows after the number has
        // been asked for.
        const int at = history->recNo();
        QCOMPARE(m_bases->nextReadingNumber(), 4);
        QVERIFY(history->isActive());
        QCOMPARE(history->indexName(), QLatin1String(IndexName::HistoryByClient));
        QCOMPARE(history->recNo(), at);

        // The last reading deleted: its number is free again.
        ConsultationReadings readings(*m_bases);
        // Client 5's reading 3 was the highest; with it gone the highest is 2.
        QVERIFY(readings.remove(5, 3).ok);
        QCOMPARE(m_bases->nextReadingNumber(), 3);

        // Closed and opened again: the kept index says the same.
        history->close();
        QCOMPARE(m_bases->nextReadingNumber(), 3);
        QVERIFY(history->open());
        QCOMPARE(m_bases->nextReadingNumber(), 3);
        history->close();

        // Another program's reading, stored while the history was closed.
        fill(TableName::History, {readingRow("Codi_cli", 4, 9, "D", "001.C", 20)});
        // The new row carries 9, so an index still at its old state would answer 3.
        QCOMPARE(m_bases->nextReadingNumber(), 10);
        // A data module that never opened the history builds the index.
        TBases fresh;
        // A second module on the same folder, which has not yet opened any of its tables.
        QVERIFY(fresh.connectDatabase(data()));
        QCOMPARE(fresh.nextReadingNumber(), 10);
        fresh.prepareHistory();
        // Preparing the history must not leave it open; the number afterwards is the same as
        // before.
        QVERIFY(!fresh.history()->isActive());
        QCOMPARE(fresh.nextReadingNumber(), 10);
    }

    void nextNumberWithoutHistory()
    {
        QVERIFY(QFile::remove(QDir(data()).filePath(QStringLiteral("Tclient2.DBF"))));
        QString error;
        // The result 0 means that no number could be given, and the error names the table; a
        // caller must not store a reading under it.
        QCOMPARE(m_bases->nextReadingNumber(&error), 0);
        QVERIFY(error.contains(QStringLiteral("Tclient2")));
        // Nothing for the start-up to prepare, and nothing said.
        m_bases->prepareHistory();
        QVERIFY(!m_bases->history()->isActive());
    }

    void selectionCodes_data()
    {
        // Zones give letters and diseases their own number as text; a selection without a code
        // gives an empty string.
        QTest::addColumn<QString>("level1");
        QTest::addColumn<QString>("level2");
        QTest::addColumn<QString>("level3");
        QTest::addColumn<QString>("code");
        QTest::newRow("zone 14") << "3" << "14" << "" << "LO";
        QTest::newRow("zone 1") << "3" << "1" << "" << "HX";
        QTest::newRow("zone 16") << "3" << "16" << "" << "";
        QTest::newRow("master points") << "4" << "1" << "" << "00";
        // The system codes run on through the groups instead of starting again: 2.5 is 05, 3.2 is
        // 07, 4.3 is 13 and 5.4 is 17.
        QTest::newRow("organs 2") << "4" << "3" << "2" << "07";
        QTest::newRow("sense organs") << "4" << "2" << "5" << "05";
        QTest::newRow("cortex") << "4" << "4" << "3" << "13";
        QTest::newRow("functional last") << "4" << "5" << "4" << "17";
        QTest::newRow("functional 5") << "4" << "5" << "5" << "";
        // Family codes do not follow the family number: 4 is F1 and 7 is F4, while 1 is plain 0.
        QTest::newRow("family 4") << "5" << "4" << "" << "F1";
        QTest::newRow("family 1") << "5" << "1" << "" << "0";
        QTest::newRow("family 7") << "5" << "7" << "" << "F4";
        QTest::newRow("disease") << "2" << "31" << "" << "31";
        QTest::newRow("one by one") << "1" << "" << "" << "";
        QTest::newRow("unknown") << "9" << "1" << "" << "";
    }

    void selectionCodes()
    {
        QFETCH(QString, level1);
        QFETCH(QString, level2);
        QFETCH(QString, level3);
        QFETCH(QString, code);
        // The outer parentheses are needed because QCOMPARE is a macro and would split its
        // arguments at the commas inside the braces.
        QCOMPARE((SelectionContext{level1, level2, level3}.code()), code);
    }

    void selectionMakers()
    {
        QCOMPARE(SelectionContext::system(3, 2), (SelectionContext{"4", "3", "2"}));
        // Group 1 has no subdivisions, so the 4 is dropped; contexts for the master points thus
        // compare equal whatever second number was passed.
        QCOMPARE(SelectionContext::system(1, 4), (SelectionContext{"4", "1", ""}));
        QCOMPARE(SelectionContext::zone(14).code(), QStringLiteral("LO"));
        QCOMPARE(SelectionContext::family(4).code(), QStringLiteral("F1"));
        QCOMPARE(SelectionContext::disease(12).kind(), SelectionContext::Kind::Disease);
    }

    void newCodes_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<int>("next");
        QTest::newRow("empty") << QList<int>{} << 1;
        QTest::newRow("highest 41") << QList<int>{41, 5, 12} << 42;
    }

    void newCodes()
    {
        QFETCH(QList<int>, codes);
        QFETCH(int, next);
        QList<QVariantMap> rows;
        // Names are paired with codes by position, so a row of codes may have three entries at
        // most.
        const QStringList names{"ANA", "ZOE", "BEA"};
        for (int i = 0; i < codes.size(); ++i)
            rows << QVariantMap{{"CODI", codes[i]}, {"NOM", names[i]}};
        fill(TableName::Clientes, rows);
        // Opens on the name index, where the codes run 41, 12, 5: the highest is not at the end,
        // and adding one to the last would give 6.
        QVERIFY(m_bases->clients()->open());
        ClientStore store(*m_bases);
        int code = 0;
        QVERIFY(store.addClient(&code).ok);
        QCOMPARE(code, next);
        // addClient leaves the new record unposted with its code already set; the test posts it
        // and then checks that the table stands on it.
        QVERIFY(m_bases->clients()->post());
        QCOMPARE(store.currentCode(), next);
    }

    // The client window's record operations, as "Modificar", "Confirmar"
    // and "Cancelar" run them.
    void clientsOpenByNameAtTheFirst()
    {
        fill(TableName::Clientes, {{{"CODI", 4}, {"NOM", "ZOE"}, {"DATA", QDate(1980, 5, 6)}, {"NOT", "Nota"}},
                                   {{"CODI", 9}, {"NOM", "ANA"}}});
        ClientStore store(*m_bases);
        QVERIFY(!store.isOpen());
        QVERIFY(!store.hasCurrent());
        // With the table closed the store answers with neutral values, 0 and an empty name, so
        // callers need not check first.
        QCOMPARE(store.currentCode(), 0);
        QVERIFY(store.currentName().isEmpty());
        QVERIFY(store.openByName().ok);
        QVERIFY(store.isOpen());
        // ANA comes first by name although ZOE is stored first and has the lower code.
        QCOMPARE(store.currentCode(), 9);
        QCOMPARE(store.currentName().trimmed(), QStringLiteral("ANA"));
        // ANA was stored without a date, which reads as a null date.
        QVERIFY(store.currentBirthDate().isNull());
        QVERIFY(m_bases->clients()->findKey(QStringLiteral("ZOE")));
        QCOMPARE(store.currentBirthDate(), QDate(1980, 5, 6));
        QCOMPARE(store.currentNotes(), QStringLiteral("Nota"));
        QVERIFY(!store.hasPendingChanges());
        store.close();
        QVERIFY(!store.isOpen());
    }

    void openingWithoutTheTableSaysWhy()
    {
        QVERIFY(QFile::remove(QDir(data()).filePath(QStringLiteral("CLIENTES.DBF"))));
        ClientStore store(*m_bases);
        const RecordResult opened = store.openByName();
        QVERIFY(!opened.ok);
        // The reason has to reach the caller as text, since the result alone does not tell why the
        // table would not open.
        QVERIFY(!opened.error.isEmpty());
    }

    void birthDates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // An untouched date mask, just slashes and spaces, counts as no date and is accepted.
        QTest::newRow("blank") << "  /  /    " << true;
        QTest::newRow("day first") << "06/05/1980" << true;
        // The mask pads the text to ten characters; two digits do not make a year, so no century
        // is assumed.
        QTest::newRow("short year") << "06/05/80  " << false;
        QTest::newRow("no date") << "31/02/1980" << false;
    }

    void birthDates()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        // A static check on the typed text alone, which needs neither a store nor an open table.
        const RecordResult checked = ClientStore::checkBirthDate(typed);
        QCOMPARE(checked.ok, accepted);
        if (!accepted)
            QCOMPARE(checked.error, QStringLiteral("'%1' no es una fecha válida").arg(typed.trimmed()));
    }

    void modifyStoresTheTypedDate()
    {
        fill(TableName::Clientes, {{{"CODI", 4}, {"NOM", "ZOE"}}});
        ClientStore store(*m_bases);
        // Modifying needs an open table; before openByName there is no record to change.
        QVERIFY(!store.canModify());
        QVERIFY(store.openByName().ok);
        QVERIFY(store.canModify());
        const RecordResult refused = store.modify(QStringLiteral("06/05/80  "));
        QVERIFY(!refused.ok);
        // Left in edit mode, to be corrected and confirmed.
        QVERIFY(store.hasPendingChanges());
        bool posted = false;
        // Posts the record that the refused modify left in edit mode, this time with a full year.
        QVERIFY(store.confirm(QStringLiteral("06/05/1980"), &posted).ok);
        QVERIFY(posted);
        QVERIFY(!store.hasPendingChanges());
        QVERIFY(store.modify(QStringLiteral("07/08/1981")).ok);
        // The day comes first in typed text, so 07/08/1981 is the 7th of August.
        QCOMPARE(testsupport::tableRows(data(), TableName::Clientes, {"DATA"}).value(0).value("DATA").toDate(),
                 QDate(1981, 8, 7));
    }

    void confirmPostsOnlyWhatChanged()
    {
        fill(TableName::Clientes, {{{"CODI", 4}, {"NOM", "ZOE"}, {"DATA", QDate(1980, 5, 6)}}});
        ClientStore store(*m_bases);
        // Starts as true, so the call itself has to set it to false.
        bool posted = true;
        QVERIFY(store.confirm(QStringLiteral("06/05/1980"), &posted).ok);
        QVERIFY(!posted); // closed: nothing to confirm
        QVERIFY(store.openByName().ok);
        // The typed date equals the stored one, so there is nothing to write.
        QVERIFY(store.confirm(QStringLiteral("06/05/1980"), &posted).ok);
        QVERIFY(!posted);
        // A blank date does not count as a change either, even though the record has one stored.
        QVERIFY(store.confirm(QStringLiteral("  /  /    "), &posted).ok);
        QVERIFY(!posted);
        QVERIFY(store.confirm(QStringLiteral("01/01/1990"), &posted).ok);
        QVERIFY(posted);
        QCOMPARE(store.currentBirthDate(), QDate(1990, 1, 1));
        // Posting must leave the table on the name index that openByName chose.
        QCOMPARE(m_bases->clients()->indexName(), QStringLiteral("NOM"));
    }

    void cancelDropsANewClient()
    {
        fill(TableName::Clientes, {{{"CODI", 4}, {"NOM", "ZOE"}}});
        ClientStore store(*m_bases);
        QVERIFY(store.openByName().ok);
        // With nothing pending the answer is false, which tells the caller that no change was
        // dropped.
        QVERIFY(!store.cancelChanges());
        int code = 0;
        QVERIFY(store.addClient(&code).ok);
        QCOMPARE(code, 5);
        QVERIFY(store.hasPendingChanges());
        QVERIFY(store.cancelChanges());
        QVERIFY(!store.hasPendingChanges());
        // After the new record is dropped the table stands on client 4 again, not on an empty row.
        QCOMPARE(store.currentCode(), 4);
        QCOMPARE(testsupport::tableRows(data(), TableName::Clientes, {"CODI"}).size(), 1);
    }

    // The tables the main window keeps open for the whole run, on the
    // practice record of the test folder (Indicador 1, xVal 0, TiempoL1 2,
    // pie_pie 1).
    void programTables()
    {
        ProgramTables tables(*m_bases);
        QVERIFY(!tables.practiceOpen());
        // The stored value is 1, so the 0 comes from the table being closed: a setting read too
        // early looks like a stored zero.
        QCOMPARE(tables.practiceSetting(Field::Gauge), 0);
        QVERIFY(tables.openPractice().ok);
        QVERIFY(tables.openPractice().ok); // left open
        QCOMPARE(tables.practiceSetting(Field::Gauge), 1);
        QVERIFY(!tables.deviceShown());
        // pie_pie is 1 here, so the mark is taken from TiempoL1, which is 2.
        QCOMPARE(tables.menuMark(QLatin1String(Field::ReadingTime)), 2);
        QCOMPARE(tables.menuMark(QLatin1String(Field::Zero)), 3);
        QVERIFY(tables.openReferenceTables().ok);
        QVERIFY(m_bases->catalogue()->isActive() && m_bases->diseases()->isActive());
        // Closes the practice table as well as the two reference tables.
        tables.closeAll();
        for (platform::Table *table : {m_bases->practice(), m_bases->catalogue(), m_bases->diseases()})
            QVERIFY(!table->isActive());
    }

    // The reading time is marked from pie_pie unless that is 1.
    void readingTimeMarkFollowsFootToFoot()
    {
        ProgramTables tables(*m_bases);
        QVERIFY(tables.openPractice().ok);
        platform::Table *centro = m_bases->practice();
        // The order matters: edit, set both fields, then post. The chain stops at the first step
        // that fails, so a half-set record is not posted.
        QVERIFY(centro->edit() && centro->setValue(QLatin1String(Field::FootToFoot), 5)
                && centro->setValue(QLatin1String(Field::DeviceShown), 1) && centro->post());
        QVERIFY(tables.deviceShown());
        // The 5 is the value just put in pie_pie; TiempoL1 still holds 2 and is passed over.
        QCOMPARE(tables.menuMark(QLatin1String(Field::ReadingTime)), 5);
    }

    void missingReferenceTableSaysWhy()
    {
        QVERIFY(QFile::remove(QDir(data()).filePath(QStringLiteral("enferm2.DBF"))));
        // The object lasts for this statement only; the result is returned by value and can be
        // read afterwards.
        const RecordResult opened = ProgramTables(*m_bases).openReferenceTables();
        QVERIFY(!opened.ok);
        QVERIFY(!opened.error.isEmpty());
    }

    void deletionTakesEverythingOfTheCode()
    {
        fill(TableName::Clientes, {{{"CODI", 12}, {"NOM", "ANA"}}, {{"CODI", 13}, {"NOM", "BEA"}}});
        // Client 12's readings lie on both sides of client 13's, so the deletion has to go on past
        // a row that stays.
        fill(TableName::History, {readingRow("Codi_cli", 12, 1, "D", "001.C", 20),
                                  readingRow("Codi_cli", 13, 2, "D", "001.C", 30),
                                  readingRow("Codi_cli", 12, 3, "E", "001.C", 40)});
        fill(TableName::Photos, {{{"Codi", 12}, {"Or_D", "12D.bmp"}, {"Or_I", "12I.bmp"}},
                                 {{"Codi", 13}, {"Or_D", "13D.bmp"}, {"Or_I", "13I.bmp"}}});
        // Everything named after code 12: the photo, one picture for each ear, and the report
        // entry.
        const QStringList mine{"Img_cli/12.bmp", "Img_cli/12D.bmp", "Img_cli/12I.bmp", "Informes12"};
        const QStringList others{"Img_cli/13.bmp", "Img_cli/13D.bmp", "Informes13"};
        for (const QString &name : mine + others)
            QVERIFY(testsupport::writeFile(file(name), "x"));

        platform::Table *clients = m_bases->clients();
        QVERIFY(clients->open());
        // The store deletes the current record, so the table has to stand on ANA before the call.
        QVERIFY(clients->findKey(QStringLiteral("ANA")));
        ClientStore store(*m_bases);
        QStringList fileErrors;
        // Both paths are prefixes to which the code is added directly: "Img_cli/" leads to
        // Img_cli/12.bmp and "Informes" to Informes12, so the first needs its closing slash. Files
        // that cannot be deleted are listed apart from the result, which speaks for the tables.
        const RecordResult deleted
            = store.deleteCurrentClient({file("Img_cli/"), QDir(folder()).filePath("Informes")}, &fileErrors);
        QVERIFY2(deleted.ok, qPrintable(deleted.error));
        QVERIFY(fileErrors.isEmpty());
        // Both tables are closed before their rows are read back from the folder.
        clients->close();
        m_bases->photos()->close();

        for (const QString &name : mine)
            QVERIFY2(!QFile::exists(file(name)), qPrintable(name));
        // Client 13's files differ from the deleted ones only in the code, so a deletion by too
        // wide a pattern would show here.
        for (const QString &name : others)
            QVERIFY2(QFile::exists(file(name)), qPrintable(name));
        QCOMPARE(testsupport::tableRows(data(), TableName::Clientes, {"CODI"}),
                 (QList<QVariantMap>{{{"CODI", 13}}}));
        const QList<QVariantMap> readings = testsupport::tableRows(data(), TableName::History, {"Codi_cli", "lect"});
        // Both readings of client 12 are gone, and the one left is number 2, which is client 13's.
        QCOMPARE(readings.size(), 1);
        QCOMPARE(readings[0].value("lect").toInt(), 2);
        const QList<QVariantMap> photos = testsupport::tableRows(data(), TableName::Photos, {"Codi"});
        QCOMPARE(photos.size(), 1);
        QCOMPARE(photos[0].value("Codi").toInt(), 13);
    }
};

QTEST_GUILESS_MAIN(TestNivoData)
#include "tst_nivo_data.moc"
