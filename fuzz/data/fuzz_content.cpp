// Reads arbitrary bytes as a content table and as a prose content file. A
// fault is reported with its file, never a crash; every record read has its
// key and is named after it.
#include "data/Content.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// The content folder the inputs are written into, in memory where there is one.
const QTemporaryDir &folder()
{
    static const QTemporaryDir dir(QDir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath())
                                       .filePath(QStringLiteral("fuzz-content-XXXXXX")));
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QFile file(folder().filePath(QStringLiteral("t.tsv")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        __builtin_trap();
    file.close();
    datagen::ContentFolder content(folder().path());
    const QList<datagen::ContentRecord> records =
        content.readTable(QStringLiteral("t.tsv"), {QStringLiteral("key"), QStringLiteral("n")}, {QStringLiteral("key")});
    for (const datagen::ContentRecord &record : records) {
        if (!record.origin.contains(QLatin1String("t.tsv")))
            __builtin_trap();
        content.number(record, QStringLiteral("n"));
    }
    content.readText(QStringLiteral("t.tsv"));
    for (const QString &error : content.errors()) {
        if (error.isEmpty())
            __builtin_trap();
    }
    return 0;
}
