/*
 * Starts Ciclomat at its normal window size; the returned context pointer keeps the context alive
 * after the lambda ends.
 */
#include "bench/programs/ProgramRun.h"
#include "ciclomat/CiclomatContext.h"
#include "ciclomat/TBioR.h"

int main(int argc, char **argv)
{
    return benchprograms::runProgram(argc, argv, {"Ciclomat", "Ciclomat", false, [](const QString &folder) {
        auto context = std::make_shared<ciclomat::CiclomatContext>(folder);
        return benchprograms::Started{context, context->BioR()};
    }});
}
