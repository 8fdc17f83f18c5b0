/*
 * Checks the chart, its stored settings and the gauge mainly by rendering them to images and
 * reading pixels back. Chart tests share one setup in which the widget and the image have the same
 * size, so plotRect() and pointPosition() can be used directly as pixel positions in the image.
 * Small colour predicates tell the series apart, and expected rows are worked out from the value's
 * share of the 0 to 160 axis. Further tests follow clicks and hovering, a bound item model,
 * extreme data and the INI section that holds the settings.
 */
#include "platform/chart/Chart.h"
#include "platform/chart/ChartSettings.h"
#include "platform/chart/Gauge.h"
#include "platform/settings/IniFile.h"

#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

using platform::Chart;
using platform::ChartHit;
using platform::ChartSeries;
using platform::ChartSettings;
using platform::Gauge;

namespace {

// Used both for resizing the widget and for rendering. If the two differed, positions taken from
// the chart would no longer match the image.
const QSize ImageSize(800, 500);

// These are bands rather than exact colours, so shaded or smoothed pixels still count: a dark red
// of (150, 20, 20) passes. White fails all three because its other channels are 255.
bool isRed(QRgb c) { return qRed(c) > 100 && qGreen(c) < 60 && qBlue(c) < 60; }
bool isBlue(QRgb c) { return qBlue(c) > 180 && qRed(c) < 60 && qGreen(c) < 60; }
bool isGreen(QRgb c) { return qGreen(c) > 100 && qRed(c) < 60 && qBlue(c) < 60; }
// Judges darkness only. Pure red has a qGray of 255 * 11 / 32 = 87 and counts as ink too, so a
// scan for text has to keep clear of red series.
bool isInk(QRgb c) { return qGray(c) < 110; }

// Takes a plain function pointer, so a lambda can be passed only if it captures nothing.
int countPixels(const QImage &image, bool (*match)(QRgb))
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += match(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// First row from the top of `area` whose pixel in column x matches.
int firstMatchingRow(const QImage &image, int x, const QRectF &area, bool (*match)(QRgb))
{
    // Both ends are included and cut to whole pixels; the area and x must lie inside the image.
    for (int y = int(area.top()); y <= int(area.bottom()); ++y) {
        if (match(image.pixel(x, y)))
            return y;
    }
    // No row matched. Callers use this to tell that nothing of that colour was drawn in the
    // column.
    return -1;
}

// A chart as the windows set it up: fixed 0..160 axis, labels turned.
void setUpReadingChart(Chart &chart)
{
    chart.resize(ImageSize);
    chart.setTitle(QStringLiteral("GRAFICA RYODORAKU"));
    chart.setAxisRange(0, 160);
    chart.setLabelsRotated(true);
}

// Gives 10, 16, 22 and so on. Even with 24 points the last value is 10 + 6 * 23 = 148, which stays
// below the axis maximum of 160.
QList<double> rampValues(int count)
{
    QList<double> values;
    for (int i = 0; i < count; ++i)
        values.append(10 + 6 * i);
    return values;
}

} // namespace

class TestChart : public QObject
{
    Q_OBJECT
private slots:
    void barsStandAtTheirValues()
    {
        Chart chart;
        setUpReadingChart(chart);
        // The last two values are the edge cases: 0 has no bar at all, and 200 lies over the axis
        // and must stop at the top of the plot.
        const QList<double> values{20, 40, 80, 120, 160, 0, 200};
        chart.addSeries(ChartSeries::Kind::Bar, QStringLiteral("Valor 1"), Qt::red)->setValues(values);
        const QImage image = chart.renderImage(ImageSize);
        const QRectF plot = chart.plotRect();
        QVERIFY(plot.height() > 200);
        for (int i = 0; i < values.size(); ++i) {
            // Each category has an equal share of the width and its bar stands in the middle. With
            // seven values the first centre is at 0.5 / 7 of the plot.
            const int x = int(plot.left() + (i + 0.5) * plot.width() / values.size());
            // Rows grow downwards, so the height is taken off the bottom: 40 stands a quarter of
            // the way up, and 200 is treated as 160.
            const double expected = plot.bottom() - qMin(values[i], 160.0) / 160 * plot.height();
            const int top = firstMatchingRow(image, x, plot, isRed);
            if (values[i] == 0) {
                QCOMPARE(top, -1);
                continue;
            }
            // One and a half pixels allow for rounding and for the smoothed edge of the bar.
            QVERIFY2(qAbs(top - expected) <= 1.5,
                     qPrintable(QStringLiteral("bar %1: top %2, expected %3").arg(i).arg(top).arg(expected)));
            // The bar must also reach down to the axis, not just have its top in the right place.
            QVERIFY(isRed(image.pixel(x, int(plot.bottom()) - 2)));
        }
        // The value over the axis maximum is held inside the plot.
        QVERIFY(!isRed(image.pixel(int(plot.right() - plot.width() / 14), int(plot.top()) - 3)));
    }

