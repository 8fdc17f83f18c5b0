/*
 * Drives the selection notebook with simulated mouse and key events and checks what each choice
 * leaves behind: the codes in the reading list, the markers and title on the ear map, the
 * selection context and the row count announced through countChanged. Before a test, init() builds
 * a new window over small tables held in one temporary folder, and cleanup() takes it down. Tests
 * that need another configuration or the shipped tables call cleanup() and build() again
 * themselves. Widgets are found by object name, and clicks go to positions taken from the laid-out
 * widgets, so the window has to be exposed first.
 */
#include "tests/nivo/NivoFixture.h"
#include "tests/nivo/tst_nivo_selection_fixture.h"
#include "tests/support/TestSupport.h"

#include "nivo/EarMarkerMap.h"
#include "nivo/NivoTables.h"
#include "nivo/PointSelection.h"
#include "nivo/RadioGroup.h"
#include "nivo/TBases.h"
#include "platform/table/Table.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace nivo;

namespace {

// Keeps row order and repeats, so a comparison with the result also checks the order of the items
// and how often each one occurs.
QStringList itemsOf(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// The item's rectangle is in viewport coordinates, so the viewport gets the click. Nothing scrolls
// here: the row has to be in view already.
void clickRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// On the indicator: a stretched button takes clicks on its indicator and text only.
void clickRadio(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void clickTab(QTabWidget *notebook, int page)
{
    QTest::mouseClick(notebook->tabBar(), Qt::LeftButton, {}, notebook->tabBar()->tabRect(page).center());
    // A failed QCOMPARE returns from this helper only. The failure is recorded, but the calling
    // test carries on with its next line; the same holds for the checks in the other helpers.
    QCOMPARE(notebook->currentIndex(), page);
}

// The point of the grid's row whose first column reads `text`.
QPoint cellOf(QTableView *grid, const QString &text)
{
    const QAbstractItemModel *model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        // Trimmed, so that a value padded with blanks still matches the plain text a test asks
        // for.
        if (model->index(row, 0).data().toString().trimmed() == text)
            return grid->visualRect(model->index(row, 0)).center();
    }
    // No such row. clickPoint() and clickDisease() look for the negative x and fail with the text
    // they searched for instead of clicking somewhere else.
    return {-1, -1};
}

} // namespace

// The selection pages driven as a user does, on small tables, with the
// markers they show on the shipped marker table.
class TestNivoSelection : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // Declared before the window so that it is destroyed after it: members go in reverse order,
    // and the PointSelection inside the window is constructed on these tables.
    std::unique_ptr<TBases> m_bases;
    // Parent of the map, the reading list and the notebook, and so their owner; resetting it
    // deletes all three.
    std::unique_ptr<QWidget> m_window;
    // This and the next two pointers refer to children of m_window. They dangle after cleanup()
    // until build() sets them again.
    EarMarkerMap *m_map = nullptr;
    PointSelection *m_selection = nullptr;
    QListWidget *m_readingList = nullptr;
    // Records the countChanged signals of the current m_selection, so it has to be made anew with
    // each window.
    std::unique_ptr<QSignalSpy> m_count;

