/*
 * Drives the elixir window as a user would, with clicks on choices, grid rows, the photo and menu
 * actions, then looks at grid titles, focus, the photo and the calls that reached the host. The
 * shipped folders are written once into m_shipped and shared, so the test that deletes a table
 * works on a copy of them. A test calls open first, because the helpers for grids, titles and
 * choices reach the window through m_under. cleanup closes the window after each test, so that the
 * next one starts from a fresh window.
 */
#include "tests/refs/petalux/PetaluxFixture.h"
#include "tests/refs/petalux/ReferenceTestHost.h"
#include "tests/support/TestSupport.h"

#include "refs/reference/ElixirBrowser.h"
#include "refs/reference/TAcer.h"
#include "refs/reference/TTolcan01.h"

#include "shared/PictureBox.h"

#include "platform/launcher/Launcher.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/table/Table.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace petalux;
using petaluxtest::clickRow;
using petaluxtest::rowShowing;
using testsupport::child;

class TestTTolcan01 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_shipped;
    // Holds the window and the host that counts its zoom and about calls. The helpers below
    // dereference its window, so they need open to have run.
    petaluxtest::WindowUnderTest<TTolcan01> m_under;

    // The window of Petalux (or of Kolvar) on the shipped folders (or on `folder`).
    TTolcan01 *open(bool petalux = true, const QString &folder = QString())
    {
        return m_under.open(folder.isEmpty() ? m_shipped.path() : folder, petalux);
    }
    QTableView *grid(const char *name) const { return child<QTableView>(m_under.window.get(), name); }
    QString title(const char *gridName) const
    {
        // The grids carry their title in the heading of the first column, count included, so one
        // string such as "38 FLORES DE BACH" checks both the number and the wording.
        return grid(gridName)->model()->headerData(0, Qt::Horizontal).toString();
    }
    void choose(int item)
    {
        // The buttons are found by object name, built from the item number: choose(4) clicks
        // RadioGroup1_4. Item 0 is all elixirs, 1 to 4 the kits, 5 the master essences and 6 the
        // Bach flowers.
        petaluxtest::clickChoice(m_under.window.get(), qPrintable(QStringLiteral("RadioGroup1_%1").arg(item)));
    }
    QString shownElixir() const { return child<QLineEdit>(m_under.window.get(), "NOM")->text().trimmed(); }
    bool photoShown() const { return !m_under.window->photo().isNull(); }

