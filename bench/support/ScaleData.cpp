/*
 * Measures a program's actions over its shipped data and then over the history of each scale, and
 * prints how times and memory compare. scaleBench drives this: it writes the shipped folder once,
 * and for each scale copies it, has `write` fill the copy, measures, prints and removes it.
 * RawTable lets a writer append rows as plain bytes behind a header made by the table engine; the
 * field setters come first, then endRow for each row, and finish once at the end. ScaleFigures
 * collects the times that printScale shows.
 */
#include "bench/support/ScaleData.h"

#include "bench/support/Figures.h"

#include "platform/table/Table.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <malloc.h>
#include <unistd.h>

namespace benchsupport {

void stop(const QString &why)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(why));
    std::exit(1);
}

RawTable::RawTable(const QString &path, const platform::FieldList &fields)
    : m_file(path)
{
    if (QString error; !platform::Table::create(path, fields, &error))
        stop(error);
    // Byte 0 of a row is its deletion mark, so fields start at 1: lengths 10 and 8 get offsets 1
    // and 11, and the row takes 19 bytes.
    int offset = 1;
    for (const platform::FieldDef &f : fields) {
        m_fields[f.name.toUpper().toLatin1()] = {offset, f.length, f.type};
        offset += f.length;
    }
    m_blank = QByteArray(offset, ' ');
    m_row = m_blank;
    if (!m_file.open(QIODevice::ReadWrite))
        stop(m_file.errorString());
    const QByteArray header = m_file.read(12);
    // Bytes 8 and 9 hold the header's length, low byte first: hex 61 01 is 353. Cutting the file
    // there lets the first row follow the header directly.
    m_file.resize(quint8(header[8]) | quint8(header[9]) << 8);
    m_file.seek(m_file.size());
}

void RawTable::text(const char *field, const QByteArray &value)
{
    // Cut to the field's width in bytes, because put() copies every byte it is given.
    put(field, value.left(column(field).length), false);
}

void RawTable::number(const char *field, qint64 value)
{
    put(field, QByteArray::number(value), true);
}

void RawTable::date(const char *field, const QDate &value)
{
    // An invalid date gives an empty string, which leaves the field blank.
    put(field, value.toString(QStringLiteral("yyyyMMdd")).toLatin1(), false);
}

void RawTable::flag(const char *field, bool value)
{
    put(field, value ? "T" : "F", false);
}

// Each row starts again from m_blank, so a field not set in this row stays blank and does not keep
// the value of the row before.
void RawTable::endRow()
{
    m_block += m_row;
    m_row = m_blank;
    ++m_count;
    if (m_block.size() > (8 << 20))
        writeBlock();
}

void RawTable::finish()
{
    // The last, partly filled block must go out before the end mark.
    writeBlock();
    m_file.write("\x1A", 1);
    // The row count sits in bytes 4 to 7, low byte first: 200000 is written as hex 40 0D 03 00. It
    // is known only now, after the rows.
    m_file.seek(4);
    const quint32 count = m_count;
    const char bytes[4] = {char(count), char(count >> 8), char(count >> 16), char(count >> 24)};
    m_file.write(bytes, 4);
    // On the disk, as a history written over the years would be: the
    // first flush timed must not write the whole file.
    m_file.flush();
    // Comes after flush(), since fsync reaches only what has left Qt's own buffer.
    if (::fsync(m_file.handle()) != 0)
        stop(QStringLiteral("fsync failed"));
    m_file.close();
}

const RawTable::Column &RawTable::column(const char *field) const
{
    // The constructor stored the names in upper case, so the lookup ignores the case of `field`.
    const auto it = m_fields.find(QByteArray(field).toUpper());
    if (it == m_fields.end())
        stop(QStringLiteral("no field %1").arg(QLatin1String(field)));
    return it->second;
}

void RawTable::put(const char *field, const QByteArray &value, bool right)
{
    const Column &c = column(field);
    // The unused width goes in front of a right-aligned value: 42 in a field of 5 starts 3 bytes
    // in.
    const qsizetype pad = c.length - value.size();
    memcpy(m_row.data() + c.offset + (right ? pad : 0), value.constData(), size_t(value.size()));
}

void RawTable::writeBlock()
{
    if (m_file.write(m_block) != m_block.size())
        stop(m_file.errorString());
    m_block.clear();
}

int ownerOf(int reading, int readings, int clients, int timedClient, int timedReadings)
{
    // With 100 readings and 12 of them timed, readings 89 to 100 belong to the timed client.
    if (reading > readings - timedReadings)
        return timedClient;
    // Multiplied in 64 bits, as two million times 7919 does not fit an int. The result runs from 1
    // to `clients`: with 5000, reading 1 goes to client 2920.
    const int owner = int((qint64(reading) * 7919) % clients) + 1;
    // A reading that falls on the timed client moves to the next one: 1234 becomes 1235, and the
    // last client would wrap to 1.
    return owner == timedClient ? owner % clients + 1 : owner;
}