    // The map, the notebook and a reading list side by side, as the windows
    // lay them out.
    void build(const QString &programFolder, const PointSelectionConfig &config)
    {
        // The tables are connected, opened and put on their starting indexes before the
        // PointSelection is constructed on them: points by code, diseases by name.
        m_bases = std::make_unique<TBases>();
        QVERIFY(m_bases->connectDatabase(nivotest::dataFolder(programFolder)));
        QVERIFY(m_bases->catalogue()->open());
        QVERIFY(m_bases->diseases()->open());
        QVERIFY(m_bases->catalogue()->setIndexName(QLatin1String(IndexName::CatalogueByCode)));
        QVERIFY(m_bases->diseases()->setIndexName(QLatin1String(IndexName::DiseasesByName)));
        m_window = std::make_unique<QWidget>();
        auto *layout = new QHBoxLayout(m_window.get());
        m_map = new EarMarkerMap(m_window.get());
        QString error;
        QVERIFY2(m_map->load(programFolder, QString(), &error), qPrintable(error));
        QCOMPARE(m_map->setPictureSet(1), QString());
        m_readingList = new QListWidget(m_window.get());
        m_readingList->setObjectName(QStringLiteral("ListBox3"));
        m_readingList->setMaximumWidth(90);
        m_selection = new PointSelection(*m_bases, *m_map, config, m_window.get());
        m_selection->setReadingList(m_readingList);
        // Attached after construction, so signals sent from the constructor are not recorded.
        // lastCount() stays empty until something later announces a count.
        m_count = std::make_unique<QSignalSpy>(m_selection, &PointSelection::countChanged);
        layout->addWidget(m_map);
        layout->addWidget(m_readingList);
        layout->addWidget(m_selection);
        m_window->resize(1200, 560);
        m_window->show();
        // Clicks are aimed at rectangles that only exist once the layout has run, so the tests
        // wait here until the window is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    QTableView *pointGrid() const { return testsupport::child<QTableView>(m_selection, "DBGrid1"); }
    QTableView *diseaseGrid() const { return testsupport::child<QTableView>(m_selection, "DBGrid2"); }
    QListWidget *list(const char *name) const { return testsupport::child<QListWidget>(m_selection, name); }
    // Guards against the empty case, because last() needs at least one recorded signal. An empty
    // string therefore means that no count has been announced since the spy was made or cleared.
    QString lastCount() const { return m_count->isEmpty() ? QString() : m_count->last().at(0).toString(); }
    QStringList readingList() const { return itemsOf(m_readingList); }

    void checkContext(const QString &level1, const QString &level2, const QString &level3)
    {
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping,
        // and the commas inside them would split the macro's arguments.
        QCOMPARE(m_selection->selectionContext(), (SelectionContext{level1, level2, level3}));
    }

    // Finds the row by its code in the first column. A code that the current range leaves out of
    // the grid fails the check, even though the table holds it.
    void clickPoint(const char *code)
    {
        const QPoint at = cellOf(pointGrid(), QLatin1String(code));
        QVERIFY2(at.x() >= 0, code);
        QTest::mouseClick(pointGrid()->viewport(), Qt::LeftButton, {}, at);
    }

    void clickDisease(const QString &name)
    {
        const QPoint at = cellOf(diseaseGrid(), name);
        QVERIFY2(at.x() >= 0, qPrintable(name));
        QTest::mouseClick(diseaseGrid()->viewport(), Qt::LeftButton, {}, at);
    }

    // Items count from zero here, while the selection context counts from one: item 3 of
    // "RadioGroup4" appears in the context as "4".
    void clickItem(const char *group, int item)
    {
        clickRadio(testsupport::child<RadioGroup>(m_selection, group)->button(item));
    }

private slots:
    // Runs once, before the first init(). build() loads the map from this folder, so the tables
    // and the pictures have to be in place by then.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(nivotest::createTree(m_folder.path()));
        QString error;
        QVERIFY2(selectiontest::fillSelectionTables(nivotest::dataFolder(m_folder.path()), &error),
                 qPrintable(error));
        // The variable has to name the shipped program folder. When it is unset the path is empty,
        // which QDir takes as the current folder, and the loop copies nothing unless that folder
        // has an Imatges of its own.
        const QDir shipped(qEnvironmentVariable("SUITE_PROGRAM_DIR"));
        for (const QString &name : QDir(shipped.filePath(QStringLiteral("Imatges"))).entryList(QDir::Files)) {
            // copy() neither creates folders nor overwrites files, so the temporary Imatges folder
            // has to exist beforehand and must not hold a file of the same name.
            QVERIFY(QFile::copy(shipped.filePath(QStringLiteral("Imatges/") + name),
                                m_folder.filePath(QStringLiteral("Imatges/") + name)));
        }
    }

    void init() { build(m_folder.path(), PointSelectionConfig::readingWindow()); }

    // Takes things down in the reverse order of use: the spy, then the widgets it watches, then
    // the tables they work on. A second call finds null pointers and does nothing, which lets a
    // test call it before the framework does.
    void cleanup()
    {
        m_count.reset();
        m_window.reset();
        m_bases.reset();
    }

