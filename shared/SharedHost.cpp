#include "shared/SharedHost.h"

#include "platform/paths/Paths.h"

#include <QCoreApplication>

namespace shared {

void SharedHost::quitApplication()
{
    // Leaves every running event loop, the modal one of the dialog included.
    QCoreApplication::exit(0);
}

QString SharedHost::settingsPath() const
{
    return platform::resolvePath(platform::joinPath(programFolder(), settingsFileName()));
}

} // namespace shared
