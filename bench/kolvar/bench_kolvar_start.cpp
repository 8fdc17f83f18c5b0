// Start-up of Kolvar, from the process start to its main window shown, beside
// the minimal Qt program that shows one QMainWindow (minimal_window,
// built the same way beside this one). Both run offscreen, in two alternating
// rounds of `runs` starts each, and the medians are compared.
//
//   bench_kolvar_start [runs]          (default 15)
//   bench_kolvar_start --run <folder>  one start of Kolvar in <folder>

#include "kolvar/KolvarContext.h"
#include "kolvar/TMenuP.h"

#include "bench/support/StartBench.h"
#include "data/kolvar/KolvarData.h"

int main(int argc, char **argv)
{
    const benchsupport::StartRun run = [](int argc, char **argv, const QString &folder) {
        return benchsupport::runProgram<kolvar::KolvarContext>(argc, argv, folder, "Programa Test de Ryodoraku", "Kolvar.lck");
    };
    return benchsupport::startBench(argc, argv, "Kolvar", datagen::writeKolvarData, "Reg_Kolvar.INI", run);
}
