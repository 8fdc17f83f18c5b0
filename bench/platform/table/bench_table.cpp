// Reading history of 200,000 rows in the ReadingRow layout: open, index,
// search, range, append, full scans, and the same file read by cat and by
// pgdbf for comparison. Rates are printed as rows/s.
#include "platform/table/Table.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using platform::FieldDef;
using platform::Table;

namespace {

constexpr int kRows = 200000;

const platform::FieldList &readingRow()
{
    static const platform::FieldList fields = {
        {QStringLiteral("Cod_cli"), 'N', 6, 0, 0}, {QStringLiteral("lect"), 'N', 8, 0, 0},
        {QStringLiteral("lloc"), 'N', 3, 0, 0},    {QStringLiteral("yin"), 'N', 3, 0, 0},
        {QStringLiteral("Data"), 'D', 8, 0, 0},    {QStringLiteral("Time"), 'C', 8, 0, 0},
        {QStringLiteral("NomA"), 'C', 12, 0, 0},   {QStringLiteral("Nom_XI"), 'C', 20, 0, 0},
        {QStringLiteral("NomP"), 'C', 10, 0, 0},   {QStringLiteral("Val1"), 'N', 6, 0, 0},
        {QStringLiteral("TTime"), 'N', 6, 0, 0},   {QStringLiteral("Val2"), 'N', 6, 0, 0},
        {QStringLiteral("Mod"), 'N', 3, 0, 0},     {QStringLiteral("VM"), 'N', 6, 0, 0},
        {QStringLiteral("peu_peu"), 'N', 6, 0, 0}, {QStringLiteral("ma_ma"), 'N', 6, 0, 0},
    };
    return fields;
}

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
        if (QString error; !Table::create(path, readingRow(), &error))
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
            require(t.setValue(7, QStringLiteral("Tàiyuān %1").arg(r % 24)), t);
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
void BM_OpenAndWalk(benchmark::State &state)
{
    history();
    for (auto _ : state) {
        auto t = openHistory();
        qint64 sum = 0;
        for (t->first(); !t->eof(); t->next())
            sum += t->asInteger(1);
        benchmark::DoNotOptimize(sum);
    }
    rowsPerSecond(state, kRows);
}
BENCHMARK(BM_OpenAndWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pgdbf(benchmark::State &state)
{
    runTool(state, QStringLiteral("pgdbf"), {history().path});
}
BENCHMARK(BM_Pgdbf)->Unit(benchmark::kMillisecond)->UseRealTime();

// Open and decode every field of every record to a QVariant.
void BM_OpenAndDecodeAll(benchmark::State &state)
{
    history();
    for (auto _ : state) {
        auto t = openHistory();
        const int fields = t->fieldCount();
        for (t->first(); !t->eof(); t->next()) {
            for (int f = 0; f < fields; ++f)
                benchmark::DoNotOptimize(t->value(f));
        }
    }
    rowsPerSecond(state, kRows);
}
BENCHMARK(BM_OpenAndDecodeAll)->Unit(benchmark::kMillisecond)->UseRealTime();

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

} // namespace

BENCHMARK_MAIN();
