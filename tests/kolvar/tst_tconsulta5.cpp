#include "tests/kolvar/ConsultationWindow.h"
#include "tests/kolvar/KolvarFixture.h"
#include "tests/support/TestSupport.h"

#include "kolvar/KolvarSettings.h"
#include "kolvar/KolvarTables.h"
#include "kolvar/TBases.h"
#include "kolvar/Tconsulta5.h"

#include "platform/chart/Chart.h"
#include "platform/launcher/Launcher.h"
#include "platform/messages/Messages.h"
#include "platform/printing/PrintJob.h"
#include "platform/settings/IniFile.h"
#include "platform/table/Table.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace kolvar;

namespace {

// One seeded reading; addRows() expands it into one table row per measured point.
struct Reading
{
    int client;
    int number;
    ReadingKind kind;
    QDate date;
    // 24 covers the whole point order; a smaller number stores only the first points, as with the
    // 10 rows of reading 100014.
    int rows;
    int base; // Val2 of row n is base + n
};

// Stored out of client order on purpose; 10001 and 100012 share their first
// five digits.
const Reading kHistory[] = {
    {1, 7, ReadingKind::Ryodoraku, QDate(2023, 2, 1), 24, 40},
    {2, 10001, ReadingKind::Ryodoraku, QDate(2023, 5, 6), 24, 10},
    {1, 100012, ReadingKind::Ryodoraku, QDate(2024, 3, 15), 24, 100},
    {1, 100013, ReadingKind::Free, QDate(2024, 3, 16), 24, 60},
    {2, 100014, ReadingKind::Ryodoraku, QDate(2024, 4, 1), 10, 20},
    {1, 100020, ReadingKind::Personal, QDate(2024, 5, 2), 24, 30},
};

// Point label of a row in the stored order: meridian code and side.
QString pointLabel(int row)
{
    // The row indexes the order directly, so it must lie inside it. Row 0 gives "Pi" and row 6
    // gives "Pd", because six left points come before their six right ones.
    const ReadingPoint point = readingPointOrder()[size_t(row)];
    return meridianCode(point.meridian) + (point.side == Side::Left ? QStringLiteral("i") : QStringLiteral("d"));
}

// Fills the client table and then the history, stopping at the first failure because of the && at
// the end. Val2 rises by one per row, so a value tells which point it came from: reading 100012
// has base 100, and its row 6 holds 106. VM and peu_peu stay the same on every row.
bool addRows(const QString &programFolder)
{
    const QList<QVariantMap> clients{{{"CODI", 1}, {"NOM", "ANA PUIG"}, {"SEX", "F"}},
                                     {{"CODI", 2}, {"NOM", "BEATRIZ SOLER"}, {"SEX", "F"}},
                                     {{"CODI", 3}, {"NOM", "CARLOS VIDAL"}, {"SEX", "M"}}};
    QList<QVariantMap> readings;
    for (const Reading &reading : kHistory) {
        for (int row = 0; row < reading.rows; ++row) {
            readings << QVariantMap{{"Cod_cli", reading.client}, {"lect", reading.number},
                                    {"Data", reading.date},     {"Time", "10:15:00"},
                                    {"NomA", pointLabel(row)},  {"Nom_XI", "xi"},
                                    {"Val2", reading.base + row}, {"Mod", int(reading.kind)},
                                    {"VM", 80},                 {"peu_peu", 70}};
        }
    }
    const QString data = kolvartest::dataFolder(programFolder);
    return testsupport::fillTable(data, QStringLiteral("CLIENTES"), clients)
           && testsupport::fillTable(data, QStringLiteral("Tclient"), readings);
}

// Rows of a table of the data folder as (lect, NomA, Val2) texts.
QStringList rowsOf(const QString &programFolder, const QString &table)
{
    // Opens its own read-only table on the folder, separate from the window's tables, so the
    // result shows what has reached the disk. If the table does not open, the result is one
    // explanatory line, which makes the comparison in the calling test fail with a readable text.
    platform::Table t;
    t.setDatabaseName(kolvartest::dataFolder(programFolder));
    t.setTableName(table);
    t.setReadOnly(true);
    QStringList rows;
    if (!t.open())
        return {QStringLiteral("no se abre")};
    // NomA is trimmed so that padding in the stored field does not enter the comparison; a line
    // reads like "100012 Pi 100".
    for (t.first(); !t.eof(); t.next())
        rows << QStringLiteral("%1 %2 %3").arg(t.asInteger("lect")).arg(t.asString("NomA").trimmed()).arg(t.asInteger("Val2"));
    return rows;
}

QString lineOf(int number, const QString &date, const QString &kind)
{
    // The number fills %1 first, then the two-argument form fills %2 and %3 in one pass. Reading 7
    // becomes "7     - 01/02/2023 - Puntos Ryodoraku"; the blanks after the number are part of the
    // expected list text.
    return QStringLiteral("%1     - %2 - %3").arg(number).arg(date, kind);
}

} // namespace

