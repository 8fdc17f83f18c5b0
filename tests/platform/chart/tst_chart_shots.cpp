/*
 * Renders sample charts and gauges into images and saves each as a picture; the checks prove that
 * an image was made and stored, not that it looks right. The reading charts share
 * fillReadingChart(), which sets up title, axis, gradient and the basic series from computed data,
 * and each test then adds what its own case needs. shoot() ends each test by checking and saving
 * the image. The data is computed from fixed numbers, so the input is the same on every run.
 */
#include "tests/support/TestSupport.h"
#include "platform/chart/Chart.h"
#include "platform/chart/Gauge.h"

#include <QFileInfo>
#include <QTest>

#include <cmath>

using platform::Chart;
using platform::ChartOptions;
using platform::ChartSeries;
using platform::Gauge;

namespace {

// reading() and the theoretical line both take their length from this list, so names and values
// stay paired when a name is added or removed.
const QStringList PointNames{"P1", "MC1", "C1", "ID1", "TC1", "IG1", "P2", "MC2", "C2", "ID2", "TC2", "IG2",
                             "BP1", "H1", "R1", "V1", "VB1", "E1", "BP2", "H2", "R2", "V2", "VB2", "E2"};

// Spreads values from 40 to just under 150, inside the 0 to 160 axis of the reading chart. With
// seed 1 the first three are 93, 130 and 57; for the third, 2 * 37 + 53 = 127 wraps at 110 to 17,
// and 40 is added.
QList<double> reading(int seed)
{
    QList<double> values;
    for (int i = 0; i < PointNames.size(); ++i)
        values.append(40 + std::fmod(i * 37.0 + seed * 53.0, 110.0));
    return values;
}

// The reading chart of the consultation: theoretical line, one reading and
// the mean of the reading.
void fillReadingChart(Chart &chart, ChartSeries::Kind kind)
{
    chart.resize(900, 560);
    chart.setTitle(QStringLiteral("GRAFICA RYODORAKU"));
    chart.setAxisRange(0, 160);
    chart.setLabelsRotated(true);
    chart.setGradientStart(QColor(255, 255, 200));
    chart.setGradientEnd(QColor(131, 209, 126));
    // The order in which series are added matters: barChart3DWithGradient() picks one by its
    // number.
    chart.addSeries(ChartSeries::Kind::Line, QStringLiteral("Teorico"), Qt::green)
        ->setValues(QList<double>(PointNames.size(), 80), PointNames);
    ChartSeries *values = chart.addSeries(kind, QStringLiteral("Valor 1"), Qt::red);
    values->setValues(reading(1), PointNames);
    values->setPointMark(ChartSeries::PointMark::Star);
    values->setLineWidth(2);
    values->setGradientBars(true);
    chart.addAverageSeries(QStringLiteral("Media Total"), values, Qt::darkBlue);
}

void shoot(const QImage &image, const QString &name)
{
    // A failed QVERIFY returns from this helper only, not from the calling test, so callers keep
    // shoot() as their last step.
    QVERIFY(!image.isNull());
    QVERIFY(QFileInfo::exists(testsupport::saveShot(image, name)));
}

} // namespace

class TestChartShots : public QObject
{
    Q_OBJECT
private slots:
    void lineChart()
    {
        Chart chart;
        fillReadingChart(chart, ChartSeries::Kind::Line);
        shoot(chart.renderImage(chart.size()), QStringLiteral("chart-line"));
    }

    void barChart3DWithGradient()
    {
        Chart chart;
        fillReadingChart(chart, ChartSeries::Kind::Bar);
        chart.setGradientDirection(ChartOptions::GradientDirection::BottomToTop);
        chart.series(1)->setMarksVisible(true);
        chart.set3D(true);
        chart.setDepthPercent(30);
        chart.setRotation(330);
        shoot(chart.renderImage(chart.size()), QStringLiteral("chart-bars-3d"));
    }

    void twoReadingsZoomed()
    {
        Chart chart;
        fillReadingChart(chart, ChartSeries::Kind::Bar);
        ChartSeries *second = chart.addSeries(ChartSeries::Kind::Bar, QStringLiteral("Valor 2"), Qt::blue);
        second->setValues(reading(2), PointNames);
        chart.addAverageSeries(QStringLiteral("Media Total"), second, Qt::darkMagenta);
        chart.zoomPercent(111);
        shoot(chart.renderImage(chart.size()), QStringLiteral("chart-two-readings-zoomed"));
    }

    void biorhythmChart()
    {
        Chart chart;
        chart.resize(900, 500);
        chart.setTitle(QStringLiteral("Biorritmos  (03/2024 - 04/2024)"));
        chart.setGradientVisible(false);
        const QList<std::tuple<QString, int, QColor>> cycles{
            {QStringLiteral("Ciclo Físico"), 23, Qt::red},
            {QStringLiteral("Ciclo Emocional"), 28, Qt::blue},
            {QStringLiteral("Ciclo Intelectual"), 33, Qt::green},
            {QStringLiteral("Ciclo Intuitivo"), 38, Qt::magenta},
        };
        for (const auto &[title, period, colour] : cycles) {
            ChartSeries *series = chart.addSeries(ChartSeries::Kind::Line, title, colour);
            // 61 days cover the 31 of March and the 30 of April named in the title. The label
            // restarts after 31: day 30 gives "31", day 31 "01" and day 60 "30". Adding 1000
            // shifts the phase of each cycle; with period 23, day 0 stands 1000 % 23 = 11 days
            // into it.
            for (int day = 0; day < 61; ++day)
                series->addPoint(std::sin(2 * M_PI * ((day + 1000) % period) / period),
                                 QStringLiteral("%1").arg(day % 31 + 1, 2, 10, QLatin1Char('0')));
        }
        shoot(chart.renderImage(chart.size()), QStringLiteral("chart-biorhythm"));
    }

    void gaugeStyles_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("horizontal") << 1;
        QTest::newRow("vertical") << 2;
        QTest::newRow("needle") << 3;
        QTest::newRow("pie") << 4;
        QTest::newRow("text") << 5;
    }
    void gaugeStyles()
    {
        QFETCH(int, code);
        Gauge gauge;
        QVERIFY(gauge.setStyleCode(code));
        gauge.setRange(0, 160);
        gauge.setForegroundColor(Qt::red);
        gauge.setValue(100);
        // Style 1 gets a wide image, style 2 a tall one, and the others share one size. The row
        // name goes into the picture's name, which keeps the five results apart.
        const QSize size = code == 2 ? QSize(60, 200) : code == 1 ? QSize(240, 40) : QSize(160, 120);
        shoot(gauge.renderImage(size), QStringLiteral("gauge-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    }
};

QTEST_MAIN(TestChartShots)
#include "tst_chart_shots.moc"
