/*
 * Checks the table work behind the selection pages without any widgets: walking an index range
 * into a list of points, collecting a disease's points, narrowing to a disease group, and parsing
 * the table of ear markers. The tables are shared state: a range, an index or a current record set
 * by one call stays in force for the next, and many checks are about exactly what is left behind.
 * init() therefore connects and opens the tables anew for each test, over files that are written
 * once.
 */
#include "tests/nivo/NivoFixture.h"
#include "tests/nivo/tst_nivo_selection_fixture.h"

#include "nivo/NivoTables.h"
#include "nivo/PointSets.h"
#include "nivo/SelectionTables.h"
#include "nivo/TBases.h"
#include "platform/encoding/Cp1252.h"
#include "platform/table/Table.h"

#include <QTemporaryDir>
#include <QTest>

using namespace nivo;

namespace {

// Ten columns separated by tabs. A data row needs the same ten in this order, so a row for no
// particular window still ends with a tab before its line break.
const QByteArray kHeader = "name\tpanel\tleft\ttop\twidth\theight\tshape\tcolour\thint\twindow\r\n";

QByteArray markerRows(const QString &rows)
{
    return kHeader + platform::encodeCp1252(rows);
}

} // namespace

// The point sets behind the selection pages and the marker table, on small
// tables, without widgets.
class TestNivoSelectionData : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TBases> m_bases;

    // This and diseases() dereference m_bases, so they can be used only between init() and
    // cleanup().
    platform::Table &catalogue() { return *m_bases->catalogue(); }
    platform::Table &diseases() { return *m_bases->diseases(); }

    // Positions the diseases on the one named `name`.
    void goToDisease(const QString &name)
    {
        // The name index has to be current before the search, because the key passed to findKey()
        // is a name. This also takes the diseases off the group index that an earlier step may
        // have left.
        QVERIFY(diseases().setIndexName(QLatin1String(IndexName::DiseasesByName)));
        QVERIFY(diseases().findKey(name));
    }

