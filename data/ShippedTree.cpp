#include "ShippedTree.h"

#include "encoding/Cp1252.h"
#include "kolvar/KolvarData.h"
#include "paths/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

namespace datagen {

ShippedTree::ShippedTree(const QString &programFolder)
    : m_root(programFolder)
{
}

QString ShippedTree::path(const QString &relative) const
{
    return platform::resolvePath(platform::joinPath(m_root, relative));
}

bool ShippedTree::ensureFolder(const QString &relative)
{
    const QString target = path(relative);
    if (QDir().mkpath(target))
        return true;
    m_errors << QStringLiteral("cannot create folder %1").arg(target);
    return false;
}

bool ShippedTree::prepare(const QString &relative, QString *target)
{
    *target = path(relative);
    if (QFileInfo::exists(*target))
        return false;
    QDir().mkpath(QFileInfo(*target).path());
    return true;
}

bool ShippedTree::writeFile(const QString &relative, const QByteArray &bytes)
{
    QString target;
    if (!prepare(relative, &target))
        return true;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_errors << QStringLiteral("%1: %2").arg(target, file.errorString());
        return false;
    }
    m_written << target;
    return true;
}

bool ShippedTree::writeText(const QString &relative, const QString &text)
{
    QString crlf = text;
    crlf.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\n', QLatin1String("\r\n"));
    return writeFile(relative, platform::encodeCp1252(crlf));
}

bool ShippedTree::writeImage(const QString &relative, const QImage &image, const char *format)
{
    QString target;
    if (!prepare(relative, &target))
        return true;
    if (!image.save(target, format)) {
        m_errors << QStringLiteral("%1: cannot write picture").arg(target);
        return false;
    }
    m_written << target;
    return true;
}

void writeAll(ShippedTree &tree)
{
    writeKolvarData(tree);
}

} // namespace datagen