    void pointGridClicksAndKeys()
    {
        QCOMPARE(m_selection->objectName(), QStringLiteral("TabbedNotebook2"));
        QCOMPARE(m_selection->tabText(0), QStringLiteral("Puntos"));
        clickPoint("069.C1");
        QCOMPARE(readingList(), QStringList{"069.C1"});
        QCOMPARE(m_map->title(), QString::fromUtf8("PUNTO: Riñón.C1"));
        // A marker's name is the ear's letter, D for right or E for left, followed by the code
        // with its dot turned into an underscore: 069.C1 gives D069_C1 and E069_C1.
        QCOMPARE(m_map->visibleMarkers(), (QStringList{"D069_C1", "E069_C1"}));
        checkContext("1", "", "");
        QCOMPARE(testsupport::child<QLineEdit>(m_selection, "DBEdit1")->text(),
                 QString::fromUtf8("Zona de Riñón.C1"));

        // A double click is a click and a double click: the point twice more.
        m_selection->clearSelectionContext();
        clickPoint("081.F1");
        QTest::mouseDClick(pointGrid()->viewport(), Qt::LeftButton, {}, cellOf(pointGrid(), "081.F1"));
        // The reading list is a sequence and not a set: choosing 081.F1 again adds it again.
        QCOMPARE(readingList(), (QStringList{"069.C1", "081.F1", "081.F1"}));
        // With both ears asked for, 081.F1 still shows one marker, on the left ear, and the sides
        // reported by the map shrink to E accordingly.
        QCOMPARE(m_map->visibleMarkers(), QStringList{"E081_F1"});
        QCOMPARE(m_map->markerSides(), QStringLiteral("E"));
        checkContext("1", "", "");

        // Other keys only show the point; Enter adds it.
        QTest::keyClick(pointGrid(), Qt::Key_Down);
        // 082.0 follows 081.F1 in code order. The title and the marker move on to it while the
        // reading list keeps its three entries.
        QCOMPARE(m_map->title(), QString::fromUtf8("PUNTO: Vesícula biliar"));
        QCOMPARE(m_map->visibleMarkers(), QStringList{"D082_0"});
        QCOMPARE(readingList().size(), 3);
        QTest::keyClick(pointGrid(), Qt::Key_Return);
        QCOMPARE(readingList().last(), QStringLiteral("082.0"));
        QCOMPARE(readingList().size(), 4);
    }

    // Each order is checked on the column it sorts: column 1 holds the names, column 0 the codes.
    // The index name shows that the table itself was reordered, not just the view.
    void pointOrder()
    {
        auto *byName = testsupport::child<QAbstractButton>(m_selection, "RadioButton2");
        clickRadio(byName);
        QCOMPARE(m_bases->catalogue()->indexName(), QStringLiteral("PUNT"));
        QCOMPARE(pointGrid()->model()->index(0, 1).data().toString().trimmed(), QStringLiteral("Bazo.F1"));
        clickRadio(testsupport::child<QAbstractButton>(m_selection, "RadioButton1"));
        QCOMPARE(m_bases->catalogue()->indexName(), QStringLiteral("NUM"));
        QCOMPARE(pointGrid()->model()->index(0, 0).data().toString().trimmed(), QStringLiteral("000.0"));
    }