private slots:
    // The tests only read the tables: one folder serves them all.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(nivotest::createTree(m_dir.path()));
        QString error;
        QVERIFY2(selectiontest::fillSelectionTables(nivotest::dataFolder(m_dir.path()), &error), qPrintable(error));
    }

    void init()
    {
        // A new object for each test, because tests change the index, narrow the rows and in one
        // case close the tables.
        m_bases = std::make_unique<TBases>();
        QVERIFY(m_bases->connectDatabase(nivotest::dataFolder(m_dir.path())));
        QVERIFY(catalogue().open());
        QVERIFY(diseases().open());
    }

    void cleanup() { m_bases.reset(); }

    // Each row gives an index, a key and the codes expected in walking order. A key that matches
    // nothing, such as RG, yields an empty list and not an error.
    void walkRange_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("codes");
        // Equal keys keep the record order.
        QTest::newRow("zone Lóbulo") << "ZO" << "LO" << QStringList{"124.E", "043.E", "045.0", "126.F4"};
        QTest::newRow("master points") << "ZO3" << "00" << QStringList{"000.0"};
        QTest::newRow("cerebral cortex") << "ZO3" << "13" << QStringList{"124.E", "126.F4"};
        QTest::newRow("Nogier phase II") << "CODI" << "F2" << QStringList{"021.F2", "010.F2"};
        // The key is the part of the code after the dot. The single character 0 finds 000.0, 045.0
        // and 082.0, and none of the F2 codes from the row above.
        QTest::newRow("universal, one-letter key") << "CODI" << "0" << QStringList{"000.0", "045.0", "082.0"};
        QTest::newRow("zone without points") << "ZO" << "RG" << QStringList{};
    }

    void walkRange()
    {
        QFETCH(QString, index);
        QFETCH(QString, key);
        QFETCH(QStringList, codes);
        QString error;
        // Qualified with the namespace because the test of the same name hides the function inside
        // this class; diseasePoints() and diseaseGroups() below need the same.
        const QList<PointEntry> points = nivo::walkRange(catalogue(), index, key, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(codesOf(points), codes);
        // The narrowing stays: the grid shows these rows afterwards.
        QCOMPARE(catalogue().recordCount(), codes.size());
        QVERIFY(catalogue().hasRange());
        for (const PointEntry &point : points)
            QVERIFY(!point.name.isEmpty());
    }

    // An empty list alone could also mean a range without points. The error text is what tells a
    // failed walk apart from an empty one.
    void walkOnMissingIndexSaysWhy()
    {
        QString error;
        QVERIFY(nivo::walkRange(catalogue(), QStringLiteral("NOPE"), QStringLiteral("LO"), &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    void diseasePoints_data()
    {
        QTest::addColumn<QString>("disease");
        QTest::addColumn<QStringList>("principal");
        QTest::addColumn<QStringList>("secondary");
        QTest::addColumn<QStringList>("sortedPrincipal");
        // An unknown code and an empty field are skipped; a code in both
        // groups is listed in both; codes keep the field order.
        QTest::newRow("Gastritis") << QString::fromUtf8("Gastritis") << QStringList{"069.C1", "043.E"}
                                   << QStringList{"069.C1", "000.0"}
                                   << QStringList{QString::fromUtf8("Occipucio.E"), QString::fromUtf8("Riñón.C1")};
        QTest::newRow("no secondary") << QString::fromUtf8("Migraña") << QStringList{"124.E"} << QStringList{}
                                      << QStringList{"Corteza prefrontal.E"};
    }

    void diseasePoints()
    {
        QFETCH(QString, disease);
        QFETCH(QStringList, principal);
        QFETCH(QStringList, secondary);
        QFETCH(QStringList, sortedPrincipal);
        // diseasePoints() takes no disease as an argument: it reads the record on which the table
        // stands, so the table has to be positioned first.
        goToDisease(disease);
        const DiseasePoints points = nivo::diseasePoints(catalogue(), diseases());
        QCOMPARE(codesOf(points.principal), principal);
        QCOMPARE(codesOf(points.secondary), secondary);
        QCOMPARE(sortedNames(points.principal), sortedPrincipal);
        // Looking up the codes leaves the catalogue on its code index, whichever index it had
        // before.
        QCOMPARE(catalogue().indexName(), QStringLiteral("NUM"));
    }

    void sortedNamesFollowSpanishOrder()
    {
        const QList<PointEntry> points{{"1", QString::fromUtf8("Órgano")}, {"2", "oreja"}, {"3", "Nariz"},
                                       {"4", "apice"}};
        // Compared without case or accents the words run apice, nariz, oreja, organo. Plain
        // character codes would put Nariz first, since capitals come before small letters.
        QCOMPARE(sortedNames(points), (QStringList{"apice", "Nariz", "oreja", QString::fromUtf8("Órgano")}));
    }

    void diseaseGroups()
    {
        const QList<DiseaseGroup> groups = nivo::diseaseGroups(diseases());
        QCOMPARE(groups, (QList<DiseaseGroup>{{"Digestivo", 2}, {"Nervioso", 4}}));
        // Listing the groups leaves the diseases on the group index, so a caller that wants them
        // by name has to set the order again.
        QCOMPARE(diseases().indexName(), QStringLiteral("COD"));
        SelectionTables tables(*m_bases);
        // Starts at -1, a count no table can have, so a later 0 shows that the call really wrote
        // its result.
        int rows = -1;
        QVERIFY(tables.showDiseaseGroup(2, &rows).ok);
        QCOMPARE(rows, 2);
        // After the narrowing the table stands on a record of the group, ready to be read without
        // a call to first().
        QCOMPARE(diseases().asString(QStringLiteral("ENF")).trimmed(), QStringLiteral("Gastritis"));
        QVERIFY(tables.showDiseaseGroup(4, &rows).ok);
        QCOMPARE(rows, 1);
        // A group number without diseases is not a failure: the call succeeds and reports zero
        // rows.
        QVERIFY(tables.showDiseaseGroup(8, &rows).ok);
        QCOMPARE(rows, 0);
    }

    // The selection pages' table operations.
    void currentPointFollowsTheOrder()
    {
        SelectionTables tables(*m_bases);
        QVERIFY(tables.orderPoints(SelectionTables::PointOrder::ByName).ok);
        // currentPoint() reads whichever record is current, so the test moves to the first one
        // itself after each change of order.
        catalogue().first();
        QVERIFY(tables.hasPoint());
        QCOMPARE(tables.currentPoint(), (PointEntry{"081.F1", "Bazo.F1"}));
        QVERIFY(tables.orderPoints(SelectionTables::PointOrder::ByCode).ok);
        catalogue().first();
        QCOMPARE(tables.currentPoint(), (PointEntry{"000.0", "Punto Cero"}));
        QCOMPARE(tables.pointCount(), 10);
        QCOMPARE(tables.diseaseCount(), 4);
    }

    // With closed tables the queries answer with zero, false or an empty entry instead of failing.
    void closedTablesHaveNothing()
    {
        catalogue().close();
        diseases().close();
        SelectionTables tables(*m_bases);
        QCOMPARE(tables.pointCount(), 0);
        QCOMPARE(tables.diseaseCount(), 0);
        QVERIFY(!tables.hasPoint());
        QCOMPARE(tables.currentPoint(), PointEntry{});
        QVERIFY(!tables.hasDisease());
        QCOMPARE(tables.currentDiseaseNumber(), 0);
        int rows = -1;
        QVERIFY(tables.showFromStart(&rows).ok);
        // showFromStart() reports success but leaves the count alone, so -1 tells a caller that
        // there was nothing to show.
        QCOMPARE(rows, -1);
    }

    void diseaseIndexDropsTheGroup()
    {
        SelectionTables tables(*m_bases);
        QList<DiseaseGroup> groups;
        QVERIFY(tables.listDiseaseGroups(&groups).ok);
        QCOMPARE(groups, (QList<DiseaseGroup>{{"Digestivo", 2}, {"Nervioso", 4}}));
        int rows = 0;
        QVERIFY(tables.showDiseaseGroup(4, &rows).ok);
        QCOMPARE(tables.currentDiseaseName(), QStringLiteral("Migraña"));
        // The disease's own number, which is independent of the group number 4 used to reach it.
        QCOMPARE(tables.currentDiseaseNumber(), 9);
        // Going back to the name index also lifts the narrowing to group 4, so the count rises
        // from one to all four diseases.
        QVERIFY(tables.listDiseasesByName().ok);
        QCOMPARE(tables.diseaseCount(), 4);
        QCOMPARE(diseases().indexName(), QStringLiteral("ENF"));
        diseases().first();
        QCOMPARE(tables.currentDiseaseName(), QStringLiteral("Colitis"));
        goToDisease(QStringLiteral("Gastritis"));
        const DiseasePoints points = tables.currentDiseasePoints();
        QCOMPARE(codesOf(points.principal), (QStringList{"069.C1", "043.E"}));
        QCOMPARE(codesOf(points.secondary), (QStringList{"069.C1", "000.0"}));
    }

    void walkedPointsStayNarrowed()
    {
        SelectionTables tables(*m_bases);
        QList<PointEntry> points;
        QVERIFY(tables.walkPoints(QLatin1String(IndexName::CatalogueByZone), QStringLiteral("CS"), &points).ok);
        QCOMPARE(codesOf(points), (QStringList{"069.C1", "081.F1", "082.0"}));
        QCOMPARE(tables.pointCount(), 3);
        const RecordResult missing = tables.walkPoints(QStringLiteral("NOPE"), QStringLiteral("CS"), &points);
        QVERIFY(!missing.ok);
        QVERIFY(!missing.error.isEmpty());
        // The list still held the three points of the first walk, so the failed walk must have
        // emptied it. Old points cannot be taken for the result of the new key.
        QVERIFY(points.isEmpty());
    }

    // `rows` is the count showPage() reports for the page, and `pointsInView` is what the
    // catalogue holds afterwards. They differ for the diseases page, which reports its four
    // diseases while the catalogue is back at ten points.
    void pageChanges_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("cancelRange");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pointsInView");
        QTest::newRow("points") << int(SelectionTables::Page::Points) << true << 10 << 10;
        // Without the cancel flag the three points of the zone stay, both in the report and in the
        // table.
        QTest::newRow("points, range kept") << int(SelectionTables::Page::Points) << false << 3 << 3;
        QTest::newRow("diseases") << int(SelectionTables::Page::Diseases) << true << 4 << 10;
        // A page without a grid of its own leaves the count untouched at -1, yet the range on the
        // catalogue is still cancelled.
        QTest::newRow("zones") << int(SelectionTables::Page::Other) << true << -1 << 10;
    }

    void pageChanges()
    {
        QFETCH(int, page);
        QFETCH(bool, cancelRange);
        QFETCH(int, rows);
        QFETCH(int, pointsInView);
        SelectionTables tables(*m_bases);
        QList<PointEntry> points;
        // Starts from a catalogue narrowed to three points, so that a range which is cancelled can
        // be told from one which is kept.
        QVERIFY(tables.walkPoints(QLatin1String(IndexName::CatalogueByZone), QStringLiteral("CS"), &points).ok);
        int shown = -1;
        QVERIFY(tables.showPage(SelectionTables::Page(page), cancelRange, &shown).ok);
        QCOMPARE(shown, rows);
        QCOMPARE(tables.pointCount(), pointsInView);
        if (SelectionTables::Page(page) == SelectionTables::Page::Diseases)
            QCOMPARE(tables.currentDiseaseName(), QStringLiteral("Colitis"));
    }

    void showingStartsFromTheFirst()
    {
        SelectionTables tables(*m_bases);
        QVERIFY(tables.orderPoints(SelectionTables::PointOrder::ByName).ok);
        // Sets both the order and the position off their starting values, so the checks below show
        // that showFromStart() restores each of them.
        catalogue().last();
        int rows = -1;
        QVERIFY(tables.showFromStart(&rows).ok);
        QCOMPARE(rows, 10);
        QCOMPARE(catalogue().indexName(), QStringLiteral("NUM"));
        QCOMPARE(tables.currentPoint().code, QStringLiteral("000.0"));
        QCOMPARE(diseases().indexName(), QStringLiteral("ENF"));
        QCOMPARE(tables.currentDiseaseName(), QStringLiteral("Colitis"));
    }

    // Positions matter here as much as texts: the pages pick a choice by its row, so moving an
    // entry would pair a row with another key. Row 13 of the zones has to stay Lóbulo with key LO.
    void choices()
    {
        const QList<PointChoice> zones = zoneChoices();
        QCOMPARE(zones.size(), 15);
        QCOMPARE(zones.at(13).caption, QString::fromUtf8("Lóbulo"));
        QCOMPARE(zones.at(13).key, QStringLiteral("LO"));
        QCOMPARE(zones.at(8).heading, QString::fromUtf8("CISURA INTERGTRÁGICA"));
        const QList<SystemChoice> systems = systemChoices();
        QCOMPARE(systems.size(), 5);
        // The first system has a single item, so its range with key 00 can be walked directly,
        // without a second choice.
        QCOMPARE(systems.at(0).items.size(), 1);
        QCOMPARE(systems.at(0).items.at(0).key, QStringLiteral("00"));
        QCOMPARE(systems.at(3).caption, QStringLiteral("Sistema nervioso"));
        QCOMPARE(systems.at(3).items.at(2).caption, QStringLiteral("Corteza cerebral"));
        QCOMPARE(systems.at(3).items.at(2).key, QStringLiteral("13"));
        QCOMPARE(systems.at(4).items.last().key, QStringLiteral("17"));
        int items = 0;
        for (const SystemChoice &system : systems)
            items += int(system.items.size());
        QCOMPARE(items, 18);
        QCOMPARE(typeChoices().at(4).key, QStringLiteral("F2"));
        QCOMPARE(typeChoices().at(4).caption, QStringLiteral("Puntos Fase II de Nogier"));
    }

    void pictureFiles_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("Normal") << 0 << "Imatges\\00-oI.jpg" << "Imatges\\00-oD.jpg";
        QTest::newRow("Frec.") << 2 << "Imatges\\02-oI.jpg" << "Imatges\\02-oD.jpg";
        // The file numbers run one ahead of the items from here on: item 2 is file 02, but item 3
        // is 04 and item 5 is 06.
        QTest::newRow("Fase1 skips 03") << 3 << "Imatges\\04-oI.jpg" << "Imatges\\04-oD.jpg";
        QTest::newRow("Fase3") << 5 << "Imatges\\06-oI.jpg" << "Imatges\\06-oD.jpg";
        // An item past the last one gives an empty name for both ears.
        QTest::newRow("beyond") << 6 << "" << "";
    }

    void pictureFiles()
    {
        QFETCH(int, item);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QCOMPARE(pictureFile(item, LeftEar), left);
        QCOMPARE(pictureFile(item, RightEar), right);
    }

    void markerNames_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("left");
        QTest::newRow("028.C") << "028.C" << "D028_C" << "E028_C";
        QTest::newRow("214.E3") << "214.E3" << "D214_E3" << "E214_E3";
        // The blank that pads the field is dropped before the name is made.
        QTest::newRow("padded field") << "000.0 " << "D000_0" << "E000_0";
        // The number before the dot needs three digits. Anything else gives an empty name instead
        // of a marker that cannot exist.
        QTest::newRow("not a code") << "28.C" << "" << "";
        QTest::newRow("empty") << "" << "" << "";
    }

    void markerNames()
    {
        QFETCH(QString, code);
        QFETCH(QString, right);
        QFETCH(QString, left);
        QCOMPARE(MarkerTable::markerName(code, RightEar), right);
        QCOMPARE(MarkerTable::markerName(code, LeftEar), left);
    }

    // The first argument is the right ear, the second the left. Choosing neither gives the same X
    // as choosing both.
    void markerSides()
    {
        QCOMPARE(nivo::markerSides(true, true), QStringLiteral("X"));
        QCOMPARE(nivo::markerSides(true, false), QStringLiteral("D"));
        QCOMPARE(nivo::markerSides(false, true), QStringLiteral("E"));
        QCOMPARE(nivo::markerSides(false, false), QStringLiteral("X"));
    }

    void markerTable()
    {
        // Five rows for four markers: E053_E occurs twice, once for general use and once for the
        // window Auri2 with another position and hint. Two rows of one name are accepted only
        // because their windows differ.
        const QByteArray bytes = markerRows(QString::fromUtf8(
            "D053_E\tPanel9\t170\t285\t10\t10\tstCircle\tclBlue\t53.E-Piel\t\r\n"
            "E053_E\tPanel8\t191\t283\t10\t10\tstCircle\tclBlue\t53.E-Piel\t\r\n"
            "E081_F1\tPanel8\t181\t330\t10\t10\tstCircle\tclYellow\t81.F1-Bazo.F1\t\r\n"
            "D181_E1\tPanel9\t167\t386\t25\t5\tstRoundRect\tclBlue\t181.E1-Línea auditiva\t\r\n"
            "E053_E\tPanel8\t191\t272\t10\t10\tstCircle\tclBlue\t53.E-Trastornos de la piel.E\tAuri2\r\n"));
        MarkerTable reading;
        QString error;
        QVERIFY2(reading.parse(bytes, QString(), &error), qPrintable(error));
        // No window is named, so the Auri2 row is left out and E053_E keeps its top at 283.
        QCOMPARE(reading.count(), 4);
        const MapMarker &line = reading.markers().at(reading.indexOf(QStringLiteral("D181_E1")));
        // The code is worked out from the marker's name: the ear letter goes and the underscore
        // becomes a dot.
        QCOMPARE(line.code, QStringLiteral("181.E1"));
        QCOMPARE(line.ear, RightEar);
        QCOMPARE(line.box, QRect(167, 386, 25, 5));
        QCOMPARE(line.shape, MapMarker::Shape::RoundRect);
        // Colours are stored as red, green, blue from the high byte down, so clBlue is 0x0000FF
        // and clYellow, red plus green, is 0xFFFF00.
        QCOMPARE(line.colour, 0x0000FFu);
        QCOMPARE(line.hint, QString::fromUtf8("181.E1-Línea auditiva"));
        QCOMPARE(reading.markers().at(reading.markerOf(QStringLiteral("081.F1"), LeftEar)).colour, 0xFFFF00u);
        // The table has only a left marker for this code, and a missing one is reported as -1.
        // Such a result must not be used as an index into markers().
        QCOMPARE(reading.markerOf(QStringLiteral("081.F1"), RightEar), -1);
        QCOMPARE(reading.markers().at(reading.indexOf(QStringLiteral("E053_E"))).box.top(), 283);

        // The atlas's own row replaces the common one in place.
        MarkerTable atlas;
        QVERIFY(atlas.parse(bytes, QStringLiteral("Auri2"), &error));
        QCOMPARE(atlas.count(), 4);
        // Index 1 is the place of the common row, so the replacement neither adds an entry nor
        // moves the markers after it.
        QCOMPARE(atlas.indexOf(QStringLiteral("E053_E")), 1);
        QCOMPARE(atlas.markers().at(1).box.top(), 272);
        QCOMPARE(atlas.markers().at(1).hint, QStringLiteral("53.E-Trastornos de la piel.E"));
    }

    void faultyMarkerTable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString good = QStringLiteral("D000_0\tPanel9\t212\t263\t10\t10\tstCircle\tclLime\t0.0-Punto Cero\t\r\n");
        const auto atLine = [](int line) {
            return QStringLiteral("La tabla de marcadores tiene un error en la línea %1.").arg(line);
        };
        const QString empty = QStringLiteral("La tabla de marcadores está vacía.");
        QTest::newRow("empty file") << QByteArray() << empty;
        QTest::newRow("blank lines") << QByteArray("\r\n\r\n") << empty;
        QTest::newRow("header only") << markerRows(QString()) << empty;
        QTest::newRow("other header") << QByteArray("name\tleft\r\n") + platform::encodeCp1252(good) << atLine(1);
        QTest::newRow("short row") << markerRows(good + "D001_C\tPanel9\t213\r\n") << atLine(3);
        // The panel has to match the ear in the name: names with D belong to Panel9, names with E
        // to Panel8.
        QTest::newRow("wrong panel") << markerRows("D001_C\tPanel8\t213\t168\t10\t10\tstCircle\tclRed\th\t\r\n")
                                     << atLine(2);
        QTest::newRow("unknown shape") << markerRows("D001_C\tPanel9\t213\t168\t10\t10\tstStar\tclRed\th\t\r\n")
                                       << atLine(2);
        QTest::newRow("unknown colour") << markerRows("D001_C\tPanel9\t213\t168\t10\t10\tstCircle\tclNavy\th\t\r\n")
                                        << atLine(2);
        QTest::newRow("bad name") << markerRows("D1_C\tPanel9\t213\t168\t10\t10\tstCircle\tclRed\th\t\r\n") << atLine(2);
        QTest::newRow("no number") << markerRows("D001_C\tPanel9\tx\t168\t10\t10\tstCircle\tclRed\th\t\r\n")
                                   << atLine(2);
        QTest::newRow("no size") << markerRows("D001_C\tPanel9\t213\t168\t0\t10\tstCircle\tclRed\th\t\r\n")
                                 << atLine(2);
        // The same name twice with the same empty window is an error, reported at the second of
        // the two rows.
        QTest::newRow("twice") << markerRows(good + good) << atLine(3);
    }

    void faultyMarkerTable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        MarkerTable table;
        QString error;
        QVERIFY(!table.parse(bytes, QString(), &error));
        // One bad row rejects the whole table: even the good row read before the short one is not
        // kept.
        QCOMPARE(table.count(), 0);
        QCOMPARE(error, message);
    }

    void missingMarkerTableSaysWhere()
    {
        MarkerTable table;
        QString error;
        // The test folder has no marker table, so the message has to name the file that was looked
        // for.
        QVERIFY(!table.load(m_dir.path(), QString(), &error));
        QVERIFY2(error.contains(QStringLiteral("marcadores.txt")), qPrintable(error));
    }
};

// Runs with a QCoreApplication only, which is enough because nothing here creates a widget.
QTEST_GUILESS_MAIN(TestNivoSelectionData)
#include "tst_nivo_selection_data.moc"
