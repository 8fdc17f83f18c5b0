// Opens arbitrary bytes as a table with its memo file and walks every
// record, every field and an index on every field.
#include "table/Table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstddef>
#include <cstdint>

namespace {

void writeFile(const QString &path, const char *data, qsizetype size)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(data, size);
}

void walk(platform::Table &table)
{
    for (table.first(); !table.eof(); table.next()) {
        for (int f = 0; f < table.fieldCount(); ++f) {
            table.value(f);
            table.asString(f);
            table.asInteger(f);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString dbf = dir.filePath(QStringLiteral("f.dbf"));
    const char *bytes = reinterpret_cast<const char *>(data);
    // The first four bytes say where the table ends and the memo file begins.
    qsizetype split = qsizetype(size);
    if (size >= 4) {
        split = qsizetype(qFromLittleEndian<quint32>(bytes) % (size - 3));
        bytes += 4;
        size -= 4;
    }
    writeFile(dbf, bytes, split);
    writeFile(dir.filePath(QStringLiteral("f.dbt")), bytes + split, qsizetype(size) - split);

    platform::Table table;
    table.setTableName(dbf);
    if (!table.open())
        return 0;
    walk(table);
    for (int f = 0; f < table.fieldCount() && f < 8; ++f) {
        if (table.setIndexName(table.field(f).name)) {
            walk(table);
            table.findNearest(QStringLiteral("M"));
            table.setRange(1, 5);
            walk(table);
        }
    }
    if (table.fieldCount() > 0 && table.addIndex(QStringLiteral("X"), QStringLiteral("UPPER(SUBSTR(%1,2,3))").arg(table.field(0).name))
        && table.setIndexName(QStringLiteral("X")))
        walk(table);
    return 0;
}
