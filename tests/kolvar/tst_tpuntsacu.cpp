/*
 * Drives the TPuntsAcu window through its widgets and checks what a user sees for a chosen
 * acupuncture point: texts, meridian label, picture, marker and error messages. Before a test
 * runs, init writes a small Pbase table and two pictures to a temporary folder; the test then
 * calls open to build the window on that folder and moves through the list by click or key.
 * Expected values follow from pointRows, whose index is also the grid row. The last test works on
 * a copy of the shipped program data instead.
 */
#include "tests/kolvar/GridClicks.h"
#include "tests/kolvar/KolvarFixture.h"
#include "tests/kolvar/WindowParts.h"
#include "tests/support/TestSupport.h"

#include "kolvar/TPuntsAcu.h"

#include "platform/messages/Messages.h"
#include "platform/pictures/Pictures.h"
#include "platform/table/Table.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace kolvar;

namespace {

// One record that init writes to Pbase. The texts not held here are built from noma, so dP9 gets
// the place "Lugar dP9".
struct PointRow
{
    const char *noma;
    // The first two characters give the group for the meridian label: "1204" is group 12.
    const char *nomp;
    // File name without folder or extension; Kolvar/Imatges/ and .JPG are added around it.
    const char *dirPic;
    int xp;
    int yp;
};

// In key order, as the browser lists them.
const PointRow pointRows[] = {
    {"dP9", "1009", "ROJO", 50, 60},
    {"dP10", "1010", "ROJO", 80, 90},   // same picture
    {"dIG4", "1204", "FALTA", 70, 70},  // picture file missing
    {"iP9", "2009", "AZUL", 0, 0},      // no marker: picture hidden
    {"iP10", "2010", "AZUL", 30, 40},   // shown again
    {"xQ1", "5201", "AZUL", 12, 14},    // group 52: label kept
    {"xZ1", "ab01", "AZUL", 20, 20},    // key is not a number
};

} // namespace