// Test class whose helpers act as the user would, while the slots check the results. The window,
// its tables and its settings belong to m_host, so the accessors below are valid only between
// init() and cleanup().
class TestTconsulta5 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared before the message script, so default destruction would remove the script first;
    // cleanup() resets both explicitly to take the window down while the script still exists.
    std::unique_ptr<kolvartest::ConsultationWindow> m_host;
    std::unique_ptr<platform::MessageScript> m_messages;

    QString folder() const { return m_dir.path(); }
    Tconsulta5 *window() const { return m_host->window; }
    TBases *bases() const { return &m_host->parts.bases; }
    KolvarSettings *settings() const { return &m_host->parts.settings; }
    template <typename T>
    T *child(const char *name) const
    {
        return testsupport::child<T>(window(), name);
    }
    QListWidget *list() const { return child<QListWidget>("ListBox1"); }
    QStringList listLines() const
    {
        QStringList lines;
        for (int i = 0; i < list()->count(); ++i)
            lines << list()->item(i)->text();
        return lines;
    }
    QString setting(const QString &section, const QString &key) const
    {
        // Builds a new IniFile on each call, so the value comes from the settings file and not
        // from the settings object the window works with.
        return platform::IniFile(kolvartest::settingsPath(folder())).readString(section, key);
    }

    // Must run before any helper that clicks, since the item rectangles and mouse events need a
    // window that is on screen. A failed check here or in the other helpers marks the test as
    // failed but returns only from the helper.
    void open()
    {
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    // Finds the client by name, as typed in the search box, and clicks it.
    void clickClient(const QString &name)
    {
        auto *edit = child<QLineEdit>("Edit1");
        edit->setText(name);
        // Return starts the search, which moves the grid's current row to the client found; the
        // two checks below make sure the click goes to the right one.
        QTest::keyClick(edit, Qt::Key_Return);
        auto *grid = child<QTableView>("DBGrid1");
        const QModelIndex current = grid->currentIndex();
        QVERIFY(current.isValid());
        QCOMPARE(grid->model()->data(current).toString().trimmed(), name);
        // The rectangle of a row scrolled out of view lies outside the viewport, so the row is
        // brought into view before its centre is clicked.
        grid->scrollTo(current);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(current).center());
    }

    // Double clicks the list line of a reading.
    void loadReading(int number)
    {
        for (int i = 0; i < list()->count(); ++i) {
            // The blank after the number keeps a short number from matching a longer one: "10001 "
            // does not fit the line of 100012. The reading must be in the list now shown, which
            // depends on the client and on the kinds listed.
            if (list()->item(i)->text().startsWith(QString::number(number) + ' ')) {
                list()->setCurrentRow(i);
                const QPoint at = list()->visualItemRect(list()->item(i)).center();
                // The first press of a double click lands as a click.
                QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
                return;
            }
        }
        // Reached only when no line matched, since the loop returns after the double click.
        QFAIL(qPrintable(QStringLiteral("lectura %1 no está en la lista").arg(number)));
    }

    void triggerChartItem(const char *name)
    {
        // The action is looked up under the chart on show, so the name must belong to that chart's
        // menu, and the test has to switch charts first if it wants another one.
        window()->shownChart()->findChild<QAction *>(QString::fromLatin1(name))->trigger();
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The temporary folder object serves the whole run, so the tree of the previous test is
        // deleted and its root made again. Changed settings, deleted readings and PDF files
        // therefore do not carry over.
        QDir(folder()).removeRecursively();
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(kolvartest::createTree(folder(), {{"DESC1", "Terapias naturales"}, {"CALLE", "Calle Mayor 1"},
                                                  {"POB", "Lleida"}, {"CP", "25001"}, {"PROV", "Lleida"},
                                                  {"TELF", "973000000"}, {"FAX", "973111111"}}));
        QVERIFY(addRows(folder()));
        // Installed before the window is built, so that a message shown during construction or
        // connection is already recorded.
        m_messages = std::make_unique<platform::MessageScript>();
        m_host = std::make_unique<kolvartest::ConsultationWindow>(folder());
        // What the main window's start-up leaves behind.
        QVERIFY(m_host->parts.connect());
        QVERIFY(bases()->practice()->open());
    }

    void cleanup()
    {
        // The window goes first, while the message script is still there to take anything it shows
        // on its way out.
        m_host.reset();
        m_messages.reset();
        // The forced file is set through a static call and would outlive this test, so it is
        // cleared for the next one.
        platform::PrintJob::setForcedPdfFile(QString());
    }

    // Building and connecting the window must leave the client table closed; the title and the
    // empty load state are in place before the first show.
    void createdWithoutTouchingTables()
    {
        QVERIFY(window());
        QVERIFY(!bases()->clients()->isActive());
        QCOMPARE(window()->windowTitle(), QStringLiteral("Consulta datos"));
        QCOMPARE(window()->currentReading(), 0);
    }

    // Ana has readings of three kinds, so the same client gives two different lists depending on
    // how she is chosen. Carlos has none and covers the empty list.
    void clientChoiceListsReadingsOfItsKinds_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("click, Ryodoraku readings")
            << "ANA PUIG" << false
            << QStringList{lineOf(7, "01/02/2023", "Puntos Ryodoraku"), lineOf(100012, "15/03/2024", "Puntos Ryodoraku")};
        QTest::newRow("key, free and personal readings")
            << "ANA PUIG" << true
            << QStringList{lineOf(100013, "16/03/2024", "Puntos libres"),
                           lineOf(100020, "02/05/2024", "40 Puntos lista personal")};
        QTest::newRow("other client") << "BEATRIZ SOLER" << false
                                      << QStringList{lineOf(10001, "06/05/2023", "Puntos Ryodoraku"),
                                                     lineOf(100014, "01/04/2024", "Puntos Ryodoraku")};
        QTest::newRow("client without readings") << "CARLOS VIDAL" << false << QStringList();
    }

    void clientChoiceListsReadingsOfItsKinds()
    {
        QFETCH(QString, client);
        QFETCH(bool, byKey);
        QFETCH(QStringList, lines);
        open();
        clickClient(client);
        if (byKey) // a key released in the grid lists the other kinds
            QTest::keyClick(child<QTableView>("DBGrid1"), Qt::Key_Home);
        // Compares the whole list in order, so a reading of another client or of an unwanted kind
        // makes the test fail as well as a missing one.
        QCOMPARE(listLines(), lines);
        QCOMPARE(window()->chosenClientName().trimmed(), client);
        QCOMPARE(child<QLabel>("Label1")->text().trimmed(), client);
        // The last line is highlighted after a client is chosen, but highlighting loads nothing,
        // which is why the current reading is still 0 below.
        if (!lines.isEmpty())
            QCOMPARE(list()->currentRow(), lines.size() - 1);
        QCOMPARE(window()->currentReading(), 0);
        QCOMPARE(settings()->clientSex(), client.startsWith("CARLOS") ? QStringLiteral("M") : QStringLiteral("F"));
    }

    void searchFailureSaysError()
    {
        // Creates the client table anew from its field list while the window is still hidden, then
        // searches for a text that is in none of the seeded names.
        QVERIFY(platform::Table::create(kolvartest::dataFolder(folder()) + "/CLIENTES.DBF", clientesFields()));
        open();
        child<QLineEdit>("Edit1")->setText("ZZ");
        QTest::keyClick(child<QLineEdit>("Edit1"), Qt::Key_Return);
        QCOMPARE(m_messages->texts(), QStringList{"Error!"});
    }

    // Each load fills a pair of tables, one in stored order and one with the sides interleaved.
    // The first load writes Tpunt2 and Tpunt3, the second Tpunt1 and Tpunt4, and the third starts
    // over.
    void loadsAlternatelyIntoTheFourTables()
    {
        open();
        clickClient("ANA PUIG");
        loadReading(100012);
        QCOMPARE(window()->currentReading(), 1);
        QCOMPARE(window()->loadedReadingNumber(), 100012);
        loadReading(7);
        QCOMPARE(window()->currentReading(), 2);
        // The count wraps after the second slot, which is what sends the next load to the first
        // slot.
        QCOMPARE(window()->loadCount(), 0);

        const QStringList tpunt2 = rowsOf(folder(), "Tpunt2");
        const QStringList tpunt1 = rowsOf(folder(), "Tpunt1");
        QCOMPARE(tpunt2.size(), 24);
        QCOMPARE(tpunt2.first(), QStringLiteral("100012 Pi 100"));
        QCOMPARE(tpunt2.last(), QStringLiteral("100012 Ed 123"));
        QCOMPARE(tpunt1.first(), QStringLiteral("7 Pi 40"));
        // Left and right side of each meridian side by side.
        const QStringList tpunt3 = rowsOf(folder(), "Tpunt3.DBF");
        // Left row n is paired with right row n + 6 within a block of twelve. Reading 100012 gives
        // Pi from row 0 (100), Pd from row 6 (106), MCi from row 1 (101) and MCd from row 7 (107).
        QCOMPARE(tpunt3.mid(0, 4), (QStringList{"100012 Pi 100", "100012 Pd 106", "100012 MCi 101", "100012 MCd 107"}));
        // The second block starts at stored row 12, so BPi is 100 + 12 and its right side is 100 +
        // 18.
        QCOMPARE(tpunt3.mid(12, 2), (QStringList{"100012 BPi 112", "100012 BPd 118"}));
        QCOMPARE(tpunt3.last(), QStringLiteral("100012 Ed 123"));
        QCOMPARE(rowsOf(folder(), "Tpunt4.DBF").mid(0, 2), (QStringList{"7 Pi 40", "7 Pd 46"}));

        // The third load goes to the first slot again.
        loadReading(7);
        QCOMPARE(window()->currentReading(), 1);
        QCOMPARE(rowsOf(folder(), "Tpunt2").first(), QStringLiteral("7 Pi 40"));
        // The second slot is untouched by the third load, so both slots now hold reading 7.
        QCOMPARE(rowsOf(folder(), "Tpunt1").first(), QStringLiteral("7 Pi 40"));
    }

    void chartsShowBothReadingsWithTheirAverage()
    {
        open();
        clickClient("ANA PUIG");
        loadReading(100012);
        loadReading(7);
        platform::Chart *chart = window()->chart(Tconsulta5::Lineas);
        // Each of the two readings has three series: 0 to 2 for the first slot and 3 to 5 for the
        // second.
        QCOMPARE(chart->seriesCount(), 6);
        QCOMPARE(chart->series(1)->title(), QStringLiteral("Valor 1"));
        QCOMPARE(chart->series(1)->count(), 24);
        QCOMPARE(chart->series(2)->title(), QStringLiteral("Media Total"));
        QCOMPARE(chart->series(2)->average(), 111.5); // 100..123
        QCOMPARE(chart->series(5)->average(), 51.5);  // 40..63
        QCOMPARE(chart->series(0)->label(0), QStringLiteral("Pi"));
        // The 70 matches the peu_peu column and cannot be a Val2 of reading 7, whose values run
        // from 40 to 63.
        QCOMPARE(chart->series(3)->value(0), 70.0);
        platform::Chart *lateral = window()->chart(Tconsulta5::LineaP);
        // Position 1 of the lateral chart is the right side of the first meridian, stored row 6.
        // The average stays at 111.5 because interleaving changes only the order.
        QCOMPARE(lateral->series(1)->value(1), 106.0);
        QCOMPARE(lateral->series(2)->average(), 111.5);

        child<QCheckBox>("CheckBox1")->setChecked(true); // marks of the reading loaded last
        QVERIFY(chart->series(4)->marksVisible());
        QVERIFY(!chart->series(1)->marksVisible());

        testsupport::saveShot(window(), "tconsulta5-lines");
        child<QRadioButton>("RadioButton4")->click();
        QCOMPARE(window()->shownChart(), window()->chart(Tconsulta5::Barras));
        testsupport::saveShot(window(), "tconsulta5-bars");
    }

    // Reading 100014 has only 10 stored rows, yet the lateral table must still come out with 24.
    void shortReadingStillFillsTheLateralTable()
    {
        open();
        clickClient("BEATRIZ SOLER");
        loadReading(100014);
        QCOMPARE(rowsOf(folder(), "Tpunt2").size(), 10);
        const QStringList lateral = rowsOf(folder(), "Tpunt3.DBF");
        QCOMPARE(lateral.size(), 24);
        // Pairs whose rows exist are formed as usual: Pi is 20 + 0, Pd is 20 + 6 and MCi is 20 +
        // 1.
        QCOMPARE(lateral.mid(0, 3), (QStringList{"100014 Pi 20", "100014 Pd 26", "100014 MCi 21"}));
        // Stored row 23 does not exist here, so the final lateral row carries the last stored one,
        // row 9, with 20 + 9 = 29.
        QCOMPARE(lateral.last(), QStringLiteral("100014 IDd 29"));
    }

    // Loads 7 and then 100012 but highlights 7, so the highlighted reading and the one loaded last
    // differ. The deletion must follow the highlight.
    void deletesExactlyTheHighlightedReading()
    {
        open();
        clickClient("ANA PUIG");
        loadReading(7);
        loadReading(100012);
        QCOMPARE(window()->currentReading(), 2);
        list()->setCurrentRow(0); // reading 7, in the first slot
        const int before = rowsOf(folder(), "Tclient").size();

        // Each answer is queued before the action that asks the question. With No, the row count
        // must not change.
        m_messages->queue(platform::MessageAnswer::No);
        child<QAction>("Borrarlecturaseleccionada1")->trigger();
        QCOMPARE(rowsOf(folder(), "Tclient").size(), before);

        m_messages->queue(platform::MessageAnswer::Yes);
        child<QAction>("Borrarlecturaseleccionada1")->trigger();
        const platform::ShownMessage asked = m_messages->shown().constLast();
        QCOMPARE(asked.text, QStringLiteral("Borrar lectura seleccionada?\n\nLectura 7 del 01/02/2023"));
        QCOMPARE(asked.position, std::optional<QPoint>(QPoint(150, 250)));

        const QStringList rows = rowsOf(folder(), "Tclient");
        QCOMPARE(rows.size(), before - 24);
        // The blank in each pattern ends the number, so rows of 10001 and 100012 are counted
        // separately although they share their first digits.
        QVERIFY(rows.filter(QRegularExpression("^7 ")).isEmpty());
        QCOMPARE(rows.filter(QRegularExpression("^100012 ")).size(), 24);
        QCOMPARE(rows.filter(QRegularExpression("^10001 ")).size(), 24);
        QVERIFY(list()->count() == 0);
        QVERIFY(!bases()->loaded1()->isActive()); // its slot is closed
        QVERIFY(bases()->loaded2()->isActive());
        // Only the slot of the deleted reading is closed; 100012 in the second slot stays the
        // current reading.
        QCOMPARE(window()->currentReading(), 2);
        QCOMPARE(window()->loadedReadingNumber(), 100012);
    }

    // Choosing a client highlights a line but loads nothing, and that is not enough to delete. The
    // history must still hold five readings of 24 rows and one of 10, 130 in all.
    void deletionNeedsALoadedReading()
    {
        open();
        clickClient("ANA PUIG");
        QCOMPARE(list()->currentRow(), 1); // highlighted, not loaded
        child<QAction>("Borrarlecturaseleccionada1")->trigger();
        QCOMPARE(m_messages->texts(), QStringList{"Elegir Nombre Consultante y Lectura"});
        QCOMPARE(rowsOf(folder(), "Tclient").size(), 24 * 5 + 10);
    }

    // Here the highlighted reading is also the current one, so deleting it must reset the window's
    // load state and not just the table rows.
    void deletingTheLoadedReadingForgetsIt()
    {
        open();
        clickClient("ANA PUIG");
        loadReading(100012);
        m_messages->queue(platform::MessageAnswer::Yes);
        child<QAction>("Borrarlecturaseleccionada1")->trigger();
        QCOMPARE(window()->currentReading(), 0);
        QCOMPARE(window()->loadedReadingNumber(), 0);
        QVERIFY(rowsOf(folder(), "Tclient").filter(QRegularExpression("^100012 ")).isEmpty());
        // Nothing highlighted any more: nothing else can go.
        child<QAction>("Borrarlecturaseleccionada1")->trigger();
        QCOMPARE(m_messages->texts().last(), QStringLiteral("Elegir Nombre Consultante y Lectura"));
    }

    // Readings loaded for one client must not remain usable under the next, so all four load
    // tables close and the slot counter starts again.
    void clientChangeForgetsLoadedReadings()
    {
        open();
        clickClient("ANA PUIG");
        loadReading(100012);
        clickClient("CARLOS VIDAL");
        QCOMPARE(window()->currentReading(), 0);
        QCOMPARE(window()->loadCount(), 0);
        QCOMPARE(window()->loadedReadingNumber(), 0);
        for (platform::Table *table : {bases()->lateral1(), bases()->loaded2(),
                                       bases()->loaded1(), bases()->lateral2()})
            QVERIFY(!table->isActive());
        child<QAction>("Borrarlecturaseleccionada1")->trigger();
        QTest::mouseClick(child<QPushButton>("Button4"), Qt::LeftButton);
        // One message comes from the delete action and one from Button4, as both need a loaded
        // reading.
        QCOMPARE(m_messages->texts(), QStringList(2, "Elegir Nombre Consultante y Lectura"));
        QCOMPARE(rowsOf(folder(), "Tclient").size(), 24 * 5 + 10);
    }

    // The short client grid shows its title above the client.
    void clientGridShowsItsTitle()
    {
        open();
        clickClient("ANA PUIG");
        auto *grid = child<QTableView>("DBGrid1");
        // The 40 pixels have to hold the header and one full row; the check on the row's bottom
        // edge fails if a taller header or font pushes it out.
        QCOMPARE(grid->height(), 40);
        QVERIFY(grid->horizontalHeader()->isVisible());
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nombre Consultante"));
        const QRect row = grid->visualRect(grid->currentIndex());
        QVERIFY(row.height() > 0 && row.bottom() < grid->viewport()->height());
        testsupport::saveShot(grid, "tconsulta5-client-grid");
    }

    // Restoring the minimised window keeps the client, the reading list and
    // the readings loaded; Esc and Enter in the search edit close nothing.
    void restoredWindowKeepsItsReadings()
    {
        open();
        clickClient("ANA PUIG");
        loadReading(7);
        const int lines = list()->count();
        testsupport::restoreAsTheWindowSystem(window());
        QCOMPARE(list()->count(), lines);
        QCOMPARE(window()->currentReading(), 1);
        QCOMPARE(child<QLabel>("Label1")->text(), QStringLiteral("ANA PUIG"));
        // The search box still holds "ANA PUIG", so Return there repeats a search that succeeds
        // and the message list stays empty.
        for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
            QTest::keyClick(child<QLineEdit>("Edit1"), Qt::Key(key));
            QTest::keyClick(list(), Qt::Key(key));
            QVERIFY(window()->isVisible());
        }
        QVERIFY(m_messages->shown().isEmpty());
    }

    // Button4 refuses without a loaded reading, then passes on the slot of the latest load: 7
    // takes slot 1, 100012 takes slot 2, so the host receives 2 and not a reading number.
    void fiveElementsTakesTheReadingLoadedLast()
    {
        open();
        QTest::mouseClick(child<QPushButton>("Button4"), Qt::LeftButton);
        QCOMPARE(m_messages->texts(), QStringList{"Elegir Nombre Consultante y Lectura"});
        clickClient("ANA PUIG");
        loadReading(7);
        loadReading(100012);
        QVERIFY(m_host->fiveElements.isEmpty());
        QTest::mouseClick(child<QPushButton>("Button4"), Qt::LeftButton);
        QCOMPARE(window()->selectedReading(), 2);
        QCOMPARE(m_host->fiveElements, QList<int>{2});
        // Still the single message of the first click, so the second one went through without
        // asking anything.
        QCOMPARE(m_messages->shown().size(), 1);
    }

    void storedChartSettingsApply_data()
    {
        // The shared helper supplies the rows and is told which page numbers stand for lines and
        // bars in this window.
        testsupport::addChartSettingsRows(Tconsulta5::Lineas, Tconsulta5::Barras);
    }

    void storedChartSettingsApply()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, page);
        QFETCH(bool, view3D);
        QFETCH(int, depth);
        QFETCH(int, rotation);
        // Written after init() has built the window, so the test passes only if the stored values
        // are applied when it is shown.
        QVERIFY(kolvartest::writeSettings(folder(), "[Graf6]\r\n" + stored));
        open();
        QCOMPARE(child<QStackedWidget>("Notebook1")->currentIndex(), page);
        QCOMPARE(child<QCheckBox>("CheckBox3")->isChecked(), view3D);
        QCOMPARE(window()->chart(Tconsulta5::LineaP)->is3D(), view3D);
        QCOMPARE(child<QScrollBar>("ScrollBar1")->value(), depth);
        QCOMPARE(child<QScrollBar>("ScrollBar2")->value(), rotation);
        // The rotation bar is usable only in the three-dimensional view.
        QCOMPARE(child<QScrollBar>("ScrollBar2")->isEnabled(), view3D);

        // Closing writes the same values back and closes the client and history tables, so a round
        // trip without changes must leave the settings equal.
        window()->close();
        QCOMPARE(setting("Graf6", "Lbar"), QString::number(page == Tconsulta5::Barras ? 1 : 0));
        QCOMPARE(setting("Graf6", "D3"), view3D ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(setting("Graf6", "D2D3"), QString::number(depth));
        QCOMPARE(setting("Graf6", "Rot"), QString::number(rotation));
        QVERIFY(!bases()->clients()->isActive());
        QVERIFY(!bases()->history()->isActive());
    }

    void storedColoursEndWithTheSecond()
    {
        // Stored colours list blue, green and red in that order, so 0000FF is red and FF0000 is
        // blue. Colour 1 starts the gradient and fills Shape1, while colour 2 ends the gradient
        // and paints the window.
        QVERIFY(kolvartest::writeSettings(folder(), "[Graf6]\r\nColor1=0000FF\r\nColor2=FF0000\r\n"));
        open();
        QCOMPARE(window()->palette().color(QPalette::Window), QColor(Qt::blue));
        QCOMPARE(window()->chart(Tconsulta5::Lineas)->options().gradientStart, QColor(Qt::red));
        QCOMPARE(window()->chart(Tconsulta5::Barras)->options().gradientEnd, QColor(Qt::blue));
        QCOMPARE(child<QFrame>("Shape1")->palette().color(QPalette::Window), QColor(Qt::red));
    }

    void chosenColourIsWrittenAtOnce()
    {
        testsupport::ColourScript colours;
        // A single answer is queued, so the first colour request is accepted and the second counts
        // as cancelled.
        colours.answers = {QColor(0x12, 0x34, 0x56)};
        QVERIFY(kolvartest::writeSettings(folder(), "[Graf6]\r\nColor1=0000FF\r\n"));
        open();
        QTest::mouseClick(child<QFrame>("Shape2"), Qt::LeftButton);
        QCOMPARE(colours.asks.size(), 1);
        QCOMPARE(colours.asks[0].first, QColor(Qt::red)); // colour 2 took the window's colour, colour 1

        // Read while the window is still open, so the write cannot come from closing it. Red 12,
        // green 34 and blue 56 are stored in reverse as 563412.
        QCOMPARE(setting("Graf6", "color2"), QStringLiteral("563412"));
        QCOMPARE(window()->chart(Tconsulta5::LineaP)->options().gradientEnd, QColor(0x12, 0x34, 0x56));
        QCOMPARE(window()->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));

        QTest::mouseClick(child<QFrame>("Shape1"), Qt::LeftButton); // cancelled: no answer left
        QCOMPARE(setting("Graf6", "color1"), QStringLiteral("0000FF"));
    }

    // The button caption names the mode a click leads to, not the one on show. Normal or lateral
    // and lines or bars are independent choices: bars picked in lateral mode are still bars after
    // switching back.
    void modeSwitchShowsLateralChartsAndIsStored()
    {
        open();
        auto *button = child<QPushButton>("Button5");
        QCOMPARE(button->text(), QStringLiteral("Grafica laterales"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(window()->shownChart(), window()->chart(Tconsulta5::LineaP));
        QCOMPARE(button->text(), QStringLiteral("Grafica normal"));
        QCOMPARE(setting("Graf", "Grafic"), QStringLiteral("0"));
        child<QRadioButton>("RadioButton4")->click();
        QCOMPARE(window()->shownChart(), window()->chart(Tconsulta5::BarraP));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(window()->shownChart(), window()->chart(Tconsulta5::Barras));
        QCOMPARE(setting("Graf", "Grafic"), QStringLiteral("1"));
    }

    void zoomOnlyTheNormalCharts()
    {
        open();
        QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
        // One click takes the zoom from 1.0 to 1.11 on both normal charts, including the hidden
        // one. QCOMPARE compares doubles with a small tolerance.
        QCOMPARE(window()->chart(Tconsulta5::Lineas)->options().zoom, 1.11);
        QCOMPARE(window()->chart(Tconsulta5::Barras)->options().zoom, 1.11);
        QCOMPARE(window()->chart(Tconsulta5::LineaP)->options().zoom, 1.0);
    }

    void printsTheShownChartWithClientAndPractice()
    {
        const QString pdf = m_dir.filePath("grafica.pdf");
        platform::PrintJob::setForcedPdfFile(pdf);
        // A pure red chart background, to find the chart on paper.
        QVERIFY(kolvartest::writeSettings(folder(), "[Graf6]\r\nColor1=0000FF\r\nColor2=0000FF\r\n"));
        open();
        clickClient("ANA PUIG");
        loadReading(100012);
        // Puts a known text on the clipboard, to show afterwards that printing a chart leaves the
        // user's content alone.
        QGuiApplication::clipboard()->setText("lo que tenía el usuario");

        m_messages->queue(platform::MessageAnswer::No);
        triggerChartItem("Imprimirgrafica1");
        // The refusal has to come first, because a file left by an accepted print would hide a
        // wrong one.
        QVERIFY(!QFile::exists(pdf));

        m_messages->queue(platform::MessageAnswer::Yes);
        triggerChartItem("Imprimirgrafica1");
        // Index 1 is the second question; both prints ask, and the script keeps the messages in
        // order.
        QCOMPARE(m_messages->shown().at(1).text, QStringLiteral("Desea Imprimir?"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("lo que tenía el usuario"));

        QString whyNot;
        // The second half is the DESC1 value that init() stores for the practice.
        const QString practice = QStringLiteral("Centro de prueba - Terapias naturales");
        const QString fault = testsupport::chartPrintoutFault(pdf, QStringLiteral("ANA PUIG"), practice, &whyNot);
        // A reason in whyNot means the page could not be examined here, so the test is skipped
        // rather than failed.
        if (!whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void copiesTheShownChart()
    {
        open();
        child<QRadioButton>("RadioButton4")->click();
        // Emptied first, so the image found below can only come from the copy action; its size
        // must match the bar chart, the one on show.
        QGuiApplication::clipboard()->clear();
        triggerChartItem("Copiargraficaaportapapeles1");
        QCOMPARE(QGuiApplication::clipboard()->image().size(), window()->chart(Tconsulta5::Barras)->size());
    }

    void screenPrintGoesToPaper()
    {
        const QString pdf = m_dir.filePath("pantalla.pdf");
        platform::PrintJob::setForcedPdfFile(pdf);
        QVERIFY(kolvartest::writeSettings(folder(), "[Graf6]\r\nColor2=0000FF\r\n"));
        open();
        // Confirms that the stored colour was in use before printing, otherwise the colour check
        // at the end would prove nothing.
        QCOMPARE(window()->palette().color(QPalette::Window), QColor(Qt::red));
        triggerChartItem("Imrpimirpantallacompleta1");
        QCOMPARE(testsupport::a4PdfFault(pdf, true), QString());
        QVERIFY(child<QTableView>("DBGrid1")->isVisible());
        // Back to the plain button face, not the stored colour.
        QCOMPARE(window()->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    }

    void wordProcessorFromTheSettings_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("command");
        QTest::newRow("stored") << QByteArray("[MenuP]\r\nWord=abiword --nosplash\r\n")
                                << QStringList{"abiword", "--nosplash"};
        // The default depends on the machine; when it is empty the test is skipped.
        QTest::newRow("desktop default") << QByteArray() << platform::Launcher::defaultWordProcessor();
    }

    void wordProcessorFromTheSettings()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, command);
        if (command.isEmpty())
            QSKIP("no hay procesador de textos en este sistema");
        QVERIFY(kolvartest::writeSettings(folder(), settings));
        // Has to exist before the menu item is triggered, so that the launch is recorded.
        platform::LaunchRecorder launches;
        open();
        triggerChartItem("AbrirWord1");
        QCOMPARE(launches.requests().size(), 1);
        // Program and arguments are joined again for the comparison: "abiword --nosplash" must
        // arrive as the program abiword with one argument.
        QCOMPARE(QStringList{launches.requests().first().program} + launches.requests().first().arguments, command);
    }

    // The tall grid measures 145 and the short one 40. The choice is kept in Reg.INI under the
    // program folder, and it must be on disk as soon as the action has run.
    void clientGridHeightIsStored()
    {
        open();
        auto *grid = child<QTableView>("DBGrid1");
        child<QAction>("Vertodo1")->trigger();
        QCOMPARE(grid->height(), 145);
        QVERIFY(settings()->clientGridTall());
        QCOMPARE(platform::IniFile(folder() + "/Reg.INI").readString("MenuP", "Client"), QStringLiteral("1"));
        child<QAction>("Veruno1")->trigger();
        QCOMPARE(grid->height(), 40);
        QVERIFY(!settings()->clientGridTall());
    }

    // Hiding the window closes the load tables but keeps the slot state, so showing it again
    // reopens the table and refills the chart. The reading list is not restored and stays empty
    // until a client is chosen.
    void showingAgainKeepsTheLoadedReadings()
    {
        open();
        clickClient("ANA PUIG");
        loadReading(100012);
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
        QVERIFY(!window()->isVisible());
        QVERIFY(!bases()->loaded1()->isActive());
        open();
        QCOMPARE(window()->currentReading(), 1);
        QVERIFY(bases()->loaded1()->isActive());
        QCOMPARE(window()->chart(Tconsulta5::Lineas)->series(1)->count(), 24);
        QCOMPARE(list()->count(), 0);
    }
};

QTEST_MAIN(TestTconsulta5)
#include "tst_tconsulta5.moc"
