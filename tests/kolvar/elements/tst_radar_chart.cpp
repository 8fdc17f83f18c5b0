#include "tests/support/TestSupport.h"

#include "kolvar/elements/ElementBands.h"
#include "kolvar/elements/ElementCharts.h"
#include "kolvar/elements/RadarChart.h"

#include "platform/formats/Formats.h"

#include <QImage>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace kolvar;
using namespace kolvar::elements;

namespace {

ReadingValues profile(int left, int right)
{
    ReadingValues values;
    values.left.fill(left);
    values.right.fill(right);
    return values;
}

// The point at `radius` from the centre, `degrees` clockwise from the top.
QPoint polar(double degrees, double radius)
{
    const double a = degrees * std::numbers::pi / 180;
    return QPoint(int(Radar::Centre + radius * std::sin(a)), int(Radar::Centre - radius * std::cos(a)));
}

// Pixels of exactly `colour` in the square of `reach` pixels round `at`.
int countNear(const QImage &image, QPoint at, const QColor &colour, int reach = 2)
{
    int count = 0;
    for (int y = at.y() - reach; y <= at.y() + reach; ++y) {
        for (int x = at.x() - reach; x <= at.x() + reach; ++x)
            count += image.valid(x, y) && image.pixelColor(x, y) == colour;
    }
    return count;
}

int countIn(const QImage &image, const QRect &box, const QColor &colour)
{
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            count += image.valid(x, y) && image.pixelColor(x, y) == colour;
    }
    return count;
}

// Text is smoothed: its pixels are the colour's tints.
int countTinted(const QImage &image, const QRect &box, const QColor &colour)
{
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.hsvSaturation() > 40 && std::abs(c.hsvHue() - colour.hsvHue()) <= 10;
        }
    }
    return count;
}

QColor band(const ElementColours &colours, Band b)
{
    return platform::colorFromValue(colours.band(b));
}

} // namespace

// The radar chart drawn on its picture, without a window: rings, key,
// axes, polygons and value labels where the profile puts them.
class TestRadarChart : public QObject
{
    Q_OBJECT

    const ElementColours m_colours = defaultColours();
    const QColor m_right = platform::colorFromValue(defaultColours().right);
    const QColor m_left = platform::colorFromValue(defaultColours().left);

private slots:
    void startsWhite()
    {
        const RadarChart chart;
        QCOMPARE(chart.image().size(), QSize(Radar::Size, Radar::Size));
        QCOMPARE(countIn(chart.image(), chart.image().rect(), Qt::white), Radar::Size * Radar::Size);
    }

    // Each ring between two axes, in its band colour or in the light tones.
    void rings_data()
    {
        QTest::addColumn<bool>("fullness");
        QTest::addColumn<int>("radius");
        QTest::addColumn<QColor>("colour");
        const struct
        {
            int radius;
            Band band;
            QColor light;
        } rings[] = {{112, Band::GP, QColor(255, 191, 191)}, {86, Band::P, QColor(255, 191, 191)},
                     {60, Band::LP, QColor(255, 191, 191)},  {35, Band::N, QColor(191, 255, 191)},
                     {26, Band::LV, QColor(0, 255, 255)},    {16, Band::V, QColor(0, 255, 255)},
                     {6, Band::GV, QColor(0, 255, 255)}};
        for (const auto &ring : rings) {
            QTest::addRow("%s, Plenitud", qPrintable(bandCode(ring.band))) << true << ring.radius << band(m_colours, ring.band);
            QTest::addRow("%s", qPrintable(bandCode(ring.band))) << false << ring.radius << ring.light;
        }
    }

    void rings()
    {
        QFETCH(bool, fullness);
        QFETCH(int, radius);
        QFETCH(QColor, colour);
        RadarChart chart;
        chart.draw(profile(50, 50), m_colours, fullness);
        for (double degrees = 15; degrees < 360; degrees += 30) {
            const QPoint at = polar(degrees, radius);
            QVERIFY2(chart.image().pixelColor(at) == colour,
                     qPrintable(QStringLiteral("%1 degrees: %2").arg(degrees).arg(chart.image().pixelColor(at).name())));
        }
        // Outside the outer ring the picture stays white.
        QCOMPARE(chart.image().pixelColor(polar(45, 140)), QColor(Qt::white));
    }

