// main() of the benchmarks that draw or build windows: they need a
// QApplication, offscreen so no display is needed.
#include "bench/support/QtBenchMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<std::function<void()>> &teardowns()
{
    static std::vector<std::function<void()>> list;
    return list;
}

} // namespace

void benchsupport::atTeardown(std::function<void()> teardown)
{
    teardowns().push_back(std::move(teardown));
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::function<void()> &teardown : teardowns())
        teardown();
    return 0;
}
