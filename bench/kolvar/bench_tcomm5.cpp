// Saving a finished reading appends Tpunt to the whole history of every
// client; the history only grows, so this must stay quick on a big one.

#include "kolvar/KolvarContext.h"
#include "kolvar/KolvarTables.h"
#include "kolvar/TBases.h"
#include "kolvar/TComm5.h"

#include "platform/messages/Messages.h"
#include "platform/table/Table.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kHistoryRows = 200000;

// A data folder with a history of kHistoryRows rows and a 24-row reading in
// Tpunt, opened as the reading window leaves it before the save question.
struct SaveFixture
{
    // Declared before the context, so it is destroyed after it: the folder is removed only once
    // the context is gone.
    QTemporaryDir dir;
    std::unique_ptr<kolvar::KolvarContext> context;
    // Set by table creation, fill() and the reopening of the history; the benchmark skips itself
    // when it is not empty.
    QString error;

    SaveFixture()
    {
        const QString data = QDir(dir.path()).filePath(QStringLiteral("Kolvar/Dades"));
        QDir().mkpath(data);
        // Both tables share one row layout, and must exist on disk before the context is built and
        // the database connected.
        for (const char *name : {kolvar::TableName::Tpunt, kolvar::TableName::Tclient}) {
            if (!platform::Table::create(QDir(data).filePath(QLatin1String(name) + QStringLiteral(".DBF")),
                                         kolvar::readingRowFields(), &error))
                return;
        }
        context = std::make_unique<kolvar::KolvarContext>(dir.path());
        kolvar::TBases &bases = *context->Bases();
        // Rows 0 to 23 of the history get reading 1, rows 24 to 47 reading 2. The rows in Tpunt
        // all carry one number, 200000 / 24 + 1 = 8334.
        if (!bases.connectDatabase(data) || !fill(bases.history(), kHistoryRows, [](int row) { return row / 24 + 1; })
            || !fill(bases.readingInProgress(), kolvar::ReadingPointCount, [](int) { return kHistoryRows / 24 + 1; }))
            return;
        // The index name is set while the table is closed, and the table is then opened again, so
        // the fixture hands over the history with Lect1 selected.
        bases.history()->close();
        if (!bases.history()->setIndexName(QStringLiteral("Lect1")) || !bases.history()->open())
            error = bases.history()->errorString();
    }

    // Appends `rows` rows to `table` and leaves it open; `readingOf` turns a row's index into its
    // reading number. Points repeat in their fixed order, clients cycle through 1 to 97 and Val2
    // through 40 to 129.
    template<typename Reading>
    bool fill(platform::Table *table, int rows, Reading readingOf)
    {
        if (!table->open())
            return setError(table);
        table->disableControls();
        bool ok = true;
        for (int row = 0; row < rows && ok; ++row) {
            const kolvar::ReadingPoint &point = kolvar::readingPointOrder()[row % kolvar::ReadingPointCount];
            // The chain stops at the first step that fails, and the loop ends with it. Leaving
            // through `ok` rather than a return lets enableControls() balance disableControls() on
            // failure too.
            ok = table->append() && table->setValue(QStringLiteral("Cod_cli"), 1 + row % 97)
                 && table->setValue(QStringLiteral("lect"), readingOf(row))
                 && table->setValue(QStringLiteral("NomA"), kolvar::meridianCode(point.meridian))
                 && table->setValue(QStringLiteral("Time"), QStringLiteral("10:15:00"))
                 && table->setValue(QStringLiteral("Val2"), 40 + row % 90) && table->post();
        }
        table->enableControls();
        return ok || setError(table);
    }

    // Returns false so that a caller can record the error and fail in one expression.
    bool setError(const platform::Table *table)
    {
        error = table->errorString();
        return false;
    }
};

// The fixture is local, so each call of this function builds a new history, outside the timed
// loop. The window is declared after it and goes first, while the tables it refers to still exist.
void BM_SaveReadingIntoHistory(benchmark::State &state)
{
    SaveFixture fixture;
    if (!fixture.error.isEmpty()) {
        state.SkipWithError(qPrintable(fixture.error));
        return;
    }
    platform::MessageScript messages; // an error box would otherwise wait for a click
    kolvar::TComm5 window(*fixture.context->Bases(), *fixture.context->Settings());
    for (auto _ : state) {
        if (!window.saveReading()) {
            state.SkipWithError(qPrintable(messages.texts().join(u' ')));
            return;
        }
    }
    state.counters["history_rows"] = fixture.context->Bases()->history()->recordCount();
}
// The passes share one history, which grows as they save. A fixed count bounds that growth: at 24
// rows a save, 50 passes add 1,200 rows to the 200,000.
BENCHMARK(BM_SaveReadingIntoHistory)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
