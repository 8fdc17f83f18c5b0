/*
 * Installs generated files into a program folder so that an interrupted run can be completed by
 * the next one. Writers hand over bytes, text or pictures; writeGroup compares them with the disk
 * and the manifest of checksums and stages new contents as temporary files beside their targets.
 * commit saves a journal, renames the staged files, saves the manifest and removes the journal, in
 * that order. A tree opened on a folder with a leftover journal finishes it first. In check-only
 * mode the same writers run, but the tree writes nothing and just collects errors.
 */
#include "data/ShippedTree.h"

#include "data/Content.h"
#include "platform/encoding/Cp1252.h"
#include "platform/files/AtomicFile.h"
#include "data/ciclomat/CiclomatData.h"
#include "data/kolvar/KolvarData.h"
#include "data/nivo/NivoData.h"
#include "data/petalux/PetaluxData.h"
#include "data/silvarium/SilvariumData.h"
#include "data/tirna_vole/TirnaVoleData.h"
#include "platform/paths/Paths.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace datagen {

namespace {

QByteArray checksum(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// An unreadable file gives empty bytes, the same as an empty one; callers that must tell them
// apart pass ok.
QByteArray readFile(const QString &path, bool *ok = nullptr)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? file.readAll() : QByteArray();
}

// A rename lasts through a power cut once its folder is synced. This is a best effort: a folder
// that cannot be opened is passed over.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

const char *const ShippedTree::ManifestName = "shipped-files.sha256";
const char *const ShippedTree::JournalName = "shipped-files.journal";

ShippedTree::ShippedTree(const QString &programFolder, Mode mode)
    : m_root(programFolder)
    , m_mode(mode)
{
    if (m_mode == Mode::CheckOnly)
        return;
    // The order matters: the journal may still need temporary files that the clean-up would
    // delete, and finishing it saves a new manifest, which has to be in place before it is read
    // below.
    finishInterruptedInstall();
    removeStaleTemporaries();
    bool read = false;
    const QByteArray manifest = readFile(path(QLatin1String(ManifestName)), &read);
    // Kept apart from the entries, since a manifest that exists but is empty differs from none at
    // all in unchangedSinceShipped.
    m_hasManifest = read;
    for (const ManifestEntry &entry : parseManifest(manifest))
        m_manifest.insert(manifestKey(entry.name), {entry.name, entry.sum});
}

ShippedTree::~ShippedTree()
{
    // Once the journal is saved, the temporary files belong to it and the next run needs them to
    // finish. Before that nothing refers to them, so they are removed, unless stopsHere has halted
    // the install.
    if (!m_stopped && !m_journaled)
        discardStaged();
}

QString ShippedTree::path(const QString &relative) const
{
    return platform::resolvePath(platform::joinPath(m_root, relative));
}

QString ShippedTree::relativePath(const QString &path) const
{
    return QDir(m_root).relativeFilePath(path);
}

// Names are compared without regard to case or separator, as the folder
// tree of the old programs may spell them either way.
QString ShippedTree::manifestKey(const QString &relative)
{
    return QString(relative).replace(u'\\', u'/').toLower();
}

void ShippedTree::finishInterruptedInstall()
{
    // No journal is the normal case. A damaged one stays where it is and leaves an error, which
    // makes commit refuse to install.
    const QString journalPath = path(QLatin1String(JournalName));
    bool read = false;
    const QByteArray bytes = readFile(journalPath, &read);
    if (!read)
        return;
    const std::optional<InstallJournal> journal = parseJournal(bytes);
    if (!journal) {
        m_errors << QStringLiteral("%1: damaged journal of an interrupted install").arg(journalPath);
        return;
    }
    finish(*journal);
}

// Temporary files of saves and installs whose process has ended.
void ShippedTree::removeStaleTemporaries()
{
    if (!m_errors.isEmpty())
        return; // an unfinished journal may still need them
    QDirIterator it(m_root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The cheap test for ".~" spares most names the closer look.
        if (it.fileName().contains(QLatin1String(".~")) && platform::isStaleTemporary(it.fileName()))
            QFile::remove(file);
    }
}

bool ShippedTree::stopsHere(int renamesDone)
{
    // Once it has stopped, it stays stopped. commit asks with -1 before the journal is saved,
    // finish with the number of renames done so far.
    m_stopped = m_stopped || m_stopAfterRenames == renamesDone;
    return m_stopped;
}

// Renames what the journal lists (a temporary file already gone was
// renamed before), saves the manifest, drops the journal.
bool ShippedTree::finish(const InstallJournal &journal)
{
    QSet<QString> folders;
    int done = 0;
    for (const auto &[temporary, target] : journal.renames) {
        if (stopsHere(done))
            return false;
        const QString from = platform::joinPath(m_root, temporary);
        const QString to = platform::joinPath(m_root, target);
        // rename() replaces an existing target in one step, so a reader finds either the old file
        // or the new one. On failure the journal stays, and the next run tries again.
        if (QFileInfo::exists(from) && ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
            m_errors << platform::saveFailureText(to, errno);
            return false;
        }
        folders.insert(QFileInfo(to).absolutePath());
        // Renames found already done by an earlier run count too.
        ++done;
    }
    // The folders are synced before the manifest is saved, so that it does not vouch for files
    // whose renames could still be lost.
    for (const QString &folder : std::as_const(folders))
        syncFolder(folder);
    if (stopsHere(done))
        return false;
    QString error;
    if (!platform::writeFileAtomically(path(QLatin1String(ManifestName)), journal.manifest, &error)) {
        m_errors << error;
        return false;
    }
    // The journal goes last. A run that ends before this point repeats the steps above, which do
    // no harm when done twice.
    if (!QFile::remove(path(QLatin1String(JournalName)))) {
        m_errors << QStringLiteral("cannot remove %1").arg(path(QLatin1String(JournalName)));
        return false;
    }
    syncFolder(m_root);
    return true;
}

void ShippedTree::discardStaged()
{
    // first is the temporary file; the targets have not been touched yet.
    for (const auto &staged : std::as_const(m_staged))
        QFile::remove(staged.first);
    m_staged.clear();
}

bool ShippedTree::ensureFolder(const QString &relative)
{
    if (m_mode == Mode::CheckOnly)
        return true;
    const QString target = path(relative);
    if (QDir().mkpath(target))
        return true;
    m_errors << QStringLiteral("cannot create folder %1").arg(target);
    return false;
}

// A file still holds what was shipped before or what is shipped now (an
// install stopped before it saved the manifest).
bool ShippedTree::unchangedSinceShipped(const QString &relative, const QString &target,
                                        const QByteArray &newSum) const
{
    const auto shipped = m_manifest.constFind(manifestKey(relative));
    if (!m_hasManifest)
        return false; // shipped before there was a manifest: the practitioner's
    bool read = false;
    const QByteArray sum = checksum(readFile(target, &read));
    // A file that cannot be read counts as changed and is therefore kept. For a readable one,
    // either checksum will do: the new contents or those the manifest lists.
    return read && (sum == newSum || (shipped != m_manifest.cend() && sum == shipped->second));
}

// Decides for the group as a whole. If a table is as shipped but its memo file was edited, neither
// is replaced, as the two would no longer fit together.
bool ShippedTree::writeGroup(const QList<File> &files, Ownership ownership)
{
    if (m_mode == Mode::CheckOnly)
        return true;
    QStringList targets;
    QList<QByteArray> sums;
    bool anyExists = false;
    bool untouched = true;
    for (const File &file : files) {
        targets << path(file.first);
        sums << checksum(file.second);
        if (QFileInfo::exists(targets.last())) {
            anyExists = true;
            untouched = untouched && unchangedSinceShipped(file.first, targets.last(), sums.last());
        }
    }
    // Practice files are left alone as soon as one of the group exists, even if others are absent.
    // Keeping files is not a failure, hence true.
    if (anyExists && (ownership == Ownership::Practice || !untouched))
        return true;
    bool ok = true;
    for (int i = 0; i < files.size(); ++i) {
        const auto &[relative, bytes] = files.at(i);
        const QString key = manifestKey(relative);
        const QPair<QString, QByteArray> entry{QString(relative).replace(u'\\', u'/'), sums.at(i)};
        bool read = false;
        // Without the read flag, an absent target would equal new contents of zero bytes, as both
        // give the checksum of nothing, and the empty file would not be created.
        const bool same = checksum(readFile(targets.at(i), &read)) == sums.at(i) && read;
        if (!same) {
            QDir().mkpath(QFileInfo(targets.at(i)).path());
            QString temporary;
            QString error;
            if (!platform::writeTemporaryBeside(targets.at(i), bytes, &temporary, &error)) {
                m_errors << error;
                ok = false;
                // The loop goes on so that one run reports the failures of all files in the group;
                // the recorded error makes commit drop what was staged.
                continue;
            }
            m_staged.append({temporary, targets.at(i)});
            m_written << targets.at(i);
        }
        // This also covers a file that already holds the new contents but is absent from the
        // manifest or listed with an old checksum. The change stays in memory until commit.
        if (m_manifest.value(key) != entry) {
            m_manifest.insert(key, entry);
            m_manifestChanged = true;
        }
    }
    return ok;
}
bool ShippedTree::writeFile(const QString &relative, const QByteArray &bytes, Ownership ownership)
{
    return writeGroup({{relative, bytes}}, ownership);
}

bool ShippedTree::writeText(const QString &relative, const QString &text, Ownership ownership)
{
    QString crlf = text;
    // Existing pairs are reduced first, or "\r\n" would become "\r\r\n". So "a\r\nb\nc" becomes
    // "a\nb\nc" and then has "\r\n" in both places.
    crlf.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\n', QLatin1String("\r\n"));
    bool lossless = true;
    const QByteArray bytes = platform::encodeCp1252(crlf, &lossless);
    if (!lossless) {
        m_errors << QStringLiteral("%1: has a character Windows-1252 cannot hold").arg(relative);
        return false;
    }
    return writeFile(relative, bytes, ownership);
}

bool ShippedTree::writeImage(const QString &relative, const QImage &image, const char *format, Ownership ownership)
{
    // The check looks just for a null picture and skips the encoding, so an encoder failure shows
    // up in the writing pass.
    if (m_mode == Mode::CheckOnly) {
        if (image.isNull())
            m_errors << QStringLiteral("%1: cannot encode picture").arg(relative);
        return !image.isNull();
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format)) {
        m_errors << QStringLiteral("%1: cannot encode picture").arg(relative);
        return false;
    }
    return writeFile(relative, bytes, ownership);
}

