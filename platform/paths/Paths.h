#pragma once

#include <QString>

namespace platform {

// The program folder: the folder of the running executable, ending in "/".
QString programFolder();

// Joins a folder and a relative name written with "\" or "/" separators.
// The result uses "/"; a trailing separator of `relative` is kept.
QString joinPath(const QString &folder, const QString &relative);

// Resolves a path without regard to case, one component at a time, as the
// old file system did: "LOGO.JPG", "logo.jpg" and "Logo.Jpg" find the same
// file. "\" counts as a separator. Components that match nothing keep the
// spelling given, so the result can be used to create the file. When
// several entries differ only in case, the exact spelling wins, then the
// first in sorted order.
QString resolvePath(const QString &path);

// True when resolvePath(path) names an existing file or folder.
bool pathExists(const QString &path);

} // namespace platform
