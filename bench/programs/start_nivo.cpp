/*
 * Starts NIVO maximized; its lock file is named from the first string, the application title from
 * the second.
 */
#include "bench/programs/ProgramRun.h"
#include "nivo/NivoContext.h"
#include "nivo/TMenuP.h"

int main(int argc, char **argv)
{
    return benchprograms::runProgram(argc, argv, {"NIVO", "Programa Test de Auriculoterapia", true, [](const QString &folder) {
        auto context = std::make_shared<nivo::NivoContext>(folder);
        return benchprograms::Started{context, context->MenuP()};
    }});
}
