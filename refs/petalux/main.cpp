#include "refs/petalux/PetaluxContext.h"
#include "refs/petalux/TElixir.h"

#include "platform/startup/ProgramStart.h"

int main(int argc, char **argv)
{
    platform::ProgramApplication app(argc, argv);
    // No title of its own: message boxes carry the executable's name.
    platform::startProgram(QStringLiteral("Petalux"));
    const auto folderLock = platform::holdProgramFolder(QStringLiteral("Petalux"));
    if (!folderLock)
        return 1;
    petalux::PetaluxContext context;
    context.Elixir()->showMaximized();
    return app.exec();
}
