/*
 * Times the drawing of one consultation-style chart to an image, flat and in 3D. Both benchmarks
 * go through renderReadingChart(), which builds the chart once before the timed loop, so only
 * renderImage() is measured and the two figures differ by the 3D setting alone.
 */
#include "platform/chart/Chart.h"


#include <benchmark/benchmark.h>

using platform::Chart;
using platform::ChartSeries;

// A consultation chart: 24 points, four series (two lines with star marks,
// two gradient bar series), turned labels and a gradient back wall.
static void renderReadingChart(benchmark::State &state, bool view3D)
{
    Chart chart;
    chart.resize(1280, 800);
    chart.setTitle(QStringLiteral("GRAFICA RYODORAKU"));
    chart.setAxisRange(0, 160);
    chart.setLabelsRotated(true);
    chart.set3D(view3D);
    chart.setRotation(330);
    const QList<std::pair<ChartSeries::Kind, QColor>> kinds{
        {ChartSeries::Kind::Line, Qt::green}, {ChartSeries::Kind::Bar, Qt::red},
        {ChartSeries::Kind::Line, Qt::darkGreen}, {ChartSeries::Kind::Bar, Qt::blue}};
    for (int s = 0; s < kinds.size(); ++s) {
        ChartSeries *series = chart.addSeries(kinds[s].first, QStringLiteral("Serie %1").arg(s), kinds[s].second);
        series->setPointMark(ChartSeries::PointMark::Star);
        series->setGradientBars(true);
        for (int i = 0; i < 24; ++i)
            series->addPoint((i * 37 + s * 53) % 150 + 5, QStringLiteral("PT%1").arg(i));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(chart.renderImage(QSize(1280, 800)));
}

static void BM_ChartRender2D(benchmark::State &state) { renderReadingChart(state, false); }
static void BM_ChartRender3D(benchmark::State &state) { renderReadingChart(state, true); }
BENCHMARK(BM_ChartRender2D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartRender3D)->Unit(benchmark::kMillisecond);