    void labelsAreDrawnInOrder_data()
    {
        QTest::addColumn<QStringList>("labels");
        // The two rows hold the same labels in opposite order, so a chart that drew them in one
        // fixed order would fail one of the rows.
        QTest::newRow("growing") << QStringList{"8", "888", "888888", "888888888"};
        QTest::newRow("shrinking") << QStringList{"888888888", "888888", "888", "8"};
    }
    void labelsAreDrawnInOrder()
    {
        QFETCH(QStringList, labels);
        Chart chart;
        setUpReadingChart(chart);
        chart.addSeries(ChartSeries::Kind::Line, QStringLiteral("Valor 1"), Qt::red)
            ->setValues({10, 20, 30, 40}, labels);
        const QImage image = chart.renderImage(ImageSize);
        const QRectF plot = chart.plotRect();
        // A turned label is as tall as its text is wide.
        QList<int> heights;
        for (int i = 0; i < labels.size(); ++i) {
            const int x = int(plot.left() + (i + 0.5) * plot.width() / labels.size());
            // If no ink is found this stays at -1, the height below becomes negative and the label
            // is reported as missing.
            int lowest = -1;
            // Starts a little below the axis line and leaves out the bottom 40 rows of the image,
            // so that other dark pixels are not taken for label text.
            for (int y = int(plot.bottom()) + 5; y < image.height() - 40; ++y) {
                // Seven columns are searched because the strokes of a turned label need not cross
                // the exact centre column.
                for (int dx = -3; dx <= 3; ++dx) {
                    if (isInk(image.pixel(x + dx, y)))
                        lowest = y;
                }
            }
            heights.append(lowest - int(plot.bottom()));
        }
        for (int i = 0; i < labels.size(); ++i) {
            QVERIFY2(heights[i] > 5, qPrintable(QStringLiteral("label %1 missing").arg(i)));
            // Compares neighbours: a label must reach lower than the one before it exactly when
            // its text is longer. For "8" and then "888" both sides are true; in the shrinking row
            // both are false.
            if (i > 0)
                QCOMPARE(heights[i] > heights[i - 1], labels[i].size() > labels[i - 1].size());
        }
    }

