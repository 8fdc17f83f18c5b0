#include "platform/startup/ProgramStart.h"

#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/startup/ScreenFit.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool startProgram(const QString &title)
{
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    QLocale::setDefault(spanish);
    QCoreApplication::setApplicationName(title);
    fitEveryWindowToScreen();

    // "qt_es" gathers the Spanish files of every installed Qt module.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(spanish, QStringLiteral("qt"), QStringLiteral("_"), qtTranslationsFolder())
        && !translator->load(spanish, QStringLiteral("qtbase"), QStringLiteral("_"), qtTranslationsFolder())) {
        delete translator;
        qWarning("Qt's Spanish translations are not in %s", qPrintable(qtTranslationsFolder()));
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

std::unique_ptr<ProgramLock> holdProgramFolder(const QString &name)
{
    auto lock = std::make_unique<ProgramLock>(joinPath(programFolder(), name + QStringLiteral(".lck")));
    if (!lock->heldElsewhere())
        return lock;
    Messages::error(QStringLiteral("%1 ya está abierto en esta carpeta de programa.").arg(name));
    return nullptr;
}

} // namespace platform
