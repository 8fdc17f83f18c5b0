#include "bench/support/Figures.h"
#include "data/kolvar/RegionPictures.h"
#include "platform/regionfill/FloodFill.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

#ifdef SUITE_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

using platform::FillMode;
using platform::FloodFill;

namespace {

// One pass as the five-element window runs it.
void paintPass(QImage &image, QPoint seed, const QColor &band)
{
    FloodFill(image, seed.x(), seed.y(), 0.5, 0.1, FillMode::Blend, 30 / 100.0, image.pixelColor(seed), band);
}

// A shipped picture and the seeds of the regions a showing paints on it.
struct Painting
{
    QImage image;
    QList<QPoint> seeds;
};

Painting shipped(const datagen::kolvar::RegionPicture &picture, const std::function<bool(const QString &)> &wanted)
{
    Painting painting{datagen::kolvar::drawRegionPicture(picture), {}};
    for (const datagen::kolvar::PictureRegion &region : picture.regions) {
        if (wanted(region.name))
            painting.seeds += region.seeds;
    }
    return painting;
}

// The first `regions` seeds in turn, `passes` passes each, alternating the
// two band colours.
void paintRegions(Painting &painting, int regions, int passes)
{
    for (int i = 0; i < regions; ++i) {
        const QColor band = (i % 2) ? QColor(204, 0, 0) : QColor(0, 185, 185);
        for (int pass = 0; pass < passes; ++pass)
            paintPass(painting.image, painting.seeds.at(i % painting.seeds.size()), band);
    }
}

} // namespace

// The largest single region: a whole 400 x 400 picture of one colour.
static void BM_FloodFillWhole400(benchmark::State &state)
{
    QImage image(400, 400, QImage::Format_RGB888);
    image.fill(QColor(200, 200, 200));
    for (auto _ : state) {
        paintPass(image, QPoint(200, 200), QColor(0, 185, 185));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FloodFillWhole400)->Unit(benchmark::kMicrosecond);

// Every pass of one showing of the five-element window on the shipped
// pictures, each painter on pictures freshly loaded: 27 organ regions of
// 10 passes ("Organs1.bmp"), the 12 meridian regions of the two element
// diagrams ("5ele3a.bmp") and the 12 sectors of the two organ clocks
// ("5ele1.bmp") of 2 passes, and 40 treatment marks of 2 passes on the
// arrows and lines of "5ele3.bmp".
static void BM_FloodFillShowing(benchmark::State &state)
{
    using namespace datagen::kolvar;
    const auto all = [](const QString &) { return true; };
    const Painting organs = shipped(organsPicture(false), all);
    const Painting element = shipped(elementPicture(false), all);
    const Painting clock = shipped(clockPicture(), all);
    const Painting marks = shipped(elementPicture(true), [](const QString &name) {
        return name.startsWith(QLatin1String("flecha")) || name.startsWith(QStringLiteral("línea"));
    });
    for (auto _ : state) {
        state.PauseTiming();
        Painting organPicture = organs;
        Painting elementPictures[2] = {element, element};
        Painting clockPictures[2] = {clock, clock};
        Painting markPicture = marks;
        for (Painting *p : {&organPicture, &elementPictures[0], &elementPictures[1], &clockPictures[0],
                            &clockPictures[1], &markPicture})
            p->image.detach();
        state.ResumeTiming();
        paintRegions(organPicture, 27, 10);
        for (int side = 0; side < 2; ++side) {
            paintRegions(elementPictures[side], 12, 2);
            paintRegions(clockPictures[side], 12, 2);
        }
        paintRegions(markPicture, 40, 2);
        benchmark::DoNotOptimize(markPicture.image.constBits());
    }
}
BENCHMARK(BM_FloodFillShowing)->Unit(benchmark::kMillisecond);

#ifdef SUITE_HAVE_OPENCV
// cv::floodFill over the same 400 x 400 picture with the same tolerance; it
// paints a plain colour, so it is a yardstick for the walk, not the blend.
void cvFillWhole400(cv::Mat &image, bool &toggle)
{
    const cv::Scalar colour = toggle ? cv::Scalar(200, 200, 200) : cv::Scalar(185, 185, 0);
    toggle = !toggle;
    cv::floodFill(image, cv::Point(200, 200), colour, nullptr, cv::Scalar::all(45), cv::Scalar::all(45),
                  4 | cv::FLOODFILL_FIXED_RANGE);
}

static void BM_CvFloodFillWhole400(benchmark::State &state)
{
    cv::Mat image(400, 400, CV_8UC3, cv::Scalar(200, 200, 200));
    bool toggle = false;
    for (auto _ : state) {
        cvFillWhole400(image, toggle);
        benchmark::DoNotOptimize(image.data);
    }
}
BENCHMARK(BM_CvFloodFillWhole400)->Unit(benchmark::kMicrosecond);

// Microseconds a fill of `fills` runs of `work`.
double microsecondsPerFill(int fills, const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < fills; ++i)
        work();
    return timer.nsecsElapsed() / 1e3 / fills;
}

// Ours and cv::floodFill in alternating rounds, so that both meet the same
// load: the medians side by side with their ratio.
void printComparison()
{
    QImage ours(400, 400, QImage::Format_RGB888);
    ours.fill(QColor(200, 200, 200));
    cv::Mat theirs(400, 400, CV_8UC3, cv::Scalar(200, 200, 200));
    bool toggle = false;
    std::vector<double> oursUs;
    std::vector<double> theirsUs;
    for (int round = 0; round < 31; ++round) {
        oursUs.push_back(microsecondsPerFill(50, [&] { paintPass(ours, QPoint(200, 200), QColor(0, 185, 185)); }));
        theirsUs.push_back(microsecondsPerFill(50, [&] { cvFillWhole400(theirs, toggle); }));
    }
    const double a = benchsupport::median(oursUs);
    const double b = benchsupport::median(theirsUs);
    std::printf("\nWhole 400 x 400 picture, medians of 31 alternating rounds (load %s):\n"
                "  FloodFill %.0f us, cv::floodFill %.0f us, ratio %.2f (target 1.5 at most)\n",
                benchsupport::loadAverage().constData(), a, b, a / b);
}
#endif

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the shipped pictures are drawn with their texts
#ifndef SUITE_HAVE_OPENCV
    std::puts("OpenCV not installed: comparison with cv::floodFill skipped.");
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#ifdef SUITE_HAVE_OPENCV
    printComparison();
#endif
    return 0;
}
