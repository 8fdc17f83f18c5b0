/*
 * Drives the ear atlas window in its two uses, browsing the catalogue and drawing a reading as an
 * overlay, and checks what shows, what is stored and what is printed. init gives each test a new
 * host and window, while the program folder is made once, so table edits of one test are still
 * there for the next. The host's overlay switch picks the use and must be set before the window is
 * shown; closing the window puts it back to 0. The last test arrives by way of the consultation
 * window, which calls the host to open the atlas.
 */
#include "tests/nivo/CatalogueGrid.h"
#include "tests/nivo/NivoFixture.h"
#include "tests/support/TestSupport.h"

#include "nivo/AtlasHost.h"
#include "nivo/ConsultationHost.h"
#include "nivo/EarMarkerMap.h"
#include "nivo/NivoSettings.h"
#include "nivo/NivoTables.h"
#include "nivo/PointSelection.h"
#include "nivo/RadioGroup.h"
#include "nivo/TAuri2.h"
#include "nivo/Tconsulta.h"
#include "nivo/TBases.h"

#include "platform/launcher/Launcher.h"
#include "platform/messages/Messages.h"
#include "platform/printing/PrintJob.h"
#include "platform/table/Table.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <tuple>

using namespace nivo;
using testsupport::child;

// Lets a list of rows travel through QVariant as a column of overlay_data. The macro has to stand
// outside any namespace and ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(QList<nivo::EarReadingRow>)

namespace {

// The atlas's program: the data module on a copy of the shipped tree, with
// the catalogue and the diseases open as the main window keeps them, and
// the main window's overlay switch. It is the consultation's host too: a
// reading shown from there opens the atlas over it.
class FakeHost : public AtlasHost, public ConsultationHost
{
public:
    // Both members are built before this body runs, so the data folder is known when the module
    // connects. The two tables open only after that.
    explicit FakeHost(const QString &programFolder)
        : m_settings(programFolder)
    {
        static_cast<void>(m_bases.connectDatabase(m_settings.folders().dataFolder));
        static_cast<void>(m_bases.catalogue()->open());
        static_cast<void>(m_bases.diseases()->open());
    }

    TBases &bases() const override { return m_bases; }
    const NivoFolders &folders() const override { return m_settings.folders(); }
    const NivoSettings &settings() const override { return m_settings; }
    int atlasOverlay() const override { return overlay; }
    void setAtlasOverlay(int value) override { overlay = value; }
    void showZoom() override {}
    // The switch and the rows are set before the window appears, as in openOverlay. exec returns
    // only when the atlas closes, so the consultation waits here meanwhile.
    void showOnAtlas(const QList<EarReadingRow> &rows) override
    {
        overlay = 1;
        atlasWindow->setOverlayReading(rows);
        atlasWindow->exec();
    }

    int overlay = 0;
    // Not owned, and null until a test points it at its window, which has to happen before the
    // consultation asks for the atlas.
    TAuri2 *atlasWindow = nullptr;

private:
    // Mutable because bases() is const and yet hands out a reference through which the tables can
    // be changed.
    mutable TBases m_bases;
    NivoSettings m_settings;
};

// Every row belongs to client 3 and reading 12, and the point's name repeats its code, so only
// side, code and value tell rows apart.
EarReadingRow readingRow(EarSide side, const char *code, int value)
{
    EarReadingRow row;
    row.client = 3;
    row.reading = 12;
    row.side = side;
    row.pointCode = QLatin1String(code);
    row.pointName = QLatin1String(code);
    row.value = value;
    return row;
}

} // namespace

class TestNivoAtlas : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::ProgramFolder> m_folder;
    // The window is built on the host, so it has to be destroyed first. The order of these members
    // keeps to that as well: they are destroyed from the last to the first.
    std::unique_ptr<FakeHost> m_host;
    std::unique_ptr<TAuri2> m_atlas;
    std::unique_ptr<platform::MessageScript> m_messages;

    QString settings() const { return nivotest::settingsPath(m_folder->path()); }
    EarMarkerMap *map() const { return m_atlas->map(); }
    template<typename T>
    T *control(const char *name) const
    {
        return child<T>(m_atlas.get(), name);
    }
    QAction *popupItem(const char *name) const { return control<QAction>(name); }

    // Leaves the switch as it is, so the window browses while the switch is 0. The wait is needed
    // because the tests go on to click controls and ask what is visible.
    void open()
    {
        m_atlas->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_atlas.get()));
    }

    // Follows the same steps as FakeHost::showOnAtlas but shows the window without blocking, so
    // the test can go on and look at it.
    void openOverlay(const QList<EarReadingRow> &rows)
    {
        m_host->overlay = 1;
        m_atlas->setOverlayReading(rows);
        open();
    }

    void clickPoint(const QString &code)
    {
        QVERIFY2(nivotest::clickCatalogueRow(control<QTableView>("DBGrid1"), code), qPrintable(code));
    }