    // All values 50: both sides a regular 12-gon of radius 39, the right
    // one drawn over the left; 160 reaches the outer ring.
    void polygonsAtTheirValues()
    {
        RadarChart chart;
        chart.draw(profile(50, 50), m_colours, true);
        for (int i = 1; i <= SlotCount; ++i) {
            const QPoint corner = Radar::corner(MeridianSlot(i), 39);
            QVERIFY2(countNear(chart.image(), corner, m_right, 1) > 0, qPrintable(QString::number(i)));
            QVERIFY2(countNear(chart.image(), corner, m_left, 1) == 0, qPrintable(QString::number(i)));
        }

        chart.draw(profile(160, 80), m_colours, true);
        for (int i = 1; i <= SlotCount; ++i) {
            const QPoint outer = Radar::corner(MeridianSlot(i), 125);
            const QPoint inner = Radar::corner(MeridianSlot(i), 62); // 80 * 125 / 160 = 62.5, to even
            QVERIFY2(countNear(chart.image(), outer, m_left, 1) > 0, qPrintable(QString::number(i)));
            QVERIFY2(countNear(chart.image(), inner, m_right, 1) > 0, qPrintable(QString::number(i)));
            QVERIFY2(countNear(chart.image(), Radar::corner(MeridianSlot(i), 39), m_right, 1) == 0,
                     qPrintable(QString::number(i)));
        }
    }

    // The side key at the bottom left and an axis label beside each axis end.
    void keyAndAxisLabels()
    {
        RadarChart chart;
        chart.draw(profile(50, 50), m_colours, false);
        const QImage &image = chart.image();
        QVERIFY(countIn(image, QRect(4, 320, 21, 1), m_left) > 0);
        QCOMPARE(countIn(image, QRect(4, 320, 21, 1), m_right), 0);
        QVERIFY(countIn(image, QRect(4, 340, 21, 1), m_right) > 0);
        QVERIFY(countTinted(image, QRect(25, 310, 100, 16), m_left) > 10); // "Lado izquierdo"
        QCOMPARE(countTinted(image, QRect(25, 310, 100, 16), m_right), 0);
        QVERIFY(countTinted(image, QRect(25, 330, 100, 16), m_right) > 10); // "Lado derecho"
        for (int i = 1; i <= SlotCount; ++i) {
            const MeridianSlot slot = MeridianSlot(i);
            const QPoint end = Radar::corner(slot, Radar::Radius);
            QVERIFY2(countNear(image, end, Qt::black, 2) > 0, qPrintable(QString::number(i)));
            const QRect label(end + Radar::labelOffset(slot), QSize(60, 14));
            int dark = 0;
            for (int y = label.top(); y <= label.bottom(); ++y) {
                for (int x = label.left(); x <= label.right(); ++x)
                    dark += image.valid(x, y) && qGray(image.pixel(x, y)) < 100;
            }
            QVERIFY2(dark > 5, qPrintable(Radar::axisLabel(slot)));
        }
    }

    // The dotted ring outlines take the right side's colour the drawing
    // before left; an emptied picture starts black again.
    void penCarriesOver()
    {
        RadarChart chart;
        const QPoint outline = polar(15, 125);
        chart.draw(profile(50, 50), m_colours, true);
        QVERIFY(countNear(chart.image(), outline, Qt::black) > 0);
        QCOMPARE(countNear(chart.image(), outline, m_right), 0);
        chart.draw(profile(50, 50), m_colours, true);
        QVERIFY(countNear(chart.image(), outline, m_right) > 0);
        QCOMPARE(countNear(chart.image(), outline, Qt::black), 0);
        chart.clear();
        QCOMPARE(chart.image().pixelColor(outline), QColor(Qt::white));
        chart.draw(profile(50, 50), m_colours, true);
        QVERIFY(countNear(chart.image(), outline, Qt::black) > 0);
    }

    // A side's values stand at its corners on the side's colour until the
    // next drawing.
    void valueLabels()
    {
        RadarChart chart;
        chart.draw(profile(100, 50), m_colours, true);
        const QPoint left = Radar::corner(MeridianSlot::TC, Radar::radius(100)); // pointing right
        const QRect leftBox(left, QSize(10, 6));
        const int polygon = countIn(chart.image(), leftBox, m_left);
        const auto light = [&chart](const QRect &box) { // the digits on the dark label
            int count = 0;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x)
                    count += qGray(chart.image().pixel(x, y)) > 160;
            }
            return count;
        };
        chart.drawValueLabels(Side::Left, profile(100, 50), m_colours);
        QVERIFY2(countIn(chart.image(), leftBox, m_left) > polygon + leftBox.width() * leftBox.height() / 3,
                 qPrintable(QString::number(countIn(chart.image(), leftBox, m_left))));
        QVERIFY(light(leftBox) > 0);

        const QPoint right = Radar::corner(MeridianSlot::TC, Radar::radius(50));
        chart.drawValueLabels(Side::Right, profile(100, 50), m_colours);
        QVERIFY(countIn(chart.image(), QRect(right, QSize(10, 6)), m_right) > 20);
        // The corner's square, left of the label, in the pen's colour.
        QVERIFY(countIn(chart.image(), QRect(right - QPoint(3, 3), QSize(3, 7)), m_right) > 0);
        testsupport::saveShot(chart.image(), QStringLiteral("radar-chart-labels"));

        chart.draw(profile(100, 50), m_colours, true);
        QCOMPARE(countIn(chart.image(), leftBox, m_left), polygon);
    }
};

QTEST_MAIN(TestRadarChart)
#include "tst_radar_chart.moc"
