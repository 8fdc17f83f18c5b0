/*
 * Starts the application, quits with code 1 when holdProgramFolder gives nothing, and otherwise
 * shows the menu window maximized and runs the event loop.
 */
#include "kolvar/KolvarContext.h"
#include "kolvar/TMenuP.h"

#include "platform/startup/ProgramStart.h"

int main(int argc, char **argv)
{
    platform::ProgramApplication app(argc, argv);
    platform::startProgram(QStringLiteral("Programa Test de Ryodoraku"));
    const auto folderLock = platform::holdProgramFolder(QStringLiteral("Kolvar"));
    if (!folderLock)
        return 1;
    kolvar::KolvarContext context;
    context.MenuP()->showMaximized();
    return app.exec();
}
