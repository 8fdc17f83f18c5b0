#include "ciclomat/CiclomatContext.h"
#include "ciclomat/TBioR.h"

#include "platform/startup/ProgramStart.h"

#include <QScreen>

int main(int argc, char **argv)
{
    platform::ProgramApplication app(argc, argv);
    platform::startProgram(QStringLiteral("Ciclomat"));
    const auto folderLock = platform::holdProgramFolder(QStringLiteral("Ciclomat"));
    if (!folderLock)
        return 1;
    ciclomat::CiclomatContext context;
    ciclomat::TBioR *window = context.BioR();
    window->move(window->screen()->availableGeometry().center() - window->rect().center());
    window->show();
    return app.exec();
}
