#include "nivo/NivoContext.h"
#include "nivo/TMenuP.h"

#include "platform/files/ProgramLock.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/startup/ProgramStart.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::startProgram(QStringLiteral("Programa Test de Auriculoterapia"));
    // Two copies would share the scratch tables of a reading.
    const platform::ProgramLock lock(platform::joinPath(platform::programFolder(), QStringLiteral("NIVO.lck")));
    if (lock.heldElsewhere()) {
        platform::Messages::error(QStringLiteral("NIVO ya está abierto en esta carpeta de programa."));
        return 1;
    }
    nivo::NivoContext context;
    context.MenuP()->showMaximized();
    return app.exec();
}
