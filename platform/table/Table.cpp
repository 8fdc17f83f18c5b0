#include "platform/table/Table.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/InsideFolder.h"
#include "platform/table/Database.h"
#include "platform/table/Expression.h"
#include "platform/table/FieldText.h"
#include "platform/table/LockedWrite.h"
#include "platform/table/MemoFile.h"
#include "platform/table/SortOrder.h"
#include "platform/table/TableHeader.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <atomic>
#include <ctime>
#include <optional>
#include <system_error>
#include <thread>

#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kDescriptorSize = kTablePrefixSize;
constexpr char kEof = 0x1A;

// The coarse monotonic clock: a read of memory the kernel keeps, without
// the time source's cost, a few milliseconds fine.
qint64 steadyNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool isTrue(char c)
{
    return c == 'T' || c == 't' || c == 'Y' || c == 'y' || c == 'S' || c == 's';
}

bool isFalse(char c)
{
    return c == 'F' || c == 'f' || c == 'N' || c == 'n';
}

// The whole number an N field without decimals holds, read without going
// through double; false for other fields and for anything unusual.
bool wholeNumber(const FieldDef &field, const char *data, int *value)
{
    return field.type == 'N' && field.decimals == 0 && parseDbfWholeNumber(data, field.length, value);
}

// A QVariant that takes `text` over: built from a QString it would copy it,
// and the copy and the release of the original are two atomic operations,
// a third of the cost of reading a text field.
QVariant variantOf(QString &&text)
{
    const QString none; // copied without an atomic operation, and the variant is not null
    QVariant value(QMetaType::fromType<QString>(), &none);
    value.setValue(std::move(text));
    return value;
}

int trimmedLength(const char *data, int size)
{
    // Text fields are mostly padding: whole words of it first.
    constexpr quint64 kSpaces = 0x2020202020202020ull;
    for (quint64 word; size >= 8 && (std::memcpy(&word, data + size - 8, 8), word == kSpaces);)
        size -= 8;
    while (size > 0 && (data[size - 1] == ' ' || data[size - 1] == '\0'))
        --size;
    return size;
}

QByteArray trimmed(QByteArray bytes)
{
    bytes.truncate(trimmedLength(bytes.constData(), int(bytes.size())));
    return bytes;
}

// Memo pointer: blank-padded ASCII digits in dBase, four binary bytes in
// later formats. False for anything else; blank is block 0, no memo.
bool memoBlock(const char *data, int size, quint32 *block)
{
    if (size == 4) {
        *block = qFromLittleEndian<quint32>(data);
        return true;
    }
    const int end = trimmedLength(data, size);
    int i = 0;
    while (i < end && (data[i] == ' ' || data[i] == '\0'))
        ++i;
    quint64 value = 0;
    for (; i < end; ++i) {
        if (data[i] < '0' || data[i] > '9')
            return false;
        value = value * 10 + quint64(data[i] - '0');
        if (value > std::numeric_limits<quint32>::max())
            return false;
    }
    *block = quint32(value);
    return true;
}

QString invalidTableText(const QString &path, const QString &why)
{
    return QStringLiteral("La tabla %1 no es válida: %2").arg(QFileInfo(path).fileName(), why);
}

