/*
 * Tests the chart settings panel through a small window with two charts, from the settings file to
 * the controls and back. Loading reads section Graf5, puts the values into the check box, scroll
 * bars and swatches, and passes them on to the charts and the window's colour. Picking a colour
 * writes to the file at once, while the 3D, depth and rotation values wait for save(). Tests write
 * the file first, then build the window and load, and afterwards read the file again for what was
 * stored.
 */
#include "tests/support/TestSupport.h"

#include "shared/ChartSettingsPanel.h"

#include "platform/chart/Chart.h"
#include "platform/messages/Messages.h"
#include "platform/settings/IniFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using shared::ChartSettingsPanel;

namespace {

// Must match the "[Graf5]" heading that store() writes, or load() would find nothing of what a
// test stored.
const QString kSection = QStringLiteral("Graf5");

// A chart window as the programs build it: two charts and the panel.
struct ChartWindow
{
    explicit ChartWindow(const ChartSettingsPanel::Options &options)
    {
        window.setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(&window);
        // A reference to the pointer, so that the assignment fills the array itself.
        for (platform::Chart *&chart : charts) {
            chart = new platform::Chart(&window);
            layout->addWidget(chart);
        }
        panel = new ChartSettingsPanel(&window, options);
        layout->addWidget(panel);
        // These charts follow the 3D, depth and rotation controls. The list given to load() is a
        // separate one and decides which charts take the stored gradient.
        panel->setCharts({charts[0], charts[1]});
    }
    // The panel colours the window it sits in through the palette, so the result is read from
    // there.
    QColor windowColor() const { return window.palette().color(QPalette::Window); }
    QColor swatch(const char *name) const
    {
        return testsupport::child<QFrame>(&window, name)->palette().color(QPalette::Window);
    }

    QWidget window;
    // The window owns the charts and the panel as their parent; these are plain pointers and
    // nothing here deletes them.
    platform::Chart *charts[2] = {};
    ChartSettingsPanel *panel = nullptr;
};

ChartSettingsPanel::Options options(bool rotateOnlyWhile3D = false, bool contextMenu = false)
{
    ChartSettingsPanel::Options result;
    result.section = kSection;
    result.rotateOnlyWhile3D = rotateOnlyWhile3D;
    result.secondColourOnContextMenu = contextMenu;
    return result;
}

} // namespace

class TestChartSettingsPanel : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString iniPath() const { return m_dir.filePath(QStringLiteral("Reg.INI")); }
    // Opens the file anew for each call, so it gives what is stored now and not what the panel
    // holds. A missing key gives an empty string.
    QString setting(const QString &key) const { return platform::IniFile(iniPath()).readString(kSection, key); }
    void store(const QByteArray &section) const
    {
        QVERIFY(testsupport::writeFile(iniPath(), "[Graf5]\r\n" + section));
    }