private slots:
    // The folder is made once for the whole run. If it is not ready, the failure here keeps QTest
    // from running the tests.
    void initTestCase()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>(testsupport::ProgramFolder::Contents::Shipped);
        QVERIFY2(m_folder->isReady(), qPrintable(m_folder->whyNot()));
    }

    // Each test starts with no settings file; one that needs stored choices writes the file
    // afterwards and before open(). The message script comes first so that it is in place while
    // the host and the window are built.
    void init()
    {
        QFile::remove(settings());
        m_messages = std::make_unique<platform::MessageScript>();
        m_host = std::make_unique<FakeHost>(m_folder->path());
        m_atlas = std::make_unique<TAuri2>(*m_host);
    }

    void cleanup()
    {
        // The window goes before the host it refers to, and the script stays until its count has
        // been checked. The check for null covers an init that did not get as far as making one.
        m_atlas.reset();
        m_host.reset();
        if (m_messages)
            QCOMPARE(m_messages->unexpectedCount(), 0);
        m_messages.reset();
    }

    void opensAsStored_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("page");
        // With nothing stored, the side, the picture set and the page are all 0.
        QTest::newRow("no Test1 section") << QByteArray("[Clau]\r\nAcord=oK\r\n") << 0 << 0 << 0;
        QTest::newRow("Con1=5 Derecho") << QByteArray("[Test1]\r\nCon1=5\r\nCon2=3\r\nCon3=2\r\n") << 1 << 3 << 2;
        // Numbers past the end are treated differently: picture set 9 becomes 5, the last of the
        // six items, while page 7 goes back to page 0.
        QTest::newRow("beyond the items") << QByteArray("[Test1]\r\nCon1=1\r\nCon2=9\r\nCon3=7\r\n") << 1 << 5 << 0;
    }

    void opensAsStored()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, side);
        QFETCH(int, pictures);
        QFETCH(int, page);
        QVERIFY(testsupport::writeFile(settings(), stored));
        open();
        QCOMPARE(control<RadioGroup>("RadioGroup3")->itemIndex(), side);
        QCOMPARE(map()->side(), side);
        // The radio index, the map's side and the panel constants share one numbering. While
        // browsing, the chosen ear's panel shows and the other is hidden.
        QCOMPARE(map()->panel(EarMarkerMap::RightSide)->isVisible(), side == EarMarkerMap::RightSide);
        QCOMPARE(map()->panel(EarMarkerMap::LeftSide)->isVisible(), side == EarMarkerMap::LeftSide);
        QCOMPARE(control<RadioGroup>("RadioGroup1")->itemIndex(), pictures);
        QCOMPARE(map()->pictureSet(), pictures);
        QCOMPARE(m_atlas->selection()->currentIndex(), page);
        QVERIFY(control<RadioGroup>("RadioGroup3")->isVisible());
    }

    void browsingShowsEveryMarkerOfThePointChosen()
    {
        QVERIFY(testsupport::writeFile(settings(), "[Test1]\r\nCon1=1\r\n"));
        open();
        clickPoint(QStringLiteral("028.C"));
        // A marker's name is D for the right ear or E for the left, then the code with its dot as
        // an underscore: 028.C gives D028_C and E028_C. Both are listed although only the right
        // ear's panel is in view.
        QCOMPARE(map()->visibleMarkers(), (QStringList{"D028_C", "E028_C"}));
        QVERIFY(map()->title().contains(QStringLiteral("Dedos del Pie")));
        testsupport::saveShot(m_atlas.get(), QStringLiteral("nivo-atlas-browsing"));
        // The next choice first hides every marker of both ears.
        clickPoint(QStringLiteral("081.F1"));
        // 081.F1 has a marker on the left ear only, and 082.0 below on the right only. Comparing
        // the whole list also proves that the previous choice's markers are gone.
        QCOMPARE(map()->visibleMarkers(), QStringList{"E081_F1"});
        clickPoint(QStringLiteral("082.0"));
        QCOMPARE(map()->visibleMarkers(), QStringList{"D082_0"});
    }

    // The markers are written in sorted order, because the test sorts what it finds. The count is
    // the number of rows in the reading, not of markers drawn.
    void overlay_data()
    {
        QTest::addColumn<QList<EarReadingRow>>("rows");
        QTest::addColumn<QStringList>("markers");
        QTest::addColumn<QString>("count");
        // The left ear's rows come in as 081.F1 then 001.C, while the sorted result has E001_C
        // first.
        QTest::newRow("three right, two left")
            << QList<EarReadingRow>{readingRow(EarSide::Right, "000.0", 70), readingRow(EarSide::Right, "028.C", 20),
                                    readingRow(EarSide::Right, "169.C", 45), readingRow(EarSide::Left, "081.F1", 55),
                                    readingRow(EarSide::Left, "001.C", 40)}
            << QStringList{"D000_0", "D028_C", "D169_C", "E001_C", "E081_F1"} << "5";
        // 082.0 has no left marker and 081.C1 no right one, so nothing is drawn, yet both rows
        // count.
        QTest::newRow("one-sided code on the other ear")
            << QList<EarReadingRow>{readingRow(EarSide::Left, "082.0", 30), readingRow(EarSide::Right, "081.C1", 30)}
            << QStringList{} << "2";
        // 999.X draws nothing and does not stop the row after it; the count is still 2.
        QTest::newRow("code missing from the catalogue")
            << QList<EarReadingRow>{readingRow(EarSide::Right, "999.X", 30), readingRow(EarSide::Left, "028.C", 30)}
            << QStringList{"E028_C"} << "2";
        QTest::newRow("empty slot") << QList<EarReadingRow>{} << QStringList{} << "0";
    }

    void overlay()
    {
        QFETCH(QList<EarReadingRow>, rows);
        QFETCH(QStringList, markers);
        QFETCH(QString, count);
        // Markers left from browsing go first.
        open();
        clickPoint(QStringLiteral("010.C"));
        // The same window is used again for the overlay, so markers of 010.C would turn up in the
        // list below if they were not hidden.
        m_atlas->close();

        openOverlay(rows);
        // Sorting makes the comparison independent of the order in which the map lists its
        // markers.
        QStringList visible = map()->visibleMarkers();
        visible.sort();
        QCOMPARE(visible, markers);
        QCOMPARE(control<QLabel>("Panel4")->text(), count);
        QVERIFY(!control<RadioGroup>("RadioGroup3")->isVisible());
        auto *pictures = control<RadioGroup>("RadioGroup1");
        // The short labels go with the narrow group: 47 wide here against 77 while browsing, when
        // the first item reads Normal.
        QCOMPARE(pictures->items(), (QStringList{"No", "Zo", "Fr", "F1", "F2", "F3"}));
        QCOMPARE(pictures->itemIndex(), 0);
        QCOMPARE(pictures->width(), 47);
        QCOMPARE(control<QPushButton>("Button7")->width(), 53);
        QCOMPARE(m_atlas->width(), 804);
        QVERIFY(map()->panel(EarMarkerMap::RightSide)->isVisible());
        QVERIFY(map()->panel(EarMarkerMap::LeftSide)->isVisible());
        QCOMPARE(map()->panel(EarMarkerMap::RightSide)->x(), 0);
        // Both ears stand side by side, the right at 0 and the left at 420. While browsing, the
        // left panel goes back to 0.
        QCOMPARE(map()->panel(EarMarkerMap::LeftSide)->x(), 420);
        auto *panel4 = control<QLabel>("Panel4");
        QVERIFY(panel4->isVisible());
        // childAt gives the topmost child at a point, so this fails if another control lies over
        // the count, which isVisible alone would not tell.
        QCOMPARE(panel4->parentWidget()->childAt(panel4->geometry().center()), panel4);
        // The left ear covers the selection notebook.
        QVERIFY(map()->isAncestorOf(panel4->parentWidget()->childAt(600, 300)));
        // All data rows would save under the same picture name, so only this one does.
        if (QByteArray(QTest::currentDataTag()) == "three right, two left")
            testsupport::saveShot(m_atlas.get(), QStringLiteral("nivo-atlas-overlay"));
    }

    void closingAfterAnOverlayBrowsesAgain()
    {
        QVERIFY(testsupport::writeFile(settings(), "[Test1]\r\nCon1=1\r\nCon2=2\r\nCon3=1\r\n"));
        openOverlay({readingRow(EarSide::Right, "028.C", 20), readingRow(EarSide::Left, "081.F1", 55)});
        QTest::mouseClick(control<QPushButton>("Button7"), Qt::LeftButton);
        QVERIFY(!m_atlas->isVisible());
        QCOMPARE(m_host->overlay, 0);
        // The file is opened and closed inside the lambda. If it cannot be read the text is empty,
        // and the check below fails.
        const QString written = QString::fromLatin1(QByteArray(
            [this] {
                QFile file(settings());
                return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            }()));
        // The overlay must leave the browsing choices in the file as they were. The reopening
        // below depends on it, as picture set 2 comes from Con2=2.
        QVERIFY2(written.contains("Con1=1") && written.contains("Con2=2") && written.contains("Con3=1"),
                 qPrintable(written));

        open();
        QVERIFY(control<RadioGroup>("RadioGroup3")->isVisible());
        auto *pictures = control<RadioGroup>("RadioGroup1");
        QCOMPARE(pictures->items().first(), QStringLiteral("Normal"));
        QCOMPARE(pictures->itemIndex(), 2);
        QCOMPARE(pictures->width(), 77);
        auto *exit = control<QPushButton>("Button7");
        QCOMPARE(exit->width(), 84);
        // Tests a point 2 pixels inside the button's left edge and 12 down, so a neighbour
        // covering just that edge is noticed.
        QCOMPARE(exit->parentWidget()->childAt(exit->geometry().topLeft() + QPoint(2, 12)), exit);
        // At this same point the left ear lay on top during the overlay; now the notebook must be
        // there again.
        QVERIFY(m_atlas->selection()->isAncestorOf(exit->parentWidget()->childAt(600, 300)));
        QCOMPARE(map()->panel(EarMarkerMap::LeftSide)->x(), 0);
        QVERIFY(map()->panel(EarMarkerMap::RightSide)->isVisible());
        QVERIFY(!map()->panel(EarMarkerMap::LeftSide)->isVisible());
        // The overlay's markers stay until the first choice hides them.
        QCOMPARE(map()->visibleMarkers(), (QStringList{"D028_C", "E081_F1"}));
        clickPoint(QStringLiteral("000.0"));
        QCOMPARE(map()->visibleMarkers(), (QStringList{"D000_0", "E000_0"}));
    }

    void browsingCountsTheNarrowingLeftFromBefore()
    {
        open();
        PointSelection *selection = m_atlas->selection();
        selection->setCurrentIndex(PointSelection::ZonesPage);
        auto *zones = control<QListWidget>("ListBox4");
        // Items count from 0, so this clicks the fourteenth zone. The position comes from the
        // item's own rectangle, in the viewport's coordinates.
        QTest::mouseClick(zones->viewport(), Qt::LeftButton, {}, zones->visualItemRect(zones->item(13)).center());
        // The number itself is not fixed here, as it depends on the catalogue's contents. It only
        // has to be above 0 and match the points listed in ListBox9.
        const QString lobe = control<QLabel>("Panel4")->text();
        QVERIFY(lobe.toInt() > 0);
        QCOMPARE(lobe.toInt(), control<QListWidget>("ListBox9")->count());
        m_atlas->close();

        open();
        // The count belongs to the narrowing made before closing, whereas the table behind it has
        // no range left and holds more records than the label says.
        QCOMPARE(control<QLabel>("Panel4")->text(), lobe);
        // The catalogue itself is whole again, in code order.
        const platform::Table *catalogue = m_host->bases().catalogue();
        QVERIFY(!catalogue->hasRange());
        QVERIFY(catalogue->recordCount() > lobe.toInt());
    }

    void diseasePageNamesItsIndexInThePlural()
    {
        open();
        QCOMPARE(control<RadioGroup>("RadioGroup6")->items(), (QStringList{"Enfermedades", "Grupos"}));
        QCOMPARE(control<RadioGroup>("RadioGroup6")->itemIndex(), 0);
        const QAbstractItemModel *diseases = control<QTableView>("DBGrid2")->model();
        QCOMPARE(diseases->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ENFERMEDADES"));
    }

    // The narrow notebook shows its five tabs whole, left of the count.
    void tabsStandBesideTheCount()
    {
        open();
        const auto *tabs = m_atlas->selection()->findChild<QTabBar *>();
        QVERIFY(tabs);
        const QLabel *count = control<QLabel>("Panel4");
        const QRect last = tabs->tabRect(tabs->count() - 1);
        // tabRect is in the tab bar's coordinates and the label's x in those of its parent, so the
        // corner is mapped to that parent before the two are compared.
        const QPoint lastEnd = tabs->mapTo(count->parentWidget(), last.topRight());
        QVERIFY2(lastEnd.x() < count->x(), qPrintable(QString::number(lastEnd.x())));
        QVERIFY(tabs->rect().contains(last));
    }

    void showingHidesTheFunctionalSubList()
    {
        open();
        m_atlas->selection()->setCurrentIndex(PointSelection::SystemsPage);
        // Choosing item 4 brings up the sub-list and fills Label9. Both are checked before
        // closing, since otherwise their absence after reopening would prove nothing.
        control<RadioGroup>("RadioGroup4")->setItemIndex(4);
        QVERIFY(control<QListWidget>("ListBox8")->isVisible());
        QVERIFY(!control<QLabel>("Label9")->text().isEmpty());
        m_atlas->close();
        open();
        QVERIFY(!control<QListWidget>("ListBox8")->isVisible());
        QVERIFY(control<QLabel>("Label9")->text().isEmpty());
    }

    // What is typed into the location or the disease description is stored
    // into its row when the user moves to another row.
    void editedTextIsStored_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("nextRow");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("field");
        // row and nextRow are texts of the grid's first column; key is the table field holding
        // that same text, by which the stored record is found again, and field is the one being
        // edited.
        QTest::newRow("location") << int(PointSelection::PointsPage) << "DBGrid1" << "000.0" << "001.C" << "DBEdit1"
                                  << TableName::Catalogue << "NUM" << "DES_ZONA";
        QTest::newRow("description") << int(PointSelection::DiseasesPage) << "DBGrid2" << "Dorsalgia" << "Lumbalgia"
                                     << "DBMemo1" << TableName::Diseases << "ENF" << "DESC";
    }

    void editedTextIsStored()
    {
        QFETCH(int, page);
        QFETCH(QString, grid);
        QFETCH(QString, row);
        QFETCH(QString, nextRow);
        QFETCH(QString, editor);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, field);
        open();
        PointSelection *selection = m_atlas->selection();
        // The page number serves as the tab's index too. The page is changed by a click on its
        // tab, as a user would do it.
        QTest::mouseClick(selection->tabBar(), Qt::LeftButton, {}, selection->tabBar()->tabRect(page).center());
        QCOMPARE(selection->currentIndex(), page);
        auto *view = control<QTableView>(qPrintable(grid));
        QVERIFY(nivotest::clickCatalogueRow(view, row));
        QWidget *edit = control<QWidget>(qPrintable(editor));
        edit->setFocus();
        // Selecting everything first makes the typed text replace the old one, so the stored field
        // can be compared with the typed text alone.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("Nota propia del terapeuta"));
        QVERIFY(nivotest::clickCatalogueRow(view, nextRow));
        // Reads the table's file after the move to the next row, so text that had only reached the
        // screen would not pass. Values are trimmed before comparing because DBF text fields are
        // padded with blanks.
        const QList<QVariantMap> rows = testsupport::tableRows(m_host->folders().dataFolder, table, {key, field});
        const auto stored = std::find_if(rows.begin(), rows.end(), [&](const QVariantMap &values) {
            return values.value(key).toString().trimmed() == row;
        });
        QVERIFY(stored != rows.end());
        QCOMPARE(stored->value(field).toString().trimmed(), QStringLiteral("Nota propia del terapeuta"));
    }

    void printsLandscapeWithoutTouchingTheClipboard_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("portrait") << "ImprimirPantallacompleta1" << false;
        // The spelling is the action's object name and has to stay the same as in the window, or
        // the item is not found.
        QTest::newRow("landscape") << "ImrpimirpantallacompletaHorizontal1" << true;
    }

    void printsLandscapeWithoutTouchingTheClipboard()
    {
        QFETCH(QString, item);
        QFETCH(bool, landscape);
        openOverlay({readingRow(EarSide::Right, "028.C", 20), readingRow(EarSide::Left, "081.F1", 55)});
        // Text the print must leave alone: if the window's picture went by way of the clipboard,
        // the comparison further down would fail.
        QGuiApplication::clipboard()->setText(QStringLiteral("texto del usuario"));
        const QString pdf = QDir(testsupport::outputDir()).filePath("nivo-atlas-" + item + ".pdf");
        // Removes the file of an earlier run, which could otherwise pass for this print's result.
        QFile::remove(pdf);
        platform::PrintJob::setForcedPdfFile(pdf);
        popupItem(qPrintable(item))->trigger();
        // The forced file is static and outlives the job, so it is cleared straight after the
        // trigger and again after the later print.
        platform::PrintJob::setForcedPdfFile(QString());
        // Filled by a4PdfFault for the title search below. That search states its length, 27,
        // because the literal holds zero bytes: 8 for the opening, 2 for the byte order mark, 16
        // for eight letters and 1 for the bracket.
        QByteArray bytes;
        const QString fault = testsupport::a4PdfFault(pdf, landscape, &bytes);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The job's title, in the PDF's UTF-16 text.
        QVERIFY(bytes.contains(QByteArray("/Title (\xfe\xff\0C\0o\0n\0s\0u\0l\0t\0a)", 27)));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("texto del usuario"));
        QVERIFY(m_atlas->isVisible());

        // The next plain print is portrait again.
        const QString next = QDir(testsupport::outputDir()).filePath("nivo-atlas-" + item + "-next.pdf");
        QFile::remove(next);
        platform::PrintJob::setForcedPdfFile(next);
        popupItem("ImprimirPantallacompleta1")->trigger();
        platform::PrintJob::setForcedPdfFile(QString());
        const QString nextFault = testsupport::a4PdfFault(next, false);
        QVERIFY2(nextFault.isEmpty(), qPrintable(nextFault));
    }

    void printFailureIsReported()
    {
        open();
        // A folder where the PDF should go cannot be written.
        const QString pdf = QDir(m_folder->path()).filePath(QStringLiteral("Informes"));
        QVERIFY(QDir().mkpath(pdf));
        platform::PrintJob::setForcedPdfFile(pdf);
        popupItem("ImrpimirpantallacompletaHorizontal1")->trigger();
        platform::PrintJob::setForcedPdfFile(QString());
        // Exactly one message is expected. Its wording is left open, and it only must not be
        // empty.
        QCOMPARE(m_messages->shown().size(), 1);
        QVERIFY(!m_messages->texts().first().isEmpty());
        // A new script starts without this expected message, so cleanup does not count it.
        m_messages = std::make_unique<platform::MessageScript>();
    }

    void wordProcessorGetsTheWindowOnTheClipboard()
    {
        platform::LaunchRecorder launches;
        open();
        // Emptied first, so an image found afterwards can only come from the command.
        QGuiApplication::clipboard()->clear();
        popupItem("abri1")->trigger();
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), m_atlas->size());
        QCOMPARE(launches.requests().size(), 1);
        QVERIFY(m_messages->shown().isEmpty());

        // From here on the launch reports an error, whose text must reach the user unchanged. The
        // check just above showed that the successful launch raised no message.
        launches.setError(QStringLiteral("No se encontró ningún procesador de textos"));
        popupItem("abri1")->trigger();
        QCOMPARE(m_messages->texts(), QStringList{"No se encontró ningún procesador de textos"});
        m_messages = std::make_unique<platform::MessageScript>();
    }

    void rightClickOpensThePopUp()
    {
        open();
        auto *popup = control<QMenu>("PopupMenu2");
        bool shown = false;
        // Has to be set before the event is sent, because the menu holds up sendEvent until it is
        // closed. The timer then fires in the menu's own event loop, notes that it is visible and
        // closes it.
        QTimer::singleShot(0, popup, [popup, &shown] {
            shown = popup->isVisible();
            popup->close();
        });
        QWidget *side = control<QWidget>("RadioGroup3");
        // The event goes to a control inside the window, not to the window itself, so this also
        // shows that a right click there still reaches the pop-up.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), side->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(side, &click);
        QVERIFY(shown);
    }

    // A saved reading chosen in the consultation, its values listed, then
    // "Mostrar pabellón auricular": the atlas draws it and clears the switch.
    void consultedReadingIsShownOnTheAtlas()
    {
        const QString data = m_host->folders().dataFolder;
        QString error;
        QVERIFY2(testsupport::fillTable(data, QLatin1String(TableName::Clientes),
                                        {{{"CODI", 3}, {"NOM", "ANA PUIG"}, {"SEX", "M"}, {"GRUPS", "A"}}}, &error),
                 qPrintable(error));
        QList<QVariantMap> saved;
        // Only the first element names std::tuple; the list's type is deduced from it and the bare
        // braces after it are converted. The three rows share client 3 and reading 57, and so form
        // one reading.
        for (const auto &[side, code, value] : {std::tuple{"D", "028.C", 20}, {"E", "081.F1", 55}, {"E", "082.0", 35}})
            saved.append({{"Codi_cli", 3}, {"Data", QDate(2024, 3, 15)}, {"lloc", side}, {"Num", code}, {"lect", 57},
                          {"Nivel1", "1"}, {"PUNT", code}, {"Val1", value}});
        QVERIFY2(testsupport::fillTable(data, QLatin1String(TableName::History), saved, &error), qPrintable(error));

        m_host->atlasWindow = m_atlas.get();
        Tconsulta window(*m_host);
        Tconsulta *consulta = &window;
        consulta->show();
        QVERIFY(QTest::qWaitForWindowExposed(consulta));
        auto *clients = child<QTableView>(consulta, "DBGrid1");
        QTest::mouseClick(clients->viewport(), Qt::LeftButton, {},
                          clients->visualRect(clients->model()->index(0, 0)).center());
        auto *readings = child<QListWidget>(consulta, "ListBox1");
        // Three stored rows, one line: the list shows readings, not points.
        QCOMPARE(readings->count(), 1);
        const QPoint line = readings->visualItemRect(readings->item(0)).center();
        QTest::mouseClick(readings->viewport(), Qt::LeftButton, {}, line);
        QTest::mouseDClick(readings->viewport(), Qt::LeftButton, {}, line);
        QTest::mouseClick(child<QPushButton>(consulta, "Valores"), Qt::LeftButton);

        // These are filled in by the timer while the atlas is open. The -1 cannot be mistaken for
        // a real state, so a look that never took place fails the first comparison.
        int overlayWhileShown = -1;
        QString count;
        QStringList markers;
        int picturesInView = 0;
        // Looks at the atlas once it is the modal window in view, then leaves it.
        QTimer look;
        // With an interval of 0 the timer fires on every pass of the event loop and does nothing
        // until the atlas is the modal window.
        connect(&look, &QTimer::timeout, m_atlas.get(), [&] {
            TAuri2 *atlas = m_atlas.get();
            if (QApplication::activeModalWidget() != atlas)
                return;
            // Stopped before processEvents, which could otherwise run this same look a second time
            // from within itself.
            look.stop();
            // Items made while the window shows appear once posted events ran.
            QCoreApplication::processEvents();
            overlayWhileShown = m_host->overlay;
            count = child<QLabel>(atlas, "Panel4")->text();
            markers = atlas->map()->visibleMarkers();
            const RadioGroup *pictures = child<RadioGroup>(atlas, "RadioGroup1");
            // Adds 1 for each visible button, so the 6 expected below means that all the overlay's
            // picture choices are in view.
            for (int item = 0; item < pictures->count(); ++item)
                picturesInView += pictures->button(item)->isVisible();
            testsupport::saveShot(atlas, QStringLiteral("nivo-atlas-from-consultation"));
            // Leaving by the window's own button ends exec in showOnAtlas and lets the click on
            // Button5 return.
            QTest::mouseClick(child<QPushButton>(atlas, "Button7"), Qt::LeftButton);
        });
        look.start(0);
        // Does not return until the atlas has been closed, so the values compared below have been
        // collected by then.
        QTest::mouseClick(child<QPushButton>(consulta, "Button5"), Qt::LeftButton);
        QCOMPARE(overlayWhileShown, 1);
        QCOMPARE(count, QStringLiteral("3"));
        // 082.0 has a right-ear marker only: read on the left ear it shows none.
        QCOMPARE(markers, (QStringList{"D028_C", "E081_F1"}));
        QCOMPARE(picturesInView, 6);
        QCOMPARE(m_host->overlay, 0);
        QVERIFY(!m_atlas->isVisible());
        consulta->close();
    }
};

// Makes the QApplication that widgets need and runs the private slots. The moc include has to
// follow the class, since Q_OBJECT is used in a .cpp file.
QTEST_MAIN(TestNivoAtlas)
#include "tst_nivo_atlas.moc"