    void diseaseChoice()
    {
        clickTab(m_selection, PointSelection::DiseasesPage);
        // Opening the page announces the number of diseases, four in the small tables, in place of
        // the number of points.
        QCOMPARE(lastCount(), QStringLiteral("4"));
        m_readingList->addItem(QStringLiteral("124.E")); // replaced by the disease's points
        clickDisease(QStringLiteral("Gastritis"));
        // An unknown code is skipped; a code in both groups is read twice.
        QCOMPARE(readingList(), (QStringList{"069.C1", "043.E", "069.C1", "000.0"}));
        // The names are sorted but the codes in "ListBox12" and "ListBox13" keep the order of the
        // disease's fields, so equal rows do not belong together: row 0 here is Occipucio.E, which
        // is 043.E, while row 0 of "ListBox12" is 069.C1.
        QCOMPARE(itemsOf(list("ListBox1")), (QStringList{"Occipucio.E", QString::fromUtf8("Riñón.C1")}));
        QCOMPARE(itemsOf(list("ListBox2")), (QStringList{"Punto Cero", QString::fromUtf8("Riñón.C1")}));
        QCOMPARE(itemsOf(list("ListBox12")), (QStringList{"069.C1", "043.E"}));
        QCOMPARE(itemsOf(list("ListBox13")), (QStringList{"069.C1", "000.0"}));
        QCOMPARE(testsupport::child<QLabel>(m_selection, "Label5")->text(), QStringLiteral("2"));
        QCOMPARE(testsupport::child<QLabel>(m_selection, "Label14")->text(), QStringLiteral("2"));
        QCOMPARE(m_map->title(), QStringLiteral("PUNTOS: Gastritis"));
        // Three different codes on two ears make six markers. 069.C1 stands in both groups but its
        // markers count once.
        QCOMPARE(m_map->visibleCount(), 6);
        // The second part is the disease's own number and not its row. Migraña, further down,
        // gives 9 in a table of four diseases.
        checkContext("2", "3", "");

        // Clicks on the headings refill the reading list from the chosen disease: after "Label1"
        // or "Label13" it holds the principal codes alone, after "Label4" the principal codes
        // followed by the secondary ones.
        QTest::mouseClick(testsupport::child<QLabel>(m_selection, "Label1"), Qt::LeftButton);
        QCOMPARE(readingList(), (QStringList{"069.C1", "043.E"}));
        QTest::mouseClick(testsupport::child<QLabel>(m_selection, "Label4"), Qt::LeftButton);
        QCOMPARE(readingList(), (QStringList{"069.C1", "043.E", "069.C1", "000.0"}));
        QTest::mouseClick(testsupport::child<QLabel>(m_selection, "Label13"), Qt::LeftButton);
        QCOMPARE(readingList(), (QStringList{"069.C1", "043.E"}));

        // Any key in the grid chooses the disease it lands on.
        QTest::keyClick(diseaseGrid(), Qt::Key_Down);
        QCOMPARE(m_map->title(), QString::fromUtf8("PUNTOS: Migraña"));
        QCOMPARE(readingList(), QStringList{"124.E"});
        checkContext("2", "9", "");
    }

    // Goes from single diseases to groups and back. Either switch drops the earlier choice, so the
    // reading list has to be empty after both.
    void diseaseGroups()
    {
        clickTab(m_selection, PointSelection::DiseasesPage);
        m_selection->setDiseaseIndex(0);
        clickDisease(QStringLiteral("Colitis"));
        clickItem("RadioGroup6", 1);
        QListWidget *groups = list("ListBox14");
        QVERIFY(groups->isVisible());
        QCOMPARE(itemsOf(groups), (QStringList{"Digestivo", "Nervioso"}));
        // Holds the group numbers row by row beside the captions in "ListBox14": row 1 is Nervioso
        // with number 4. The numbers have gaps, so a row cannot stand in for one.
        QCOMPARE(itemsOf(list("ListBox15")), (QStringList{"2", "4"}));
        QCOMPARE(testsupport::child<QLabel>(m_selection, "Label13")->text(), QStringLiteral("Grupo de enfermedad"));
        QVERIFY(readingList().isEmpty());
        QVERIFY(list("ListBox1")->count() == 0);
        // Two rows, as many as Digestivo holds, before any group has been clicked.
        QCOMPARE(diseaseGrid()->model()->rowCount(), 2);
        QCOMPARE(lastCount(), QStringLiteral("2"));

        clickRow(groups, 1);
        QCOMPARE(diseaseGrid()->model()->rowCount(), 1);
        QCOMPARE(lastCount(), QStringLiteral("1"));
        clickDisease(QString::fromUtf8("Migraña"));
        QCOMPARE(readingList(), QStringList{"124.E"});

        clickItem("RadioGroup6", 0);
        QVERIFY(!groups->isVisible());
        QCOMPARE(testsupport::child<QLabel>(m_selection, "Label13")->text(),
                 QString::fromUtf8("Descripción enfermedad"));
        // Leaving the groups lifts the narrowing: the grid goes from the single row of Nervioso
        // back to all four diseases, ordered by name again.
        QCOMPARE(diseaseGrid()->model()->rowCount(), 4);
        QCOMPARE(diseaseGrid()->model()->index(0, 0).data().toString().trimmed(), QStringLiteral("Colitis"));
        QVERIFY(readingList().isEmpty());
    }

