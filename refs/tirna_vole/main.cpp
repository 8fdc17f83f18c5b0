/*
 * Starts the program, holds its folder, then shows the main window and runs the event loop.
 */
#include "platform/paths/Paths.h"
#include "platform/startup/ProgramStart.h"
#include "refs/tirna_vole/TForm2.h"
#include "refs/tirna_vole/TirnaVoleContext.h"

int main(int argc, char **argv)
{
    platform::ProgramApplication app(argc, argv);
    platform::startProgram(QStringLiteral("TIRNA_VOLE"));
    const auto folderLock = platform::holdProgramFolder(QStringLiteral("TIRNA_VOLE"));
    if (!folderLock)
        return 1;
    // Created after folderLock, so the windows and tables are destroyed before it.
    tirnavole::TirnaVoleContext context(platform::programFolder());
    context.Form2()->show();
    return app.exec();
}
