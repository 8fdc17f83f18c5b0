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

// The first half of that replace, for a caller that renames later: writes
// `bytes` into a new temporary file beside `path`, synced, with the
// permissions `path` would get, and returns its name in `temporary`.
[[nodiscard]] bool writeTemporaryBeside(const QString &path, const QByteArray &bytes, QString *temporary,
                                       QString *error = nullptr);

// Whether `temporary` is the name writeTemporaryBeside gives a temporary
// file of `path` ("<path>.~<process id>.XXXXXX").
bool isTemporaryOf(const QString &temporary, const QString &path);

// A temporary file (by its name) that no running save will rename any more:
// its process has ended, or it is this process, which finished or dropped
// its earlier saves before starting another.
bool isStaleTemporary(const QString &fileName);

// Removes the stale temporary files of `path` that an interrupted save left
// beside it. Every save calls it first.
void removeStaleTemporaries(const QString &path);

} // namespace platform
