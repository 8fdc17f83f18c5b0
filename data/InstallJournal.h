#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The files an install keeps in the program folder beside the shipped data:
// the checksum file of everything shipped and the journal of an install
// under way. Both are read from whatever bytes the folder holds.
namespace datagen {

// One line "<sha256 in hex>  <path>" of the checksum file.
struct ManifestEntry
{
    QString name;
    QByteArray sum;
};
// The well-formed lines of a checksum file; others are skipped.
QList<ManifestEntry> parseManifest(const QByteArray &bytes);

// What an install is about to do, saved before it renames anything: each
// new file as written beside its target, both relative to the program
// folder, and the checksum file to save once every file is in place.
struct InstallJournal
{
    QList<QPair<QString, QString>> renames; // temporary file, target
    QByteArray manifest;
};
QByteArray journalBytes(const InstallJournal &journal);
// Nothing for a journal that is damaged or names a path outside the
// program folder or a temporary file that is not its target's.
std::optional<InstallJournal> parseJournal(const QByteArray &bytes);

} // namespace datagen
