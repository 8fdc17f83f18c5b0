/*
 * Builds and resolves paths that use "/" from names that may be written with "\". joinPath works
 * on the text alone, while resolvePath asks the disk: it tries the path as given first and
 * compares folder listings only when that finds nothing. pathExists rests on resolvePath, so it
 * accepts a name that differs only in case.
 */
#include "platform/paths/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

QString programFolder()
{
    QString dir = QCoreApplication::applicationDirPath();
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

QString joinPath(const QString &folder, const QString &relative)
{
    QString rel = relative;
    rel.replace(u'\\', u'/');
    if (folder.isEmpty())
        return rel;
    QString base = folder;
    base.replace(u'\\', u'/');
    // Leading separators would double the one added below: "data/" and "\img\a.bmp" give
    // "data/img/a.bmp". With an empty folder the early return above keeps them.
    while (rel.startsWith(u'/'))
        rel.remove(0, 1);
    if (!base.endsWith(u'/'))
        base += u'/';
    return base + rel;
}

QString resolvePath(const QString &path)
{
    QString normal = path;
    normal.replace(u'\\', u'/');
    if (normal.isEmpty() || QFileInfo::exists(normal))
        return normal;

    const bool absolute = normal.startsWith(u'/');
    const bool trailing = normal.endsWith(u'/');
    const QStringList parts = normal.split(u'/', Qt::SkipEmptyParts);
    // A relative path starts empty and is looked up from the working directory; the "." used for
    // that lookup does not enter the result.
    QString current = absolute ? QStringLiteral("/") : QString();
    bool matching = true; // once a component is missing, the rest keep their spelling
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        // Only a folder can stand before a separator: "Kolvar/Dades" must not
        // pick the executable "kolvar" beside the folder "Kolvar".
        const bool folderOnly = trailing || i + 1 < parts.size();
        const QDir::Filters kinds = folderOnly ? QDir::Dirs : QDir::AllEntries;
        QString chosen = part;
        if (matching && part != u'.' && part != QLatin1String("..")) {
            const QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
            const QFileInfo exact(dir.filePath(part));
            // The folder is listed only when the exact name is missing, or names a file where a
            // folder is needed.
            if (!exact.exists() || (folderOnly && !exact.isDir())) {
                QStringList entries = dir.entryList(kinds | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                    QDir::Name);
                auto it = std::find_if(entries.cbegin(), entries.cend(), [&](const QString &e) {
                    return e.compare(part, Qt::CaseInsensitive) == 0;
                });
                if (it != entries.cend())
                    chosen = *it;
                else
                    matching = false;
            }
        }
        if (!current.isEmpty() && !current.endsWith(u'/'))
            current += u'/';
        current += chosen;
    }
    if (trailing && !current.endsWith(u'/'))
        current += u'/';
    return current;
}

bool pathExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(resolvePath(path));
}

} // namespace platform
