/*
 * Starts the application, takes hold of the program folder, shows the main window maximized and
 * runs the event loop; without the folder it exits with 1.
 */
#include "nivo/NivoContext.h"
#include "nivo/TMenuP.h"

#include "platform/startup/ProgramStart.h"

int main(int argc, char **argv)
{
    platform::ProgramApplication app(argc, argv);
    platform::startProgram(QStringLiteral("Programa Test de Auriculoterapia"));
    const auto folderLock = platform::holdProgramFolder(QStringLiteral("NIVO"));
    if (!folderLock)
        return 1;
    nivo::NivoContext context;
    context.MenuP()->showMaximized();
    return app.exec();
}
