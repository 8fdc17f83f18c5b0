#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// "No se ha podido guardar <path>: disco lleno", or the system's reason for
// the error number.
QString saveFailureText(const QString &path, int errorNumber);

// Replaces the file at `path` with `bytes` so that it holds either its old or
// its new content whatever happens: the bytes go to a temporary file beside
// it, every byte is checked to have reached it, it is synced and then renamed
// over the original. On failure the original is left as it was, the
// temporary file is removed and `error` gets the reason in Spanish.
// A new file is made with the usual permissions, an existing one keeps its own.
[[nodiscard]] bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// For files the program empties and refills as it works: the same rename
// over the original, without waiting for the disk.
enum class DiskWait { Sync, NoWait };
[[nodiscard]] bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error, DiskWait wait);

} // namespace platform
