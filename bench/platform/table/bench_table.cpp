// Reading history of 200,000 rows in Kolvar's reading-row layout (141-byte
// records): open, index, search, range, append, full scans, and the same
// file read by cat and by pgdbf for comparison. Rates are printed as rows/s.
//
//   bench_table [benchmark options]
//   bench_table --walk <file>   one process that opens the file and walks it
//   bench_table --versus-pgdbf [rounds]   opening and decoding every field (to QVariant and typed)
//                               beside pgdbf, in alternating rounds (default 15):
//                               medians, ratio and the machine's load
#include "kolvar/KolvarTables.h"

#include "bench/support/Figures.h"
#include "platform/table/Table.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

using platform::FieldDef;
using platform::FieldList;
using platform::Table;

namespace {

constexpr int kRows = 200000;

// A benchmark over a table that could not be written or opened would
// measure nothing: stop with the reason.
void require(bool ok, const Table &table)
{
    if (!ok)
        qFatal("%s", qPrintable(table.errorString()));
}

struct History
{
    QTemporaryDir dir;
    QString path;

    History()
    {
        path = dir.filePath(QStringLiteral("Tclient.dbf"));
        if (QString error; !Table::create(path, kolvar::readingRowFields(), &error))
            qFatal("%s", qPrintable(error));
        Table t;
        t.setTableName(path);
        require(t.open(), t);
        t.disableControls();
        static const char *meridians[] = {"P", "MC", "C", "ID", "TC", "IG", "BP", "H", "R", "V", "VB", "E"};
        for (int r = 0; r < kRows; ++r) {
            const int reading = r / 24 + 1;
            require(t.append(), t);
            require(t.setValue(0, reading % 900 + 1), t);
            require(t.setValue(1, reading), t);
            require(t.setValue(2, r % 24), t);
            require(t.setValue(3, r % 2), t);
            require(t.setValue(4, QDate(2000, 1, 1).addDays(reading % 9000)), t);
            require(t.setValue(5, QStringLiteral("10:%1:00").arg(r % 60, 2, 10, QLatin1Char('0'))), t);
            require(t.setValue(6, QStringLiteral("%1 (izq)").arg(QLatin1String(meridians[r % 12]))), t);
            require(t.setValue(7, QStringLiteral("Taiyuan %1").arg(r % 24)), t);
            require(t.setValue(8, QStringLiteral("P%1").arg(r % 24)), t);
            for (int f = 9; f < 16; ++f)
                require(t.setValue(f, (r * 7 + f) % 160), t);
            require(t.post(), t);
        }
    }
};

History &history()
{
    static History h;
    return h;
}

std::unique_ptr<Table> openHistory(const QString &index = QString())
{
    auto t = std::make_unique<Table>();
    t->setTableName(history().path);
    require(t->setIndexName(index) && t->open(), *t);
    return t;
}

void rowsPerSecond(benchmark::State &state, qint64 rowsPerIteration)
{
    state.counters["rows/s"] = benchmark::Counter(double(rowsPerIteration) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

void runTool(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        state.SkipWithError("not installed");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, arguments);
        process.waitForFinished(-1);
    }
    rowsPerSecond(state, kRows);
}

void BM_Open(benchmark::State &state)
{
    history();
    for (auto _ : state)
        benchmark::DoNotOptimize(openHistory()->recordCount());
    rowsPerSecond(state, kRows);
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

void BM_OpenWithIndexes(benchmark::State &state)
{
    history();
    for (auto _ : state) {
        auto t = openHistory(QStringLiteral("lect"));
        require(t->setIndexName(QStringLiteral("Cod_cli")), *t);
        benchmark::DoNotOptimize(t->recordCount());
    }
    rowsPerSecond(state, kRows);
}
BENCHMARK(BM_OpenWithIndexes)->Unit(benchmark::kMillisecond);

// Building one index on an open table: the key of every record, sorted.
void buildIndex(benchmark::State &state, const QString &tag)
{
    history();
    for (auto _ : state) {
        state.PauseTiming();
        auto t = openHistory();
        state.ResumeTiming();
        require(t->setIndexName(tag), *t);
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
    rowsPerSecond(state, kRows);
}

void BM_BuildNumericIndex(benchmark::State &state)
{
    buildIndex(state, QStringLiteral("Cod_cli"));
}
BENCHMARK(BM_BuildNumericIndex)->Unit(benchmark::kMillisecond);

void BM_BuildTextIndex(benchmark::State &state)
{
    buildIndex(state, QStringLiteral("NomA"));
}
BENCHMARK(BM_BuildTextIndex)->Unit(benchmark::kMillisecond);

// Closing and opening again a file nobody changed keeps its indexes.
void BM_ReopenWithIndexes(benchmark::State &state)
{
    auto t = openHistory(QStringLiteral("lect"));
    require(t->setIndexName(QStringLiteral("Cod_cli")), *t);
    for (auto _ : state) {
        t->close();
        require(t->open(), *t);
        benchmark::DoNotOptimize(t->recordCount());
    }
}
BENCHMARK(BM_ReopenWithIndexes)->Unit(benchmark::kMicrosecond);

void BM_OpenWithTextIndex(benchmark::State &state)
{
    history();
    for (auto _ : state)
        benchmark::DoNotOptimize(openHistory(QStringLiteral("NomA"))->recordCount());
    rowsPerSecond(state, kRows);
}
BENCHMARK(BM_OpenWithTextIndex)->Unit(benchmark::kMillisecond);

void BM_CatFile(benchmark::State &state)
{
    runTool(state, QStringLiteral("cat"), {history().path});
}
BENCHMARK(BM_CatFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// Open and walk: the deleted flag (live rows only) and one integer field.
qint64 openAndWalk(const QString &path)
{
    Table t;
    t.setTableName(path);
    require(t.open(), t);
    qint64 sum = 0;
    for (t.first(); !t.eof(); t.next())
        sum += t.asInteger(1);
    return sum;
}

void BM_OpenAndWalk(benchmark::State &state)
{
    history();
    for (auto _ : state)
        benchmark::DoNotOptimize(openAndWalk(history().path));
    rowsPerSecond(state, kRows);
}
BENCHMARK(BM_OpenAndWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same as a whole process, started, walking and ending, beside cat.
void BM_ProcessOpenAndWalk(benchmark::State &state)
{
    runTool(state, QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
            {QStringLiteral("--walk"), history().path});
}
BENCHMARK(BM_ProcessOpenAndWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

// The walk alone, on a table already open.
void BM_Walk(benchmark::State &state)
{
    auto t = openHistory();
    for (auto _ : state) {
        qint64 sum = 0;
        for (t->first(); !t->eof(); t->next())
            sum += t->asInteger(1);
        benchmark::DoNotOptimize(sum);
    }
    rowsPerSecond(state, kRows);
}
BENCHMARK(BM_Walk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pgdbf(benchmark::State &state)
{
    runTool(state, QStringLiteral("pgdbf"), {history().path});
}
BENCHMARK(BM_Pgdbf)->Unit(benchmark::kMillisecond)->UseRealTime();

// Open and decode every field of every record to a QVariant.
void openAndDecodeAll()
{
    auto t = openHistory();
    const int fields = t->fieldCount();
    for (t->first(); !t->eof(); t->next()) {
        for (int f = 0; f < fields; ++f)
            benchmark::DoNotOptimize(t->value(f));
    }
}

// The same through the typed reads the programs use for each kind of field:
// whole numbers as int, other numbers as double, texts as QString.
void openAndReadAllTyped()
{
    auto t = openHistory();
    const FieldList fields = t->fields();
    for (t->first(); !t->eof(); t->next()) {
        for (int f = 0; f < fields.size(); ++f) {
            switch (fields.at(f).type) {
            case 'N':
                if (fields.at(f).decimals == 0) {
                    benchmark::DoNotOptimize(t->asInteger(f));
                    break;
                }
                [[fallthrough]];
            case 'F':
                benchmark::DoNotOptimize(t->asDouble(f));
                break;
            case 'C':
            case 'M':
                benchmark::DoNotOptimize(t->asString(f));
                break;
            default:
                benchmark::DoNotOptimize(t->value(f));
            }
        }
    }
}

// Argument 0: every field to a QVariant; 1: through the typed reads.
void BM_OpenAndDecodeAll(benchmark::State &state)
{
    history();
    const auto read = state.range(0) == 0 ? openAndDecodeAll : openAndReadAllTyped;
    for (auto _ : state)
        read();
    rowsPerSecond(state, kRows);
}
BENCHMARK(BM_OpenAndDecodeAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FindKey(benchmark::State &state)
{
    auto t = openHistory(QStringLiteral("lect"));
    std::mt19937 random(7);
    std::uniform_int_distribution<int> reading(1, kRows / 24);
    for (auto _ : state)
        benchmark::DoNotOptimize(t->findKey(reading(random)));
}
BENCHMARK(BM_FindKey)->Unit(benchmark::kMicrosecond);

void BM_FindNearestText(benchmark::State &state)
{
    auto t = openHistory(QStringLiteral("NomA"));
    for (auto _ : state)
        benchmark::DoNotOptimize(t->findNearest(QStringLiteral("MC")));
}
BENCHMARK(BM_FindNearestText)->Unit(benchmark::kMicrosecond);

// A client's readings: range on the client code and walk it.
void BM_RangeAndWalk(benchmark::State &state)
{
    auto t = openHistory(QStringLiteral("Cod_cli"));
    std::mt19937 random(7);
    std::uniform_int_distribution<int> client(1, 900);
    qint64 rows = 0;
    for (auto _ : state) {
        const int code = client(random);
        require(t->setRange(code, code), *t);
        for (t->first(); !t->eof(); t->next())
            benchmark::DoNotOptimize(t->asInteger(11));
        rows += t->recordCount();
    }
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RangeAndWalk)->Unit(benchmark::kMicrosecond);

// Saving one reading (24 rows) into the history with its index in use.
void BM_AppendReading(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copia.dbf"));
    QFile::copy(history().path, copy);
    Table t;
    t.setTableName(copy);
    require(t.setIndexName(QStringLiteral("lect")), t);
    require(t.open(), t);
    int reading = kRows;
    for (auto _ : state) {
        ++reading;
        for (int r = 0; r < 24; ++r) {
            require(t.append(), t);
            require(t.setValue(0, 5), t);
            require(t.setValue(1, reading), t);
            require(t.setValue(11, r * 3), t);
            require(t.post(), t);
        }
    }
    rowsPerSecond(state, 24);
}
BENCHMARK(BM_AppendReading)->Unit(benchmark::kMicrosecond);

// The same as one batch move, with both history indexes in use: the rows
// join the indexes together and reach the disk with one flush.
void BM_AppendReadingBatch(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copia.dbf"));
    QFile::copy(history().path, copy);
    const QString readingPath = dir.filePath(QStringLiteral("tpunt.dbf"));
    if (QString error; !Table::create(readingPath, kolvar::readingRowFields(), &error))
        qFatal("%s", qPrintable(error));
    Table reading;
    reading.setTableName(readingPath);
    require(reading.open(), reading);
    for (int r = 0; r < 24; ++r) {
        require(reading.append() && reading.setValue(0, 4321) && reading.setValue(1, kRows) && reading.setValue(11, r),
                reading);
        require(reading.post(), reading);
    }
    Table t;
    t.setTableName(copy);
    require(t.setIndexName(QStringLiteral("Cod_cli")) && t.open() && t.setIndexName(QStringLiteral("lect")), t);
    for (auto _ : state)
        require(t.appendFrom(reading), t);
    rowsPerSecond(state, 24);
}
BENCHMARK(BM_AppendReadingBatch)->Unit(benchmark::kMicrosecond);

// Opening and decoding every field beside pgdbf reading the same file, one
// after the other in each round: to QVariant, and through the typed reads.
int versusPgdbf(int rounds)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pgdbf")).isEmpty()) {
        std::fprintf(stderr, "pgdbf is not installed\n");
        return 1;
    }
    history();
    const QByteArray loadBefore = benchsupport::loadAverage();
    std::vector<double> decode, typed, pgdbf;
    const auto timed = [](const auto &run) {
        QElapsedTimer timer;
        timer.start();
        run();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    for (int round = 0; round < rounds; ++round) {
        decode.push_back(timed(openAndDecodeAll));
        typed.push_back(timed(openAndReadAllTyped));
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        bool ran = false;
        pgdbf.push_back(timed([&] {
            process.start(QStringLiteral("pgdbf"), {history().path});
            ran = process.waitForFinished(-1) && process.exitCode() == 0;
        }));
        if (!ran) {
            std::fprintf(stderr, "pgdbf failed\n");
            return 1;
        }
    }
    const double theirs = benchsupport::median(pgdbf);
    std::printf("%d rows, open and decode every field, median of %d alternating rounds\n", kRows, rounds);
    std::printf("load average before %s, after %s\n", loadBefore.constData(), benchsupport::loadAverage().constData());
    std::printf("  pgdbf                      %8.1f ms\n", theirs);
    for (const auto &[name, times] : {std::pair{"Table, to QVariant", &decode}, std::pair{"Table, typed reads", &typed}}) {
        const double ours = benchsupport::median(*times);
        std::printf("  %-26s %8.1f ms, %.2fx faster\n", name, ours, theirs / ours);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--walk") == 0)
        return openAndWalk(QString::fromLocal8Bit(argv[2])) >= 0 ? 0 : 1;
    if (argc >= 2 && std::strcmp(argv[1], "--versus-pgdbf") == 0)
        return versusPgdbf(std::max(3, argc > 2 ? std::atoi(argv[2]) : 15));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