bool ShippedTree::commit()
{
    if (m_mode == Mode::CheckOnly)
        return true;
    // One error anywhere, even from the constructor, cancels the whole install before a target is
    // renamed.
    if (!m_errors.isEmpty()) {
        discardStaged();
        return false;
    }
    if (!m_manifestChanged)
        return true;
    InstallJournal journal;
    for (const auto &[temporary, target] : std::as_const(m_staged))
        journal.renames.append({relativePath(temporary), relativePath(target)});
    QStringList keys = m_manifest.keys();
    // Sorting gives the same manifest bytes for the same entries, whatever order they were written
    // in.
    keys.sort();
    for (const QString &key : keys) {
        const auto &[name, sum] = m_manifest.value(key);
        // The two spaces are the separator parseManifest looks for.
        journal.manifest += sum + "  " + name.toUtf8() + '\n';
    }
    if (stopsHere(-1))
        return false;
    QString error;
    // The turning point of the install: if this save fails, the staged files are discarded and the
    // folder keeps its old contents; once it succeeds, the install is carried forward, by this run
    // or the next.
    if (!platform::writeFileAtomically(path(QLatin1String(JournalName)), journalBytes(journal), &error)) {
        m_errors << error;
        discardStaged();
        return false;
    }
    // Set before finish, so that a failure there does not let the destructor delete files the
    // journal still names.
    m_journaled = true;
    if (!finish(journal))
        return false;
    m_staged.clear();
    m_manifestChanged = false;
    return true;
}

