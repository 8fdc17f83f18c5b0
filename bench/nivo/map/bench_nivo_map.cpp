// The ear map must follow the practitioner at once: showing a selection of
// a hundred points and switching the picture set each fit in one frame
// (16 ms), painting included.

#include "data/Content.h"
#include "data/ShippedTree.h"
#include "data/nivo/NivoData.h"
#include "bench/support/QtBenchMain.h"
#include "nivo/EarMarkerMap.h"

#include <QFrame>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// An upper limit: with fewer right-ear markers the selection is smaller, and the `markers` counter
// tells how many are visible.
constexpr int kSelection = 100;

// NIVO's shipped folder and a map on it, shown.
struct MapFixture
{
    QTemporaryDir dir;
    std::unique_ptr<nivo::EarMarkerMap> map;
    QStringList codes;
    QString error;

    MapFixture()
    {
        // Joining an empty fault list gives an empty string, so an empty `error` means the folder
        // was written.
        error = datagen::writeProgram(dir.path(), datagen::writeNivoData).join(u'\n');
        if (!error.isEmpty())
            return;
        map = std::make_unique<nivo::EarMarkerMap>();
        if (!map->load(dir.path(), QString(), &error))
            return;
        error = map->setPictureSet(0);
        // Only right-ear markers are taken, because the right side is the one shown and painted.
        for (const nivo::MapMarker &marker : map->markerTable().markers()) {
            if (marker.ear == nivo::RightEar && codes.size() < kSelection)
                codes << marker.code;
        }
        map->showSide(nivo::EarMarkerMap::RightSide);
        map->show();
    }

    // repaint() paints before it returns, where update() would only queue the work and leave it
    // outside the measured time.
    void paint() { map->panel(map->side())->repaint(); }
};

// Built on first use and shared by both benchmarks, so the data is written and loaded once. The
// teardown hook destroys the map widget explicitly instead of leaving it to static destruction
// after main().
MapFixture &fixture()
{
    static std::unique_ptr<MapFixture> instance;
    if (!instance) {
        instance = std::make_unique<MapFixture>();
        benchsupport::atTeardown([] { instance.reset(); });
    }
    return *instance;
}

void BM_ShowSelection(benchmark::State &state)
{
    MapFixture &f = fixture();
    if (!f.error.isEmpty()) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        // Clearing first makes each pass show the whole selection anew; without it, later passes
        // would ask for points already visible. The clearing is part of the measured time.
        f.map->hideAll();
        for (const QString &code : f.codes)
            f.map->showPoint(code);
        f.paint();
    }
    state.counters["markers"] = f.map->visibleCount();
}
BENCHMARK(BM_ShowSelection)->Unit(benchmark::kMillisecond);

void BM_SwitchPictureSet(benchmark::State &state)
{
    MapFixture &f = fixture();
    if (!f.error.isEmpty()) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    int item = 0;
    for (auto _ : state) {
        // Steps before use, so a new fixture, which stands on set 0, really changes picture on the
        // first pass. The modulo wraps back to 0 after the last set.
        item = (item + 1) % nivo::PictureSetCount;
        const QString error = f.map->setPictureSet(item);
        if (!error.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        f.paint();
    }
}
BENCHMARK(BM_SwitchPictureSet)->Unit(benchmark::kMillisecond);

} // namespace
