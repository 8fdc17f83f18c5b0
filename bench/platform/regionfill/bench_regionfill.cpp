#include "platform/regionfill/FloodFill.h"

#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>

#ifdef SUITE_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

using platform::FillMode;
using platform::FloodFill;

namespace {

// A picture cut by black lines into columns x rows light regions of
// different colours, like the painters' pictures; seeds at the centres.
struct RegionPicture
{
    QImage image;
    QList<QPoint> seeds;
};

RegionPicture regionPicture(int size, int columns, int rows)
{
    RegionPicture picture;
    picture.image = QImage(size, size, QImage::Format_RGB888);
    picture.image.fill(Qt::black);
    QPainter painter(&picture.image);
    const int cellWidth = size / columns;
    const int cellHeight = size / rows;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int shade = 150 + (row * columns + column) * 7 % 100;
            const QRect cell(column * cellWidth + 1, row * cellHeight + 1, cellWidth - 2, cellHeight - 2);
            painter.fillRect(cell, QColor(shade, 255 - shade / 2, shade));
            picture.seeds << cell.center();
        }
    }
    return picture;
}

// One pass as the five-element window runs it.
void paintPass(QImage &image, QPoint seed, const QColor &band)
{
    FloodFill(image, seed.x(), seed.y(), 0.5, 0.1, FillMode::Blend, 30 / 100.0, image.pixelColor(seed), band);
}

void paintRegions(RegionPicture &picture, int regions, int passes)
{
    for (int i = 0; i < regions; ++i) {
        const QColor band = (i % 2) ? QColor(204, 0, 0) : QColor(0, 185, 185);
        for (int pass = 0; pass < passes; ++pass)
            paintPass(picture.image, picture.seeds[i], band);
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

// Every pass of one showing of the five-element window, each painter on
// pictures freshly loaded: 27 organ regions of 10 passes (400 x 400, about
// 5000 pixels a region), 24 element regions of 2 passes (two 245 x 245
// pictures), 24 clock regions of 2 passes (two 313 x 313) and 40 treatment
// marks of 2 passes (245 x 245, about 1400 pixels a mark).
static void BM_FloodFillShowing(benchmark::State &state)
{
    const RegionPicture organs = regionPicture(400, 6, 5);
    const RegionPicture element = regionPicture(245, 4, 3);
    const RegionPicture clock = regionPicture(313, 4, 3);
    const RegionPicture marks = regionPicture(245, 8, 5);
    for (auto _ : state) {
        state.PauseTiming();
        RegionPicture organPicture = organs;
        RegionPicture elementPictures[2] = {element, element};
        RegionPicture clockPictures[2] = {clock, clock};
        RegionPicture markPicture = marks;
        for (RegionPicture *p : {&organPicture, &elementPictures[0], &elementPictures[1], &clockPictures[0],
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
static void BM_CvFloodFillWhole400(benchmark::State &state)
{
    cv::Mat image(400, 400, CV_8UC3, cv::Scalar(200, 200, 200));
    bool toggle = false;
    for (auto _ : state) {
        const cv::Scalar colour = toggle ? cv::Scalar(200, 200, 200) : cv::Scalar(185, 185, 0);
        toggle = !toggle;
        cv::floodFill(image, cv::Point(200, 200), colour, nullptr, cv::Scalar::all(45), cv::Scalar::all(45),
                      4 | cv::FLOODFILL_FIXED_RANGE);
        benchmark::DoNotOptimize(image.data);
    }
}
BENCHMARK(BM_CvFloodFillWhole400)->Unit(benchmark::kMicrosecond);
#endif

int main(int argc, char **argv)
{
#ifndef SUITE_HAVE_OPENCV
    std::puts("OpenCV not installed: comparison with cv::floodFill skipped.");
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
