#include "platform/files/InsideFolder.h"

#include "platform/paths/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace platform {

namespace {

QString realPath(const QString &absolute)
{
    char buffer[PATH_MAX];
    if (::realpath(QFile::encodeName(absolute).constData(), buffer))
        return QFile::decodeName(buffer);
    return {};
}

// Where `absolute` leads, also for a file that does not exist yet: its
// folder's real path, or the target of a dangling link, which a write
// would create.
QString destination(const QString &absolute, int depth = 0)
{
    const QString real = realPath(absolute);
    if (!real.isEmpty())
        return real;
    const QFileInfo info(absolute);
    if (info.isSymLink() && depth < 40)
        return destination(QDir::cleanPath(info.symLinkTarget()), depth + 1);
    const QString folder = realPath(info.absolutePath());
    return folder.isEmpty() ? absolute : QDir(folder).filePath(info.fileName());
}

} // namespace

QString outsideLinkRefusal(const QString &path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString real = destination(absolute);
    if (real == absolute)
        return {};
    const QString root = QDir(programFolder()).canonicalPath();
    if (!root.isEmpty() && (real == root || real.startsWith(root + u'/')))
        return {};
    return QStringLiteral("No se puede usar %1: es un enlace que lleva fuera de la carpeta del programa")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace platform
