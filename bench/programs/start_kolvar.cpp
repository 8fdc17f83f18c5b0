/*
 * Starts Kolvar maximized through runProgram, which calls the lambda, and so builds the context,
 * only after creating the lock.
 */
#include "bench/programs/ProgramRun.h"
#include "kolvar/KolvarContext.h"
#include "kolvar/TMenuP.h"

int main(int argc, char **argv)
{
    return benchprograms::runProgram(argc, argv, {"Kolvar", "Programa Test de Ryodoraku", true, [](const QString &folder) {
        auto context = std::make_shared<kolvar::KolvarContext>(folder);
        return benchprograms::Started{context, context->MenuP()};
    }});
}
