/*
 * Drives the flower window with real clicks and keys and compares its grids, detail panel, photo
 * and messages with the browser behind it. Each test opens the window on a test host, as Petalux
 * or as Kolvar, and cleanup() closes it again. Choosing a mode fills the entry list DBGrid1,
 * choosing an entry fills the flower grid DBGrid2 and opens the detail Panel2, and choosing a
 * flower there changes the detail. Tests that add rows or remove files work on a numbered copy, so
 * the shipped folders stay whole for the others.
 */
#include "tests/refs/petalux/PetaluxFixture.h"
#include "tests/refs/petalux/ReferenceTestHost.h"
#include "tests/support/TestSupport.h"

#include "refs/reference/BachBrowser.h"
#include "refs/reference/TflorsBach.h"

#include "shared/PictureBox.h"

#include "platform/launcher/Launcher.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/table/Table.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace petalux;
using petaluxtest::clickRow;
using petaluxtest::rowShowing;
using testsupport::child;

class TestTflorsBach : public QObject
{
    Q_OBJECT

    QTemporaryDir m_shipped;
    QTemporaryDir m_folder; // a changed copy, for the tests that need one
    petaluxtest::WindowUnderTest<TflorsBach> m_under;

    // The window of Petalux (or of Kolvar) on the shipped folders (or on `folder`).
    TflorsBach *open(bool petalux = true, const QString &folder = QString())
    {
        // A window still open must be closed before this is called again: the fixture replaces the
        // host first, and the old window would be left with a host that is gone.
        return m_under.open(folder.isEmpty() ? m_shipped.path() : folder, petalux);
    }
    // A copy of the shipped folders to change.
    QString copy()
    {
        // Each call takes the next number, "1", then "2", because copying does not overwrite files
        // that already exist.
        const QString path = m_folder.filePath(QString::number(++m_copies));
        if (!petaluxtest::copyFolder(m_shipped.path(), path))
            qFatal("cannot copy the shipped folders");
        return path;
    }
    QString bachData(const QString &folder) const { return platform::joinPath(folder, "bach/Dades/"); }
    // Looks in the window opened last, so open() has to come before any use of the grid helpers.
    QTableView *grid(const char *name) const { return child<QTableView>(m_under.window.get(), name); }
    QString title(const char *gridName, int column) const
    {
        // The column is the model's number and counts the hidden ones: with columns 0 and 1
        // hidden, the title in sight is that of column 2.
        return grid(gridName)->model()->headerData(column, Qt::Horizontal).toString();
    }
    // Clicks the radio button as a user would, for example RadioGroup1_3 for the signs. Clicking
    // the mode already chosen changes nothing, which is why some tests choose another one first.
    void chooseMode(int item) { petaluxtest::clickChoice(m_under.window.get(), qPrintable(QStringLiteral("RadioGroup1_%1").arg(item))); }
    QString shownFlower() const { return child<QLineEdit>(m_under.window.get(), "FLOR")->text().trimmed(); }
    bool photoShown() const { return !m_under.window->photo().isNull(); }
    int m_copies = 0;

private slots:
    void initTestCase()
    {
        const QStringList errors = petaluxtest::writeShippedFolders(m_shipped.path());
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }
    void cleanup() { m_under.close(); }

    void startShowsSymptoms()
    {
        TflorsBach *window = open();
        QCOMPARE(window->browseMode(), 0);
        QVERIFY(child<QRadioButton>(window, "RadioGroup1_0")->isChecked());
        // The symptom list hides its two leading columns, so the text, its width of 570 and the
        // counted title all belong to column 2.
        QVERIFY(grid("DBGrid1")->isColumnHidden(0));
        QVERIFY(grid("DBGrid1")->isColumnHidden(1));
        QCOMPARE(grid("DBGrid1")->columnWidth(2), 570);
        const int symptoms = window->browser().list()->recordCount();
        QCOMPARE(title("DBGrid1", 2), QStringLiteral("%1 SINTOMAS").arg(symptoms));
        QVERIFY(grid("DBGrid2")->isColumnHidden(0));
        QVERIFY(!child<QWidget>(window, "Panel2")->isVisible());
        // The first show has a photo of its own; a later switch of mode leaves the photo empty, as
        // the mode test checks.
        QVERIFY(photoShown()); // BACH.JPG
    }