private slots:
    void initTestCase()
    {
        const QStringList errors = petaluxtest::writeShippedFolders(m_shipped.path());
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }
    // Qt Test runs this slot after each test, and after each data row. Tests that open the window
    // twice also call it themselves between the two.
    void cleanup() { m_under.close(); }

    void startShowsAll()
    {
        TTolcan01 *window = open();
        // The expected number comes from the open table, so the title is checked against the data
        // and not against a fixed count.
        const int all = window->browser().elixirs()->recordCount();
        QCOMPARE(title("DBGrid1"), QStringLiteral("%1 ELIXIRES").arg(all));
        QCOMPARE(title("DBGrid3"), QStringLiteral("38 FLORES DE BACH"));
        QCOMPARE(window->browser().elixirs()->indexName().toUpper(), QStringLiteral("NOM"));
        QVERIFY(grid("DBGrid1")->isVisible());
        QVERIFY(!grid("DBGrid3")->isVisible());
        QVERIFY(!grid("DBGrid2")->isVisible());
        QVERIFY(photoShown()); // of the current elixir
    }

    // The filter table: order, range, title and photo of each choice.
    void filters_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("kit");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("photo");
        // The words begin with a blank because the count is put straight before them: 12 records
        // would give "12 ELIXIRES KIT 1".
        QTest::newRow("Kit 1") << 1 << "KIT" << "KIT 1" << " ELIXIRES KIT 1" << true;
        QTest::newRow("Kit 2") << 2 << "KIT" << "KIT 2" << " ELIXIRES KIT 2" << true;
        QTest::newRow("Kit 3") << 3 << "KIT" << "KIT 3" << " ELIXIRES KIT 3" << true;
        // No photo shows right after this choice, nor after the next one; the test then expects
        // one as soon as a row is clicked.
        QTest::newRow("Kit 4") << 4 << "KIT" << "KIT 4" << " ELIXIRES COMBINADOS" << false;
        QTest::newRow("Esencias Maestras") << 5 << "EM" << "MAESTRAS" << " ESENCIAS MAESTRAS" << false;
        QTest::newRow("Todos") << 0 << "NOM" << QString() << " ELIXIRES" << true;
    }
    void filters()
    {
        QFETCH(int, item);
        QFETCH(QString, index);
        QFETCH(QString, kit);
        QFETCH(QString, word);
        QFETCH(bool, photo);
        TTolcan01 *window = open();
        choose(item == 0 ? 1 : 0);
        choose(item);
        platform::Table *elixirs = window->browser().elixirs();
        QCOMPARE(elixirs->indexName().toUpper(), index);
        QCOMPARE(title("DBGrid1"), QString::number(elixirs->recordCount()) + word);
        QCOMPARE(photoShown(), photo);
        if (!kit.isEmpty()) {
            for (int row = 0; row < elixirs->recordCount(); ++row)
                QCOMPARE(elixirs->valueAt(row, elixirs->fieldIndex("KIT")).toString().trimmed(), kit);
        }
        if (!photo) {
            // Rows count from 0, so this is the second elixir, and the choice must leave at least
            // two.
            clickRow(grid("DBGrid1"), 1);
            QVERIFY(photoShown());
        }
        // After a choice, or a choice and a row click, the keyboard must be in the elixir grid.
        QCOMPARE(window->focusWidget(), grid("DBGrid1"));
    }

    void elixirsOfABachFlower()
    {
        TTolcan01 *window = open();
        // The choice swaps the elixir grid for the flower grid, and the elixirs of a flower appear
        // in DBGrid2 once a flower is clicked. Until then DBGrid2 is empty and its title counts 0.
        choose(6);
        QVERIFY(!grid("DBGrid1")->isVisible());
        QVERIFY(grid("DBGrid3")->isVisible());
        QCOMPARE(grid("DBGrid2")->model()->rowCount(), 0);
        QCOMPARE(title("DBGrid2"), QStringLiteral("0 ELIXIRES"));
        QCOMPARE(window->focusWidget(), grid("DBGrid3"));
        // The row is looked up by its text, so the test does not depend on where the flower stands
        // in the grid.
        clickRow(grid("DBGrid3"), rowShowing(grid("DBGrid3"), 0, "Holly (Acebo)"));
        const int count = grid("DBGrid2")->model()->rowCount();
        QVERIFY(count >= 1);
        QCOMPARE(title("DBGrid2"), QStringLiteral("%1 ELIXIRES").arg(count));
        clickRow(grid("DBGrid2"), rowShowing(grid("DBGrid2"), 0, "Rosa"));
        QCOMPARE(shownElixir(), QStringLiteral("Rosa"));
        QCOMPARE(window->currentPhoto(), QStringLiteral("rosa"));
        QVERIFY(photoShown());
    }

    void photoOpensTheZoomEvenWhenEmpty()
    {
        TTolcan01 *window = open();
        choose(4);
        // Checks the precondition: without an empty photo the click below would not test the empty
        // case.
        QVERIFY(!photoShown());
        QTest::mouseClick(child<shared::PictureBox>(window, "Image1"), Qt::LeftButton);
        QCOMPARE(m_under.host->zoomCalls, 1);
    }

    void aboutOnlyInPetalux()
    {
        TTolcan01 *window = open();
        QAction *about = child<QAction>(window, "aCE1");
        QVERIFY(about->isVisible());
        about->trigger();
        QCOMPARE(m_under.host->aboutCalls, 1);
        // Closes the first window by hand, so that the Kolvar variant opens as a new one.
        cleanup();
        window = open(false);
        QVERIFY(!child<QAction>(window, "aCE1")->isVisible());
    }

    void helpPage()
    {
        TTolcan01 *window = open();
        // The recorder has to exist before the action is triggered, since it is what collects the
        // launch request.
        platform::LaunchRecorder launches;
        child<QAction>(window, "ElixiresTolcanas1")->trigger();
        QCOMPARE(launches.requests().size(), 1);
        QVERIFY(launches.requests().first().url.toLocalFile().endsWith("Tolcana/Ayuda/Tolcana00.htm"));
    }

    void missingTableIsNamed()
    {
        QTemporaryDir folder;
        // A table is about to be deleted, and the shipped folders are shared by the other tests,
        // so this one spoils a copy.
        QVERIFY(petaluxtest::copyFolder(m_shipped.path(), folder.path()));
        QVERIFY(QFile::remove(platform::joinPath(folder.path(), "Tolcana/Dades/FBach.DBF")));
        // Set up before the window opens, because the message about the missing table is expected
        // during opening.
        platform::MessageScript messages;
        TTolcan01 *window = open(true, folder.path());
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.texts().first().contains("FBach"));
        // With the flower table gone, a choice that lists elixirs by kit must still leave the
        // window standing.
        choose(3);
        QVERIFY(window->isVisible());
    }

    void aboutBox()
    {
        TAcer about;
        about.show();
        QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
        testsupport::saveShot(&about, "petalux-acer");
        QTest::mouseClick(child<QPushButton>(&about, "Button1"), Qt::LeftButton);
        QVERIFY(!about.isVisible());
    }

    void screenshots()
    {
        // Both variants go through the same steps; the one difference checked is the about action,
        // visible in Petalux and hidden in Kolvar.
        for (const bool petalux : {true, false}) {
            open(petalux);
            choose(6);
            clickRow(grid("DBGrid3"), rowShowing(grid("DBGrid3"), 0, "Holly (Acebo)"));
            clickRow(grid("DBGrid2"), 0);
            testsupport::saveShot(m_under.window.get(), petalux ? "petalux-tolcan01" : "kolvar-tolcan01");
            // What the screenshot shows: Holly's elixirs, the first of them
            // in the detail with its photo.
            QVERIFY(!grid("DBGrid1")->isVisible());
            QVERIFY(grid("DBGrid3")->isVisible());
            const int elixirs = grid("DBGrid2")->model()->rowCount();
            QVERIFY(elixirs > 0);
            QCOMPARE(title("DBGrid2"), QStringLiteral("%1 ELIXIRES").arg(elixirs));
            QCOMPARE(shownElixir(), grid("DBGrid2")->model()->index(0, 0).data().toString().trimmed());
            QVERIFY(photoShown());
            QCOMPARE(child<QAction>(m_under.window.get(), "aCE1")->isVisible(), petalux);
            cleanup();
        }
    }
};

QTEST_MAIN(TestTTolcan01)
#include "tst_ttolcan01.moc"
