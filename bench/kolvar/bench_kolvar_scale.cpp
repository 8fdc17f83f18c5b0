// Kolvar on the data of a long-running practice: the shipped folder, then
// the same folder with 5,000 clients and a history of 200,016 and of
// 2,000,016 readings rows. Each scale times the five actions of a working
// day through the data classes, as the windows' handlers call them:
// opening the consultation, selecting a client, loading a reading, opening
// the reading window and saving a reading. The first run in the process and
// the median of the later ones are printed beside the shipped-data figure.
//
//   bench_kolvar_scale [runs]     (default 9)

#include "kolvar/KolvarTables.h"
#include "kolvar/ReadingHistory.h"
#include "kolvar/ReadingInProgress.h"
#include "kolvar/TBases.h"

#include "bench/kolvar/PracticeHistory.h"
#include "bench/support/Figures.h"
#include "platform/table/Table.h"

#include <QGuiApplication>
#include <QDir>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <malloc.h>
#include <unistd.h>

using namespace kolvar;
using benchsupport::median;
using namespace benchkolvar;

namespace {

constexpr int kClients = 5000;

[[noreturn]] void stop(const QString &why)
{
    std::fprintf(stderr, "bench_kolvar_scale: %s\n", qPrintable(why));
    std::exit(1);
}

// The client whose day is timed owns the same twelve readings, the newest,
// at every scale: its figures compare history sizes, not the lengths of one
// client's list. The other readings spread over every other client.
constexpr int kTimedClient = 1234;
constexpr int kTimedReadings = 12;

// Memory of this process in MB: peak and current, and current anonymous
// (the heap, without the mapped table files).
struct Memory
{
    double peak = 0, resident = 0, anonymous = 0;
};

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

const char *const kActions[] = {"open consultation", "select client", "load reading", "open reading window",
                                "save reading",      "delete reading"};
constexpr int kActionCount = 6;

struct Figures
{
    double first[kActionCount] = {};
    double median[kActionCount] = {};
    qint64 historyBytes = 0;
    Memory memory;
};

// The day's actions on one program folder, `runs` times, for one client
// and the last of its readings.
// The peak from here on, without what writing the folder held: the heap it
// freed is given back first.
void resetPeak()
{
    ::malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        stop(QStringLiteral("cannot reset the peak memory"));
}

Figures measure(const QString &programFolder, int runs)
{
    resetPeak();
    const QString data = dataFolderOf(programFolder);
    TBases bases;
    if (!bases.connectDatabase(data))
        stop(bases.errorString());
    ReadingHistory history(bases);
    ReadingInProgress reading(bases);
    platform::Table *clients = bases.clients();
    platform::Table *tclient = bases.history();
    const int client = kTimedClient; // on the shipped data, a new client whose first reading the first run saves

    std::vector<double> times[kActionCount];
    Figures figures;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        auto time = [&](int action, const std::function<bool()> &step) {
            timer.start();
            if (!step())
                stop(QStringLiteral("%1 failed: %2 / %3")
                         .arg(QLatin1String(kActions[action]), clients->errorString(), tclient->errorString()));
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            if (run == 0)
                figures.first[action] = ms;
            else
                times[action].push_back(ms);
        };
        // As the consultation's show and close handle the tables.
        time(0, [&] {
            return clients->setIndexName(QLatin1String(IndexName::ClientsByName)) && clients->open()
                   && tclient->open() && tclient->setIndexName(QLatin1String(IndexName::HistoryByReading));
        });
        QList<ReadingEntry> readings;
        time(1, [&] {
            readings = history.readingsOf(client, ReadingGroup::Ryodoraku)
                       + history.readingsOf(client, ReadingGroup::FreeAndPersonal);
            return true;
        });
        time(2, [&] { return readings.isEmpty() || history.load(1, readings.constLast().number).ok; });
        for (platform::Table *table : {clients, tclient, bases.loaded1(), bases.lateral1()})
            table->close();

        platform::Table *tpunt = bases.readingInProgress();
        auto typeValues = [&] {
            for (int row = 0; row < ReadingPointCount; ++row) {
                if (!tpunt->setRow(row)
                    || !reading.storeValue(60 + row, QDateTime(QDate(2026, 12, 17), QTime(9, 0))).ok)
                    stop(tpunt->errorString());
            }
        };
        time(3, [&] { return reading.start(client, QDate(2026, 12, 17)).ok; });
        typeValues();
        time(4, [&] { return reading.save().ok; });
        // A second reading of the day, taken by mistake and deleted: the
        // history keeps its size from run to run.
        if (!reading.start(client, QDate(2026, 12, 17)).ok)
            stop(tpunt->errorString());
        typeValues();
        if (!reading.save().ok)
            stop(tclient->errorString());
        time(5, [&] { return (tclient->isActive() || tclient->open()) && history.remove(client, reading.number()).ok; });
        tclient->close();
    }
    for (int action = 0; action < kActionCount; ++action)
        figures.median[action] = median(times[action]);
    figures.historyBytes = QFileInfo(tclient->filePath()).size();
    figures.memory = memory();
    return figures;
}

void print(const char *name, const Figures &figures, const Figures &shipped, const Figures *smaller)
{
    const double aboveShipped = figures.memory.peak - shipped.memory.peak;
    std::printf("\n%s: history %.1f MB; memory peak %.0f MB (%.0f MB above the shipped data, %.2fx the history), "
                "resident %.0f MB (heap %.0f MB)\n",
                name, double(figures.historyBytes) / 1e6, figures.memory.peak, aboveShipped,
                aboveShipped * 1048576.0 / std::max(double(figures.historyBytes), 1.0), figures.memory.resident,
                figures.memory.anonymous);
    std::printf("  %-22s %10s %10s %10s %8s%s\n", "action", "first ms", "median ms", "shipped ms", "ratio",
                smaller ? "  vs 200k" : "");
    for (int a = 0; a < kActionCount; ++a) {
        std::printf("  %-22s %10.2f %10.2f %10.2f %7.1fx", kActions[a], figures.first[a], figures.median[a],
                    shipped.median[a], figures.median[a] / std::max(shipped.median[a], 1e-3));
        if (smaller)
            std::printf(" %7.2fx", figures.median[a] / std::max(smaller->median[a], 1e-3));
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The shipped pictures are drawn with fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = std::max(2, argc > 1 ? QByteArray(argv[1]).toInt() : 9);
    QTemporaryDir dir;
    const QString shippedFolder = dir.filePath(QStringLiteral("shipped"));
    writeShippedData(shippedFolder);
    std::printf("runs per action: %d (first, then the median of the others)\n", runs);
    const Figures shipped = measure(shippedFolder, runs);
    print("shipped data", shipped, shipped, nullptr);

    Figures previous;
    const struct
    {
        const char *name;
        int readings;
    } scales[] = {{"5,000 clients, 200,016 history rows", 8334}, {"5,000 clients, 2,000,016 history rows", 83334}};
    for (const auto &scale : scales) {
        const QString folder = dir.filePath(QString::number(scale.readings));
        copyTree(shippedFolder, folder);
        writeClients(dataFolderOf(folder), kClients);
        writeHistory(dataFolderOf(folder), {kClients, scale.readings, kTimedClient, kTimedReadings});
        const Figures figures = measure(folder, runs);
        print(scale.name, figures, shipped, scale.readings > 10000 && previous.historyBytes ? &previous : nullptr);
        previous = figures;
        QDir(folder).removeRecursively();
    }
    return 0;
}
