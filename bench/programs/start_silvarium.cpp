/*
 * Hands runProgram a callback that builds a SilvariumContext on the given folder and returns it
 * together with its Plantes().
 */
#include "bench/programs/ProgramRun.h"
#include "refs/silvarium/SilvariumContext.h"
#include "refs/reference/TPlantes.h"

int main(int argc, char **argv)
{
    return benchprograms::runProgram(argc, argv, {"Silvarium", "Silvarium", false, [](const QString &folder) {
        auto context = std::make_shared<silvarium::SilvariumContext>(folder);
        return benchprograms::Started{context, context->Plantes()};
    }});
}
