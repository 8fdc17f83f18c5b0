// Start-up of NIVO, from the process start to its main window shown, beside
// the minimal Qt program that shows one QMainWindow (minimal_window, built
// the same way beside this one). Both run offscreen, in two alternating rounds
// of `runs` starts each, and the medians are compared.
//
//   bench_nivo_start [runs]          (default 15)
//   bench_nivo_start --run <folder>  one start of NIVO in <folder>

#include "nivo/NivoContext.h"
#include "nivo/TMenuP.h"

#include "bench/support/StartBench.h"
#include "data/nivo/NivoData.h"

int main(int argc, char **argv)
{
    const benchsupport::StartRun run = [](int argc, char **argv, const QString &folder) {
        return benchsupport::runProgram<nivo::NivoContext>(argc, argv, folder, "Programa Test de Auriculoterapia", "NIVO.lck");
    };
    return benchsupport::startBench(argc, argv, "NIVO", datagen::writeNivoData, "Reg.INI", run);
}