private slots:
    // The folder is shared by the tests in this class, so settings left by one would otherwise be
    // loaded by the next.
    void init() { QFile::remove(iniPath()); }

    void controlsKeepTheirNames()
    {
        ChartSettingsPanel::Options twoRows = options();
        // Replaces the box's object name; with the options left alone the other tests find it as
        // CheckBox1.
        twoRows.boxName = QStringLiteral("CheckBox3");
        twoRows.arrangement = ChartSettingsPanel::Arrangement::TwoRows;
        ChartWindow chartWindow(twoRows);
        QCOMPARE(testsupport::child<QCheckBox>(&chartWindow.window, "CheckBox3")->text(), QStringLiteral("3D"));
        QCOMPARE(testsupport::child<QScrollBar>(&chartWindow.window, "ScrollBar1")->minimum(), 1);
        QCOMPARE(testsupport::child<QScrollBar>(&chartWindow.window, "ScrollBar1")->maximum(), 100);
        QCOMPARE(testsupport::child<QScrollBar>(&chartWindow.window, "ScrollBar2")->minimum(), 270);
        QCOMPARE(testsupport::child<QScrollBar>(&chartWindow.window, "ScrollBar2")->maximum(), 360);
        testsupport::child<QFrame>(&chartWindow.window, "Shape1");
        testsupport::child<QFrame>(&chartWindow.window, "Shape2");
    }

    void loadHoldsTheRanges_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("view3D");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("rotation");
        // Depth runs from 1 to 100 and rotation from 270 to 360. A value outside is not moved to
        // the nearest edge but replaced by the default: depth 0 gives 10, not 1, and rotation 361
        // gives 330, not 360.
        QTest::newRow("nothing stored") << QByteArray() << false << 10 << 330;
        QTest::newRow("edges") << QByteArray("D3=1\r\nD2D3=1\r\nRot=360\r\n") << true << 1 << 360;
        QTest::newRow("other edges") << QByteArray("D3=1\r\nD2D3=100\r\nRot=270\r\n") << true << 100 << 270;
        QTest::newRow("below") << QByteArray("D3=1\r\nD2D3=0\r\nRot=269\r\n") << true << 10 << 330;
        // D3 is on for 1; another number, such as 2 here, leaves it off.
        QTest::newRow("above") << QByteArray("D3=2\r\nD2D3=101\r\nRot=361\r\n") << false << 10 << 330;
        QTest::newRow("not numbers") << QByteArray("D3=si\r\nD2D3=x\r\nRot=\r\n") << false << 10 << 330;
    }

    void loadHoldsTheRanges()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, view3D);
        QFETCH(int, depth);
        QFETCH(int, rotation);
        store(stored);
        ChartWindow chartWindow(options());
        // An empty list names no chart for the gradient; 3D, depth and rotation still reach both
        // charts, as checked below.
        chartWindow.panel->load(iniPath(), {});
        auto *depthBar = testsupport::child<QScrollBar>(&chartWindow.window, "ScrollBar1");
        auto *rotationBar = testsupport::child<QScrollBar>(&chartWindow.window, "ScrollBar2");
        QCOMPARE(testsupport::child<QCheckBox>(&chartWindow.window, "CheckBox1")->isChecked(), view3D);
        QCOMPARE(depthBar->value(), depth);
        QCOMPARE(rotationBar->value(), rotation);
        // Depth and rotation mean something only in 3D, so the bars are locked without it.
        QCOMPARE(depthBar->isEnabled(), view3D);
        QCOMPARE(rotationBar->isEnabled(), view3D);
        for (platform::Chart *chart : chartWindow.charts) {
            QCOMPARE(chart->is3D(), view3D);
            QCOMPARE(chart->options().depthPercent, depth);
            QCOMPARE(chart->options().rotation, rotation);
        }
    }

    void rotationWaitsFor3DWhenAsked()
    {
        ChartWindow chartWindow(options(true));
        const int before = chartWindow.charts[0]->options().rotation;
        auto *rotationBar = testsupport::child<QScrollBar>(&chartWindow.window, "ScrollBar2");
        // Picks a value other than the chart's own, so an unchanged rotation proves the bar was
        // ignored and not that it asked for the same angle.
        rotationBar->setValue(before == 300 ? 290 : 300);
        QCOMPARE(chartWindow.charts[0]->options().rotation, before);

        testsupport::child<QCheckBox>(&chartWindow.window, "CheckBox1")->setChecked(true);
        // Differs from both 290 and 300, so the bar really moves and reports a change.
        rotationBar->setValue(280);
        QCOMPARE(chartWindow.charts[0]->options().rotation, 280);
        QCOMPARE(chartWindow.charts[1]->options().rotation, 280);
    }

    void storedColoursColourTheWindowInTurn()
    {
        // Colours are stored as hex in the order blue, green, red: 0000FF is red and FF0000 is
        // blue.
        store("Color1=0000FF\r\nColor2=FF0000\r\n");
        ChartWindow chartWindow(options());
        chartWindow.panel->load(iniPath(), {chartWindow.charts[1]});
        QCOMPARE(chartWindow.windowColor(), QColor(Qt::blue)); // Color2 last
        QCOMPARE(chartWindow.swatch("Shape1"), QColor(Qt::red));
        QCOMPARE(chartWindow.swatch("Shape2"), QColor(Qt::blue));
        QCOMPARE(chartWindow.charts[1]->options().gradientStart, QColor(Qt::red));
        QCOMPARE(chartWindow.charts[1]->options().gradientEnd, QColor(Qt::blue));
        // Only the charts named take the gradient when loading.
        QVERIFY(chartWindow.charts[0]->options().gradientStart != QColor(Qt::red));
    }

    void missingColourTakesTheWindowsColour()
    {
        // Color1 turns the window green first; the absent Color2 then takes the window's colour of
        // that moment, so it becomes green too.
        store("Color1=00FF00\r\n");
        ChartWindow chartWindow(options());
        chartWindow.panel->load(iniPath(), {chartWindow.charts[0]});
        QCOMPARE(chartWindow.windowColor(), QColor(Qt::green));
        QCOMPARE(chartWindow.swatch("Shape2"), QColor(Qt::green));
        // The colour filled in is held by the panel only, in the same hex form as in the file.
        QCOMPARE(chartWindow.panel->settings().Color2, QStringLiteral("00FF00"));
        QCOMPARE(chartWindow.charts[0]->options().gradientEnd, QColor(Qt::green));
        // Asked for as "color2" where the file has "Color2"; the tests rely on key names being
        // matched without regard to case.
        QVERIFY(setting(QStringLiteral("color2")).isEmpty()); // nothing written by loading
    }

    void chosenColourIsWrittenAtOnce()
    {
        store("Color1=0000FF\r\nColor2=FF0000\r\n");
        ChartWindow chartWindow(options());
        chartWindow.panel->load(iniPath(), {});
        QSignalSpy released(chartWindow.panel, &ChartSettingsPanel::released);
        // With no answers given, the colour dialog counts as cancelled.
        testsupport::ColourScript colours;

        QTest::mousePress(testsupport::child<QFrame>(&chartWindow.window, "Shape1"), Qt::LeftButton);
        QCOMPARE(colours.asks.size(), 1);
        QCOMPARE(colours.asks[0].first, QColor(Qt::red));   // the stored Color1
        // Loading applied Color2 last, so the window is blue although Shape1 is red.
        QCOMPARE(colours.asks[0].second, QColor(Qt::blue)); // the window's colour
        // Sent on a cancelled choice as well, and already on the press: the test never releases
        // the button.
        QCOMPARE(released.size(), 1);
        QCOMPARE(setting(QStringLiteral("color1")), QStringLiteral("0000FF")); // cancelled: as it was
        QCOMPARE(chartWindow.swatch("Shape1"), QColor(Qt::red));

        colours.answers = {QColor(0x12, 0x34, 0x56)};
        QTest::mousePress(testsupport::child<QFrame>(&chartWindow.window, "Shape2"), Qt::RightButton);
        // 0x12, 0x34, 0x56 as red, green, blue turns into 563412, since blue is written first.
        QCOMPARE(setting(QStringLiteral("color2")), QStringLiteral("563412"));
        QCOMPARE(chartWindow.windowColor(), QColor(0x12, 0x34, 0x56));
        QCOMPARE(chartWindow.swatch("Shape2"), QColor(0x12, 0x34, 0x56));
        // Both charts take the chosen colour, although load() was given none of them.
        for (platform::Chart *chart : chartWindow.charts)
            QCOMPARE(chart->options().gradientEnd, QColor(0x12, 0x34, 0x56));
    }

    void contextRequestPicksColourTwoWithoutGradients_data()
    {
        QTest::addColumn<bool>("contextMenu");
        QTest::newRow("reading window") << true;
        QTest::newRow("consultation") << false;
    }

    void contextRequestPicksColourTwoWithoutGradients()
    {
        QFETCH(bool, contextMenu);
        ChartWindow chartWindow(options(false, contextMenu));
        chartWindow.panel->load(iniPath(), {});
        // Noted before the request, because this way of choosing must leave the gradient as it is,
        // unlike the mouse press.
        const QColor gradientEnd = chartWindow.charts[0]->options().gradientEnd;
        testsupport::ColourScript colours;
        colours.answers = {QColor(Qt::magenta)};
        QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
        // Sent straight to the swatch, so no mouse press goes with it that would pick a colour by
        // the other path.
        QApplication::sendEvent(testsupport::child<QFrame>(&chartWindow.window, "Shape2"), &context);
        QCOMPARE(colours.asks.size(), contextMenu ? 1 : 0);
        // Magenta reads the same in either byte order, so this row checks that the colour was
        // written and not how it is ordered.
        QCOMPARE(setting(QStringLiteral("color2")), contextMenu ? QStringLiteral("FF00FF") : QString());
        QCOMPARE(chartWindow.charts[0]->options().gradientEnd, gradientEnd);
    }

    void saveWritesTheControlsNotTheColours()
    {
        // The stored values differ from the ones set below, so a key that save() skipped would
        // show its old value.
        store("Lbar=0\r\nD3=0\r\nD2D3=10\r\nRot=330\r\nColor1=0000FF\r\n");
        ChartWindow chartWindow(options());
        chartWindow.panel->load(iniPath(), {});
        testsupport::child<QCheckBox>(&chartWindow.window, "CheckBox1")->setChecked(true);
        testsupport::child<QScrollBar>(&chartWindow.window, "ScrollBar1")->setValue(42);
        testsupport::child<QScrollBar>(&chartWindow.window, "ScrollBar2")->setValue(290);
        // The second argument is what ends up under Lbar: 0 in the file before, 1 after.
        chartWindow.panel->save(iniPath(), 1);
        QCOMPARE(setting(QStringLiteral("Lbar")), QStringLiteral("1"));
        QCOMPARE(setting(QStringLiteral("D3")), QStringLiteral("1"));
        QCOMPARE(setting(QStringLiteral("D2D3")), QStringLiteral("42"));
        QCOMPARE(setting(QStringLiteral("Rot")), QStringLiteral("290"));
        QCOMPARE(setting(QStringLiteral("Color1")), QStringLiteral("0000FF"));
        // The panel holds a Color2 taken from the window by now, but saving must not write it.
        QVERIFY(setting(QStringLiteral("Color2")).isEmpty());
    }

    void failedSaveIsShown()
    {
        ChartWindow chartWindow(options());
        const QString missingFolder = m_dir.filePath(QStringLiteral("no/existe/Reg.INI"));
        chartWindow.panel->load(missingFolder, {});
        // Made after the load, so the one message counted below comes from save().
        platform::MessageScript messages;
        chartWindow.panel->save(missingFolder, 0);
        QCOMPARE(messages.shown().size(), 1);
        // Saving must not create the missing folders to get its way.
        QVERIFY(!QFile::exists(missingFolder));
    }
};

QTEST_MAIN(TestChartSettingsPanel)
#include "tst_chartsettingspanel.moc"
