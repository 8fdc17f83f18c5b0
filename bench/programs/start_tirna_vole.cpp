/*
 * Hands runProgram a callback that builds a TirnaVoleContext on the given folder and returns it
 * together with its Form2().
 */
#include "bench/programs/ProgramRun.h"
#include "refs/tirna_vole/TForm2.h"
#include "refs/tirna_vole/TirnaVoleContext.h"

int main(int argc, char **argv)
{
    return benchprograms::runProgram(argc, argv, {"TIRNA_VOLE", "TIRNA_VOLE", false, [](const QString &folder) {
        auto context = std::make_shared<tirnavole::TirnaVoleContext>(folder);
        return benchprograms::Started{context, context->Form2()};
    }});
}
