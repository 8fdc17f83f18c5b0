#include "bench/programs/ProgramRun.h"
#include "ciclomat/CiclomatContext.h"
#include "ciclomat/TBioR.h"

int main(int argc, char **argv)
{
    // Ciclomat keeps no files.
    return benchprograms::runProgram(argc, argv, {"Ciclomat", "Ciclomat", false, [](const QString &) {
        auto context = std::make_shared<ciclomat::CiclomatContext>();
        return benchprograms::Started{context, context->BioR()};
    }});
}