    void hiddenSeriesIsNotDrawn_data()
    {
        QTest::addColumn<int>("hidden");
        QTest::newRow("line hidden") << 0;
        QTest::newRow("bars hidden") << 1;
    }
    void hiddenSeriesIsNotDrawn()
    {
        QFETCH(int, hidden);
        Chart chart;
        setUpReadingChart(chart);
        chart.addSeries(ChartSeries::Kind::Line, QStringLiteral("Teorico"), Qt::red)->setValues(rampValues(6));
        chart.addSeries(ChartSeries::Kind::Bar, QStringLiteral("Valor 1"), Qt::blue)->setValues(rampValues(6));
        // Indexed by series number in the order the series were added, so colourOf[hidden] and
        // colourOf[1 - hidden] pick the hidden and the visible one.
        bool (*const colourOf[])(QRgb) = {isRed, isBlue};
        const QImage both = chart.renderImage(ImageSize);
        // Both colours must be there first; otherwise a count of 0 after hiding would prove
        // nothing.
        QVERIFY(countPixels(both, colourOf[0]) > 100);
        QVERIFY(countPixels(both, colourOf[1]) > 100);

        chart.series(hidden)->setVisible(false);
        const QImage image = chart.renderImage(ImageSize);
        QCOMPARE(countPixels(image, colourOf[hidden]), 0); // not in the plot nor the legend
        QVERIFY(countPixels(image, colourOf[1 - hidden]) > 100);
        // Both series hold the same ramp, so the visible one's point 2 marks the place where the
        // hidden one would be. The second argument limits the search to the hidden series, which
        // must not answer.
        QVERIFY(!chart.hitTest(*chart.pointPosition(1 - hidden, 2), hidden).isValid());
    }

    void averageLiesAtTheMeanOfItsSource()
    {
        Chart chart;
        setUpReadingChart(chart);
        ChartSeries *values = chart.addSeries(ChartSeries::Kind::Bar, QStringLiteral("Valor 1"), Qt::red);
        values->setValues({40, 80, 120, 160});
        // The average series takes no values of its own. It is computed from its source, here (40
        // + 80 + 120 + 160) / 4 = 100, and has its marks on from the start.
        ChartSeries *average = chart.addAverageSeries(QStringLiteral("Media Total"), values, QColor(0, 160, 0));
        QCOMPARE(average->average(), 100.0);
        QVERIFY(average->marksVisible());

        const QRectF plot = chart.plotRect();
        const int between = int(plot.left() + plot.width() / 4); // between the first two bars
        // Renders again on each call, so the same lambda can be used before and after the values
        // change.
        const auto lineRow = [&] {
            return firstMatchingRow(chart.renderImage(ImageSize), between, plot, isGreen);
        };
        QVERIFY(qAbs(lineRow() - (plot.bottom() - 100.0 / 160 * plot.height())) <= 1.5);

        // Changing the source alone must move the line: the mean becomes 160, the top of the axis.
        // With two values the scanned column falls on the centre of the first bar, so the line has
        // to be drawn over it.
        values->setValues({160, 160});
        QCOMPARE(average->average(), 160.0);
        QVERIFY(qAbs(lineRow() - plot.top()) <= 1.5);

        // The value mark: a light box with dark text over the line.
        const QImage image = chart.renderImage(ImageSize);
        // An exact colour this time, because the box has a flat background of its own.
        const auto isMarkBox = [](QRgb c) { return c == qRgb(255, 255, 225); };
        QVERIFY(countPixels(image, isMarkBox) > 50);
    }

