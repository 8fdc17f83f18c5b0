#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "data/Content.h"
#include "data/InstallJournal.h"

#include <optional>

class QImage;

namespace datagen {


// Who a shipped file belongs to once it is installed.
enum class Ownership {
    // The programs write it (clients, readings, centre data, settings):
    // written only when missing, never touched afterwards.
    Practice,
    // Read-only reference data (point tables, pictures, help pages, texts,
    // catalogues): replaced by a new version as long as it is still
    // byte-identical to what was shipped before.
    Reference,
};

// Writes a program folder tree. Names are resolved without regard to case.
// A file that exists (in any spelling) is only replaced when it is
// reference data the practitioner has not changed: the manifest in the
// program folder records the checksum of everything shipped, and a file
// whose bytes match neither that nor the version shipped now is the
// practitioner's.
//
// An install is one transaction: every new file is first written beside
// its target, commit() saves a journal of the renames, renames, saves the
// manifest and drops the journal. An install that finds a journal finishes
// the interrupted one first, and removes the temporary files that
// interrupted saves and installs left behind.
class ShippedTree
{
public:
    // Name of the manifest in the program folder: "<sha256>  <path>" lines.
    static const char *const ManifestName;
    // Name of the journal of an install under way, in the program folder.
    static const char *const JournalName;

    enum class Mode {
        Write,
        // Runs every check of the writers and writes nothing.
        CheckOnly,
    };

    explicit ShippedTree(const QString &programFolder, Mode mode = Mode::Write);
    // New files not committed are removed, unless the renames have begun.
    ~ShippedTree();
    ShippedTree(const ShippedTree &) = delete;
    ShippedTree &operator=(const ShippedTree &) = delete;

    QString root() const { return m_root; }
    // Full path of a name relative to the program folder ("\" or "/").
    QString path(const QString &relative) const;

    bool ensureFolder(const QString &relative);
    // Each returns true when the file is or will be in place at commit().
    bool writeFile(const QString &relative, const QByteArray &bytes, Ownership ownership = Ownership::Practice);
    bool writeText(const QString &relative, const QString &text,
                   Ownership ownership = Ownership::Practice); // Windows-1252, CRLF
    bool writeImage(const QString &relative, const QImage &image, const char *format,
                    Ownership ownership = Ownership::Practice);
    // Files that only make sense together (a table and its memo file): a
    // reference group is replaced only when none of its files was changed.
    using File = QPair<QString, QByteArray>;
    bool writeGroup(const QList<File> &files, Ownership ownership);

    // Puts every new file in place and records what is shipped now; the
    // generator calls it once at the end. Nothing is put in place after a
    // fault.
    bool commit();

    // For tests of an interrupted install: commit() stops as if killed after
    // `renames` renames, or before saving its journal when `renames` is -1.
    void stopAfterRenames(int renames) { m_stopAfterRenames = renames; }

    // Records a fault; the generator then fails.
    void addError(const QString &error) { m_errors << error; }

    QStringList written() const { return m_written; }
    QStringList errors() const { return m_errors; }

private:
    static QString manifestKey(const QString &relative);
    bool unchangedSinceShipped(const QString &relative, const QString &target, const QByteArray &newSum) const;
    QString relativePath(const QString &path) const;
    void finishInterruptedInstall();
    void removeStaleTemporaries();
    bool finish(const InstallJournal &journal);
    bool stopsHere(int renamesDone);
    void discardStaged();

    QString m_root;
    Mode m_mode;
    bool m_hasManifest = false;
    // New files written beside their targets: temporary file, target.
    QList<QPair<QString, QString>> m_staged;
    bool m_journaled = false;
    std::optional<int> m_stopAfterRenames;
    bool m_stopped = false;
    // manifest key -> the name as shipped and the hex checksum
    QHash<QString, QPair<QString, QByteArray>> m_manifest;
    bool m_manifestChanged = false;
    QStringList m_written;
    QStringList m_errors;
};

// Writes every program's shipped data from the content files in
// `contentFolder` (see Content.h), then the manifest. Nothing is written,
// for any program, when some program's content has a fault.
// One program's writer, e.g. writeNivoData.
using ProgramWriter = void (*)(ShippedTree &, ContentFolder &);
// Writes the shipped data of one program, made from `contentFolder`, into
// `programFolder` and commits it; returns the faults, empty when all was
// written. Tests and benchmarks use it to skip the other programs' drawing.
QStringList writeProgram(const QString &programFolder, ProgramWriter write,
                         const QString &contentFolder = defaultContentFolder());

void writeAll(ShippedTree &tree, const QString &contentFolder);
void writeAll(ShippedTree &tree);

} // namespace datagen
