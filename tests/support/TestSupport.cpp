#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace testsupport {

QString outputDir()
{
    QString dir = qEnvironmentVariable("SUITE_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir::current().filePath(QStringLiteral("test-output"));
    QDir().mkpath(dir);
    return dir;
}

QString saveShot(const QImage &image, const QString &name)
{
    const QString path = QDir(outputDir()).filePath(name + QStringLiteral(".png"));
    image.save(path);
    return path;
}

QString saveShot(QWidget *widget, const QString &name)
{
    return saveShot(widget->grab().toImage(), name);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool copyProgramTree(const QString &target)
{
    const QString source = qEnvironmentVariable("SUITE_PROGRAM_DIR");
    if (source.isEmpty() || !QFileInfo(source).isDir())
        return false;
    const QDir from(source);
    QDirIterator it(source, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.isExecutable() && info.dir() == from)
            continue;
        const QString dest = QDir(target).filePath(from.relativeFilePath(info.filePath()));
        QDir().mkpath(QFileInfo(dest).path());
        if (!QFile::copy(info.filePath(), dest))
            return false;
    }
    return true;
}

} // namespace testsupport