    void hitTestFindsThePointUnderTheMouse_data()
    {
        QTest::addColumn<bool>("view3D");
        QTest::addColumn<double>("zoom");
        QTest::newRow("2D") << false << 100.0;
        QTest::newRow("3D") << true << 100.0;
        QTest::newRow("2D zoomed in") << false << 111.0;
        QTest::newRow("3D zoomed in") << true << 111.0;
        QTest::newRow("3D zoomed out") << true << 85.0;
    }
    void hitTestFindsThePointUnderTheMouse()
    {
        QFETCH(bool, view3D);
        QFETCH(double, zoom);
        Chart chart;
        setUpReadingChart(chart);
        ChartSeries *line = chart.addSeries(ChartSeries::Kind::Line, QStringLiteral("Teorico"), Qt::green);
        // At 150 the line runs above the highest bar, which is 148, so each star lies clear of the
        // bar in its category.
        line->setValues(QList<double>(24, 150));
        line->setPointMark(ChartSeries::PointMark::Star);
        chart.addSeries(ChartSeries::Kind::Bar, QStringLiteral("Valor 1"), Qt::red)->setValues(rampValues(24));
        chart.set3D(view3D);
        chart.setDepthPercent(40);
        chart.setRotation(330);
        // Zoom is given in percent: 111 enlarges and 85 shrinks.
        chart.zoomPercent(zoom);

        const QImage image = chart.renderImage(ImageSize);
        const QRectF plot = chart.plotRect();
        int tested = 0;
        for (int i = 0; i < 24; ++i) {
            // pointPosition() gives the top of the bar, and six pixels further down lies inside
            // it. The lowest bar has the value 10, a sixteenth of the axis.
            const QPointF bar = *chart.pointPosition(1, i) + QPointF(0, 6);
            const QPointF star = *chart.pointPosition(0, i);
            // The zoom keeps the middle 24 / zoom categories in view.
            if (qAbs(i + 0.5 - 12) > 12 * 100 / zoom) {
                // Points zoomed out of view still have a position, but must not be hit there.
                QVERIFY(!chart.hitTest(bar).isValid());
                QVERIFY(!chart.hitTest(star).isValid());
                continue;
            }
            ++tested;
            // Ties the reported position to what was really painted, in 3D and zoomed views as
            // well.
            QVERIFY2(isRed(image.pixel(bar.toPoint())), qPrintable(QString::number(i)));
            QCOMPARE(chart.hitTest(bar), (ChartHit{1, i}));
            // Limited to series 0, the line. The next check moves a few pixels off the star and
            // must still find the same point.
            QCOMPARE(chart.hitTest(star, 0), (ChartHit{0, i}));
            QCOMPARE(chart.hitTest(star + QPointF(3, -2), 0), (ChartHit{0, i}));
        }
        // Guards against a loop that skips too much. At 111 percent the reach is 12 * 100 / 111 =
        // 10.8 categories from the middle, so points 0 and 23, at 11.5, drop out and 22 remain. At
        // 85 percent the reach is 14.1 and all 24 stay.
        QCOMPARE(tested, zoom > 100 ? 22 : 24);
        // Inside the plot but over no point; the next check lies outside the plot altogether.
        QVERIFY(!chart.hitTest(plot.topLeft() + QPointF(4, 4)).isValid());
        QVERIFY(!chart.hitTest(QPointF(2, 2)).isValid());

        if (!view3D && zoom == 100) {
            // Unzoomed, categories share the plot's width evenly.
            for (int i : {0, 11, 23})
                QCOMPARE(chart.pointPosition(1, i)->x(), plot.left() + (i + 0.5) * plot.width() / 24);
        }
    }

    void zoomSpreadsPointsFromTheCentreAndUndoes()
    {
        Chart chart;
        setUpReadingChart(chart);
        chart.addSeries(ChartSeries::Kind::Line, QStringLiteral("Valor 1"), Qt::red)->setValues(rampValues(24));
        const double centre = chart.plotRect().center().x();
        const QPointF before = *chart.pointPosition(0, 18);
        chart.zoomPercent(111);
        const QPointF after = *chart.pointPosition(0, 18);
        // The distance from the centre must grow by the zoom factor itself, whichever side the
        // point is on.
        QVERIFY(qAbs((after.x() - centre) / (before.x() - centre) - 1.11) < 0.001);
        chart.zoomPercent(85);
        // Zooms multiply, they do not replace each other: 1.11 * 0.85 = 0.9435. A single
        // undoZoom() then takes back both steps.
        QVERIFY(qAbs(chart.options().zoom - 1.11 * 0.85) < 1e-9);
        chart.undoZoom();
        QCOMPARE(*chart.pointPosition(0, 18), before);
    }

    void clicksAndHoverSignalThePoint()
    {
        Chart chart;
        setUpReadingChart(chart);
        chart.addSeries(ChartSeries::Kind::Bar, QStringLiteral("Valor 1"), Qt::red)->setValues(rampValues(24));
        chart.show();
        // Mouse events need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QSignalSpy clicked(&chart, &Chart::pointClicked);
        QSignalSpy hovered(&chart, &Chart::hoveredPointChanged);
        // Index 9 has the value 64, so ten pixels below its top is still inside the bar.
        const QPoint onTenth = (*chart.pointPosition(0, 9) + QPointF(0, 10)).toPoint();

        QTest::mouseClick(&chart, Qt::LeftButton, {}, onTenth);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked[0], (QVariantList{0, 9}));
        QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(3, 3));
        // A click beside the points sends nothing, so the count stays at one.
        QCOMPARE(clicked.size(), 1);

