/*
 * Converts the checksum file and the install journal between bytes and structures. The journal is
 * a header line, one tab-separated line per rename, a blank line and then the new checksum file as
 * it stands. Bad lines are dropped from a checksum file, whereas one bad line voids a whole
 * journal.
 */
#include "data/InstallJournal.h"

#include "platform/files/AtomicFile.h"

#include <QStringList>

#include <algorithm>

namespace datagen {

namespace {

bool isHexChecksum(const QByteArray &sum)
{
    // 64 digits are the 32 bytes of a SHA-256; capitals are refused, as toHex() writes small
    // letters.
    return sum.size() == 64
           && std::all_of(sum.cbegin(), sum.cend(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A name inside the program folder: relative, no "..", no control character.
bool isInsideName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\'))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20)
            return false;
    }
    const QStringList parts = QString(name).replace(u'\\', u'/').split(u'/');
    // An empty part comes from a doubled or trailing separator, so "a//b" and "a/" are refused
    // like "a/../b".
    return !parts.contains(QStringLiteral("..")) && !parts.contains(QString());
}

constexpr char kJournalHeader[] = "shipped-files journal 1";

} // namespace

QList<ManifestEntry> parseManifest(const QByteArray &bytes)
{
    QList<ManifestEntry> entries;
    for (const QByteArray &line : bytes.split('\n')) {
        const qsizetype gap = line.indexOf("  ");
        // A gap at 0 would mean an empty checksum, -1 no separator.
        if (gap <= 0)
            continue;
        const QByteArray sum = line.left(gap);
        const QString name = QString::fromUtf8(line.mid(gap + 2).trimmed());
        if (isHexChecksum(sum) && isInsideName(name))
            entries.append({name, sum});
    }
    return entries;
}

QByteArray journalBytes(const InstallJournal &journal)
{
    QByteArray bytes = QByteArray(kJournalHeader) + '\n';
    for (const auto &[temporary, target] : journal.renames)
        bytes += temporary.toUtf8() + '\t' + target.toUtf8() + '\n';
    return bytes + '\n' + journal.manifest;
}

std::optional<InstallJournal> parseJournal(const QByteArray &bytes)
{
    // The first blank line ends the renames. With none, it follows the header directly, and blank
    // lines within the manifest do no harm.
    const qsizetype end = bytes.indexOf("\n\n");
    if (end < 0)
        return std::nullopt;
    const QList<QByteArray> lines = bytes.left(end).split('\n');
    if (lines.first() != kJournalHeader)
        return std::nullopt;
    InstallJournal journal;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> cells = lines.at(i).split('\t');
        if (cells.size() != 2)
            return std::nullopt;
        const QString temporary = QString::fromUtf8(cells.at(0));
        const QString target = QString::fromUtf8(cells.at(1));
        if (!isInsideName(target) || !platform::isTemporaryOf(temporary, target))
            return std::nullopt;
        journal.renames.append({temporary, target});
    }
    journal.manifest = bytes.mid(end + 2);
    return journal;
}

} // namespace datagen