namespace {

void writePrograms(ShippedTree &tree, const QString &contentFolder)
{
    ContentFolder content(contentFolder);
    // The check stops at the first program with a fault: drawing the other
    // programs' pictures would only delay the message.
    for (auto write : {writeKolvarData, writeNivoData, writeSilvariumData, writeTirnaVoleData, writePetaluxData,
                       writeCiclomatData}) {
        write(tree, content);
        if (!tree.errors().isEmpty())
            return;
    }
}

} // namespace

void writeAll(ShippedTree &tree, const QString &contentFolder)
{
    // A fault in one program's content must not leave the folder with the
    // other programs' new files beside its old ones.
    ShippedTree check(tree.root(), ShippedTree::Mode::CheckOnly);
    // A full trial run of the writers on a tree that writes nothing; its errors are copied to the
    // real tree.
    writePrograms(check, contentFolder);
    for (const QString &error : check.errors())
        tree.addError(error);
    // This also stops when the tree arrived with errors of its own, such as a damaged journal.
    if (!tree.errors().isEmpty())
        return;
    writePrograms(tree, contentFolder);
    tree.commit();
}

// Runs a single writer without the trial run of writeAll. An error in the tree still makes commit
// discard the staged files, so the folder is not left half updated.
QStringList writeProgram(const QString &programFolder, ProgramWriter write, const QString &contentFolder)
{
    ShippedTree tree(programFolder);
    ContentFolder content(contentFolder);
    write(tree, content);
    tree.commit();
    return tree.errors() + content.errors();
}

void writeAll(ShippedTree &tree)
{
    writeAll(tree, defaultContentFolder());
}

} // namespace datagen
