#include "kolvar/KolvarContext.h"
#include "kolvar/TMenuP.h"

#include "files/ProgramLock.h"
#include "messages/Messages.h"
#include "paths/Paths.h"
#include "startup/ProgramStart.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::startProgram(QStringLiteral("Programa Test de Ryodoraku"));
    // Two copies would share the scratch tables of a reading.
    const platform::ProgramLock lock(platform::joinPath(platform::programFolder(), QStringLiteral("Kolvar.lck")));
    if (lock.heldElsewhere()) {
        platform::Messages::error(QStringLiteral("Kolvar ya está abierto en esta carpeta de programa."));
        return 1;
    }
    kolvar::KolvarContext context;
    context.MenuP()->showMaximized();
    return app.exec();
}