// QtTest runs the private slots as tests, except init, cleanup and the _data function. Helpers
// therefore stay above that section, or they would be run as tests too.
class TestTPuntsAcu : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The window is built from the bases and settings in here, so this is declared before m_window
    // and is destroyed after it.
    std::unique_ptr<kolvartest::WindowParts> m_parts;
    std::unique_ptr<TPuntsAcu> m_window;
    std::unique_ptr<platform::MessageScript> m_messages;

    QString folder() const { return m_dir.path(); }
    TPuntsAcu *window() const { return m_window.get(); }
    // Widgets are looked up by object name, so these names are part of what the tests rely on;
    // findChild returns null for a name the window does not have.
    QTableView *grid() const { return window()->findChild<QTableView *>(QStringLiteral("DBGrid1")); }
    QLabel *label(const char *name) const { return window()->findChild<QLabel *>(QLatin1String(name)); }
    QWidget *marker() const { return window()->findChild<QWidget *>(QStringLiteral("xpun")); }
    QString memo(const char *name) const
    {
        return window()->findChild<QPlainTextEdit *>(QLatin1String(name))->toPlainText();
    }
    // The test pictures are filled with one colour, so a single pixel tells which one is on show.
    QColor pictureColour() const { return label("Image1")->pixmap().toImage().pixelColor(5, 5); }

    void startOn(const QString &programFolder)
    {
        // An earlier window goes first, because replacing m_parts destroys the bases it was built
        // on.
        m_window.reset();
        m_parts = std::make_unique<kolvartest::WindowParts>(programFolder);
        QVERIFY(m_parts->connect());
        m_window = std::make_unique<TPuntsAcu>(m_parts->bases, m_parts->settings);
        window()->show();
        // Clicks and visibility checks come next, so the window must really be on screen before
        // this returns.
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    void open() { startOn(folder()); }

    // The row counts from zero and matches the index in pointRows. The check on the current row
    // catches a click that landed elsewhere before later comparisons mislead.
    void clickPoint(int row)
    {
        kolvartest::clickRow(grid(), row);
        QCOMPARE(grid()->currentIndex().row(), row);
    }

    void writePicture(const char *name, const QColor &colour)
    {
        QImage image(257, 355, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = QDir(folder()).filePath(QStringLiteral("Kolvar/Imatges/%1.JPG").arg(QLatin1String(name)));
        // An empty result means that saving succeeded.
        QVERIFY(platform::savePicture(image, path).isEmpty());
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // This removes the folder itself as well as its contents, hence the mkpath that follows.
        // No test sees pictures or tables left by the one before.
        QDir(folder()).removeRecursively();
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(kolvartest::createTree(folder()));
        platform::Table pbase;
        pbase.setDatabaseName(kolvartest::dataFolder(folder()));
        pbase.setTableName(QStringLiteral("Pbase"));
        QVERIFY(pbase.open());
        for (const PointRow &row : pointRows) {
            QVERIFY(pbase.append());
            const QString noma = QLatin1String(row.noma);
            const QVariantMap values{{"NOMA", noma}, {"NOM_XI", "Nombre " + noma}, {"NOMP", row.nomp},
                                     {"LOCALIT", "Lugar " + noma}, {"SIGN", "Significado " + noma},
                                     {"LOC", "Localización " + noma}, {"CARAC", "Características " + noma},
                                     {"INDIC", "Indicaciones " + noma}, {"DirPic", row.dirPic},
                                     {"xp", row.xp}, {"yp", row.yp}};
            // The map is walked in key order, not in the order written above; the fields are
            // independent, so that makes no difference.
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                QVERIFY(pbase.setValue(it.key(), it.value()));
            QVERIFY(pbase.post());
        }
        // FALTA gets no file here. Tests that pass through row 2 without wanting an error write
        // that picture themselves.
        writePicture("ROJO", Qt::red);
        writePicture("AZUL", Qt::blue);
        m_messages = std::make_unique<platform::MessageScript>();
    }

    void cleanup()
    {
        // Reverse order of creation: the window goes before the bases it uses, and the message
        // script, made in init, goes last.
        m_window.reset();
        m_parts.reset();
        m_messages.reset();
    }

    void showingListsThePointsWithoutTheLabel()
    {
        open();
        QCOMPARE(window()->windowTitle(), QStringLiteral("Puntos de acupuntura"));
        QCOMPARE(grid()->model()->rowCount(), int(std::size(pointRows)));
        QCOMPARE(grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nº ref."));
        QCOMPARE(grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nombre chino"));
        QCOMPARE(grid()->model()->index(0, 1).data().toString(), QStringLiteral("Nombre dP9"));
        // The first point's picture and marker, but no meridian yet.
        QCOMPARE(window()->shownPicture(), QStringLiteral("ROJO"));
        QVERIFY(marker()->isVisible());
        QCOMPARE(marker()->pos(), QPoint(50, 60));
        QCOMPARE(label("Label6")->text(), QString());
        QCOMPARE(label("DBText1")->text(), QStringLiteral("Lugar dP9"));
    }

    void clickShowsThePoint()
    {
        open();
        // Row 1 is dP10 with "1010", so group 10 selects the label expected here.
        clickPoint(1);
        QCOMPARE(label("Label6")->text(), QStringLiteral("MERIDIANO PULMON"));
        QCOMPARE(label("DBText1")->text(), QStringLiteral("Lugar dP10"));
        QCOMPARE(label("DBText2")->text(), QStringLiteral("Significado dP10"));
        QCOMPARE(memo("DBMemo1"), QStringLiteral("Localización dP10"));
        QCOMPARE(memo("DBMemo2"), QStringLiteral("Características dP10"));
        QCOMPARE(memo("DBMemo3"), QStringLiteral("Indicaciones dP10"));
        QCOMPARE(marker()->pos(), QPoint(80, 90));
        // JPEG does not keep colours exactly, so red is tested with limits rather than as 255, 0,
        // 0.
        QVERIFY(pictureColour().red() > 200 && pictureColour().blue() < 60);
        QVERIFY(m_messages->shown().isEmpty());
    }

    void keysMoveThroughThePoints()
    {
        // Row 2 is visited at the end; without its picture the point would stop with an error
        // before its label was set.
        writePicture("FALTA", Qt::green);
        open();
        clickPoint(3);
        QVERIFY(!marker()->isVisible());
        QTest::keyClick(grid(), Qt::Key_Down);
        QCOMPARE(label("DBText1")->text(), QStringLiteral("Lugar iP10"));
        QCOMPARE(marker()->pos(), QPoint(30, 40));
        QVERIFY(marker()->isVisible());
        QTest::keyClick(grid(), Qt::Key_Up);
        QCOMPARE(label("DBText1")->text(), QStringLiteral("Lugar iP9"));
        QVERIFY(!marker()->isVisible());
        QVERIFY(!label("Image1")->isVisible());
        // The second step up goes from row 3 to row 2, dIG4: "1204" gives group 12, and its
        // position 70, 70 brings the marker back.
        QTest::keyClick(grid(), Qt::Key_Up);
        QCOMPARE(label("Label6")->text(), QStringLiteral("MERIDIANO INTESTINO GRUESO"));
        QVERIFY(marker()->isVisible());
    }

    // Typing in the list goes to the first point whose reference starts so.
    void typingSearchesByReference()
    {
        writePicture("FALTA", Qt::green);
        open();
        grid()->setFocus();
        // The letters must add up to one search text: "d" alone already fits row 0, and only "dI"
        // rules out dP9 and dP10 and leads to row 2.
        QTest::keyClicks(grid(), QStringLiteral("dIG"));
        QCOMPARE(grid()->currentIndex().row(), 2);
        QCOMPARE(label("DBText1")->text(), QStringLiteral("Lugar dIG4"));
        QCOMPARE(label("Label6")->text(), QStringLiteral("MERIDIANO INTESTINO GRUESO"));
    }

    void markerAtZeroHidesPictureUntilTheNextPlacedPoint()
    {
        open();
        clickPoint(3);
        QVERIFY(!marker()->isVisible());
        QVERIFY(!label("Image1")->isVisible());
        // The name is taken over even while the picture is hidden. Row 4 uses AZUL too, so showing
        // it again cannot depend on a change of name.
        QCOMPARE(window()->shownPicture(), QStringLiteral("AZUL"));
        clickPoint(4);
        QVERIFY(marker()->isVisible());
        QVERIFY(label("Image1")->isVisible());
        QCOMPARE(marker()->pos(), QPoint(30, 40));
        QVERIFY(pictureColour().blue() > 200 && pictureColour().red() < 60);
        testsupport::saveShot(window(), QStringLiteral("kolvar_tpuntsacu_fixture"));
    }

    // The second point of a picture loads nothing: its file may even be gone.
    void samePictureIsLoadedOnce()
    {
        open();
        clickPoint(0);
        // ROJO is already loaded for row 0. Row 1 names it as well, so a second load would now
        // fail and leave a message.
        QVERIFY(QFile::remove(QDir(folder()).filePath(QStringLiteral("Kolvar/Imatges/ROJO.JPG"))));
        clickPoint(1);
        QVERIFY(m_messages->shown().isEmpty());
        QCOMPARE(marker()->pos(), QPoint(80, 90));
    }

    void unknownGroupKeepsTheLabel()
    {
        open();
        // Row 4 has "2010", and group 20 carries the same label as group 10.
        clickPoint(4);
        QCOMPARE(label("Label6")->text(), QStringLiteral("MERIDIANO PULMON"));
        // Group 52 has no label text, so the old one stays while the place text still moves on to
        // the new point.
        clickPoint(5);
        QCOMPARE(label("Label6")->text(), QStringLiteral("MERIDIANO PULMON"));
        QCOMPARE(label("DBText1")->text(), QStringLiteral("Lugar xQ1"));
    }

    void badKeyAndMissingPictureAreReported()
    {
        open();
        clickPoint(6);
        // Only the first two characters of "ab01" are converted, which is why the message quotes
        // 'ab'.
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("'ab' no es un valor entero válido")});
        QCOMPARE(label("DBText1")->text(), QStringLiteral("Lugar xZ1"));
        // Sets a known state before the failing point: ROJO, marker at 80, 90 and group 10. Had
        // row 2 gone through, the marker would be at 70, 70 and the label that of group 12.
        clickPoint(1);
        clickPoint(2);
        QCOMPARE(m_messages->shown().size(), 2);
        QCOMPARE(m_messages->shown().last().kind, platform::MessageKind::Error);
        QCOMPARE(label("DBText1")->text(), QStringLiteral("Lugar dIG4"));
        // The error stops the point there: marker, picture and label stay as
        // the point before left them.
        QCOMPARE(label("Label6")->text(), QStringLiteral("MERIDIANO PULMON"));
        QCOMPARE(marker()->pos(), QPoint(80, 90));
        QVERIFY(marker()->isVisible());
        QCOMPARE(window()->shownPicture(), QStringLiteral("ROJO"));
        QVERIFY(pictureColour().red() > 200 && pictureColour().blue() < 60);

        // Restoring the minimised window shows nothing again.
        testsupport::restoreAsTheWindowSystem(window());
        // Row 2 is still current and its file still absent, so handling the point again on restore
        // would have raised the count to 3.
        QCOMPARE(m_messages->shown().size(), 2);
        QCOMPARE(marker()->pos(), QPoint(80, 90));

        // Each visit to the point tries its picture again.
        clickPoint(2);
        // The click was on the row already current, so a click counts as a visit even when the
        // selection does not change.
        QCOMPARE(m_messages->shown().size(), 3);
        QCOMPARE(marker()->pos(), QPoint(80, 90));
    }

    void closingClosesThePointTable()
    {
        open();
        clickPoint(4);
        window()->close();
        // Closing only hides the window object; the table must be released by the close itself, as
        // m_window still exists here.
        QVERIFY(!m_parts->bases.pointReference()->isActive());
        // Reopened: the table starts on its first point again, whose picture
        // differs from the one loaded last.
        window()->show();
        QVERIFY(m_parts->bases.pointReference()->isActive());
        QCOMPARE(window()->shownPicture(), QStringLiteral("ROJO"));
    }

    void meridianLabels_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("label");
        // Groups 10 and 20 share one text, as the dP and iP points in pointRows do.
        QTest::newRow("10") << 10 << "MERIDIANO PULMON";
        QTest::newRow("20") << 20 << "MERIDIANO PULMON";
        QTest::newRow("27") << 27 << "MERIDIANO ENDOCRINO-TRIPLE CALENTADOR";
        QTest::newRow("38") << 38 << "MERIDIANO RIÑON";
        QTest::newRow("49") << 49 << "MERIDIANO VEJIGA";
        QTest::newRow("50") << 50 << "VASO GOBERNADOR (DU MAI)";
        QTest::newRow("51") << 51 << "VASO CONCEPCION (REN MAI)";
        QTest::newRow("59") << 59 << "(PUNTO EXTRAORDINARIO)";
        QTest::newRow("64") << 64 << "MANIDUBLA INFERIOR";
        // Codes without a label give an empty string, here 52 and 0.
        QTest::newRow("52") << 52 << "";
        QTest::newRow("0") << 0 << "";
    }

    void meridianLabels()
    {
        QFETCH(int, code);
        QFETCH(QString, label);
        QCOMPARE(TPuntsAcu::meridianLabel(code), label);
    }

    // Every shipped point with a marker names a picture of the image folder,
    // and the marker sits on the limb drawn there, not on the background.
    void shippedPointsFitTheirPictures()
    {
        QVERIFY(testsupport::copyProgramTree(folder() + QStringLiteral("/shipped")));
        const QString shipped = folder() + QStringLiteral("/shipped");
        platform::Table pbase;
        pbase.setDatabaseName(kolvartest::dataFolder(shipped));
        pbase.setTableName(QStringLiteral("Pbase"));
        QVERIFY(pbase.open());
        QVERIFY(pbase.recordCount() > 24);
        int hidden = 0;
        for (pbase.first(); !pbase.eof(); pbase.next()) {
            const QString name = pbase.asString("NOMA");
            // An xp of zero or less means a point without a marker, so neither its picture nor its
            // position is checked.
            if (pbase.asInteger("xp") <= 0) {
                ++hidden;
                continue;
            }
            const auto picture = platform::loadPicture(QDir(shipped).filePath(
                QStringLiteral("Kolvar/Imatges/%1.JPG").arg(pbase.asString("DirPic"))));
            QVERIFY2(picture.ok(), qPrintable(name));
            // Turns the stored marker position into a pixel of the picture: xp 50 and yp 60 give
            // pixel 41, 51.
            const QPoint centre(pbase.asInteger("xp") + 7 - 16, pbase.asInteger("yp") + 7 - 16);
            const QColor colour = picture.image.pixelColor(centre);
            // Lightness runs from 0 to 255; 235 and above is taken as the pale background.
            QVERIFY2(colour.lightness() < 235, qPrintable(name + QStringLiteral(" on the background")));
            // toInt gives 0 for text that is not a number, and code 0 has no label, so a malformed
            // NOMP fails here too.
            QVERIFY2(!TPuntsAcu::meridianLabel(pbase.asString("NOMP").left(2).toInt()).isEmpty(), qPrintable(name));
        }
        // Makes sure the data holds points without a marker, so that the skipping branch above was
        // really taken.
        QVERIFY(hidden > 0);

        startOn(shipped);
        QTest::keyClicks(grid(), QStringLiteral("dIG4"));
        QCOMPARE(label("Label6")->text(), QStringLiteral("MERIDIANO INTESTINO GRUESO"));
        QVERIFY(marker()->isVisible());
        QVERIFY(m_messages->shown().isEmpty());
        testsupport::saveShot(window(), QStringLiteral("kolvar_tpuntsacu"));
    }
};

QTEST_MAIN(TestTPuntsAcu)
#include "tst_tpuntsacu.moc"
