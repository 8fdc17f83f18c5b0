// Reads arbitrary bytes as a table header, then opens them as a table with
// its memo file (refused for the header's reason when the header is, with
// the header's fields when not), reads every field of every record, walks an
// index on each of the first fields and one on an expression, then edits the
// first record with values of the last one and posts it.
//
// Both files live in memory where the system has a memory file system:
// plain files (a link would be refused as leading outside the program
// folder) in a temporary folder under /dev/shm, so an input costs no disk
// write and the table is still opened, locked and mapped the way the
// programs do it.
#include "platform/table/Table.h"
#include "platform/table/TableHeader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

class MemoryFiles
{
public:
    MemoryFiles()
        : m_dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/fuzz_table-XXXXXX")
                                                          : QDir::tempPath() + QStringLiteral("/fuzz_table-XXXXXX")),
          m_tablePath(m_dir.filePath(QStringLiteral("f.dbf"))), m_memoPath(m_dir.filePath(QStringLiteral("f.dbt")))
    {
        if (!m_dir.isValid()) {
            std::perror("fuzz_table: no temporary folder");
            std::abort();
        }
    }

    const QString &tablePath() const { return m_tablePath; }

    void fill(const char *data, size_t tableSize, size_t memoSize) const
    {
        refill(m_tablePath, data, tableSize);
        refill(m_memoPath, data + tableSize, memoSize);
    }

private:
    // Written by name each time: an input's post may have put a new file
    // in the old one's place.
    static void refill(const QString &path, const char *data, size_t size)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool written = fd >= 0 && ::write(fd, data, size) == ssize_t(size);
        if (fd >= 0)
            ::close(fd);
        if (!written) {
            std::perror("fuzz_table: cannot fill a file");
            std::abort();
        }
    }

    QTemporaryDir m_dir;
    QString m_tablePath;
    QString m_memoPath;
};

void readRecord(platform::Table &table)
{
    const platform::FieldList fields = table.fields();
    for (int f = 0; f < fields.size(); ++f) {
        table.value(f);
        // Each read of a memo goes to its file, and every accessor reads it
        // the same way: once is enough.
        if (fields[f].type != 'M') {
            table.asString(f);
            table.asInteger(f);
        }
    }
}

void readAll(platform::Table &table)
{
    for (table.first(); !table.eof(); table.next())
        readRecord(table);
}

// Every field was read once already: in index order only the key is.
void walk(platform::Table &table, int keyField)
{
    for (table.first(); !table.eof(); table.next())
        table.value(keyField);
}

// Values read from the file go back through the encoders: a number that
// does not fit its field, a date or a memo of another column.
void editFirstFromLast(platform::Table &table)
{
    const int fields = table.fieldCount();
    const int rows = table.recordCount();
    if (rows == 0)
        return;
    QVariantList last;
    for (int f = 0; f < fields; ++f)
        last.append(table.valueAt(rows - 1, (f + 1) % fields));
    table.first();
    if (!table.edit())
        return;
    // Values the field refuses are part of what is fuzzed: the post below
    // writes whatever was taken.
    for (int f = 0; f < fields; ++f)
        static_cast<void>(table.setValue(f, last[f]));
    if (table.post())
        readRecord(table);
}

// A table opens only with the fields its header reader finds, and a header
// the reader refuses is refused by the open for the same reason.
void checkOpen(bool opened, bool headerRead, const QString &why, const platform::FieldList &fields,
               const platform::Table &table)
{
    const bool agree = opened ? headerRead && table.fields() == fields
                              : headerRead || table.errorString().endsWith(QStringLiteral(": ") + why);
    if (!agree) {
        std::fprintf(stderr, "fuzz_table: the open and the header reader disagree: %s\n",
                     qPrintable(opened ? QStringLiteral("opened") : table.errorString()));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const MemoryFiles files;
    const char *bytes = reinterpret_cast<const char *>(data);
    // The first four bytes say where the table ends and the memo file begins.
    size_t split = size;
    if (size >= 4) {
        split = qFromLittleEndian<quint32>(bytes) % (size - 3);
        bytes += 4;
        size -= 4;
    }
    files.fill(bytes, split, size - split);
    platform::TableHeader header;
    QString why;
    const bool headerRead = platform::readTableHeader(QByteArrayView(bytes, qsizetype(split)), &header, &why);

    platform::Table table;
    table.setTableName(files.tablePath());
    const bool opened = table.open();
    checkOpen(opened, headerRead, why, header.fields, table);
    if (!opened)
        return 0;
    readAll(table);
    for (int f = 0; f < table.fieldCount() && f < 2; ++f) {
        if (table.setIndexName(table.field(f).name)) {
            walk(table, f);
            // Found or not, a range or not: the walk covers both.
            static_cast<void>(table.findNearest(QStringLiteral("M")));
            static_cast<void>(table.setRange(1, 5));
            walk(table, f);
        }
    }
    if (table.addIndex(QStringLiteral("X"), QStringLiteral("UPPER(SUBSTR(%1,2,3))").arg(table.field(0).name))
        && table.setIndexName(QStringLiteral("X")))
        walk(table, 0);
    if (!table.setIndexName(QString()))
        return 0;
    editFirstFromLast(table);
    return 0;
}
