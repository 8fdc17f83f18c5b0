/*
 * Starts Petalux maximized, its context built on the folder that runProgram takes from the command
 * line.
 */
#include "bench/programs/ProgramRun.h"
#include "refs/petalux/PetaluxContext.h"
#include "refs/petalux/TElixir.h"

int main(int argc, char **argv)
{
    return benchprograms::runProgram(argc, argv, {"Petalux", "Petalux", true, [](const QString &folder) {
        auto context = std::make_shared<petalux::PetaluxContext>(folder);
        return benchprograms::Started{context, context->Elixir()};
    }});
}
