/*
 * Tests EarMarkerMap, a widget that draws point markers over a picture of the right and the left
 * ear. Setup for the whole run builds a temporary folder with the shipped marker table and flat
 * pictures of one colour each, and before each test a new map is loaded from it and shown. Tests
 * can then tell a picture file by its colour, and a marker by its pixel, hint or name. Two tests
 * load the shipped folder itself, and one puts a map among sibling widgets to check what covers
 * what. The shipped folder comes from an environment variable; without it initTestCase fails and
 * Qt Test runs none of the tests.
 */
#include "tests/support/TestSupport.h"

#include "nivo/EarMarkerMap.h"
#include "nivo/PointSets.h"
#include "platform/pictures/Pictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace nivo;

namespace {

// An unset variable gives an empty string, which initTestCase rejects before any test relies on
// the folder.
QString shippedFolder()
{
    return qEnvironmentVariable("SUITE_PROGRAM_DIR");
}

// A colour of its own for every picture file, so a test can tell which
// file an ear shows.
QColor pictureColour(int item, QChar ear)
{
    // Steps of 50 degrees give items 0 to 7 a valid hue of their own, 350 at most; item 8 would
    // ask for 400, beyond the 359 that fromHsv accepts. The two ears of a set share the hue and
    // differ in brightness, 230 against 120, far more than near() lets pass.
    return QColor::fromHsv(item * 50, 200, ear == RightEar ? 230 : 120);
}

// Renders the widget into an image and reads one pixel, so the place is in the widget's own
// coordinates. The fixed places used by the tests count on a device pixel ratio of 1, where one
// point is one pixel.
QColor pixelOf(QWidget *widget, const QPoint &at)
{
    return widget->grab().toImage().pixelColor(at);
}

// The pictures are stored as JPEG, as the name 05-oD.jpg further down shows, and lossy compression
// can shift a colour slightly. Each channel may therefore be off by up to 11.
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12
           && std::abs(a.blue() - b.blue()) < 12;
}

// The picture's top left in its panel: marker places are panel places.
constexpr QPoint kPictureOrigin(8, 22);

} // namespace

