#include "data/ShippedTree.h"

#include "data/Content.h"
#include "platform/encoding/Cp1252.h"
#include "platform/files/AtomicFile.h"
#include "data/kolvar/KolvarData.h"
#include "data/nivo/NivoData.h"
#include "data/petalux/PetaluxData.h"
#include "data/silvarium/SilvariumData.h"
#include "data/tirna_vole/TirnaVoleData.h"
#include "platform/paths/Paths.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace datagen {

namespace {

QByteArray checksum(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

} // namespace

const char *const ShippedTree::ManifestName = "shipped-files.sha256";

ShippedTree::ShippedTree(const QString &programFolder, Mode mode)
    : m_root(programFolder)
    , m_mode(mode)
{
    if (m_mode == Mode::CheckOnly)
        return;
    QFile manifest(path(QLatin1String(ManifestName)));
    if (!manifest.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : manifest.readAll().split('\n')) {
        const qsizetype gap = line.indexOf("  ");
        if (gap <= 0)
            continue;
        const QString name = QString::fromUtf8(line.mid(gap + 2).trimmed());
        m_manifest.insert(manifestKey(name), {name, line.left(gap)});
    }
}

QString ShippedTree::path(const QString &relative) const
{
    return platform::resolvePath(platform::joinPath(m_root, relative));
}

// Names are compared without regard to case or separator, as the folder
// tree of the old programs may spell them either way.
QString ShippedTree::manifestKey(const QString &relative)
{
    return QString(relative).replace(u'\\', u'/').toLower();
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

bool ShippedTree::unchangedSinceShipped(const QString &relative, const QString &target) const
{
    const auto shipped = m_manifest.constFind(manifestKey(relative));
    if (shipped == m_manifest.cend())
        return false; // shipped before there was a manifest, or the practitioner's own
    QFile file(target);
    return file.open(QIODevice::ReadOnly) && checksum(file.readAll()) == shipped->second;
}

bool ShippedTree::writeGroup(const QList<File> &files, Ownership ownership)
{
    if (m_mode == Mode::CheckOnly)
        return true;
    QStringList targets;
    bool anyExists = false;
    bool untouched = true;
    for (const File &file : files) {
        targets << path(file.first);
        if (QFileInfo::exists(targets.last())) {
            anyExists = true;
            untouched = untouched && unchangedSinceShipped(file.first, targets.last());
        }
    }
    if (anyExists && (ownership == Ownership::Practice || !untouched))
        return true;
    bool ok = true;
    for (int i = 0; i < files.size(); ++i) {
        const auto &[relative, bytes] = files.at(i);
        const QByteArray sum = checksum(bytes);
        QFile current(targets.at(i));
        if (current.open(QIODevice::ReadOnly) && checksum(current.readAll()) == sum)
            continue;
        current.close();
        QDir().mkpath(QFileInfo(targets.at(i)).path());
        QString error;
        if (!platform::writeFileAtomically(targets.at(i), bytes, &error)) {
            m_errors << error;
            ok = false;
            continue;
        }
        m_manifest.insert(manifestKey(relative), {QString(relative).replace(u'\\', u'/'), sum});
        m_manifestChanged = true;
        m_written << targets.at(i);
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

bool ShippedTree::saveManifest()
{
    if (m_mode == Mode::CheckOnly || !m_manifestChanged)
        return true;
    QStringList keys = m_manifest.keys();
    keys.sort();
    QByteArray text;
    for (const QString &key : keys) {
        const auto &[name, sum] = m_manifest.value(key);
        text += sum + "  " + name.toUtf8() + '\n';
    }
    QString error;
    if (!platform::writeFileAtomically(path(QLatin1String(ManifestName)), text, &error)) {
        m_errors << error;
        return false;
    }
    m_manifestChanged = false;
    return true;
}

namespace {

void writePrograms(ShippedTree &tree, const QString &contentFolder)
{
    ContentFolder content(contentFolder);
    // The check stops at the first program with a fault: drawing the other
    // programs' pictures would only delay the message.
    for (auto write : {writeKolvarData, writeNivoData, writeSilvariumData, writeTirnaVoleData, writePetaluxData}) {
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
    writePrograms(check, contentFolder);
    for (const QString &error : check.errors())
        tree.addError(error);
    if (!tree.errors().isEmpty())
        return;
    writePrograms(tree, contentFolder);
    tree.saveManifest();
}

void writeAll(ShippedTree &tree)
{
    writeAll(tree, defaultContentFolder());
}

} // namespace datagen