    // One row describes one choice: the page, the control and the item to click, an optional
    // sub-list with its row, then the context, the codes in reading order and the list that
    // receives the names. The context counts from one, so zone row 13 is expected as "14". Without
    // a sub-list its third part is empty.
    void rangeChoices_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("subList");
        QTest::addColumn<int>("subRow");
        QTest::addColumn<QStringList>("context");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("names");
        // In the order of the zone index, which keeps the record order.
        QTest::newRow("zone Lóbulo") << int(PointSelection::ZonesPage) << "ListBox4" << 13 << "" << 0
                                     << QStringList{"3", "14", ""} << QStringList{"124.E", "043.E", "045.0", "126.F4"}
                                     << "ListBox9";
        QTest::newRow("zone without points") << int(PointSelection::ZonesPage) << "ListBox4" << 14 << "" << 0
                                             << QStringList{"3", "15", ""} << QStringList{} << "ListBox9";
        QTest::newRow("master points") << int(PointSelection::SystemsPage) << "RadioGroup4" << 0 << "" << 0
                                       << QStringList{"4", "1", ""} << QStringList{"000.0"} << "ListBox10";
        QTest::newRow("cerebral cortex") << int(PointSelection::SystemsPage) << "RadioGroup4" << 3 << "ListBox7" << 2
                                         << QStringList{"4", "4", "3"} << QStringList{"124.E", "126.F4"}
                                         << "ListBox10";
        QTest::newRow("urogenital organs") << int(PointSelection::SystemsPage) << "RadioGroup4" << 2 << "ListBox6"
                                           << 3 << QStringList{"4", "3", "4"} << QStringList{"069.C1"}
                                           << "ListBox10";
        // An empty range is still a choice: the context records it in full, and the codes, the
        // names and the markers all have to be empty.
        QTest::newRow("functional points without rows")
            << int(PointSelection::SystemsPage) << "RadioGroup4" << 4 << "ListBox8" << 0
            << QStringList{"4", "5", "1"} << QStringList{} << "ListBox10";
        // 021.F2 comes before 010.F2 because the two share one index key, and sorting by code
        // would turn them round.
        QTest::newRow("type item 4") << int(PointSelection::TypesPage) << "RadioGroup5" << 4 << "" << 0
                                     << QStringList{"5", "5", ""} << QStringList{"021.F2", "010.F2"} << "ListBox11";
    }

    void rangeChoices()
    {
        QFETCH(int, page);
        QFETCH(QString, control);
        QFETCH(int, item);
        QFETCH(QString, subList);
        QFETCH(int, subRow);
        QFETCH(QStringList, context);
        QFETCH(QStringList, codes);
        QFETCH(QString, names);
        clickPoint("082.0"); // an earlier choice the range replaces
        clickTab(m_selection, page);
        QCOMPARE(readingList(), QStringList{"082.0"}); // a page change keeps the list
        // The data rows name either a radio group or a list, and the prefix of the object name
        // decides which kind of click is sent.
        if (control.startsWith(QStringLiteral("RadioGroup")))
            clickItem(qPrintable(control), item);
        else
            clickRow(list(qPrintable(control)), item);
        if (!subList.isEmpty()) {
            // Only the sub-list shows until one of its items is chosen.
            QListWidget *sub = list(qPrintable(subList));
            QVERIFY(sub->isVisible());
            QCOMPARE(testsupport::child<QLabel>(m_selection, "Label9")->text(),
                     systemChoices().at(item).heading);
            // Choosing the system has already dropped 082.0, the earlier choice, although no range
            // has replaced it yet.
            QVERIFY(readingList().isEmpty());
            QCOMPARE(m_map->visibleCount(), 0);
            clickRow(sub, subRow);
            QVERIFY(sub->isVisible());
            // The atlas's showing hides only the sub-list of the functional disorders.
            m_selection->clearSystemHeading(PointSelection::FunctionalList::Hide);
            QCOMPARE(sub->isVisible(), subList != QStringLiteral("ListBox8"));
            QVERIFY(testsupport::child<QLabel>(m_selection, "Label9")->text().isEmpty());
        }
        checkContext(context.at(0), context.at(1), context.at(2));
        QCOMPARE(readingList(), codes);
        QCOMPARE(lastCount(), QString::number(codes.size()));
        QCOMPARE(list(qPrintable(names))->count(), codes.size());
        // Expects a marker on both ears for each code, which holds for the codes in these data
        // rows. A code such as 081.F1, which shows up on one ear only, would need its own
        // expectation if it were added.
        QStringList markers;
        for (const QString &code : codes)
            markers << MarkerTable::markerName(code, RightEar) << MarkerTable::markerName(code, LeftEar);
        // Both lists are sorted first, so the order in which the map reports its markers does not
        // matter.
        markers.sort();
        QStringList visible = m_map->visibleMarkers();
        visible.sort();
        QCOMPARE(visible, markers);
        // The point grid shows the range until the page changes.
        QCOMPARE(pointGrid()->model()->rowCount(), codes.size());
        // Leaving the page undoes the choice on screen: the grid has its ten points back, and the
        // markers, the names and the title are gone. The reading list alone survives, so codes can
        // be carried from page to page.
        clickTab(m_selection, PointSelection::PointsPage);
        QCOMPARE(pointGrid()->model()->rowCount(), 10);
        QCOMPARE(lastCount(), QStringLiteral("10"));
        QCOMPARE(readingList(), codes);
        QCOMPARE(m_map->visibleCount(), 0);
        QVERIFY(list(qPrintable(names))->count() == 0);
        QCOMPARE(m_map->title(), QString());
    }

    void listsFollowTheKeys()
    {
        clickTab(m_selection, PointSelection::ZonesPage);
        QListWidget *zones = list("ListBox4");
        // Drops the count announced by the page change, so that the sizes below count only the
        // choices made in the list.
        m_count->clear();
        clickRow(zones, 12);
        checkContext("3", "13", "");
        // A mouse click both moves the current row and clicks the item. Handling each of them
        // separately would walk the range twice and announce two counts.
        QCOMPARE(m_count->size(), 1); // chosen once
        QTest::keyClick(zones, Qt::Key_Down);
        checkContext("3", "14", "");
        QCOMPARE(m_count->size(), 2);
        QCOMPARE(readingList(), (QStringList{"124.E", "043.E", "045.0", "126.F4"}));
    }

    void atlasDifferences()
    {
        // init() has already built the reading window, so it is taken down before the atlas
        // configuration is built in its place.
        cleanup();
        build(m_folder.path(), PointSelectionConfig::atlas());
        clickPoint("069.C1");
        QTest::mouseDClick(pointGrid()->viewport(), Qt::LeftButton, {}, cellOf(pointGrid(), "069.C1"));
        QTest::keyClick(pointGrid(), Qt::Key_Return);
        QCOMPARE(m_map->title(), QString::fromUtf8("PUNTO: Riñón.C1"));
        // A click, a double click and Enter all show the point here, but none of them adds it to
        // the reading list or touches the selection context.
        QVERIFY(readingList().isEmpty());
        QCOMPARE(m_selection->selectionContext(), SelectionContext{});

        // The first argument is the right ear and the second the left, so this leaves only markers
        // that begin with E. Both are switched on again for the marker counts below.
        m_selection->setMarkedEars(false, true);
        clickPoint("069.C1");
        QCOMPARE(m_map->visibleMarkers(), QStringList{"E069_C1"});
        m_selection->setMarkedEars(true, true);

        clickTab(m_selection, PointSelection::DiseasesPage);
        auto *index = testsupport::child<RadioGroup>(m_selection, "RadioGroup6");
        QCOMPARE(index->items(), (QStringList{"Enfermedades", "Grupos"}));
        QCOMPARE(diseaseGrid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ENFERMEDADES"));
        clickDisease(QStringLiteral("Gastritis"));
        QVERIFY(readingList().isEmpty());
        QCOMPARE(m_map->visibleCount(), 6);

        // The narrowing stays when the page changes.
        clickTab(m_selection, PointSelection::ZonesPage);
        clickRow(list("ListBox4"), 13);
        // Four points in the zone, each with a marker on both ears.
        QCOMPARE(m_map->visibleCount(), 8);
        clickTab(m_selection, PointSelection::PointsPage);
        // Still the four points of the zone; with the reading window's configuration the same page
        // change brings all ten back.
        QCOMPARE(pointGrid()->model()->rowCount(), 4);
        QCOMPARE(lastCount(), QStringLiteral("4"));
        QVERIFY(readingList().isEmpty());
        // Ordering the catalogue again drops the narrowing.
        clickRadio(testsupport::child<QAbstractButton>(m_selection, "RadioButton2"));
        QCOMPARE(pointGrid()->model()->rowCount(), 10);
        QCOMPARE(pointGrid()->model()->index(0, 1).data().toString().trimmed(), QStringLiteral("Bazo.F1"));
        clickRadio(testsupport::child<QAbstractButton>(m_selection, "RadioButton1"));
        // Clicking the page already shown clears it again.
        clickPoint("043.E");
        clickTab(m_selection, PointSelection::PointsPage);
        // The index stays the same here, so QTabWidget sends no currentChanged. The clearing has
        // to come from the click on the tab itself.
        QCOMPARE(m_map->visibleCount(), 0);
    }

    // The radio groups both windows use for "Lado", "Imagen" and the pages.
    void radioGroupRunsOnChangeOnly()
    {
        RadioGroup group(QStringLiteral("Imagen"), pictureSetCaptions());
        // Shown so that the buttons are laid out: clickRadio() takes its position from the
        // button's height.
        group.show();
        QSignalSpy clicked(&group, &RadioGroup::clicked);
        QCOMPARE(group.itemIndex(), -1);
        group.setItemIndex(3);
        group.setItemIndex(3);
        // Setting the item from code sends the signal just as a click does, but the second call
        // changes nothing and stays silent.
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.last().at(0).toInt(), 3);
        clickRadio(group.button(3)); // the item already chosen
        QCOMPARE(clicked.size(), 1);
        clickRadio(group.button(1));
        QCOMPARE(clicked.size(), 2);
        QCOMPARE(group.itemIndex(), 1);
        group.setItemIndex(9); // beyond the last: the last
        QCOMPARE(group.itemIndex(), 5);
        group.setItems(pictureSetShortCaptions());
        // New captions drop the choice, even where the old index would still be valid.
        QCOMPARE(group.itemIndex(), -1);
        QCOMPARE(group.button(0)->text(), QStringLiteral("No"));
        group.setItemIndex(5);
        QCOMPARE(clicked.last().at(0).toInt(), 5);
        group.setItemIndex(-1);
        QCOMPARE(group.itemIndex(), -1);
    }

    // Moves to another page without the effects of a tab click: the two markers of 000.0 stay
    // visible and no count is announced. A page number beyond the last is ignored and leaves the
    // current page as it is.
    void pageSetQuietly()
    {
        clickPoint("000.0");
        m_count->clear();
        m_selection->setPageQuietly(PointSelection::TypesPage);
        QCOMPARE(m_selection->currentIndex(), int(PointSelection::TypesPage));
        QCOMPARE(m_map->visibleCount(), 2);
        QVERIFY(m_count->isEmpty());
        m_selection->setPageQuietly(7);
        QCOMPARE(m_selection->currentIndex(), int(PointSelection::TypesPage));
    }

    // Each page after a choice, on the shipped tables and pictures: what each
    // picture shows is checked before it is taken.
    void screenshots()
    {
        cleanup();
        testsupport::ProgramFolder shipped(testsupport::ProgramFolder::Contents::Shipped);
        QVERIFY2(shipped.isReady(), qPrintable(shipped.whyNot()));
        build(shipped.path(), PointSelectionConfig::readingWindow());
        // Shown, and whole inside the window.
        const auto inView = [this](const QWidget *widget) {
            // The position is mapped to the window because a widget's own coordinates are relative
            // to its parent. isVisible() is also false for a widget on a page that is not showing.
            const QRect box(widget->mapTo(m_window.get(), QPoint(0, 0)), widget->size());
            return widget->isVisible() && m_window->rect().contains(box);
        };
        m_map->showSide(EarMarkerMap::RightSide);
        QTest::keyClick(pointGrid(), Qt::Key_Down);
        QTest::keyClick(pointGrid(), Qt::Key_Return);
        // Read from the grid instead of being written out, since the shipped tables decide which
        // point comes second. Further down, counts are compared with each other for the same
        // reason.
        const QString second = pointGrid()->model()->index(1, 0).data().toString().trimmed();
        QCOMPARE(readingList(), QStringList{second});
        QVERIFY(m_map->title().startsWith(QStringLiteral("PUNTO: ")));
        QVERIFY(m_map->visibleCount() > 0);
        QVERIFY(inView(pointGrid()));
        testsupport::saveShot(m_window.get(), QStringLiteral("nivo_selection_puntos"));

        clickTab(m_selection, PointSelection::DiseasesPage);
        QTest::keyClick(diseaseGrid(), Qt::Key_Down);
        QVERIFY(m_readingList->count() > 0);
        // The reading list holds both groups one after the other, so its length is the sum of the
        // two code lists, repeats included.
        QCOMPARE(m_readingList->count(), list("ListBox12")->count() + list("ListBox13")->count());
        QCOMPARE(testsupport::child<QLabel>(m_selection, "Label5")->text(),
                 QString::number(list("ListBox1")->count()));
        QVERIFY(m_map->title().startsWith(QStringLiteral("PUNTOS: ")));
        QVERIFY(inView(list("ListBox1")) && inView(list("ListBox2")) && inView(diseaseGrid()));
        testsupport::saveShot(m_window.get(), QStringLiteral("nivo_selection_enfermedades"));
        clickItem("RadioGroup6", 1);
        QVERIFY(list("ListBox14")->count() > 0);
        QVERIFY(inView(list("ListBox14")));
        QVERIFY(!testsupport::child<QPlainTextEdit>(m_selection, "DBMemo1")->isVisible());
        QCOMPARE(testsupport::child<QLabel>(m_selection, "Label13")->text(), QStringLiteral("Grupo de enfermedad"));
        testsupport::saveShot(m_window.get(), QStringLiteral("nivo_selection_grupos"));

        clickTab(m_selection, PointSelection::ZonesPage);
        clickRow(list("ListBox4"), 13);
        QVERIFY(m_readingList->count() > 0);
        QCOMPARE(list("ListBox9")->count(), m_readingList->count());
        QCOMPARE(lastCount(), QString::number(m_readingList->count()));
        checkContext("3", "14", "");
        QVERIFY(inView(list("ListBox4")) && inView(list("ListBox9")));
        testsupport::saveShot(m_window.get(), QStringLiteral("nivo_selection_zonas"));

        clickTab(m_selection, PointSelection::SystemsPage);
        clickItem("RadioGroup4", 3);
        clickRow(list("ListBox7"), 2);
        QVERIFY(m_readingList->count() > 0);
        QCOMPARE(list("ListBox10")->count(), m_readingList->count());
        QCOMPARE(testsupport::child<QLabel>(m_selection, "Label9")->text(), QStringLiteral("Sistema nervioso"));
        checkContext("4", "4", "3");
        QVERIFY(inView(list("ListBox7")) && inView(list("ListBox10")));
        testsupport::saveShot(m_window.get(), QStringLiteral("nivo_selection_sistemas"));

        clickTab(m_selection, PointSelection::TypesPage);
        clickItem("RadioGroup5", 4);
        QVERIFY(m_readingList->count() > 0);
        QCOMPARE(list("ListBox11")->count(), m_readingList->count());
        checkContext("5", "5", "");
        QVERIFY(m_map->visibleCount() > 0);
        QVERIFY(inView(list("ListBox11")));
        testsupport::saveShot(m_window.get(), QStringLiteral("nivo_selection_tipos"));
        // Closes the window and the tables while `shipped` still exists. It is destroyed when this
        // function returns, which is before the framework's own call to cleanup().
        cleanup();
    }
};

// Creates a QApplication, which widgets need. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestNivoSelection)
#include "tst_nivo_selection.moc"