        QTest::mouseMove(&chart, onTenth);
        // A simulated move may arrive later through the event loop, so the signal is waited for.
        QTRY_COMPARE(hovered.size(), 1);
        QCOMPARE(hovered.last(), (QVariantList{0, 9}));
        QTest::mouseMove(&chart, QPoint(3, 3));
        QTRY_COMPARE(hovered.size(), 2);
        // Leaving a point is signalled as well, with -1 for both series and point.
        QCOMPARE(hovered.last(), (QVariantList{-1, -1}));
    }

    void printerRectangleShowsTheSameChartScaled()
    {
        Chart chart;
        setUpReadingChart(chart);
        chart.addSeries(ChartSeries::Kind::Bar, QStringLiteral("Valor 1"), Qt::red)->setValues({80, 160});
        // The page is 1700 by 1100: the chart at twice its size, with 100 pixels over in each
        // direction that the offset below uses up.
        QImage page(ImageSize * 2 + QSize(100, 100), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so it is filled before anything is painted or
        // searched.
        page.fill(Qt::white);
        QPainter painter(&page);
        chart.render(&painter, QRectF(QPointF(100, 100), QSizeF(ImageSize * 2)));
        // Painting must be finished before the pixels are read.
        painter.end();
        const QRectF plot = chart.plotRect();
        // Maps the plot as a printer page would: doubled, then moved by the offset. The first
        // bar's centre is a quarter across, and its value 80 is half the axis, so its top lies at
        // the middle row. The tolerance of 3 is the usual 1.5 doubled.
        const QRectF printed(QPointF(100, 100) + plot.topLeft() * 2, plot.size() * 2);
        const int x = int(printed.left() + printed.width() / 4);
        QVERIFY(qAbs(firstMatchingRow(page, x, printed, isRed) - printed.center().y()) <= 3);
    }

    void seriesFollowsItsBoundModel()
    {
        QStandardItemModel model(0, 2);
        const auto appendRow = [&model](const QString &label, const QString &value) {
            model.appendRow({new QStandardItem(label), new QStandardItem(value)});
        };
        appendRow(QStringLiteral("P  "), QStringLiteral("12"));
        appendRow(QStringLiteral("MC"), QStringLiteral("34.5"));
        Chart chart;
        ChartSeries *series = chart.addSeries(ChartSeries::Kind::Line, QStringLiteral("Valor 1"), Qt::red);
        QSignalSpy changed(series, &ChartSeries::changed);
        // Column 0 gives the labels and column 1 the values. Labels lose their trailing blanks, so
        // "P  " is read as "P".
        series->bindModel(&model, 0, 1);
        QCOMPARE(series->values(), (QList<double>{12, 34.5}));
        QCOMPARE(series->label(0), QStringLiteral("P"));

        model.item(0, 1)->setText(QStringLiteral("99"));
        QCOMPARE(series->value(0), 99.0);
        appendRow(QStringLiteral("C"), QStringLiteral("abc")); // not a number: 0
        QCOMPARE(series->count(), 3);
        QCOMPARE(series->value(2), 0.0);
        model.removeRow(0);
        QCOMPARE(series->label(0), QStringLiteral("MC"));
        // Binding, editing, appending and removing make four changes. More signals are accepted,
        // since one model operation may report more than once.
        QVERIFY(changed.size() >= 4);
        model.clear();
        QCOMPARE(series->count(), 0);

        auto *other = new QStandardItemModel(1, 1);
        other->setItem(0, 0, new QStandardItem(QStringLiteral("7")));
        // A label column of -1 means that the model has no labels.
        series->bindModel(other, -1, 0);
        QCOMPARE(series->values(), QList<double>{7});
        model.appendRow({new QStandardItem(QStringLiteral("X")), new QStandardItem(QStringLiteral("5"))});
        QCOMPARE(series->values(), QList<double>{7}); // the old model is no longer followed
        // The series does not own its model, so it has to notice the deletion, empty itself and
        // forget the pointer.
        delete other;
        QCOMPARE(series->count(), 0);
        QCOMPARE(series->model(), nullptr);
    }

    void oddDataAndSizesStillRender_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("view3D");
        QTest::newRow("no points") << QList<double>{} << ImageSize << true;
        QTest::newRow("one point") << QList<double>{5} << ImageSize << false;
        // NaN and infinities must be replaced when the values are set; the loop in the test checks
        // that only finite numbers are kept.
        QTest::newRow("not numbers") << QList<double>{qQNaN(), qInf(), -qInf(), 3} << ImageSize << true;
        // Each value fits in a double, but their difference of 3.4e308 does not, so a range
        // computed by subtraction overflows to infinity.
        QTest::newRow("huge") << QList<double>{1.7e308, -1.7e308} << ImageSize << false;
        // Doubles near 1e17 are 16 apart, so adding 1 to widen an empty range changes nothing.
        QTest::newRow("large and close") << QList<double>{1e17, 1e17} << ImageSize << false;
        QTest::newRow("tiny image") << QList<double>{1, 2, 3} << QSize(3, 3) << true;
        // A null QImage reports a size of 0 by 0, so the size comparison holds here too.
        QTest::newRow("no image") << QList<double>{1, 2, 3} << QSize(0, 0) << true;
    }
    void oddDataAndSizesStillRender()
    {
        QFETCH(QList<double>, values);
        QFETCH(QSize, size);
        QFETCH(bool, view3D);
        Chart chart;
        chart.set3D(view3D);
        ChartSeries *bars = chart.addSeries(ChartSeries::Kind::Bar, QStringLiteral("Valor 1"), Qt::red);
        bars->setValues(values);
        bars->setMarksVisible(true);
        chart.addAverageSeries(QStringLiteral("Media Total"), bars, Qt::blue);
        for (double value : bars->values())
            QVERIFY(std::isfinite(value));
        QCOMPARE(chart.renderImage(size).size(), size);
        // Hit testing works on the widget's own size, not on that of the last image, so the widget
        // is resized as well.
        chart.resize(size);
        QVERIFY(!chart.hitTest(QPointF(1, 1)).isValid());
    }

    // A number out of range falls back to a default instead of the nearest limit. Depth accepts 1
    // to 100, else 10, so 101 gives 10; rotation accepts 270 to 360, else 330, so 269 gives 330.
    void settingsClampDepthAndRotation_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("rotation");
        QTest::newRow("0") << 0 << 10 << 330;
        QTest::newRow("1") << 1 << 1 << 330;
        QTest::newRow("100") << 100 << 100 << 330;
        QTest::newRow("101") << 101 << 10 << 330;
        QTest::newRow("200") << 200 << 10 << 330;
        QTest::newRow("269") << 269 << 10 << 330;
        QTest::newRow("270") << 270 << 10 << 270;
        QTest::newRow("360") << 360 << 10 << 360;
        QTest::newRow("361") << 361 << 10 << 330;
        QTest::newRow("-5") << -5 << 10 << 330;
    }
    void settingsClampDepthAndRotation()
    {
        QFETCH(int, stored);
        QFETCH(int, depth);
        QFETCH(int, rotation);
        QCOMPARE(ChartSettings::clampDepthPercent(stored), depth);
        QCOMPARE(ChartSettings::clampRotation(stored), rotation);
    }

    void settingsReadAndWriteTheirSection()
    {
        QTemporaryDir dir;
        platform::IniFile ini(dir.filePath(QStringLiteral("Reg_Kolvar.INI")));
        QVERIFY(ini.writeString(QStringLiteral("Graf6"), QStringLiteral("Lbar"), QStringLiteral("1")));
        QVERIFY(ini.writeString(QStringLiteral("Graf6"), QStringLiteral("D3"), QStringLiteral("1")));
        // A depth of 0 and the rotation of 200 below are both out of range on purpose; loading
        // must give 10 and 330.
        QVERIFY(ini.writeString(QStringLiteral("Graf6"), QStringLiteral("D2D3"), QStringLiteral("0")));
        QVERIFY(ini.writeString(QStringLiteral("Graf6"), QStringLiteral("Rot"), QStringLiteral("200")));
        // Written with a small c but read back as Color1, so key names are matched without regard
        // to case.
        QVERIFY(ini.writeString(QStringLiteral("Graf6"), QStringLiteral("color1"), QStringLiteral("FF0000")));

        ChartSettings settings = ChartSettings::load(ini, QStringLiteral("Graf6"));
        QCOMPARE(settings.Lbar, 1);
        QVERIFY(settings.view3D());
        QCOMPARE(settings.depthPercent(), 10);
        QCOMPARE(settings.rotation(), 330);
        QCOMPARE(settings.Color1, QStringLiteral("FF0000"));
        QVERIFY(settings.Color2.isEmpty());

        // Stored colours are BGR: "FF0000" is blue. A missing one takes the
        // window's colour and its text.
        QCOMPARE(settings.resolveColor(1, Qt::gray), QColor(Qt::blue));
        // Besides returning the fallback, this call stores it as text in Color2, with the bytes
        // turned round: 83 D1 7E becomes "7ED183". It comes before applyTo(), where the colour is
        // expected as the end of the gradient.
        QCOMPARE(settings.resolveColor(2, QColor(0x83, 0xD1, 0x7E)), QColor(0x83, 0xD1, 0x7E));
        QCOMPARE(settings.Color2, QStringLiteral("7ED183"));

        Chart chart;
        settings.applyTo(chart);
        QVERIFY(chart.options().view3D);
        QCOMPARE(chart.options().depthPercent, 10);
        QCOMPARE(chart.options().rotation, 330);
        QVERIFY(!chart.options().orthogonal);
        QCOMPARE(chart.options().gradientStart, QColor(Qt::blue));
        QCOMPARE(chart.options().gradientEnd, QColor(0x83, 0xD1, 0x7E));

        // Writes the corrected numbers, not the ones loaded: the stored 0 and 200 become 10 and
        // 330.
        QVERIFY(settings.saveNumbers(ini, QStringLiteral("Graf6")));
        QCOMPARE(ini.readInteger(QStringLiteral("Graf6"), QStringLiteral("D2D3")), 10);
        QCOMPARE(ini.readInteger(QStringLiteral("Graf6"), QStringLiteral("Rot")), 330);
        QCOMPARE(ini.readInteger(QStringLiteral("Graf6"), QStringLiteral("Lbar")), 1);
        // Updates the field and the file together. Red is "0000FF" in the stored byte order.
        QVERIFY(settings.saveColor(ini, QStringLiteral("Graf6"), 2, Qt::red));
        QCOMPARE(settings.Color2, QStringLiteral("0000FF"));
        QCOMPARE(ini.readString(QStringLiteral("Graf6"), QStringLiteral("Color2")), QStringLiteral("0000FF"));
        QCOMPARE(ChartSettings::load(ini, QStringLiteral("Graf6")).Color1, QStringLiteral("FF0000"));
    }

    void gaugeHoldsValuesToItsRange_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("text");
        QTest::newRow("below") << -20.0 << 0.0 << "0%";
        QTest::newRow("inside") << 80.0 << 0.5 << "50%";
        QTest::newRow("top") << 160.0 << 1.0 << "100%";
        QTest::newRow("above") << 300.0 << 1.0 << "100%";
    }
    void gaugeHoldsValuesToItsRange()
    {
        QFETCH(double, value);
        QFETCH(double, fraction);
        QFETCH(QString, text);
        Gauge gauge;
        gauge.setRange(0, 160);
        gauge.setValue(value);
        gauge.setForegroundColor(Qt::red);
        // The gauge keeps the value as it was given. Only the fraction and the text are held to
        // the range, so 300 stays 300 but shows as 100%.
        QCOMPARE(gauge.value(), value);
        QCOMPARE(gauge.fraction(), fraction);
        QCOMPARE(gauge.text(), text);

        // The filled part of the bars follows the held value.
        const QSize size(200, 200);
        gauge.setStyle(Gauge::Style::HorizontalBar);
        const QImage across = gauge.renderImage(size);
        gauge.setStyle(Gauge::Style::VerticalBar);
        const QImage upwards = gauge.renderImage(size);
        int filledAcross = 0, filledUp = 0;
        // Leaves out the outermost pixels. A full bar can therefore count 198 at most against an
        // expected 199, which the tolerance of 2 covers.
        for (int i = 1; i < 199; ++i) {
            filledAcross += isRed(across.pixel(i, 20)) ? 1 : 0;
            filledUp += isRed(upwards.pixel(20, i)) ? 1 : 0;
        }
        QVERIFY(qAbs(filledAcross - fraction * 199) <= 2);
        QVERIFY(qAbs(filledUp - fraction * 199) <= 2);
        // The vertical bar grows from the bottom, so as soon as anything is filled the lowest part
        // is.
        if (fraction > 0)
            QVERIFY(isRed(upwards.pixel(20, 197)));
    }

    void gaugeStylesFromStoredCode()
    {
        Gauge gauge;
        QVERIFY(gauge.setStyleCode(3));
        QCOMPARE(gauge.style(), Gauge::Style::Needle);
        // Codes run from 1 to 5. Others are refused and leave the style as it was, here the
        // needle.
        QVERIFY(!gauge.setStyleCode(0));
        QVERIFY(!gauge.setStyleCode(6));
        QCOMPARE(gauge.style(), Gauge::Style::Needle);

        gauge.setRange(0, 160);
        gauge.setValue(120);
        gauge.setForegroundColor(Qt::red);
        QList<QImage> images;
        for (int code = 1; code <= 5; ++code) {
            QVERIFY(gauge.setStyleCode(code));
            images.append(gauge.renderImage(QSize(120, 120)));
            QVERIFY2(countPixels(images.last(), isRed) > 0, qPrintable(QString::number(code)));
            // Compares the new image with each earlier one, so all five styles must look different
            // from one another.
            for (int other = 0; other + 1 < images.size(); ++other)
                QVERIFY(images[other] != images.last());
        }
    }

    void gaugeColourFollowsThresholds()
    {
        Gauge gauge;
        gauge.setRange(0, 160);
        gauge.setForegroundColor(Qt::black);
        // Each rule is a lower limit, an upper limit and a colour, with both limits excluded. The
        // ranges leave a gap from 40 to 41 and overlap between 60 and 61, which the steps below
        // make use of.
        gauge.setColorRules({{-qInf(), 40, Qt::blue}, {41, 61, Qt::green}, {60, qInf(), Qt::red}});
        // The order matters because the colour is kept when no rule fits: 40.5 stays blue after
        // 30, while 40 stays red after 90. Where two rules fit, as at 60.5, the later one wins and
        // gives red.
        const QList<std::pair<double, QColor>> steps{
            {30, Qt::blue}, {40.5, Qt::blue}, {50, Qt::green}, {60.5, Qt::red},
            {90, Qt::red},  {40, Qt::red},    {39, Qt::blue},  {61, Qt::red},
        };
        for (const auto &[value, colour] : steps) {
            gauge.setValue(value);
            QCOMPARE(gauge.foregroundColor(), colour);
        }
    }
};

// Supplies the QApplication that the chart widget needs before it can be created.
QTEST_MAIN(TestChart)
#include "tst_chart.moc"