// For the life of an open: shared, or exclusive for an exclusive open or a
// whole rewrite. Writes take a lock of their own (LockedWrite).
bool lockFile(QFile &file, bool exclusive)
{
    return ::flock(file.handle(), (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
}

// False when the path names another file than the one open: a rewrite
// renamed its new table over it between our open and our lock.
bool isStillAt(const QFile &file, const QString &path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(file.handle(), &opened) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
           && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Column classes that a by-position copy may pair.
char typeClass(char type)
{
    return type == 'F' ? 'N' : type;
}

// The .dbt of a table: an existing one found without regard to case, a new
// one named in the case of the table's extension.
QString memoPathFor(const QString &tablePath)
{
    const QFileInfo info(tablePath);
    const QString suffix = info.suffix() == info.suffix().toLower() ? QStringLiteral(".dbt") : QStringLiteral(".DBT");
    return Database::resolveFile(info.absolutePath(), info.completeBaseName() + suffix);
}

// Writes this process made to each file: a reopen must notice a change
// that the file's timestamp, coarser than two quick writes, may not show.
quint64 writeGeneration(quint64 device, quint64 inode, bool bump)
{
    static std::mutex mutex;
    static std::map<std::pair<quint64, quint64>, quint64> generations;
    const std::lock_guard lock(mutex);
    quint64 &generation = generations[{device, inode}];
    if (bump)
        ++generation;
    return generation;
}

// The first element of the partitioned [from, last) that is not `before`,
// found in steps doubling from `from`, then by halving: records sought in
// key order, each near the one before, take a few steps each, not a search
// of the whole order.
template <typename It, typename Before>
It partitionPointFrom(It from, It last, Before before)
{
    if (from == last || !before(*from))
        return from;
    It low = from; // before, as everything up to it
    std::ptrdiff_t step = 1;
    while (step < last - low && before(low[step])) {
        low += step;
        step *= 2;
    }
    return std::partition_point(low + 1, step < last - low ? low + step : last, before);
}

// Records written by this process, to any table.
std::atomic<quint64> g_recordWrites{0};

void noteWrite(int fd)
{
    ++g_recordWrites;
    struct stat info {};
    if (::fstat(fd, &info) == 0)
        writeGeneration(info.st_dev, info.st_ino, true);
}

int compareBytes(QByteArrayView a, QByteArrayView b)
{
    const int c = std::memcmp(a.data(), b.data(), size_t(std::min(a.size(), b.size())));
    return c != 0 ? c : (a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0));
}

// The first eight bytes of a text key as one number in the same order.
quint64 textPrefix(const char *data, qsizetype size)
{
    quint64 prefix = 0;
    for (qsizetype i = 0; i < 8; ++i)
        prefix = prefix << 8 | (i < size ? uchar(data[i]) : 0u);
    return prefix;
}

// A number's bits, turned so that they sort as the numbers do.
quint64 orderedBits(double value)
{
    if (value == 0)
        value = 0; // -0 and 0 are one key
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits >> 63 ? ~bits : bits | (quint64(1) << 63);
}

// Reads exactly `bytes` at `offset`; false when the file cannot be read
// (`*error` is errno) or ends first (`*error` is 0).
bool readFully(int fd, char *out, size_t bytes, qint64 offset, int *error)
{
    for (size_t done = 0; done < bytes;) {
        const ssize_t got = ::pread(fd, out + done, bytes - done, off_t(offset + qint64(done)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            *error = got < 0 ? errno : 0;
            return false;
        }
        done += size_t(got);
    }
    return true;
}

// Rows of a table that lie together at `offset` in the file, copied into
// `out`: read from the file, not taken from its mapping (`mapped`), where
// a page touched stays in this process's memory until the table closes,
// and the kernel maps a large block of the file around it. A walk over rows
// spread through a long history (an index order, the rows read ahead of
// the last one a search wants) would otherwise take in most of the file.
// Rows appended since the open (`inFile` false) are copied from memory, as
// are the file's should the read fail.
void copyRows(int fd, bool inFile, qint64 offset, const char *mapped, size_t bytes, char *out)
{
    if (int error = 0; !inFile || !readFully(fd, out, bytes, offset, &error))
        std::memcpy(out, mapped, bytes);
}

// A walk over every record in file order reads the file a stretch at a time
// into one buffer: the pages stay in the page cache without being mapped
// into this process, which then holds no more of the table than the buffer.
class StretchReader
{
public:
    StretchReader(int fd, qint64 headerLength, int recordLength, quint32 fileRecords)
        : m_fd(fd), m_headerLength(headerLength), m_recordLength(recordLength), m_fileRecords(fileRecords),
          m_capacity(std::max<quint32>(1, quint32(kStretch / recordLength)))
    {
    }

    // The file's record `recno`, asked for in rising order; nullptr when
    // the file cannot be read (error() tells why) or is shorter than its
    // count (error() is 0).
    const char *at(quint32 recno)
    {
        if (recno < m_first || recno >= m_first + m_loaded) {
            m_first = recno;
            m_loaded = std::min(m_capacity, m_fileRecords - recno);
            const size_t bytes = size_t(m_loaded) * size_t(m_recordLength);
            m_buffer.resize(bytes);
            if (!readFully(m_fd, m_buffer.data(), bytes, m_headerLength + qint64(recno) * m_recordLength, &m_error)) {
                m_loaded = 0;
                return nullptr;
            }
        }
        return m_buffer.data() + size_t(recno - m_first) * size_t(m_recordLength);
    }
    int error() const { return m_error; }

private:
    static constexpr qint64 kStretch = 1 << 18;

    int m_fd;
    qint64 m_headerLength;
    int m_recordLength;
    quint32 m_fileRecords;
    quint32 m_capacity;
    quint32 m_first = 0;
    quint32 m_loaded = 0;
    int m_error = 0;
    std::vector<char> m_buffer;
};

// Large tables are walked and sorted by several threads at once, each part
// at least this many records.
constexpr quint32 kRecordsPerPart = 1 << 16;

unsigned partsFor(quint32 records)
{
    if (records < 2 * kRecordsPerPart)
        return 1;
    // Asked once: each asking reads a file of the system.
    static const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<unsigned>(records / kRecordsPerPart, 1, std::min(cores, 8u));
}

// `work(0)` … `work(parts - 1)`, each on a thread of its own; the first on
// this one, and any that no thread could be started for after it.
void runParts(unsigned parts, const std::function<void(unsigned)> &work)
{
    if (parts == 0)
        return;
    std::vector<std::thread> threads;
    std::vector<unsigned> here{0};
    for (unsigned part = 1; part < parts; ++part) {
        try {
            threads.emplace_back(work, part);
        } catch (const std::system_error &) {
            here.push_back(part);
        }
    }
    for (unsigned part : here)
        work(part);
    for (std::thread &thread : threads)
        thread.join();
}

// Capacity for `count` items and the rows a working session appends, so
// that the first appends do not move a large array.
size_t withRoom(size_t count)
{
    return count + count / 16 + 64;
}

// Records whose keys are whole numbers in a narrow range (client codes,
// reading numbers) are counted into place: two passes, equal keys in the
// order given. False, with nothing done, for other keys.
// Many records are counted in parts, each on a thread: every part counts
// its own records and places them after the same keys of the parts before.
template <typename Records, typename Keys>
bool countIntoPlace(const Records &records, const Keys &keys, RecordList &order)
{
    unsigned parts = partsFor(quint32(records.size()));
    const auto begin = [&](unsigned part) { return records.begin() + std::ptrdiff_t(records.size() * part / parts); };
    struct Range
    {
        double low = std::numeric_limits<double>::max();
        double high = std::numeric_limits<double>::lowest();
        bool whole = true;
    };
    std::vector<Range> ranges(parts);
    runParts(parts, [&](unsigned part) {
        Range range;
        for (auto it = begin(part); it != begin(part + 1) && range.whole; ++it) {
            const double key = keys[*it];
            range.whole = key == std::floor(key);
            range.low = std::min(range.low, key);
            range.high = std::max(range.high, key);
        }
        ranges[part] = range;
    });
    Range all;
    for (const Range &range : ranges) {
        all.whole = all.whole && range.whole;
        all.low = std::min(all.low, range.low);
        all.high = std::max(all.high, range.high);
    }
    if (records.empty() || !all.whole || all.high - all.low >= double(records.size()) + 1024)
        return false;
    const size_t keyCount = size_t(all.high - all.low) + 1;
    if (keyCount * parts > records.size())
        parts = 1; // the counts of every part would outweigh the records
    std::vector<std::vector<quint32>> next(parts);
    runParts(parts, [&](unsigned part) {
        std::vector<quint32> counts(keyCount, 0);
        for (auto it = begin(part); it != begin(part + 1); ++it)
            ++counts[size_t(keys[*it] - all.low)];
        next[part] = std::move(counts);
    });
    quint32 at = 0;
    for (size_t key = 0; key < keyCount; ++key) {
        for (unsigned part = 0; part < parts; ++part) {
            const quint32 count = next[part][key];
            next[part][key] = at;
            at += count;
        }
    }
    order.resize(records.size());
    runParts(parts, [&](unsigned part) {
        std::vector<quint32> &place = next[part];
        for (auto it = begin(part); it != begin(part + 1); ++it)
            order[place[size_t(keys[*it] - all.low)]++] = *it;
    });
    return true;
}

// `work` given the order's entries as a flat list while they lie so, and
// the order itself otherwise: a run over every entry then reads no chunk
// starts.
template <typename Work>
void withEntries(const RecordOrder &order, Work &&work)
{
    if (const auto flat = order.flat())
        work(*flat);
    else
        work(order);
}

// `to` becomes a copy of `from`, its parts written each on a thread.
void copyInParts(const RecordOrder &from, RecordList &to)
{
    const unsigned parts = partsFor(quint32(from.size()));
    to.resize(from.size());
    runParts(parts, [&](unsigned part) {
        const size_t begin = from.size() * part / parts;
        const size_t end = from.size() * (part + 1) / parts;
        from.copyOut(begin, end, to.data() + begin);
    });
}

struct SortItem
{
    quint64 key;
    quint32 recno;
};

// Stable by key, a byte at a time: items given in record order come out in
// key order, equal keys in record order.
void radixSort(std::vector<SortItem> &items)
{
    if (items.empty())
        return;
    // Only the bytes in which some keys differ take a pass.
    quint64 differing = 0;
    for (const SortItem &item : items)
        differing |= item.key ^ items.front().key;
    std::vector<SortItem> spare;
    for (int shift = 0; shift < 64; shift += 8) {
        if (((differing >> shift) & 0xFF) == 0)
            continue;
        if (spare.empty())
            spare.resize(items.size());
        std::array<size_t, 256> count{};
        for (const SortItem &item : items)
            ++count[(item.key >> shift) & 0xFF];
        size_t at = 0;
        for (size_t &c : count)
            at += std::exchange(c, at);
        for (const SortItem &item : items)
            spare[count[(item.key >> shift) & 0xFF]++] = item;
        items.swap(spare);
    }
}

} // namespace

struct Table::Index
{
    QString name;
    QString expressionText;
    bool implicit = false; // a tag named after a field
    std::unique_ptr<Expression> expression;
    FieldPredicate predicate; // a predicate tag: no expression
    QString predicateField;
    bool numeric = false;
    bool built = false;
    std::vector<double, Unzeroed<double>> numbers; // by record
    // Text keys by record, extracted once: where they lie in `textBytes`,
    // and their first bytes as a number, which settles most comparisons.
    struct TextKey
    {
        quint64 prefix = 0;
        qsizetype offset = 0;
        qsizetype size = 0;
    };
    std::vector<TextKey> texts;
    QByteArray textBytes;
    RecordOrder order; // live records by key, then record number

    QByteArrayView text(quint32 recno) const
    {
        const TextKey &key = texts[recno];
        return QByteArrayView(textBytes.constData() + key.offset, key.size);
    }
    int compareTexts(quint32 a, quint32 b) const
    {
        if (texts[a].prefix != texts[b].prefix)
            return texts[a].prefix < texts[b].prefix ? -1 : 1;
        return compareBytes(text(a), text(b));
    }
};

Table::Table(QObject *parent)
    : QObject(parent), m_memo(std::make_unique<MemoFile>())
{
}

Table::~Table() = default;

bool Table::fail(const QString &message) const
{
    m_error = message;
    return false;
}

void Table::setDatabaseName(const QString &aliasOrFolder)
{
    m_databaseName = aliasOrFolder;
}

void Table::setTableName(const QString &name)
{
    m_tableName = name;
}

QString Table::resolvePath() const
{
    const QString fileName = Database::withExtension(m_tableName);
    const QFileInfo info(fileName);
    if (info.isAbsolute() || m_databaseName.isEmpty())
        return Database::resolveFile(info.absolutePath(), info.fileName());
    const QString folder = Database::folderOf(m_databaseName);
    const QFileInfo relative(QDir(folder).filePath(fileName));
    return Database::resolveFile(relative.absolutePath(), relative.fileName());
}

// ---------------------------------------------------------------- create

bool Table::create(const QString &path, const FieldList &fields, QString *error)
{
    QString dummy;
    QString &err = error ? *error : dummy;
    if (fields.isEmpty() || fields.size() > 255) {
        err = QStringLiteral("Una tabla necesita entre 1 y 255 campos");
        return false;
    }
    QByteArray header(kDescriptorSize, '\0');
    int recordLength = 1;
    bool hasMemo = false;
    for (const FieldDef &f : fields) {
        const QByteArray name = f.name.toUpper().toLatin1();
        int length = f.length;
        int decimals = f.decimals;
        switch (f.type) {
        case 'C':
            decimals = 0;
            break;
        case 'N':
        case 'F':
            if (length < 1 || length > 20 || decimals < 0 || decimals > 15
                || (decimals > 0 && decimals > length - 2)) {
                err = QStringLiteral("Tamaño no válido en el campo numérico %1").arg(f.name);
                return false;
            }
            break;
        case 'D':
            length = 8, decimals = 0;
            break;
        case 'L':
            length = 1, decimals = 0;
            break;
        case 'M':
            length = 10, decimals = 0;
            hasMemo = true;
            break;
        default:
            err = QStringLiteral("Tipo de campo no admitido en %1").arg(f.name);
            return false;
        }
        if (name.isEmpty() || name.size() > 10 || length < 1 || length > 254) {
            err = QStringLiteral("Nombre o tamaño no válido en el campo \"%1\"").arg(f.name);
            return false;
        }
        QByteArray d(kDescriptorSize, '\0');
        memcpy(d.data(), name.constData(), size_t(name.size()));
        d[11] = f.type;
        d[16] = char(length);
        d[17] = char(decimals);
        header += d;
        recordLength += length;
    }
    header += '\r';
    const QDate today = QDate::currentDate();
    header[0] = char(hasMemo ? 0x83 : 0x03);
    header[1] = char(today.year() - 1900);
    header[2] = char(today.month());
    header[3] = char(today.day());
    qToLittleEndian<quint16>(quint16(header.size()), header.data() + 8);
    qToLittleEndian<quint16>(quint16(recordLength), header.data() + 10);
    header[29] = 0x57; // Windows ANSI
    header += kEof;

    // A memo table never exists without its memo file, whenever a kill
    // strikes: a new memo file goes first, as nothing points into it yet; an
    // existing one is emptied after the table, which then points into nothing.
    const QString memoPath = memoPathFor(path);
    const bool memoFirst = hasMemo && !QFileInfo::exists(memoPath);
    if (memoFirst && !MemoFile::create(memoPath, false, &err))
        return false;
    if (!writeFileAtomically(path, header, &err))
        return false;
    return !hasMemo || memoFirst || MemoFile::create(memoPath, false, &err);
}

// ---------------------------------------------------------------- open/close

bool Table::open()
{
    if (isActive())
        return true;
    m_path = resolvePath();
    if (!load())
        return false;
    setState(State::Browse);
    refreshView(0);
    if (!m_indexName.isEmpty() && !setIndexName(m_indexName)) {
        const QString reason = m_error;
        close();
        return fail(reason);
    }
    resetCursor();
    notifyRows();
    notifyCurrent();
    return true;
}

bool Table::setActive(bool active)
{
    if (active)
        return open();
    close();
    return true;
}

void Table::releaseFile()
{
    // A mapping keeps the file description, and with it the lock, alive.
    if (m_map)
        m_file.unmap(reinterpret_cast<uchar *>(const_cast<char *>(m_map)));
    m_map = nullptr;
    dropReadCopy();
    m_file.close();
}

// Reads the file afresh, or only its header when it is the file closed
// last and unchanged since: the live records and the keys are kept then.
bool Table::load()
{
    const std::optional<FileStamp> closed = std::exchange(m_closedStamp, std::nullopt);
    releaseFile();
    m_memo->close();
    if (!openLocked())
        return false;
    FileStamp stamp;
    const bool unchanged = closed && stampOpenFile(&stamp) && stamp == *closed;
    if (!readHeader() || !openMemo())
        return false;
    if (unchanged)
        return true;
    const KeyColumns alongside = compileIndexes();
    if (!walkRecords(alongside))
        return false;
    sortAlongside(alongside);
    return true;
}

bool Table::openLocked()
{
    m_file.setFileName(m_path);
    if (const QString refusal = outsideLinkRefusal(m_path); !refusal.isEmpty())
        return fail(refusal);
    for (int attempt = 0;; ++attempt) {
        if (!QFileInfo::exists(m_path))
            return fail(QStringLiteral("La tabla %1 no existe").arg(m_path));
        if (m_readOnly || !m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
            if (!m_file.open(QIODevice::ReadOnly))
                return fail(QStringLiteral("No se puede abrir la tabla %1: %2").arg(m_path, m_file.errorString()));
        }
        if (!lockFile(m_file, m_exclusive)) {
            m_file.close();
            return fail(QStringLiteral("La tabla %1 está en uso").arg(m_path));
        }
        if (isStillAt(m_file, m_path) || attempt == 3)
            return true;
        m_file.close();
    }
}

bool Table::refuseFile(const QString &why)
{
    releaseFile();
    return fail(invalidTableText(m_path, why));
}

bool Table::readHeader()
{
    // The record count before the file's size: a writer in another process
    // writes its record before the count, so the file may be longer than
    // announced but is never shorter.
    char prefix[kDescriptorSize];
    const qint64 got = m_file.read(prefix, kDescriptorSize);
    TableHeader header;
    QString why;
    if (!readTablePrefix(QByteArrayView(prefix, std::max<qint64>(got, 0)), m_file.size(), &header, &why))
        return refuseFile(why);
    m_count = header.count;
    m_headerLength = header.headerLength;
    m_recordLength = header.recordLength;
    // Only what the count covers: a writer that fails cuts the file back to
    // that, and a page mapped past the end would fault.
    m_map = reinterpret_cast<const char *>(m_file.map(0, header.announcedSize()));
    if (!m_map) {
        releaseFile();
        return fail(QStringLiteral("No se puede leer la tabla %1: %2").arg(m_path, m_file.errorString()));
    }
    const bool fieldsRead = readTableFields(QByteArrayView(m_map, m_headerLength), &header, &why);
    m_fields = header.fields;
    m_fieldByName.clear();
    for (int f = 0; f < m_fields.size(); ++f)
        m_fieldByName.insert_or_assign(m_fields.at(f).name, f);
    if (!fieldsRead)
        return refuseFile(why);
    m_header = QByteArray(m_map, m_headerLength);
    qToLittleEndian<quint32>(m_count, m_header.data() + 4);
    m_mappedCount = m_count;
    m_tail.clear();
    m_codePage = CodePage::forLanguageDriver(quint8(m_header[29]));
    m_dBase4Memo = false;
    m_mdxCleared = m_header[28] == 0;
    return true;
}

bool Table::openMemo()
{
    const bool hasMemo = std::any_of(m_fields.cbegin(), m_fields.cend(), [](const FieldDef &f) { return f.type == 'M'; });
    if (!hasMemo)
        return true;
    const QString memoPath = memoPathFor(m_path);
    m_dBase4Memo = uchar(m_header[0]) == 0x8B || uchar(m_header[0]) == 0xCB || uchar(m_header[0]) == 0x8E;
    QString why;
    if (!QFileInfo::exists(memoPath))
        return refuseFile(QStringLiteral("falta su fichero de memos %1").arg(QFileInfo(memoPath).fileName()));
    if (const QString refusal = outsideLinkRefusal(memoPath); !refusal.isEmpty()) {
        releaseFile();
        return fail(refusal);
    }
    if (!m_memo->open(memoPath, m_dBase4Memo, m_file.openMode() & QIODevice::WriteOnly, &why))
        return refuseFile(why);
    return true;
}

// A walk over the file costs more than the keys it reads: the tags on one
// numeric field are built in the walk that finds the live records.
Table::KeyColumns Table::compileIndexes()
{
    KeyColumns alongside;
    for (auto &index : m_indexes) {
        dropKeys(*index);
        QString why;
        index->expression = Expression::compile(index->expressionText, m_fields, m_codePage, &why);
        const FieldDef *field = index->expression ? keyField(*index) : nullptr;
        if (field && (field->type == 'N' || field->type == 'F')) {
            prepareKeys(*index);
            alongside.emplace_back(index.get(), field);
        }
    }
    return alongside;
}

// Each part of the records is walked by a thread of its own, listing its
// live records at the start of its own stretch of the list; the keys go to
// their own places in the key arrays, sized for every record.
bool Table::walkRecords(const KeyColumns &alongside)
{
    const unsigned parts = partsFor(m_count);
    const auto partStart = [&](unsigned part) { return quint32(quint64(m_count) * part / parts); };
    m_natural = {};
    RecordList natural;
    natural.reserve(withRoom(m_count));
    natural.resize(m_count);
    struct Walked
    {
        quint32 live = 0;
        bool read = true;
        int error = 0;
    };
    std::vector<Walked> walked(parts);
    runParts(parts, [&](unsigned part) {
        quint32 *live = natural.data() + partStart(part);
        Walked mine;
        StretchReader reader(m_file.handle(), m_headerLength, m_recordLength, m_count);
        for (quint32 r = partStart(part); r < partStart(part + 1); ++r) {
            const char *rec = reader.at(r);
            if (!rec) {
                mine.read = false;
                mine.error = reader.error();
                break;
            }
            if (*rec == '*') {
                for (const auto &[index, field] : alongside)
                    index->numbers[r] = 0;
                continue;
            }
            live[mine.live++] = r;
            for (const auto &[index, field] : alongside)
                storeKey(*index, r, rec, field);
        }
        walked[part] = mine;
    });
    for (const Walked &part : walked) {
        if (part.error != 0) {
            releaseFile();
            return fail(QStringLiteral("No se puede leer la tabla %1: %2").arg(m_path, qt_error_string(part.error)));
        }
        if (!part.read)
            return refuseFile(truncatedTableText(m_count));
    }
    quint32 *end = natural.data() + walked[0].live;
    for (unsigned part = 1; part < parts; ++part) {
        std::memmove(end, natural.data() + partStart(part), walked[part].live * sizeof(quint32));
        end += walked[part].live;
    }
    natural.resize(size_t(end - natural.data()));
    m_natural = RecordOrder(std::move(natural));
    return true;
}

// Each tag of a large table sorted on a thread of its own.
void Table::sortAlongside(const KeyColumns &alongside) const
{
    const auto sort = [&](unsigned i) { sortKeys(*alongside[i].first); };
    if (partsFor(m_count) > 1) {
        runParts(unsigned(alongside.size()), sort);
    } else {
        for (unsigned i = 0; i < alongside.size(); ++i)
            sort(i);
    }
}

bool Table::stampOpenFile(FileStamp *stamp) const
{
    struct stat info {};
    if (!m_file.isOpen() || ::fstat(m_file.handle(), &info) != 0)
        return false;
    stamp->device = info.st_dev;
    stamp->inode = info.st_ino;
    stamp->generation = writeGeneration(info.st_dev, info.st_ino, false);
    stamp->size = info.st_size;
    stamp->modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp->changed = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return true;
}

void Table::dropKeys(Index &index)
{
    index.built = false;
    index.numbers = {};
    index.texts = {};
    index.textBytes = {};
    index.order = {};
}

void Table::close()
{
    if (!isActive())
        return;
    m_pendingMemos.clear();
    if (FileStamp stamp; stampOpenFile(&stamp)) {
        m_closedStamp = stamp;
    } else {
        m_natural = {};
        for (auto &index : m_indexes)
            dropKeys(*index);
    }
    releaseFile();
    m_memo->close();
    m_mappedCount = 0;
    m_tail.clear();
    m_tail.squeeze();
    m_count = 0;
    m_index = nullptr;
    m_range = {};
    m_masterApplied = false;
    m_begin = m_end = 0;
    setPos(-1);
    m_bof = m_eof = true;
    setState(State::Inactive);
    notifyRows();
    notifyCurrent();
}

bool Table::checkActive() const
{
    if (!isActive())
        return fail(QStringLiteral("Tabla cerrada"));
    return true;
}

bool Table::checkBrowse()
{
    if (m_state == State::Edit || m_state == State::Insert)
        return post();
    return checkActive();
}

size_t Table::NameHash::operator()(const QString &name) const noexcept
{
    size_t hash = 0;
    for (const QChar c : name)
        hash = hash * 31 + c.toCaseFolded().unicode();
    return hash;
}

int Table::fieldIndex(const QString &name) const
{
    const auto it = m_fieldByName.find(name);
    return it == m_fieldByName.end() ? -1 : it->second;
}

// ---------------------------------------------------------------- view

const RecordOrder &Table::order() const
{
    return m_index ? m_index->order : m_natural;
}

void Table::resetCursor()
{
    syncMaster();
    setPos(m_begin < m_end ? m_begin : -1);
    m_bof = true;
    m_eof = m_begin >= m_end;
}

void Table::refreshView(quint32 keepRecno)
{
    const auto &ord = order();
    if (m_range.nothing) {
        m_begin = m_end = 0;
    } else if (m_range.active) {
        m_begin = lowerBound(m_range.low);
        m_end = std::max(m_begin, upperBound(m_range.high));
    } else {
        m_begin = 0;
        m_end = int(ord.size());
    }
    if (m_begin >= m_end) {
        setPos(-1);
        m_bof = m_eof = true;
        return;
    }
    int at;
    if (m_index) {
        at = int(std::lower_bound(ord.begin(), ord.end(), keepRecno,
                                  [this](quint32 a, quint32 b) { return less(*m_index, a, b); })
                 - ord.begin());
    } else {
        at = int(std::lower_bound(ord.begin(), ord.end(), keepRecno) - ord.begin());
    }
    setPos(std::clamp(at, m_begin, m_end - 1));
    m_bof = m_eof = false;
}

bool Table::isEmpty() const
{
    syncMaster();
    return m_begin >= m_end;
}

int Table::recordCount() const
{
    syncMaster();
    return isActive() ? m_end - m_begin : 0;
}

quint32 Table::currentRecno() const
{
    syncMaster();
    return order()[size_t(m_pos)];
}

int Table::recNo() const
{
    if (!isActive() || m_state == State::Insert || isEmpty() || m_pos < 0)
        return 0;
    return int(currentRecno()) + 1;
}

int Table::row() const
{
    syncMaster();
    return m_pos < 0 ? -1 : m_pos - m_begin;
}

void Table::first()
{
    if (!checkBrowse())
        return;
    resetCursor();
    notifyCurrent();
}

void Table::last()
{
    if (!checkBrowse())
        return;
    syncMaster();
    setPos(m_begin < m_end ? m_end - 1 : -1);
    m_eof = true;
    m_bof = m_begin >= m_end;
    notifyCurrent();
}

void Table::next()
{
    moveBy(1);
}

void Table::prior()
{
    moveBy(-1);
}

int Table::moveBy(int distance)
{
    if (!checkBrowse() || isEmpty())
        return 0;
    const int target = std::clamp(qint64(m_pos) + distance, qint64(m_begin), qint64(m_end - 1));
    const int moved = target - m_pos;
    setPos(target);
    m_bof = distance < 0 && moved != distance;
    m_eof = distance > 0 && moved != distance;
    if (moved != 0)
        notifyCurrent();
    return moved;
}

int Table::viewPosition(quint32 recno) const
{
    const auto &ord = order();
    auto at = m_index ? std::lower_bound(ord.begin() + m_begin, ord.begin() + m_end, recno,
                                         [this](quint32 a, quint32 b) { return less(*m_index, a, b); })
                      : std::lower_bound(ord.begin() + m_begin, ord.begin() + m_end, recno);
    return at != ord.begin() + m_end && *at == recno ? int(at - ord.begin()) : -1;
}

bool Table::moveToRecord(quint32 recno)
{
    const int at = viewPosition(recno);
    if (at < 0)
        return false;
    if (m_pos != at) {
        setPos(at);
        m_bof = m_eof = false;
        notifyCurrent();
    }
    return true;
}

bool Table::setRow(int row)
{
    syncMaster();
    if (!checkActive())
        return false;
    if (row < 0 || row >= m_end - m_begin)
        return fail(QStringLiteral("Fila %1 fuera de la tabla").arg(row));
    // A row names the record it shows now: posting a pending change can
    // re-sort the view and put another record at that row.
    const quint32 target = order()[size_t(m_begin + row)];
    if (!checkBrowse())
        return false;
    syncMaster();
    if (moveToRecord(target))
        return true;
    return fail(QStringLiteral("El registro %1 no está a la vista").arg(target + 1));
}

bool Table::goToRecord(int recNo)
{
    if (!checkBrowse())
        return false;
    syncMaster();
    if (recNo < 1 || !moveToRecord(quint32(recNo - 1)))
        return fail(QStringLiteral("El registro %1 no está a la vista").arg(recNo));
    return true;
}

// ---------------------------------------------------------------- reading

char *Table::tailRecord(quint32 recno)
{
    return recno < m_mappedCount ? nullptr : m_tail.data() + qsizetype(recno - m_mappedCount) * m_recordLength;
}

const char *Table::currentRecord() const
{
    if (!isActive())
        return nullptr;
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer.constData();
    // Asked once here, not by each check below: every field read comes here.
    syncMaster();
    if (m_begin >= m_end || m_pos < 0)
        return nullptr;
    // One copy per visit to a row, taken under the read lock: the fields and
    // memos read from it are one version, whatever another process writes
    // meanwhile. Memos are written in fresh blocks, so its pointers stay good.
    // A write through another open in this process shows at once.
    const quint32 recno = order()[size_t(m_pos)];
    const quint64 writes = g_recordWrites;
    if (writes == m_readCopyWrites) {
        if (m_readCopyVisit >= 0 && m_readCopyRecnos[size_t(m_readCopyVisit)] == recno)
            return copiedRecord(m_readCopyVisit);
        // A row reached by walking on may take the copy made with the rows
        // before it, while that copy is newer than the lifetime.
        const qint64 at = qint64(m_pos) - m_readCopyFirst;
        if (m_readCopyVisit < 0 && at >= 0 && at < qint64(m_readCopyRecnos.size())
            && m_readCopyRecnos[size_t(at)] == recno && steadyNs() - m_readCopyTaken < kReadCopyLifetimeNs) {
            m_readCopyVisit = int(at);
            return copiedRecord(m_readCopyVisit);
        }
    }
    copyRecords(writes);
    return copiedRecord(m_readCopyVisit);
}

void Table::copyRecords(quint64 writes) const
{
    // A walk row after row copies the rows ahead of it with the current one,
    // more at each step up to kMaxReadAhead, under one lock; any other move
    // copies one row.
    const bool walkingOn = !m_readCopyRecnos.empty() && m_pos == m_readCopyFirst + qint64(m_readCopyRecnos.size());
    m_readAhead = walkingOn ? std::min(m_readAhead * 2, kMaxReadAhead) : 1;
    const int count = std::max(1, std::min(m_readAhead, m_end - m_pos));
    const RecordOrder &view = order();
    m_readCopyRecnos.resize(size_t(count));
    m_readCopy.resize(qsizetype(count) * m_recordLength);
    char *out = m_readCopy.data();
    {
        std::optional<RecordReadLock> lock;
        if (!m_exclusive)
            lock.emplace(m_file.handle());
        // Rows that follow each other in the file, or in the rows appended
        // since the open, are read at once.
        for (int i = 0; i < count;) {
            const quint32 first = view[size_t(m_pos + i)];
            const bool inFile = first < m_mappedCount;
            int run = 0;
            do {
                m_readCopyRecnos[size_t(i + run)] = first + quint32(run);
                ++run;
            } while (i + run < count && view[size_t(m_pos + i + run)] == first + quint32(run)
                     && (first + quint32(run) < m_mappedCount) == inFile);
            copyRows(m_file.handle(), inFile, m_headerLength + qint64(first) * m_recordLength, record(first),
                     size_t(run) * size_t(m_recordLength), out + qsizetype(i) * m_recordLength);
            i += run;
        }
    }
    m_readCopyTaken = steadyNs();
    m_readCopyFirst = m_pos;
    m_readCopyWrites = writes;
    m_readCopyVisit = 0;
}

void Table::dropReadCopy() const
{
    m_readCopyRecnos.clear();
    m_readCopyVisit = -1;
}

QByteArray Table::readRecord(quint32 recno) const
{
    QByteArray copy(m_recordLength, Qt::Uninitialized);
    std::optional<RecordReadLock> lock;
    if (!m_exclusive)
        lock.emplace(m_file.handle());
    copyRows(m_file.handle(), recno < m_mappedCount, m_headerLength + qint64(recno) * m_recordLength, record(recno),
             size_t(m_recordLength), copy.data());
    return copy;
}

void Table::setPos(int pos) const
{
    m_pos = pos;
    m_readCopyVisit = -1; // a new visit
}

const QString *Table::pendingMemo(const char *rec, int field) const
{
    if (rec != m_buffer.constData() || m_state == State::Browse)
        return nullptr;
    const auto pending = m_pendingMemos.find(field);
    return pending != m_pendingMemos.end() ? &pending->second : nullptr;
}

QVariant Table::memoValue(const char *rec, int field) const
{
    if (const QString *pending = pendingMemo(rec, field))
        return *pending;
    QByteArray bytes;
    if (!storedMemo(rec, field, &bytes))
        return QVariant();
    return variantOf(bytes.isEmpty() ? QString() : m_codePage.decode(bytes.constData(), bytes.size()));
}

bool Table::storedMemo(const char *rec, int field, QByteArray *out) const
{
    const FieldDef &f = m_fields[field];
    const char *pointer = rec + 1 + f.offset;
    quint32 block = 0;
    out->clear();
    if (!memoBlock(pointer, f.length, &block)) {
        m_error = QStringLiteral("El campo %1 no tiene un puntero de memo válido: \"%2\"")
                      .arg(f.name, QString::fromLatin1(pointer, f.length).trimmed());
        return false;
    }
    return block == 0 || m_memo->read(block, out, &m_error);
}

bool Table::holdMemos()
{
    if (!checkActive())
        return false;
    return !m_memo->isOpen() || m_memo->hold(&m_error);
}

void Table::releaseMemos()
{
    m_memo->release();
}

QVariant Table::decode(const char *rec, int field) const
{
    const FieldDef &f = m_fields[field];
    const char *data = rec + 1 + f.offset;
    switch (f.type) {
    case 'N':
    case 'F': {
        if (int whole; wholeNumber(f, data, &whole))
            return whole;
        bool blank = false;
        const double v = parseDbfNumber(data, f.length, &blank);
        if (blank)
            return QVariant();
        if (f.type == 'N' && f.decimals == 0 && std::abs(v) < 2147483648.0)
            return int(v);
        return v;
    }
    case 'D': {
        const qint64 julian = parseDbfDate(data, f.length);
        return julian ? QVariant(QDate::fromJulianDay(julian)) : QVariant();
    }
    case 'L':
        return isTrue(*data) ? QVariant(true) : isFalse(*data) ? QVariant(false) : QVariant();
    case 'M':
        return memoValue(rec, field);
    default:
        return variantOf(m_codePage.decode(data, trimmedLength(data, f.length)));
    }
}

QVariant Table::value(int field) const
{
    const char *rec = currentRecord();
    if (!rec || field < 0 || field >= m_fields.size())
        return QVariant();
    return decode(rec, field);
}

QVariant Table::value(const QString &field) const
{
    const int index = fieldIndex(field);
    if (index < 0) {
        fail(QStringLiteral("Campo %1 no encontrado").arg(field));
        return QVariant();
    }
    return value(index);
}

const char *Table::recordAt(int row, int field) const
{
    syncMaster();
    if (!isActive() || row < 0 || row >= m_end - m_begin || field < 0 || field >= m_fields.size())
        return nullptr;
    if (m_begin + row == m_pos && m_state == State::Edit)
        return m_buffer.constData();
    return record(order()[size_t(m_begin + row)]);
}

QVariant Table::valueAt(int row, int field) const
{
    const char *rec = recordAt(row, field);
    return rec ? decode(rec, field) : QVariant();
}

QByteArray Table::bytesAt(int row, int field) const
{
    const char *rec = recordAt(row, field);
    if (!rec)
        return QByteArray();
    const FieldDef &f = m_fields[field];
    if (f.type != 'M') {
        const char *data = rec + 1 + f.offset;
        return QByteArray(data, trimmedLength(data, f.length));
    }
    if (const QString *pending = pendingMemo(rec, field))
        return m_codePage.encode(*pending);
    QByteArray bytes;
    static_cast<void>(storedMemo(rec, field, &bytes)); // an unreadable memo reads as empty, as in valueAt()
    return bytes;
}

QString Table::asString(int field) const
{
    const char *rec = currentRecord();
    if (!rec || field < 0 || field >= m_fields.size())
        return QString();
    const FieldDef &f = m_fields[field];
    const char *data = rec + 1 + f.offset;
    switch (f.type) {
    case 'D': {
        const QDate date = value(field).toDate();
        return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    case 'L':
        return isTrue(*data) ? QStringLiteral("T") : isFalse(*data) ? QStringLiteral("F") : QString();
    case 'M':
        return value(field).toString();
    case 'N':
    case 'F': {
        int begin = 0;
        while (begin < f.length && data[begin] == ' ')
            ++begin;
        return QString::fromLatin1(data + begin, trimmedLength(data + begin, f.length - begin));
    }
    default:
        return m_codePage.decode(data, trimmedLength(data, f.length));
    }
}

double Table::asDouble(int field) const
{
    const char *rec = currentRecord();
    if (!rec || field < 0 || field >= m_fields.size())
        return 0;
    const FieldDef &f = m_fields[field];
    const char *data = rec + 1 + f.offset;
    if (f.type == 'N' || f.type == 'F' || f.type == 'C')
        return parseDbfNumber(data, f.length);
    return value(field).toDouble();
}

int Table::asInteger(int field) const
{
    const char *rec = currentRecord();
    if (rec && field >= 0 && field < m_fields.size()) {
        const FieldDef &f = m_fields[field];
        if (int whole; wholeNumber(f, rec + 1 + f.offset, &whole))
            return whole;
    }
    const double v = asDouble(field);
    if (!(v >= -2147483648.0 && v <= 2147483647.0))
        return 0;
    // Whole numbers, by far the most common, need no rounding.
    const int whole = int(v);
    return whole == v ? whole : int(std::nearbyint(v));
}

QString Table::asString(const QString &field) const
{
    return asString(fieldIndex(field));
}

int Table::asInteger(const QString &field) const
{
    return asInteger(fieldIndex(field));
}

double Table::asDouble(const QString &field) const
{
    return asDouble(fieldIndex(field));
}

QDate Table::asDate(const QString &field) const
{
    return value(field).toDate();
}

bool Table::asBool(const QString &field) const
{
    return value(field).toBool();
}

bool Table::isNull(const QString &field) const
{
    const QVariant v = value(field);
    return !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// ---------------------------------------------------------------- writing

bool Table::encodeInto(QByteArray &buffer, int field, const QVariant &value)
{
    const FieldDef &f = m_fields[field];
    char *data = buffer.data() + 1 + f.offset;
    const bool blank = !value.isValid() || value.isNull()
                       || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
    QByteArray text;
    switch (f.type) {
    case 'N':
    case 'F': {
        if (blank)
            break;
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return fail(QStringLiteral("\"%1\" no es un número válido para el campo %2").arg(value.toString(), f.name));
        // A whole number of 19 digits or more would not convert to a 64-bit
        // integer, and a double holds only 15 or 16 digits exactly anyway.
        const double whole = std::nearbyint(v);
        const bool convertible = f.decimals > 0 || std::abs(whole) < 1e18;
        if (convertible)
            text = f.decimals > 0 ? QByteArray::number(v, 'f', f.decimals) : QByteArray::number(qint64(whole));
        if (!convertible || text.size() > f.length)
            return fail(QStringLiteral("El valor %1 no cabe en el campo %2").arg(value.toString(), f.name));
        text.prepend(QByteArray(f.length - text.size(), ' '));
        break;
    }
    case 'D': {
        if (blank)
            break;
        QDate date = value.toDate();
        if (!date.isValid() && value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            date = QDate::fromString(s, QStringLiteral("yyyyMMdd"));
            if (!date.isValid())
                date = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
        }
        if (!date.isValid() || date.year() < 1 || date.year() > 9999)
            return fail(QStringLiteral("\"%1\" no es una fecha válida para el campo %2").arg(value.toString(), f.name));
        text = date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        break;
    }
    case 'L':
        if (blank)
            break;
        if (value.typeId() == QMetaType::QString)
            text = isTrue(value.toString().trimmed().at(0).toLatin1()) ? "T" : "F";
        else
            text = value.toBool() ? "T" : "F";
        break;
    case 'M':
    default: {
        // Text is stored whole or not at all: nothing is cut or replaced.
        const QString string = blank ? QString() : value.toString();
        if (const QString refusal = textRefusal(f, m_codePage, string); !refusal.isEmpty())
            return fail(refusal);
        if (f.type == 'M') {
            m_pendingMemos[field] = string;
            return true;
        }
        text = m_codePage.encode(string).left(f.length); // only trailing blanks go past the width
        break;
    }
    }
    text.append(QByteArray(f.length - text.size(), ' '));
    memcpy(data, text.constData(), size_t(f.length));
    return true;
}

bool Table::setValue(int field, const QVariant &value)
{
    if (m_state != State::Edit && m_state != State::Insert)
        return fail(QStringLiteral("La tabla no está en edición"));
    if (field < 0 || field >= m_fields.size())
        return fail(QStringLiteral("Campo %1 no encontrado").arg(field));
    if (!encodeInto(m_buffer, field, value))
        return false;
    notifyCurrent();
    return true;
}

bool Table::setValue(const QString &field, const QVariant &value)
{
    const int index = fieldIndex(field);
    if (index < 0)
        return fail(QStringLiteral("Campo %1 no encontrado").arg(field));
    return setValue(index, value);
}

bool Table::edit()
{
    if (m_state == State::Edit || m_state == State::Insert)
        return true;
    if (!checkActive())
        return false;
    if (!m_file.isWritable())
        return fail(QStringLiteral("La tabla %1 es de solo lectura").arg(m_path));
    if (isEmpty())
        return append();
    m_buffer = readRecord(currentRecno());
    m_pendingMemos.clear();
    setState(State::Edit);
    return true;
}

bool Table::insert()
{
    if (!checkBrowse())
        return false;
    if (!m_file.isWritable())
        return fail(QStringLiteral("La tabla %1 es de solo lectura").arg(m_path));
    m_buffer = QByteArray(m_recordLength, ' ');
    m_pendingMemos.clear();
    if (m_master && m_master->isActive() && m_detailField >= 0)
        encodeInto(m_buffer, m_detailField, m_master->value(m_masterField));
    setState(State::Insert);
    notifyCurrent();
    return true;
}

bool Table::append()
{
    return insert();
}

void Table::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    m_pendingMemos.clear();
    setState(State::Browse);
    notifyCurrent();
}

QByteArray Table::headerPrefix(quint32 count) const
{
    QByteArray prefix = m_header.left(kDescriptorSize);
    const QDate today = QDate::currentDate();
    prefix[1] = char(today.year() - 1900);
    prefix[2] = char(today.month());
    prefix[3] = char(today.day());
    qToLittleEndian<quint32>(count, prefix.data() + 4);
    // Our writes do not maintain a production index: other tools must not use it.
    prefix[28] = 0;
    return prefix;
}

bool Table::writeHeader(LockedWrite &file, quint32 count)
{
    const QByteArray prefix = headerPrefix(count);
    if (!file.write(0, prefix))
        return false;
    m_header.replace(0, kDescriptorSize, prefix);
    m_mdxCleared = true;
    return true;
}

bool Table::catchUp(LockedWrite &file)
{
    uchar count[4];
    if (!file.isReady() || !file.read(4, reinterpret_cast<char *>(count), sizeof count))
        return fail(saveFailureText(m_path, file.isReady() ? errno : file.errorNumber()));
    const quint32 fileCount = qFromLittleEndian<quint32>(count);
    if (fileCount <= m_count)
        return true;
    const qint64 from = m_headerLength + qint64(m_count) * m_recordLength;
    const qint64 size = qint64(fileCount - m_count) * m_recordLength;
    if (from + size > file.length())
        return fail(invalidTableText(m_path, truncatedTableText(fileCount)));
    const quint32 keep = isEmpty() || m_pos < 0 ? 0 : currentRecno();
    QByteArray rows(size, Qt::Uninitialized);
    if (!file.read(from, rows.data(), size))
        return fail(saveFailureText(m_path, errno));
    m_tail += rows;
    const quint32 first = m_count;
    m_count = fileCount;
    std::vector<quint32> joined;
    for (quint32 r = first; r < fileCount; ++r) {
        if (*record(r) != '*')
            joined.push_back(r);
    }
    m_natural.append(joined);
    indexInsert(joined);
    refreshView(keep);
    return true;
}

bool Table::post()
{
    if (m_state == State::Browse)
        return true;
    if (!checkActive())
        return false;
    const bool inserting = m_state == State::Insert;
    quint32 recno = inserting ? 0 : currentRecno();
    bool reread = false;
    if (!writeRecord(inserting, &recno, &reread)) {
        if (reread) {
            const QString reason = m_error;
            cancel();
            if (!reload())
                return false;
            return fail(reason);
        }
        return false;
    }
    setState(State::Browse);
    refreshView(recno);
    notifyRows();
    notifyCurrent();
    return true;
}

bool Table::rereadTail(LockedWrite &file)
{
    if (m_tail.isEmpty())
        return true;
    const qint64 from = m_headerLength + qint64(m_mappedCount) * m_recordLength;
    QByteArray rows(m_tail.size(), Qt::Uninitialized);
    if (!file.read(from, rows.data(), rows.size()))
        return fail(saveFailureText(m_path, errno));
    m_tail = rows;
    return true;
}

bool Table::runPostCheck(LockedWrite &file, bool inserting, quint32 recno, bool *reread)
{
    if (!rereadTail(file))
        return false;
    QString reason;
    PostVerdict verdict = PostVerdict::Write;
    if (!inserting && *record(recno) == '*') {
        verdict = PostVerdict::Reread;
    } else {
        // Values the check sets go out with the post's own signals.
        ++m_disabled;
        m_checkedRecno = inserting ? std::nullopt : std::optional<quint32>(recno);
        verdict = m_postCheck(*this, &reason);
        m_checkedRecno.reset();
        --m_disabled;
    }
    if (verdict == PostVerdict::Write)
        return true;
    if (reason.isEmpty())
        reason = QStringLiteral("Otro programa ha modificado o borrado este registro; se muestran de nuevo los "
                                "datos guardados");
    if (reread)
        *reread = verdict == PostVerdict::Reread;
    return fail(reason);
}

bool Table::writeRecord(bool inserting, quint32 *recno, bool *reread)
{
    LockedWrite table(m_file.handle());
    if (!catchUp(table))
        return false;
    if (m_postCheck && !runPostCheck(table, inserting, *recno, reread))
        return false;
    return writeLocked(table, inserting, recno, nullptr);
}

bool Table::writeLocked(LockedWrite &table, bool inserting, quint32 *recno, std::vector<quint32> *deferred)
{
    // Memos first, each in fresh blocks; the record keeps its own buffer
    // until everything is written, so that a failed post can be tried again.
    QByteArray rec = m_buffer;
    std::optional<LockedWrite> memos;
    for (const auto &[field, text] : m_pendingMemos) {
        quint32 block = 0;
        if (!text.isEmpty()) {
            if (!memos)
                memos.emplace(m_memo->handle());
            block = m_memo->write(*memos, m_codePage.encode(text), &m_error);
            if (block == 0)
                return false;
        }
        const FieldDef &f = m_fields[field];
        QByteArray pointer = block ? QByteArray::number(block) : QByteArray();
        if (f.length == 4) {
            pointer = QByteArray(4, '\0');
            qToLittleEndian<quint32>(block, pointer.data());
        } else {
            pointer.prepend(QByteArray(f.length - pointer.size(), ' '));
        }
        memcpy(rec.data() + 1 + f.offset, pointer.constData(), size_t(f.length));
    }

    // Record first, count after: a kill in between leaves the old count.
    if (inserting)
        *recno = m_count;
    const qint64 offset = m_headerLength + qint64(*recno) * m_recordLength;
    if (!table.write(offset, inserting ? rec + kEof : rec)
        || ((inserting || !m_mdxCleared) && !writeHeader(table, inserting ? m_count + 1 : m_count))) {
        if (memos)
            memos->undo();
        return fail(saveFailureText(m_path, table.errorNumber()));
    }
    noteWrite(m_file.handle());
    m_buffer = rec;
    m_pendingMemos.clear();
    if (inserting) {
        ++m_count;
        m_tail.append(rec);
        m_natural.push_back(*recno);
    } else {
        indexRemove({*recno});
        if (char *tail = tailRecord(*recno))
            memcpy(tail, rec.constData(), size_t(m_recordLength));
    }
    if (inserting && deferred)
        deferred->push_back(*recno);
    else
        indexInsert({*recno});
    return true;
}

bool Table::remove()
{
    if (m_state == State::Insert) {
        cancel();
        return true;
    }
    if (m_state == State::Edit)
        cancel();
    if (!checkActive())
        return false;
    if (isEmpty())
        return fail(QStringLiteral("No hay ningún registro que borrar"));
    if (!m_file.isWritable())
        return fail(QStringLiteral("La tabla %1 es de solo lectura").arg(m_path));
    const quint32 recno = currentRecno();
    {
        LockedWrite table(m_file.handle()); // released before any signal goes out
        if (!catchUp(table))
            return false;
        if (!table.write(m_headerLength + qint64(recno) * m_recordLength, QByteArray(1, '*'))
            || (!m_mdxCleared && !writeHeader(table, m_count)))
            return fail(saveFailureText(m_path, table.errorNumber()));
    }
    noteWrite(m_file.handle());
    if (char *tail = tailRecord(recno))
        *tail = '*';
    indexRemove({recno});
    m_natural.erase({size_t(std::lower_bound(m_natural.begin(), m_natural.end(), recno) - m_natural.begin())});
    refreshView(recno);
    notifyRows();
    notifyCurrent();
    return true;
}

bool Table::removeRecords(const QList<int> &recNos)
{
    if (m_state != State::Browse)
        cancel();
    if (!checkActive())
        return false;
    if (recNos.isEmpty())
        return true;
    if (!m_file.isWritable())
        return fail(QStringLiteral("La tabla %1 es de solo lectura").arg(m_path));
    std::vector<quint32> recnos;
    for (const int recNo : recNos) {
        if (recNo < 1 || quint32(recNo) > m_count)
            return fail(QStringLiteral("No existe el registro %1").arg(recNo));
        recnos.push_back(quint32(recNo - 1));
    }
    std::sort(recnos.begin(), recnos.end());
    recnos.erase(std::unique(recnos.begin(), recnos.end()), recnos.end());
    const quint32 keep = isEmpty() || m_pos < 0 ? recnos.front() : currentRecno();
    {
        // A write that fails undoes every mark made under the lock: all the
        // records go, or none.
        LockedWrite table(m_file.handle()); // released before any signal goes out
        if (!catchUp(table))
            return false;
        for (const quint32 recno : recnos) {
            if (!table.write(m_headerLength + qint64(recno) * m_recordLength, QByteArray(1, '*')))
                return fail(saveFailureText(m_path, table.errorNumber()));
        }
        if (!m_mdxCleared && !writeHeader(table, m_count))
            return fail(saveFailureText(m_path, table.errorNumber()));
    }
    noteWrite(m_file.handle());
    for (const quint32 recno : recnos) {
        if (char *tail = tailRecord(recno))
            *tail = '*';
    }
    indexRemove(recnos);
    std::vector<size_t> at;
    auto from = m_natural.begin();
    for (const quint32 recno : recnos) {
        from = partitionPointFrom(from, m_natural.end(), [&](quint32 r) { return r < recno; });
        if (from != m_natural.end() && *from == recno)
            at.push_back(size_t(from++ - m_natural.begin()));
    }
    m_natural.erase(at);
    refreshView(keep);
    notifyRows();
    notifyCurrent();
    return true;
}

QVariant Table::storedValue(const QString &field) const
{
    const int at = fieldIndex(field);
    if (at < 0 || !m_checkedRecno)
        return QVariant();
    const char *rec = record(*m_checkedRecno);
    return *rec == '*' ? QVariant() : decode(rec, at);
}

std::vector<std::pair<int, QVariant>> Table::recordValues(const QString &field) const
{
    std::vector<std::pair<int, QVariant>> values;
    const int at = fieldIndex(field);
    if (at < 0 || !isActive())
        return values;
    for (quint32 r = 0; r < m_count; ++r) {
        if (*record(r) != '*')
            values.emplace_back(int(r) + 1, decode(record(r), at));
    }
    return values;
}

int Table::highestNumber(const QString &field) const
{
    const int at = fieldIndex(field);
    if (at < 0 || !isActive())
        return 0;
    for (const std::unique_ptr<Index> &index : m_indexes) {
        if (index->built && index->numeric && keyField(*index) == &m_fields[at] && !index->order.empty())
            return std::max(0, int(index->numbers[index->order.back()]));
    }
    int highest = 0;
    for (quint32 r = 0; r < m_count; ++r) {
        if (*record(r) != '*')
            highest = std::max(highest, decode(record(r), at).toInt());
    }
    return highest;
}

bool Table::reload()
{
    if (!isActive())
        return open();
    cancel();
    const quint32 keep = isEmpty() || m_pos < 0 ? 0 : currentRecno();
    const Range range = m_range;
    ++m_disabled;
    close();
    // Read in full: another process's change inside the file's timestamp
    // resolution would pass for no change.
    m_closedStamp.reset();
    const bool opened = open();
    if (opened) {
        m_range = range;
        refreshView(keep);
        if (viewPosition(keep) < 0)
            resetCursor();
    }
    enableControls();
    return opened;
}

// ---------------------------------------------------------------- indexes

Table::Index *Table::findIndex(const QString &tag) const
{
    for (const auto &index : m_indexes) {
        if (index->name.compare(tag, Qt::CaseInsensitive) == 0)
            return index.get();
    }
    return nullptr;
}

bool Table::hasIndex(const QString &tag) const
{
    const Index *index = findIndex(tag);
    return index && !index->implicit;
}

QStringList Table::indexNames() const
{
    QStringList names;
    for (const auto &index : m_indexes) {
        if (!index->implicit)
            names << index->name;
    }
    return names;
}

bool Table::addIndex(const QString &tag, const QString &expression)
{
    if (tag.trimmed().isEmpty())
        return fail(QStringLiteral("Falta el nombre del índice"));
    if (Index *existing = findIndex(tag)) {
        if (!existing->implicit)
            return fail(QStringLiteral("El índice %1 ya existe").arg(tag));
        if (existing == m_index)
            return fail(QStringLiteral("El índice %1 está en uso").arg(tag));
        static_cast<void>(deleteIndex(tag)); // an implicit tag not in use always goes
    }
    auto index = std::make_unique<Index>();
    index->name = tag;
    index->expressionText = expression;
    if (isActive()) {
        index->expression = Expression::compile(expression, m_fields, m_codePage, &m_error);
        if (!index->expression)
            return false;
    }
    m_indexes.push_back(std::move(index));
    return true;
}

bool Table::deleteIndex(const QString &tag)
{
    for (auto it = m_indexes.begin(); it != m_indexes.end(); ++it) {
        if ((*it)->name.compare(tag, Qt::CaseInsensitive) != 0)
            continue;
        if (it->get() == m_index) {
            if (!setIndexName(QString()))
                return false;
            m_indexName.clear();
        }
        m_indexes.erase(it);
        return true;
    }
    return fail(QStringLiteral("El índice %1 no existe").arg(tag));
}

QString Table::indexExpression() const
{
    const Index *index = m_index ? m_index : findIndex(m_indexName);
    return index ? index->expressionText : QString();
}

bool Table::setIndexFieldName(const QString &field)
{
    for (const auto &index : m_indexes) {
        if (index->expressionText.trimmed().compare(field, Qt::CaseInsensitive) == 0)
            return setIndexName(index->name);
    }
    return setIndexName(field);
}

bool Table::setIndexName(const QString &tag)
{
    if (!isActive()) {
        m_indexName = tag;
        return true;
    }
    if (!checkBrowse())
        return false;
    const bool onRecord = !isEmpty() && m_pos >= 0;
    const quint32 keep = onRecord ? currentRecno() : 0;
    Index *index = nullptr;
    if (!tag.isEmpty()) {
        index = findIndex(tag);
        if (!index) {
            if (fieldIndex(tag) < 0)
                return fail(QStringLiteral("El índice %1 no existe en la tabla %2").arg(tag, m_tableName));
            auto implicit = std::make_unique<Index>();
            implicit->name = tag;
            implicit->expressionText = m_fields[fieldIndex(tag)].name;
            implicit->implicit = true;
            index = implicit.get();
            m_indexes.push_back(std::move(implicit));
        }
        if (!index->expression && !index->predicate) {
            index->expression = Expression::compile(index->expressionText, m_fields, m_codePage, &m_error);
            if (!index->expression)
                return false;
        }
        if (!index->built && !buildIndex(*index))
            return false;
    }
    m_index = index;
    m_indexName = tag;
    // A new order drops the range, except the one a master link keeps.
    m_range = {};
    m_masterApplied = false;
    // The cursor stays on its record in the new order; a master link
    // applies its range again and starts from the top.
    refreshView(keep);
    if (!onRecord || m_master)
        resetCursor();
    notifyRows();
    notifyCurrent();
    return true;
}

Table::Key Table::keyOf(const Index &index, const char *rec) const
{
    Key key;
    if (index.predicate)
        key.number = predicateKey(index, rec);
    else if (index.numeric)
        key.number = index.expression->number(rec);
    else
        key.text = index.expression->text(rec);
    return key;
}

bool Table::buildIndex(Index &index)
{
    if (index.predicate)
        return buildPredicateIndex(index);
    prepareKeys(index);
    const FieldDef *field = keyField(index);
    if (index.numeric)
        std::fill(index.numbers.begin(), index.numbers.end(), 0.0); // deleted records
    // A tag asked for after the open reads its keys from the file a stretch
    // at a time, as the open's walk does, rather than through the mapping;
    // the rows appended since, and any the file fails to give, from memory.
    StretchReader reader(m_file.handle(), m_headerLength, m_recordLength, m_mappedCount);
    withEntries(m_natural, [&](const auto &natural) {
        for (quint32 r : natural) {
            const char *rec = r < m_mappedCount ? reader.at(r) : nullptr;
            storeKey(index, r, rec ? rec : record(r), field);
        }
    });
    sortKeys(index);
    return true;
}

// The numbers are not zeroed: the caller writes every record's.
void Table::prepareKeys(Index &index) const
{
    dropKeys(index);
    index.numeric = index.expression->type() != Expression::Type::Text;
    if (index.numeric) {
        index.numbers.reserve(withRoom(m_count));
        index.numbers.resize(m_count);
    } else {
        index.texts.reserve(withRoom(m_count));
        index.texts.resize(m_count);
    }
}

void Table::sortKeys(Index &index) const
{
    // Rows are often written in key order (a history numbers its readings
    // as they come): then that is the order.
    const auto byKey = [&](quint32 a, quint32 b) { return less(index, a, b); };
    RecordList order;
    order.reserve(withRoom(m_count));
    withEntries(m_natural, [&](const auto &natural) {
        // Records come in increasing number, so equal keys are in order too.
        const bool inOrder = index.numeric ? std::is_sorted(natural.begin(), natural.end(),
                                                            [&](quint32 a, quint32 b) {
                                                                return index.numbers[a] < index.numbers[b];
                                                            })
                                           : std::is_sorted(natural.begin(), natural.end(), byKey);
        if (inOrder)
            copyInParts(m_natural, order);
        else if (!index.numeric || !countIntoPlace(natural, index.numbers, order))
            sortByBits(index, order);
    });
    index.order = RecordOrder(std::move(order));
    index.built = true;
}

// Sorted by their keys' bits, the record number breaking ties.
void Table::sortByBits(const Index &index, RecordList &order) const
{
    std::vector<SortItem> items(m_natural.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const quint32 r = m_natural[i];
        items[i] = {index.numeric ? orderedBits(index.numbers[r]) : index.texts[r].prefix, r};
    }
    radixSort(items);
    order.resize(items.size());
    std::transform(items.begin(), items.end(), order.begin(), [](const SortItem &item) { return item.recno; });
    if (!index.numeric) {
        // Text keys alike in their first bytes: the rest decides.
        const auto byKey = [&](quint32 a, quint32 b) { return less(index, a, b); };
        for (auto run = order.begin(); run != order.end();) {
            const quint64 prefix = index.texts[*run].prefix;
            const auto end = std::find_if(run, order.end(), [&](quint32 r) { return index.texts[r].prefix != prefix; });
            if (!std::is_sorted(run, end, byKey))
                std::sort(run, end, byKey);
            run = end;
        }
    }
}

const FieldDef *Table::keyField(const Index &index) const
{
    const int single = index.expression ? index.expression->singleField() : -1;
    return single >= 0 ? &m_fields[single] : nullptr;
}

void Table::storeKey(Index &index, quint32 recno, const char *rec, const FieldDef *field) const
{
    if (index.numeric) {
        if (index.numbers.size() <= recno)
            index.numbers.resize(recno + 1, 0.0);
        // One numeric field: the common case, parsed without the evaluator.
        index.numbers[recno] = field && (field->type == 'N' || field->type == 'F')
                                   ? parseDbfNumber(rec + 1 + field->offset, field->length)
                                   : keyOf(index, rec).number;
        return;
    }
    QByteArray evaluated;
    QByteArrayView key;
    if (field && field->type == 'C') {
        const char *data = rec + 1 + field->offset;
        key = QByteArrayView(data, trimmedLength(data, field->length));
    } else {
        evaluated = keyOf(index, rec).text;
        key = evaluated;
    }
    if (index.texts.size() <= recno)
        index.texts.resize(recno + 1);
    const qsizetype offset = index.textBytes.size();
    index.textBytes.append(key);
    char *stored = index.textBytes.data() + offset;
    toSortKey(m_codePage, stored, key.size());
    index.texts[recno] = {textPrefix(stored, key.size()), offset, key.size()};
}

bool Table::addPredicateIndex(const QString &tag, const QString &field, FieldPredicate predicate)
{
    const int at = fieldIndex(field);
    if (!isActive() || at < 0 || m_fields[at].type != 'C')
        return fail(QStringLiteral("El índice %1 necesita un campo de texto de la tabla abierta").arg(tag));
    if (findIndex(tag))
        return fail(QStringLiteral("El índice %1 ya existe").arg(tag));
    auto index = std::make_unique<Index>();
    index->name = tag;
    index->predicate = std::move(predicate);
    index->predicateField = m_fields[at].name;
    m_indexes.push_back(std::move(index));
    return true;
}

double Table::predicateKey(const Index &index, const char *rec) const
{
    const FieldDef &f = m_fields[fieldIndex(index.predicateField)];
    const char *data = rec + 1 + f.offset;
    return index.predicate(QByteArrayView(data, trimmedLength(data, f.length))) ? 1 : -1;
}

bool Table::buildPredicateIndex(Index &index)
{
    if (fieldIndex(index.predicateField) < 0)
        return fail(QStringLiteral("El índice %1 no existe en la tabla %2").arg(index.name, m_tableName));
    index.numeric = true;
    index.texts.clear();
    index.numbers.resize(m_count);
    for (quint32 r = 0; r < m_count; ++r)
        index.numbers[r] = predicateKey(index, record(r));
    RecordList order;
    copyInParts(m_natural, order);
    std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) { return index.numbers[a] < index.numbers[b]; });
    index.order = RecordOrder(std::move(order));
    index.built = true;
    return true;
}

bool Table::less(const Index &index, quint32 a, quint32 b) const
{
    if (index.numeric) {
        const double ka = index.numbers[a];
        const double kb = index.numbers[b];
        if (ka != kb)
            return ka < kb;
    } else {
        const int c = index.compareTexts(a, b);
        if (c != 0)
            return c < 0;
    }
    return a < b;
}

// Inline: the step of every key search.
inline int Table::compare(const Index &index, quint32 recno, const Key &key) const
{
    if (index.numeric) {
        const double k = index.numbers[recno];
        return k < key.number ? -1 : (k > key.number ? 1 : 0);
    }
    return compareBytes(index.text(recno), key.text);
}

void Table::indexInsert(const std::vector<quint32> &recnos)
{
    if (recnos.empty())
        return;
    for (auto &index : m_indexes) {
        if (!index->built)
            continue;
        const FieldDef *field = keyField(*index);
        for (quint32 recno : recnos)
            storeKey(*index, recno, record(recno), field);
        // The new records in key order, each placed by a search from the
        // place of the one before; the old ones then make room in one pass.
        const auto byKey = [&](quint32 a, quint32 b) { return less(*index, a, b); };
        std::vector<quint32> added = recnos;
        std::sort(added.begin(), added.end(), byKey);
        auto &ord = index->order;
        std::vector<size_t> at(added.size());
        auto from = ord.begin();
        for (size_t i = 0; i < added.size(); ++i) {
            from = partitionPointFrom(from, ord.end(), [&](quint32 r) { return !byKey(added[i], r); });
            at[i] = size_t(from - ord.begin());
        }
        ord.insert(at, added);
    }
}

// Each index loses its records in one pass from the first of them on: a
// reading's rows leave a long history in a time that does not grow with it
// (see RecordOrder).
void Table::indexRemove(const std::vector<quint32> &recnos)
{
    for (auto &index : m_indexes) {
        if (!index->built)
            continue;
        auto &ord = index->order;
        const auto byKey = [&](quint32 a, quint32 b) { return less(*index, a, b); };
        std::vector<quint32> gone = recnos;
        std::sort(gone.begin(), gone.end(), byKey);
        std::vector<size_t> at;
        auto from = ord.begin();
        for (const quint32 recno : gone) {
            from = partitionPointFrom(from, ord.end(), [&](quint32 r) { return byKey(r, recno); });
            if (from != ord.end() && *from == recno)
                at.push_back(size_t(from++ - ord.begin()));
        }
        ord.erase(at);
    }
}

Table::Key Table::keyFromVariant(const QVariant &value) const
{
    Key key;
    if (!m_index)
        return key;
    if (m_index->numeric) {
        if (value.typeId() == QMetaType::QDate)
            key.number = double(value.toDate().toJulianDay());
        else if (value.typeId() == QMetaType::Bool)
            key.number = value.toBool() ? 1 : 0;
        else
            key.number = value.toDouble();
    } else if (value.typeId() == QMetaType::QDate) {
        key.text = value.toDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
    } else {
        key.text = trimmed(m_codePage.encode(value.toString()));
    }
    if (!m_index->numeric)
        toSortKey(m_codePage, key.text.data(), key.text.size());
    return key;
}

QVariant Table::keyFor(const QVariantMap &fieldValues) const
{
    if (!m_index || !isActive())
        return QVariant();
    QByteArray rec(m_recordLength, ' ');
    auto *self = const_cast<Table *>(this);
    for (auto it = fieldValues.cbegin(); it != fieldValues.cend(); ++it) {
        const int field = fieldIndex(it.key());
        if (field < 0 || m_fields[field].type == 'M')
            continue;
        // encodeInto only touches the buffer given and the error text.
        if (!self->encodeInto(rec, field, it.value()))
            return QVariant();
    }
    const Key key = keyOf(*m_index, rec.constData());
    if (m_index->numeric)
        return key.number;
    return m_codePage.decode(key.text.constData(), key.text.size());
}

int Table::lowerBound(const Key &key) const
{
    return int(order().partitionPoint([&](quint32 r) { return compare(*m_index, r, key) < 0; }));
}

int Table::upperBound(const Key &key) const
{
    return int(order().partitionPoint([&](quint32 r) { return compare(*m_index, r, key) <= 0; }));
}

bool Table::findKey(const QVariant &value)
{
    if (!checkBrowse())
        return false;
    if (!m_index)
        return fail(QStringLiteral("No hay índice activo para buscar"));
    syncMaster();
    const Key key = keyFromVariant(value);
    const int at = std::max(lowerBound(key), m_begin);
    if (at >= m_end || compare(*m_index, order()[size_t(at)], key) != 0)
        return false;
    setPos(at);
    m_bof = m_eof = false;
    notifyCurrent();
    return true;
}

bool Table::findNearest(const QVariant &value)
{
    if (!checkBrowse())
        return false;
    if (!m_index)
        return fail(QStringLiteral("No hay índice activo para buscar"));
    syncMaster();
    if (m_begin >= m_end)
        return false;
    const int at = std::clamp(lowerBound(keyFromVariant(value)), m_begin, m_end - 1);
    setPos(at);
    m_bof = m_eof = false;
    notifyCurrent();
    return true;
}

bool Table::setRange(const QVariant &low, const QVariant &high)
{
    if (!checkBrowse())
        return false;
    if (!m_index)
        return fail(QStringLiteral("No hay índice activo para el rango"));
    m_range.active = true;
    m_range.low = keyFromVariant(low);
    m_range.high = keyFromVariant(high);
    refreshView(0);
    resetCursor();
    notifyRows();
    notifyCurrent();
    return true;
}

void Table::cancelRange()
{
    if (!isActive() || !m_range.active || m_master)
        return;
    if (!checkBrowse())
        return;
    const quint32 keep = isEmpty() ? 0 : currentRecno();
    m_range = {};
    refreshView(keep);
    notifyRows();
    notifyCurrent();
}

// ---------------------------------------------------------------- master link

bool Table::setMasterLink(Table *master, const QString &masterField, const QString &detailField)
{
    clearMasterLink();
    if (!master || !isActive() || !master->isActive())
        return fail(QStringLiteral("Las dos tablas del enlace deben estar abiertas"));
    const int mf = master->fieldIndex(masterField);
    const int df = fieldIndex(detailField);
    if (mf < 0 || df < 0)
        return fail(QStringLiteral("Campo de enlace %1 / %2 no encontrado").arg(masterField, detailField));
    if (!m_index || m_index->expression->singleField() != df) {
        if (!setIndexFieldName(m_fields[df].name))
            return false;
    }
    m_master = master;
    m_masterField = mf;
    m_detailField = df;
    m_masterConnection = connect(master, &Table::currentChanged, this, [this] {
        // A post that fails keeps the change pending, its reason in errorString().
        if (m_state != State::Browse)
            static_cast<void>(post());
        const bool applied = m_masterApplied;
        const Key before = m_appliedMasterKey;
        syncMaster();
        if (!applied || before.number != m_appliedMasterKey.number || before.text != m_appliedMasterKey.text) {
            notifyRows();
            notifyCurrent();
        }
    });
    syncMaster();
    resetCursor();
    notifyRows();
    notifyCurrent();
    return true;
}

void Table::clearMasterLink()
{
    if (!m_master && m_masterField < 0)
        return;
    disconnect(m_masterConnection);
    m_master = nullptr;
    m_masterField = m_detailField = -1;
    m_masterApplied = false;
    if (isActive()) {
        m_range = {};
        refreshView(isEmpty() || m_pos < 0 ? 0 : order()[size_t(m_pos)]);
        notifyRows();
        notifyCurrent();
    }
}

Table::Key Table::masterKey() const
{
    return keyFromVariant(m_master->value(m_masterField));
}

void Table::applyMasterKey() const
{
    if (!m_index || !isActive())
        return;
    const Key key = masterKey();
    const bool nothing = m_master->isEmpty(); // no master row: no detail rows
    if (m_masterApplied && nothing == m_range.nothing && key.number == m_appliedMasterKey.number
        && key.text == m_appliedMasterKey.text)
        return;
    m_appliedMasterKey = key;
    m_masterApplied = true;
    m_range.active = true;
    m_range.nothing = nothing;
    m_range.low = m_range.high = key;
    auto *self = const_cast<Table *>(this);
    self->refreshView(0);
    setPos(m_begin < m_end ? m_begin : -1);
    m_bof = true;
    m_eof = m_begin >= m_end;
}

// ---------------------------------------------------------------- whole table

bool Table::rewriteFile(const QByteArray &records, bool emptyMemos)
{
    if (!lockFile(m_file, true)) {
        lockFile(m_file, m_exclusive); // the refused upgrade dropped our shared lock
        return fail(QStringLiteral("La tabla %1 está en uso").arg(m_path));
    }
    // A new file renamed over the table: a kill or a full disk leaves either
    // the old or the new table. Only the new file gets the new header.
    const quint32 count = quint32(records.size() / m_recordLength);
    QString error;
    if (!writeFileAtomically(m_path, headerPrefix(count) + m_header.mid(kDescriptorSize) + records + kEof, &error,
                             m_scratch ? DiskWait::NoWait : DiskWait::Sync)) {
        lockFile(m_file, m_exclusive);
        return fail(error);
    }
    // After the table: an empty table never points into the old memos.
    const bool memosWritten = !emptyMemos || !m_memo->isOpen()
                              || MemoFile::create(memoPathFor(m_path), m_dBase4Memo, &error);
    const QString indexName = m_indexName;
    m_pendingMemos.clear();
    if (!load()) {
        setState(State::Inactive);
        return false;
    }
    m_index = nullptr;
    m_range = {};
    m_masterApplied = false;
    refreshView(0); // the old view's places are not the new file's
    const bool reindexed = setIndexName(indexName);
    resetCursor();
    notifyRows();
    notifyCurrent();
    if (!memosWritten)
        return fail(error);
    return reindexed;
}

bool Table::pack()
{
    if (!checkBrowse())
        return false;
    if (!m_file.isWritable())
        return fail(QStringLiteral("La tabla %1 es de solo lectura").arg(m_path));
    QByteArray live;
    live.reserve(qsizetype(m_natural.size()) * m_recordLength);
    for (quint32 r : m_natural)
        live.append(record(r), m_recordLength);
    return rewriteFile(live, false);
}

bool Table::emptyTable()
{
    const bool wasActive = isActive();
    if (!wasActive && !open())
        return false;
    cancel();
    if (!m_file.isWritable())
        return fail(QStringLiteral("La tabla %1 es de solo lectura").arg(m_path));
    const bool ok = rewriteFile(QByteArray(), true);
    if (!wasActive)
        close();
    return ok;
}

bool Table::appendFrom(Table &source, const QString &numberField, int *number)
{
    const bool sourceWasActive = source.isActive();
    if (!sourceWasActive && !source.open())
        return fail(source.errorString());
    auto finish = [&](bool ok) {
        if (!sourceWasActive)
            source.close();
        return ok;
    };
    if (!checkBrowse() || !source.checkBrowse())
        return finish(false);
    if (!m_file.isWritable())
        return finish(fail(QStringLiteral("La tabla %1 es de solo lectura").arg(m_path)));
    const QString from = QFileInfo(source.filePath()).fileName();
    const QString to = QFileInfo(m_path).fileName();
    if (source.fieldCount() != fieldCount())
        return finish(fail(QStringLiteral("No se pueden copiar las filas de %1 a %2: tienen %3 y %4 columnas")
                               .arg(from, to)
                               .arg(source.fieldCount())
                               .arg(fieldCount())));
    for (int i = 0; i < fieldCount(); ++i) {
        const FieldDef &a = source.m_fields[i];
        const FieldDef &b = m_fields[i];
        if (typeClass(a.type) != typeClass(b.type))
            return finish(fail(QStringLiteral("No se pueden copiar las filas de %1 a %2: la columna %3 es %4 (%5) en una y %6 (%7) en la otra")
                                   .arg(from, to)
                                   .arg(i + 1)
                                   .arg(a.name, QChar::fromLatin1(a.type), b.name, QChar::fromLatin1(b.type))));
    }
    const int numbered = numberField.isEmpty() ? -1 : fieldIndex(numberField);
    if (!numberField.isEmpty() && numbered < 0)
        return finish(fail(QStringLiteral("Campo %1 no encontrado").arg(numberField)));
    const int rows = source.recordCount();
    const quint32 keep = isEmpty() || m_pos < 0 ? 0 : currentRecno();
    ++m_disabled;
    // The rows join the indexes together at the end, and reach the disk
    // together with one flush.
    std::vector<quint32> appended;
    bool ok = true;
    {
        LockedWrite table(m_file.handle()); // released before any signal goes out
        ok = catchUp(table);
        const int highest = ok && numbered >= 0 ? highestNumber(numberField) : 0;
        if (ok && numbered >= 0 && number)
            *number = highest + 1;
        for (int row = 0; row < rows && ok; ++row) {
            m_buffer = QByteArray(m_recordLength, ' ');
            m_pendingMemos.clear();
            m_state = State::Insert;
            for (int f = 0; f < fieldCount() && ok; ++f)
                ok = encodeInto(m_buffer, f, f == numbered ? QVariant(highest + 1) : source.valueAt(row, f));
            quint32 recno = 0;
            ok = ok && writeLocked(table, true, &recno, &appended);
            if (ok)
                m_state = State::Browse;
        }
        if (!ok) {
            // All or nothing: the rows already written go again, from the
            // file and from this view.
            table.undo();
            m_count -= quint32(appended.size());
            m_natural.truncate(m_natural.size() - appended.size());
            m_tail.chop(qsizetype(appended.size()) * m_recordLength);
            appended.clear();
            cancel();
        }
    }
    indexInsert(appended);
    --m_disabled;
    refreshView(keep);
    notifyRows();
    notifyCurrent();
    if (!appended.empty() && !flush())
        ok = false;
    return finish(ok);
}

bool Table::flush()
{
    if (!checkActive())
        return false;
    if (m_scratch || !m_file.isWritable())
        return true;
    if (::fdatasync(m_file.handle()) != 0 || (m_memo->isOpen() && ::fdatasync(m_memo->handle()) != 0))
        return fail(saveFailureText(m_path, errno));
    return true;
}

// ---------------------------------------------------------------- notification

void Table::setState(State state)
{
    dropReadCopy(); // after a post or a cancel the row is read afresh
    if (m_state == state)
        return;
    m_state = state;
    if (!m_disabled)
        emit stateChanged();
}

void Table::notifyRows()
{
    if (!m_disabled)
        emit rowsChanged();
}

void Table::notifyCurrent()
{
    if (!m_disabled)
        emit currentChanged();
}

void Table::disableControls()
{
    ++m_disabled;
}

void Table::enableControls()
{
    if (m_disabled == 0 || --m_disabled > 0)
        return;
    emit rowsChanged();
    emit currentChanged();
    emit stateChanged();
}

} // namespace platform