// The folder lives for the whole run and the map for one test, so markers in view, titles and the
// chosen picture set do not carry over. A test that changes a file in the folder has to put it
// back.
class TestNivoMap : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder; // the shipped marker table and plain pictures
    std::unique_ptr<EarMarkerMap> m_map;

    // Backslashes in the relative path become slashes, since on some systems a backslash is an
    // ordinary character in a file name and the subfolder would not be found.
    QString picturePath(int item, QChar ear) const
    {
        return m_folder.filePath(pictureFile(item, ear).replace(u'\\', u'/'));
    }

    // Samples one place near the lower right corner of the 355 by 500 picture, in picture
    // coordinates. A failing QVERIFY2 returns from this helper only: the test is marked as failed,
    // but its remaining lines still run.
    void checkPicture(int side, const QColor &expected)
    {
        const QColor shown = pixelOf(m_map->picture(side), QPoint(300, 480));
        QVERIFY2(near(shown, expected), qPrintable(shown.name() + QStringLiteral(" is not ") + expected.name()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!shippedFolder().isEmpty());
        QVERIFY(m_folder.isValid());
        // QFile::copy creates no folders, so the subfolder must exist before the table is copied.
        QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("Imatges")));
        QVERIFY(QFile::copy(QDir(shippedFolder()).filePath(QStringLiteral("Imatges/marcadores.txt")),
                            m_folder.filePath(QStringLiteral("Imatges/marcadores.txt"))));
        for (int item = 0; item < PictureSetCount; ++item) {
            for (QChar ear : {RightEar, LeftEar}) {
                QImage picture(355, 500, QImage::Format_RGB888);
                picture.fill(pictureColour(item, ear));
                // savePicture answers with an error text that is empty on success, so the
                // comparison prints the reason when a write fails.
                QCOMPARE(platform::savePicture(picture, picturePath(item, ear)), QString());
            }
        }
    }

    // No picture set is chosen here, so a test that looks at picture colours has to call
    // setPictureSet itself.
    void init()
    {
        m_map = std::make_unique<EarMarkerMap>();
        QString error;
        QVERIFY2(m_map->load(m_folder.path(), QString(), &error), qPrintable(error));
        m_map->show();
    }

    void cleanup() { m_map.reset(); }

    // Pins the loaded table to known values, so that a change in the reading or in the table shows
    // up. Of the 764 markers 381 belong to the right ear, which leaves 383 for the left.
    void shippedMarkers()
    {
        const QList<MapMarker> &markers = m_map->markerTable().markers();
        QCOMPARE(markers.size(), 764);
        QCOMPARE(std::count_if(markers.begin(), markers.end(), [](const MapMarker &m) { return m.ear == RightEar; }),
                 381);
        const MarkerTable &table = m_map->markerTable();
        const MapMarker &zero = markers.at(table.indexOf(QStringLiteral("D000_0")));
        QCOMPARE(zero.box, QRect(212, 263, 10, 10));
        QCOMPARE(zero.hint, QStringLiteral("0.0-Punto Cero"));
        // Marker sizes differ: this one is a strip 5 wide and 25 high, where D000_0 is 10 by 10.
        QCOMPARE(markers.at(table.indexOf(QStringLiteral("E181_E2"))).box.size(), QSize(5, 25));
        QCOMPARE(markers.at(table.indexOf(QStringLiteral("D082_0"))).colour, 0xFFFF00u);
        QCOMPARE(markers.at(table.indexOf(QStringLiteral("D092_F3"))).colour, 0x0000FFu);
        // Every marker lies over its ear's picture.
        for (const MapMarker &marker : markers)
            QVERIFY2(QRect(kPictureOrigin, QSize(355, 500)).contains(marker.box), qPrintable(marker.name));

        // Loading with a name as the second argument must again give 764 markers, with the place
        // and hint of E053_E as expected for that name. This map is never shown, since only its
        // table is read.
        EarMarkerMap atlas;
        QVERIFY(atlas.load(m_folder.path(), QStringLiteral("Auri2")));
        QCOMPARE(atlas.markerTable().count(), 764);
        const MapMarker &skin = atlas.markerTable().markers().at(atlas.markerTable().indexOf(QStringLiteral("E053_E")));
        QCOMPARE(skin.box.top(), 272);
        QCOMPARE(skin.hint, QStringLiteral("53.E-Trastornos de la piel.E"));
    }

    // The sides column holds the answer of showPoint: D when only the right ear has the point, E
    // when only the left has it, X when both do. An unknown or empty code also answers X, so X
    // alone does not prove that anything is in view.
    void markerOperations_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QString>("sides");
        // A code turns into marker names by putting the ear's letter in front and an underscore
        // for the dot: 028.C gives D028_C and E028_C.
        QTest::newRow("both ears") << "028.C" << QStringList{"D028_C", "E028_C"} << "X";
        QTest::newRow("left only") << "081.F1" << QStringList{"E081_F1"} << "E";
        QTest::newRow("right only") << "082.0" << QStringList{"D082_0"} << "D";
        QTest::newRow("cirrhosis, right only") << "169.C" << QStringList{"D169_C"} << "D";
        QTest::newRow("zero point") << "000.0" << QStringList{"D000_0", "E000_0"} << "X";
        QTest::newRow("auditory line") << "181.E1" << QStringList{"D181_E1", "E181_E1"} << "X";
        QTest::newRow("unknown code") << "300.Z" << QStringList{} << "X";
        QTest::newRow("empty code") << "" << QStringList{} << "X";
    }

    void markerOperations()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, visible);
        QFETCH(QString, sides);
        // Leaves the sides at E, so a showPoint that forgot to set them again would fail on the
        // rows that expect X or D.
        m_map->showPoint(QStringLiteral("081.F1")); // a different answer first
        m_map->hideAll();
        QCOMPARE(m_map->visibleCount(), 0);
        QCOMPARE(m_map->showPoint(code), sides);
        QCOMPARE(m_map->markerSides(), sides);
        QCOMPARE(m_map->visibleMarkers(), visible);
    }

    // Each showPoint adds to what is already in view. 021.F4 and 139.E2 bring two markers each and
    // 081.F1 only a left one, so three calls make five markers.
    void pointsStayUntilHideAll()
    {
        for (const char *code : {"021.F4", "139.E2", "081.F1"})
            m_map->showPoint(QLatin1String(code));
        // The names come with the right ear first and not in the order of the calls: 139.E2 was
        // shown before 081.F1, yet E081_F1 stands before E139_E2.
        QCOMPARE(m_map->visibleMarkers(),
                 (QStringList{"D021_F4", "D139_E2", "E021_F4", "E081_F1", "E139_E2"}));
        m_map->hideAll();
        QCOMPARE(m_map->visibleCount(), 0);
        QVERIFY(!m_map->isMarkerVisible(QStringLiteral("E139_E2")));
    }

    // The two flags after the code admit the right and the left ear. They limit what is shown but
    // not the answer, which is still X for 028.C although only its left marker appears.
    void oneEarOnly()
    {
        QCOMPARE(m_map->showPoint(QStringLiteral("028.C"), false, true), QStringLiteral("X"));
        QCOMPARE(m_map->visibleMarkers(), QStringList{"E028_C"});
        // 082.0 exists on the right ear only, so asking for the left shows nothing new and leaves
        // the earlier marker alone.
        m_map->showPoint(QStringLiteral("082.0"), false, true);
        QCOMPARE(m_map->visibleMarkers(), QStringList{"E028_C"});
        m_map->showPoint(QStringLiteral("028.C"), true, false);
        QCOMPARE(m_map->visibleMarkers(), (QStringList{"D028_C", "E028_C"}));
    }

    void markersArePaintedWithHints()
    {
        QCOMPARE(m_map->setPictureSet(0), QString());
        m_map->showSide(EarMarkerMap::RightSide);
        QWidget *picture = m_map->picture(EarMarkerMap::RightSide);
        // The panel place 218,173 less the picture's origin 8,22 is 210,151 in the picture.
        // pixelOf and the tooltip event take picture places, while hintAt takes panel places.
        const QPoint centre = QPoint(213 + 5, 168 + 5) - kPictureOrigin; // D001_C
        QVERIFY(near(pixelOf(picture, centre), pictureColour(0, RightEar)));
        m_map->showPoint(QStringLiteral("001.C"));
        // Compared exactly and not through near(), because the marker is painted by the widget and
        // has not been through a JPEG file.
        QCOMPARE(pixelOf(picture, centre), QColor(Qt::red));
        QCOMPARE(m_map->hintAt(EarMarkerMap::RightSide, QPoint(218, 173)), QStringLiteral("1.C-Shen Men"));
        // The same place on the other panel gives no hint, so a marker answers only for its own
        // ear.
        QCOMPARE(m_map->hintAt(EarMarkerMap::LeftSide, QPoint(218, 173)), QString());

        // Sent straight to the picture, so the test need not wait for a resting mouse, while the
        // hint still reaches QToolTip through the widget's own event handling.
        QHelpEvent help(QEvent::ToolTip, centre, picture->mapToGlobal(centre));
        QApplication::sendEvent(picture, &help);
        QCOMPARE(QToolTip::text(), QStringLiteral("1.C-Shen Men"));
        QToolTip::hideText();

        m_map->hideAll();
        QVERIFY(near(pixelOf(picture, centre), pictureColour(0, RightEar)));
        // A hidden marker must lose its hint as well as its paint.
        QCOMPARE(m_map->hintAt(EarMarkerMap::RightSide, QPoint(218, 173)), QString());
    }

    void pictureSets_data()
    {
        QTest::addColumn<int>("item");
        for (int item = 0; item < PictureSetCount; ++item)
            QTest::addRow("%s", qPrintable(pictureSetCaptions().at(item))) << item;
    }

    // Both sides are sampled: a wrong set would show by its hue, swapped ears by their brightness.
    void pictureSets()
    {
        QFETCH(int, item);
        QCOMPARE(m_map->setPictureSet(item), QString());
        QCOMPARE(m_map->pictureSet(), item);
        checkPicture(EarMarkerMap::LeftSide, pictureColour(item, LeftEar));
        checkPicture(EarMarkerMap::RightSide, pictureColour(item, RightEar));
    }

    // When one file of a set cannot be read, setPictureSet names it in its answer, still changes
    // the other ear, and leaves this ear with the picture it had before, here that of set 0.
    void missingPictureLeavesTheOther()
    {
        QCOMPARE(m_map->setPictureSet(0), QString());
        const QString right = picturePath(4, RightEar);
        QVERIFY(QFile::rename(right, right + QStringLiteral(".away")));
        const QString error = m_map->setPictureSet(4);
        // Put back before the checks, since a failed check leaves the test at once and later tests
        // would miss the file.
        QVERIFY(QFile::rename(right + QStringLiteral(".away"), right));
        // File names count from 1, so item 4 is file 05.
        QVERIFY2(error.contains(QStringLiteral("05-oD.jpg")), qPrintable(error));
        checkPicture(EarMarkerMap::LeftSide, pictureColour(4, LeftEar));
        checkPicture(EarMarkerMap::RightSide, pictureColour(0, RightEar));
    }

    void sideSwitch()
    {
        m_map->showSide(EarMarkerMap::RightSide);
        QVERIFY(!m_map->panel(EarMarkerMap::RightSide)->isHidden());
        QVERIFY(m_map->panel(EarMarkerMap::LeftSide)->isHidden());
        m_map->showSide(EarMarkerMap::LeftSide);
        QVERIFY(m_map->panel(EarMarkerMap::RightSide)->isHidden());
        QVERIFY(!m_map->panel(EarMarkerMap::LeftSide)->isHidden());
        QCOMPARE(m_map->panel(EarMarkerMap::LeftSide)->objectName(), QStringLiteral("Panel8"));
        QCOMPARE(m_map->picture(EarMarkerMap::RightSide)->objectName(), QStringLiteral("Image3"));
    }

    void sideBySideAndBack()
    {
        m_map->showSide(EarMarkerMap::RightSide);
        // The argument is the x place that the left panel moves to inside the map.
        m_map->showSideBySide(420);
        QFrame *left = m_map->panel(EarMarkerMap::LeftSide);
        QVERIFY(!left->isHidden());
        QVERIFY(!m_map->panel(EarMarkerMap::RightSide)->isHidden());
        QCOMPARE(left->pos(), QPoint(420, 0));
        // A mask limits both where a widget paints and where it takes the mouse. Here 430 lies in
        // the left panel, which starts at 420, and 390 in the gap before it.
        QVERIFY(m_map->mask().contains(QPoint(430, 100)));
        QVERIFY(!m_map->mask().contains(QPoint(390, 100))); // the controls between take the clicks
        m_map->showSide(EarMarkerMap::LeftSide); // noted only while both are in view
        QVERIFY(!m_map->panel(EarMarkerMap::RightSide)->isHidden());
        // Goes back to the side asked for last, the left one, and not to the right one that was in
        // view before.
        m_map->showOneSide();
        QCOMPARE(left->pos(), QPoint(0, 0));
        QVERIFY(!left->isHidden());
        QVERIFY(m_map->panel(EarMarkerMap::RightSide)->isHidden());
        // For a widget, an empty mask region means that no mask is set, so all of it takes clicks
        // again.
        QVERIFY(m_map->mask().isEmpty());
    }

    // The map keeps its place among its siblings: what the window stacks
    // beneath it is covered by the left ear, what lies above stays in view.
    void sideBySideAmongSiblings()
    {
        // Children created later lie above earlier ones, so the notebook is beneath the map, while
        // the picture choice and the count are above it. Changing the order of creation changes
        // what this test checks.
        QWidget window;
        window.resize(820, 540);
        auto *notebook = new QWidget(&window); // what the left ear covers
        notebook->setGeometry(420, 0, 400, 540);
        auto *map = new EarMarkerMap(&window);
        auto *between = new QWidget(&window); // the picture choice between the ears
        between->setGeometry(372, 100, 40, 100);
        auto *count = new QWidget(&window); // a count over the left ear
        count->setGeometry(724, 2, 57, 17);
        map->showSideBySide(420);
        window.show();
        // childAt gives the innermost child at a place, which over the map is one of its panels or
        // pictures; hence the isAncestorOf checks below.
        QCOMPARE(window.childAt(390, 150), between);
        QVERIFY(map->isAncestorOf(window.childAt(500, 150)));
        QVERIFY(map->isAncestorOf(window.childAt(100, 150)));
        QCOMPARE(window.childAt(750, 10), count);
        map->showOneSide();
        QCOMPARE(window.childAt(500, 150), notebook);
        QCOMPARE(window.childAt(750, 10), count);
    }

    // Both panels are opaque: a transparent picture shows the panel, never
    // a sibling beneath the map.
    void panelsFillTheirBackground()
    {
        for (const int side : {EarMarkerMap::LeftSide, EarMarkerMap::RightSide})
            QVERIFY(m_map->panel(side)->autoFillBackground());
    }

    // One setTitle call has to fill both strips, so that the title is right whichever ear is in
    // view.
    void titleStrips()
    {
        m_map->setTitle(QStringLiteral("PUNTO: Shen Men"));
        QCOMPARE(m_map->titleStrip(EarMarkerMap::RightSide)->objectName(), QStringLiteral("Label8"));
        QCOMPARE(m_map->titleStrip(EarMarkerMap::RightSide)->text(), QStringLiteral("PUNTO: Shen Men"));
        QCOMPARE(m_map->titleStrip(EarMarkerMap::LeftSide)->text(), QStringLiteral("PUNTO: Shen Men"));
        QCOMPARE(m_map->title(), QStringLiteral("PUNTO: Shen Men"));
    }

    // A picture of a single colour is all background, so drawn transparent it vanishes and the
    // sampled place shows the panel. Switching back has to restore the picture without choosing
    // the set again.
    void transparentLeftPicture()
    {
        QCOMPARE(m_map->setPictureSet(1), QString());
        m_map->setLeftPictureTransparent(true);
        const QColor panel = m_map->panel(EarMarkerMap::LeftSide)->palette().color(QPalette::Window);
        checkPicture(EarMarkerMap::LeftSide, panel);
        m_map->setLeftPictureTransparent(false);
        checkPicture(EarMarkerMap::LeftSide, pictureColour(1, LeftEar));
    }

    // The shipped left picture drawn transparent: the panel shows all round
    // the ear, with no light specks left of the picture's background.
    void transparentPictureLeavesNoSpecks()
    {
        EarMarkerMap map;
        QVERIFY(map.load(shippedFolder()));
        QCOMPARE(map.setPictureSet(0), QString());
        map.setLeftPictureTransparent(true);
        QWidget *panel = map.panel(EarMarkerMap::LeftSide);
        QPalette palette = panel->palette();
        // Dark cyan has no red at all, so the panel itself can never count as a light pixel in the
        // scan below.
        palette.setColor(QPalette::Window, Qt::darkCyan);
        panel->setPalette(palette);
        map.show();
        const QImage shot = map.picture(EarMarkerMap::LeftSide)->grab().toImage();
        testsupport::saveShot(shot, QStringLiteral("nivo_map_left_transparent"));
        QCOMPARE(shot.pixelColor(2, 2), QColor(Qt::darkCyan));
        QList<QPoint> specks;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor colour = shot.pixelColor(x, y);
                if (colour.red() > 200 && colour.green() > 200 && colour.blue() > 200)
                    specks << QPoint(x, y);
            }
        }
        // value(0) gives the point 0,0 for an empty list, so the message can be built even when
        // there are no specks.
        QVERIFY2(specks.isEmpty(), qPrintable(QStringLiteral("%1 light pixels, the first at %2,%3")
                                                  .arg(specks.size())
                                                  .arg(specks.value(0).x())
                                                  .arg(specks.value(0).y())));
        // The ear itself stays opaque.
        QVERIFY(shot.pixelColor(209, 246) != QColor(Qt::darkCyan));
    }

    // Every point of the map on the shipped pictures, both ears side by side.
    void screenshot()
    {
        EarMarkerMap map;
        QVERIFY(map.load(shippedFolder()));
        QCOMPARE(map.setPictureSet(1), QString());
        // A code that both ears have comes up twice in this loop; the count below shows that a
        // marker shown again is not counted again.
        for (const MapMarker &marker : map.markerTable().markers())
            map.showPoint(marker.code);
        QCOMPARE(map.visibleCount(), 764);
        map.setTitle(QStringLiteral("PUNTOS: todos"));
        map.showSideBySide(380);
        map.show();
        QVERIFY(QTest::qWaitForWindowExposed(&map));
        // Both ears in view, under their titles, each marker at its place.
        const QRect right = map.panel(EarMarkerMap::RightSide)->geometry();
        const QRect left = map.panel(EarMarkerMap::LeftSide)->geometry();
        QVERIFY(map.panel(EarMarkerMap::RightSide)->isVisible() && map.panel(EarMarkerMap::LeftSide)->isVisible());
        QVERIFY(!right.intersects(left));
        // The map must be large enough for both panels, or the moved left one would be cut off at
        // its edge.
        QVERIFY(map.rect().contains(right) && map.rect().contains(left));
        QCOMPARE(map.titleStrip(EarMarkerMap::RightSide)->text(), QStringLiteral("PUNTOS: todos"));
        for (const MapMarker &marker : map.markerTable().markers()) {
            const int side = marker.ear == RightEar ? EarMarkerMap::RightSide : EarMarkerMap::LeftSide;
            QVERIFY2(map.panel(side)->rect().contains(marker.box), qPrintable(marker.name));
        }
        testsupport::saveShot(&map, QStringLiteral("nivo_map_markers"));
    }
};

// QTEST_MAIN sets up the application object that widgets need. The class with Q_OBJECT is declared
// in a source file, so the generated moc code is included after it.
QTEST_MAIN(TestNivoMap)
#include "tst_nivo_map.moc"
