/*
 * Starts the application and takes the program folder's lock before the context that opens that
 * folder is built; without the lock the process ends with exit code 1.
 */
#include "ciclomat/CiclomatContext.h"
#include "ciclomat/TBioR.h"

#include "platform/paths/Paths.h"
#include "platform/startup/ProgramStart.h"

int main(int argc, char **argv)
{
    platform::ProgramApplication app(argc, argv);
    platform::startProgram(QStringLiteral("Ciclomat"));
    const auto folderLock = platform::holdProgramFolder(QStringLiteral("Ciclomat"));
    if (!folderLock)
        return 1;
    ciclomat::CiclomatContext context(platform::programFolder());
    ciclomat::TBioR *window = context.BioR();
    window->show();
    return app.exec();
}
