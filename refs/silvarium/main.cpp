/*
 * Starts the program, shows the plant window and runs the event loop; without a hold on the
 * program folder it returns 1.
 */
#include "refs/silvarium/SilvariumContext.h"
#include "refs/reference/TPlantes.h"

#include "platform/startup/ProgramStart.h"

int main(int argc, char **argv)
{
    platform::ProgramApplication app(argc, argv);
    platform::startProgram(QStringLiteral("Silvarium"));
    // Declared before the context, so the hold is released only after the windows are destroyed.
    const auto folderLock = platform::holdProgramFolder(QStringLiteral("Silvarium"));
    if (!folderLock)
        return 1;
    silvarium::SilvariumContext context;
    context.Plantes()->show();
    return app.exec();
}