    // The mode table: list table, order, font, hidden columns, the 570 column and its title.
    void modes_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("index");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("hidden");
        QTest::addColumn<QString>("word");
        // The number of hidden columns is also the number of the first one shown. With 1 hidden,
        // column 0 is out of sight and column 1 has the width of 570 and the title, for example "7
        // GRUPOS".
        QTest::newRow("GRUPOS") << 1 << "grup.dbf" << "grup" << 10 << 1 << " GRUPOS";
        QTest::newRow("CLAVES") << 2 << "clave.dbf" << "clave" << 8 << 2 << " CLAVES";
        QTest::newRow("ASTROLOGIA") << 3 << "ast.dbf" << "astro" << 10 << 3 << " ASTROS";
        QTest::newRow("SINTOMAS") << 0 << "flors2.dbf" << "indica" << 10 << 2 << " SINTOMAS";
    }
    void modes()
    {
        QFETCH(int, item);
        QFETCH(QString, file);
        QFETCH(QString, index);
        QFETCH(int, fontSize);
        QFETCH(int, hidden);
        QFETCH(QString, word);
        TflorsBach *window = open();
        // The window opens in mode 0, so going by way of another mode makes the click on the
        // wanted one a real change, for SINTOMAS too.
        chooseMode(item == 0 ? 1 : 0); // so that choosing `item` changes the choice
        chooseMode(item);
        const platform::Table *list = window->browser().list();
        QCOMPARE(list->tableName(), file);
        QCOMPARE(list->indexName(), index);
        QTableView *listGrid = grid("DBGrid1");
        QCOMPARE(listGrid->font().pointSize(), fontSize);
        // Just the leading columns may be hidden: with 3 hidden, columns 0, 1 and 2 are out of
        // sight and the rest stay.
        for (int column = 0; column < listGrid->model()->columnCount(); ++column)
            QCOMPARE(listGrid->isColumnHidden(column), column < hidden);
        QCOMPARE(listGrid->columnWidth(hidden), 570);
        QCOMPARE(title("DBGrid1", hidden), QString::number(list->recordCount()) + word);
        QVERIFY(grid("DBGrid2")->isColumnHidden(0));
        QVERIFY(!child<QWidget>(window, "Panel2")->isVisible());
        // A new mode starts with nothing chosen, so neither detail nor photo of the flower shown
        // before may remain.
        QVERIFY(!photoShown());
        // The list takes the focus, so that the arrow keys work at once after the choice of a
        // mode.
        QCOMPARE(window->focusWidget(), listGrid);
    }

    void flowersModeListsEveryFlower()
    {
        TflorsBach *window = open();
        chooseMode(4);
        QCOMPARE(window->browseMode(), 4);
        // There is no entry to choose in this mode; all the flowers are in the second grid and the
        // detail opens with the mode itself.
        QCOMPARE(grid("DBGrid1")->model()->rowCount(), 0);
        QVERIFY(!grid("DBGrid2")->isColumnHidden(0));
        QCOMPARE(title("DBGrid2", 0), QStringLiteral("38 FLORES"));
        QVERIFY(child<QWidget>(window, "Panel2")->isVisible());
        // The grid shows both names, "Mimulus (Mímulo)", while the detail field FLOR holds the
        // English one alone.
        clickRow(grid("DBGrid2"), rowShowing(grid("DBGrid2"), 0, "Mimulus (Mímulo)"));
        QCOMPARE(shownFlower(), QStringLiteral("Mimulus"));
        QVERIFY(photoShown());
    }

    // The detail panel opens below the photo: the photo stays in sight, by
    // mouse or by key, in the list and in the flower grid.
    void photoStaysWithTheDetail_data()
    {
        QTest::addColumn<bool>("petalux");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("byKey");
        // Two programs, four modes and two ways to choose give sixteen cases. Mode 4 is left out
        // because its entry list is empty.
        for (const bool petalux : {true, false}) {
            for (int mode = 0; mode < 4; ++mode) {
                for (const bool byKey : {false, true})
                    QTest::addRow("%s %d %s", petalux ? "Petalux" : "Kolvar", mode, byKey ? "key" : "click")
                        << petalux << mode << byKey;
            }
        }
    }
    void photoStaysWithTheDetail()
    {
        QFETCH(bool, petalux);
        QFETCH(int, mode);
        QFETCH(bool, byKey);
        TflorsBach *window = open(petalux);
        // A small window makes the photo and the detail panel compete for room, which is where one
        // could push the other out.
        window->resize(900, 500);
        // Mode 0 is the one the window opens in, so it is tested in its start state, without a
        // switch.
        if (mode != 0)
            chooseMode(mode);
        if (byKey) {
            // The key goes to the list just as after a click into it, and moving the current row
            // must choose the entry as a click does.
            grid("DBGrid1")->setFocus();
            QTest::keyClick(grid("DBGrid1"), Qt::Key_Down);
        } else {
            clickRow(grid("DBGrid1"), 1);
        }
        auto *panel = child<QWidget>(window, "Panel2");
        QVERIFY(panel->isVisible());
        auto *photo = child<shared::PictureBox>(window, "Image1");
        QVERIFY(photoShown());
        QVERIFY(photo->isVisible());
        // Photo and panel may have different parents, so both are mapped to the window before they
        // are compared.
        const QRect inWindow(photo->mapTo(window, QPoint(0, 0)), photo->size());
        // isVisible() stays true for a widget that is partly cut off or covered; the visible
        // region equals the full rectangle only when the whole photo is in sight.
        QVERIFY2(photo->visibleRegion().boundingRect() == photo->rect(),
                 qPrintable(QStringLiteral("%1 %2").arg(photo->width()).arg(photo->height())));
        QVERIFY(!inWindow.intersects(QRect(panel->mapTo(window, QPoint(0, 0)), panel->size())));
        QVERIFY(window->rect().contains(inWindow));
        // The photo must also survive a choice in the flower grid, which loads a flower's detail
        // again.
        clickRow(grid("DBGrid2"), 0);
        QVERIFY(photoShown());
        QVERIFY(photo->isVisible());
        // One picture for each program is enough, so only the group mode chosen by mouse is saved.
        if (mode == 1 && !byKey)
            testsupport::saveShot(window, petalux ? QStringLiteral("tflorsbach-detail") : QStringLiteral("tflorsbach-detail-kolvar"));
    }

    // The empty list of "FLORES" keeps nothing of the list shown before it:
    // no column titles, no scroll bar.
    void flowersModeLeavesNoStaleList_data()
    {
        QTest::addColumn<int>("before");
        QTest::newRow("SINTOMAS") << 0;
        QTest::newRow("CLAVES") << 2;
        QTest::newRow("ASTROLOGIA") << 3;
    }
    void flowersModeLeavesNoStaleList()
    {
        QFETCH(int, before);
        TflorsBach *window = open();
        // SINTOMAS is the start mode, so the test leaves it once and comes back, which makes the
        // list be filled by a switch as in the other rows.
        chooseMode(before == 0 ? 1 : 0);
        chooseMode(before);
        QTableView *listGrid = grid("DBGrid1");
        QVERIFY(listGrid->model()->rowCount() > 0);
        chooseMode(4);
        QCOMPARE(listGrid->model()->rowCount(), 0);
        testsupport::saveShot(window, QStringLiteral("petalux-florsbach-flores-") + QTest::currentDataTag());
        QVERIFY(!listGrid->horizontalHeader()->isVisible());
        QVERIFY(!listGrid->horizontalScrollBar()->isVisible());
        QVERIFY(!listGrid->verticalScrollBar()->isVisible());
        // The length adds up the sections of the header, so 0 means that no column of the earlier
        // list is left, not merely that the header is hidden.
        QCOMPARE(listGrid->horizontalHeader()->length(), 0);
        // Going back must restore what the empty mode took away: the header and the rows.
        chooseMode(before);
        QVERIFY(listGrid->horizontalHeader()->isVisible());
        QVERIFY(listGrid->model()->rowCount() > 0);
    }

    // The first show runs the mode switch; a later one in "SINTOMAS" does not.
    void reShowKeepsTheSymptomList()
    {
        const QString folder = copy();
        TflorsBach *window = open(true, folder);
        const QString first = title("DBGrid1", 2);
        // reject() hides the window without destroying it, so the later show() meets the same
        // window with its list still loaded.
        window->reject();
        // The row is added behind the window's back. The title carries the count, so it tells
        // whether the list was read again.
        QVERIFY(testsupport::fillTable(bachData(folder), "flors2.dbf", {{{"NUM", 999}, {"INDICA", "ZZ NUEVO"}}}));
        window->show();
        QCOMPARE(title("DBGrid1", 2), first);
        // Leaving SINTOMAS makes the next show run the mode switch, which returns to the symptoms
        // and counts the new row.
        chooseMode(1);
        window->reject();
        window->show();
        // The number before the first space is the old count: "300 SINTOMAS" would have to become
        // "301 SINTOMAS".
        QCOMPARE(title("DBGrid1", 2), QStringLiteral("%1 SINTOMAS").arg(first.section(' ', 0, 0).toInt() + 1));
    }

    void groupWithThreeFlowers()
    {
        TflorsBach *window = open();
        chooseMode(1);
        // Column 0 of the groups is hidden, so the text is looked for in column 1.
        clickRow(grid("DBGrid1"), rowShowing(grid("DBGrid1"), 1, "4 - SOLEDAD"));
        QVERIFY(!grid("DBGrid2")->isColumnHidden(0));
        QCOMPARE(title("DBGrid2", 0), QStringLiteral("3 FLORES"));
        QVERIFY(child<QWidget>(window, "Panel2")->isVisible());
        // Choosing the group already shows the detail of its first flower, before anything is
        // clicked in the flower grid.
        QCOMPARE(shownFlower(), QStringLiteral("Heather"));
        QCOMPARE(child<QLineEdit>(window, "FLOR2")->text().trimmed(), QStringLiteral("Brezo"));
        QVERIFY(child<QPlainTextEdit>(window, "TEST")->toPlainText().contains("Brezo"));
        QVERIFY(photoShown());
        // Rows count from 0, so this is the second of the three flowers, and the detail must
        // follow it.
        clickRow(grid("DBGrid2"), 1);
        QCOMPARE(shownFlower(), QStringLiteral("Impatiens"));
    }

    void symptomSearch()
    {
        TflorsBach *window = open();
        auto *search = child<QLineEdit>(window, "Edit1");
        QTest::keyClicks(search, "pesad");
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(window->browser().list()->asString("INDICA").startsWith("PESADILLAS"));
        QTableView *list = grid("DBGrid1");
        // The search moves the table; the grid's current row has to follow to the same record.
        QCOMPARE(list->currentIndex().row(), window->browser().list()->row());
        // The list scrolls to the symptom found, far down the list.
        QVERIFY(list->rowAt(0) > 0);
        // The current cell must lie in a column that is shown, or the scroll position checked next
        // would say nothing about what the user sees.
        QVERIFY(!list->isColumnHidden(list->currentIndex().column()));
        QVERIFY(list->viewport()->rect().contains(list->visualRect(list->currentIndex()).center()));

        chooseMode(1);
        // Puts the group list on a known record. The field still holds "pesad", so Return runs the
        // same search, which must leave the groups where they are.
        window->browser().list()->first();
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(window->browser().list()->row(), 0);
    }

    void kolvarHasNoSymptomSearch()
    {
        TflorsBach *window = open(false);
        // The field is missing altogether in Kolvar, and the modes must work without it.
        QVERIFY(!window->findChild<QLineEdit *>("Edit1"));
        chooseMode(4);
        QCOMPARE(title("DBGrid2", 0), QStringLiteral("38 FLORES"));
    }

    // An entry whose flower is missing keeps the flower shown before.
    void unknownFlowerKeepsTheDetail()
    {
        const QString folder = copy();
        // Adds a key whose code 99 belongs to no flower, on a copy and before the window opens its
        // tables.
        QVERIFY(testsupport::fillTable(bachData(folder), "clave.dbf", {{{"CODI", 99}, {"FLOR", "Nadie"}, {"CLAVE", "ZZ sin flor"}}}));
        TflorsBach *window = open(true, folder);
        chooseMode(2);
        clickRow(grid("DBGrid1"), rowShowing(grid("DBGrid1"), 2, "Impaciencia"));
        QCOMPARE(shownFlower(), QStringLiteral("Impatiens"));
        // Kept as an image, so that the photo itself is compared afterwards and not only whether
        // there is one.
        const QImage before = window->photo();
        clickRow(grid("DBGrid1"), rowShowing(grid("DBGrid1"), 2, "ZZ sin flor"));
        QCOMPARE(shownFlower(), QStringLiteral("Impatiens"));
        QCOMPARE(window->photo(), before);
        QVERIFY(child<QWidget>(window, "Panel2")->isVisible());
        // The flower grid does follow the new entry and counts none, while the detail beside it
        // stays on Impatiens.
        QCOMPARE(title("DBGrid2", 0), QStringLiteral("0 FLORES"));
    }

    void fontsLeaveThePageFlor()
    {
        TflorsBach *window = open();
        auto *principle = child<QPlainTextEdit>(window, "PRINCIPIO");
        auto *plant = child<QPlainTextEdit>(window, "PLANTA");
        // Taken before any choice, to show at the end that neither the size nor the family reached
        // the page PLANTA.
        const QFont plantFont = plant->font();
        chooseMode(4); // the detail with the font choices shows
        QCoreApplication::processEvents(); // and is laid out
        petaluxtest::clickChoice(window, "RadioButton1");
        QCOMPARE(principle->font().pointSize(), 8);
        QCOMPARE(child<QWidget>(window, "PageControl1")->font().pointSize(), 8);
        petaluxtest::clickChoice(window, "RadioButton4");
        QCOMPARE(principle->font().family(), QStringLiteral("MS Sans Serif"));
        // Size and family are chosen apart: the new family must keep the 8 points set just before.
        QCOMPARE(principle->font().pointSize(), 8);
        QCOMPARE(child<QPlainTextEdit>(window, "EFECTOS")->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(plant->font(), plantFont);
    }

    void missingTableIsNamed()
    {
        const QString folder = copy();
        QVERIFY(QFile::remove(bachData(folder) + "sintma.DBF"));
        // The script has to stand before the window opens, because the missing table is reported
        // during open().
        platform::MessageScript messages;
        TflorsBach *window = open(true, folder);
        // One missing table gives one message, though the window also runs its first mode switch
        // while it is shown.
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.texts().first().contains("sintma"));
        chooseMode(4); // still usable
        QVERIFY(window->isVisible());
    }

    void missingPhotoIsNamed()
    {
        const QString folder = copy();
        QVERIFY(QFile::remove(platform::joinPath(folder, "bach/imatges/holly.jpg")));
        platform::MessageScript messages;
        TflorsBach *window = open(true, folder);
        chooseMode(4);
        clickRow(grid("DBGrid2"), rowShowing(grid("DBGrid2"), 0, "Holly (Acebo)"));
        QCOMPARE(shownFlower(), QStringLiteral("Holly"));
        // The detail moves on to Holly, but the photo area is empty and does not keep the picture
        // shown before.
        QVERIFY(!photoShown());
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.texts().first().contains("holly.jpg"));
        QVERIFY(window->isVisible());
    }

    void helpPages()
    {
        TflorsBach *window = open();
        // Collects the launches from here on instead of opening a browser, so it must exist before
        // the first item is triggered.
        platform::LaunchRecorder launches;
        // The order matters: the item at place n must open page n, so the first gives BACH-00.htm
        // and the last BACH-07.htm.
        const char *const items[] = {"Introduccin1", "FloresdeBach1", "erapiafloralyhomeopatia1", "Guiasintomtica1",
                                     "Diagnsticos1", "Zonascutaneas1", "Losremediosysustipos1", "Dosificacim1"};
        for (const char *item : items)
            child<QAction>(window, item)->trigger();
        QCOMPARE(launches.requests().size(), 8);
        for (int page = 0; page < 8; ++page)
            QCOMPARE(launches.requests()[page].url.fileName(), QStringLiteral("BACH-0%1.htm").arg(page));
    }

    void photoOpensTheZoom()
    {
        TflorsBach *window = open();
        QTest::mouseClick(child<shared::PictureBox>(window, "Image1"), Qt::LeftButton);
        // The test host only counts the call, so no modal zoom opens and the click returns at
        // once.
        QCOMPARE(m_under.host->zoomCalls, 1);
    }

    // What the screenshots show: a group's flowers with the first one's
    // detail and photo, and a key's flower on its first page.
    void screenshots()
    {
        for (const bool petalux : {true, false}) {
            TflorsBach *window = open(petalux);
            chooseMode(1);
            clickRow(grid("DBGrid1"), rowShowing(grid("DBGrid1"), 1, "1 - MIEDO"));
            testsupport::saveShot(window, petalux ? "petalux-florsbach" : "kolvar-florsbach");
            const int flowers = grid("DBGrid2")->model()->rowCount();
            QVERIFY(flowers > 0);
            // The number in the title is the number of rows in the grid, whatever size the group
            // has.
            QCOMPARE(title("DBGrid2", 0), QStringLiteral("%1 FLORES").arg(flowers));
            // The list names the flower in English, then in Spanish.
            QVERIFY(!shownFlower().isEmpty());
            QVERIFY(grid("DBGrid2")->model()->index(0, 0).data().toString().startsWith(shownFlower()));
            QVERIFY(child<QWidget>(window, "Panel2")->isVisible());
            QVERIFY(photoShown());
            // Both programs go through this loop, and the search field must exist exactly when the
            // program is Petalux.
            QCOMPARE(window->findChild<QLineEdit *>("Edit1") != nullptr, petalux);
            if (petalux) {
                chooseMode(2);
                clickRow(grid("DBGrid1"), 3);
                auto *pages = child<QTabWidget>(window, "PageControl1");
                // The page is set by hand, so that the picture shows "Principio" whatever page was
                // open before.
                pages->setCurrentIndex(0);
                testsupport::saveShot(window, "petalux-florsbach-claves");
                QCOMPARE(pages->tabText(0), QStringLiteral("Principio"));
                QVERIFY(!child<QPlainTextEdit>(window, "PRINCIPIO")->toPlainText().trimmed().isEmpty());
                QVERIFY(!shownFlower().isEmpty());
            }
            // Called by hand, because the framework runs it only after the whole test and the next
            // pass opens a new window with a new host.
            cleanup();
        }
    }
};

QTEST_MAIN(TestTflorsBach)
#include "tst_tflorsbach.moc"