void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(path));
        // QFile::copy does not overwrite, so a file already at the target also stops the
        // benchmark.
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target))
            stop(QStringLiteral("cannot copy %1").arg(path));
    }
}

Memory memory()
{
    Memory m;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        // The kernel gives these sizes in kB. Lines whose second part is not a number convert to 0
        // and match none of the names below.
        const double mb = parts[1].toDouble() / 1024;
        if (parts[0] == "VmHWM:")
            m.peak = mb;
        else if (parts[0] == "VmRSS:")
            m.resident = mb;
        else if (parts[0] == "RssAnon:")
            m.anonymous = mb;
    }
    return m;
}

void resetPeak()
{
    ::malloc_trim(0);
    // Writing 5 here sets the kernel's VmHWM, which memory() reads as the peak, back to the
    // current resident size.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        stop(QStringLiteral("cannot reset the peak memory"));
}

void ScaleFigures::time(int run, int action, const std::function<bool()> &step,
                        const std::function<QString()> &why)
{
    QElapsedTimer timer;
    timer.start();
    // `why` is called only after a failure, so it can report the error the step has just left.
    if (!step())
        stop(why());
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (run == 0)
        first[size_t(action)] = ms;
    else
        runs[size_t(action)].push_back(ms);
}

void ScaleFigures::finish(qint64 bytes)
{
    // Run 0 is kept in `first` and never enters `runs`, so the median covers the later runs alone.
    for (size_t action = 0; action < runs.size(); ++action)
        median[action] = benchsupport::median(runs[action]);
    historyBytes = bytes;
    memory = benchsupport::memory();
}

void printScale(const char *name, const std::vector<const char *> &actions, const ScaleFigures &figures,
                const ScaleFigures &shipped, const ScaleFigures *smaller)
{
    const double aboveShipped = figures.memory.peak - shipped.memory.peak;
    std::printf("\n%s: history %.1f MB; memory peak %.0f MB (%.0f MB above the shipped data, %.2fx the history), "
                "resident %.0f MB (heap %.0f MB)\n",
                name, double(figures.historyBytes) / 1e6, figures.memory.peak, aboveShipped,
                aboveShipped * 1048576.0 / std::max(double(figures.historyBytes), 1.0), figures.memory.resident,
                figures.memory.anonymous);
    std::printf("  %-22s %10s %10s %10s %8s%s\n", "action", "first ms", "median ms", "shipped ms", "ratio",
                smaller ? "  vs 200k" : "");
    for (size_t a = 0; a < actions.size(); ++a) {
        // The divisor is held at 0.001 ms or more, so a shipped median of 0 does not divide by
        // zero.
        std::printf("  %-22s %10.2f %10.2f %10.2f %7.1fx", actions[a], figures.first[a], figures.median[a],
                    shipped.median[a], figures.median[a] / std::max(shipped.median[a], 1e-3));
        if (smaller)
            std::printf(" %7.2fx", figures.median[a] / std::max(smaller->median[a], 1e-3));
        std::printf("\n");
    }
}

int scaleBench(int argc, char **argv, datagen::ProgramWriter writer, const std::vector<const char *> &actions,
               const std::vector<Scale> &scales, const std::function<void(const QString &folder, int readings)> &write,
               const std::function<ScaleFigures(const QString &folder, int runs)> &measure)
{
    // The shipped pictures are drawn with fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Two runs at least: one for the first time and one for the median. An argument that is not a
    // number reads as 0 and so gives 2.
    const int runs = std::max(2, argc > 1 ? QByteArray(argv[1]).toInt() : 9);
    QTemporaryDir dir;
    const QString shippedFolder = dir.filePath(QStringLiteral("shipped"));
    if (const QStringList faults = datagen::writeProgram(shippedFolder, writer); !faults.isEmpty())
        stop(faults.join(u'\n'));
    std::printf("runs per action: %d (first, then the median of the others); load average %s\n", runs,
                loadAverage().constData());
    const ScaleFigures shipped = measure(shippedFolder, runs);
    // The shipped data serves as its own reference here, so its ratios come out at 1.0 for medians
    // of 0.001 ms or more.
    printScale("shipped data", actions, shipped, shipped, nullptr);

    ScaleFigures previous;
    for (const Scale &scale : scales) {
        const QString folder = dir.filePath(QString::number(scale.readings));
        copyTree(shippedFolder, folder);
        write(folder, scale.readings);
        const ScaleFigures figures = measure(folder, runs);
        // `previous` starts with a historyBytes of 0, so the first scale is printed without the
        // column against a smaller one.
        printScale(scale.name, actions, figures, shipped, previous.historyBytes ? &previous : nullptr);
        previous = figures;
        // Removed before the next scale is copied, so the disk holds one scale's history at a
        // time.
        QDir(folder).removeRecursively();
    }
    return 0;
}

} // namespace benchsupport
