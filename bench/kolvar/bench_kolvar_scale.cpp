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
#include "bench/support/ScaleData.h"
#include "data/kolvar/KolvarData.h"
#include "platform/table/Table.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kolvar;
using namespace benchsupport;
using namespace benchkolvar;

namespace {

const char *const kActions[] = {"open consultation", "select client", "load reading", "open reading window",
                                "save reading",      "delete reading"};
const std::vector<const char *> kActionNames(std::begin(kActions), std::end(kActions));

// The day's actions on one program folder, `runs` times, for one client
// and the last of its readings.
ScaleFigures measure(const QString &programFolder, int runs)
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

    ScaleFigures figures(int(kActionNames.size()));
    for (int run = 0; run < runs; ++run) {
        auto time = [&](int action, const std::function<bool()> &step) {
            figures.time(run, action, step, [&] {
                return QStringLiteral("%1 failed: %2 / %3")
                    .arg(QLatin1String(kActions[action]), clients->errorString(), tclient->errorString());
            });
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
    figures.finish(QFileInfo(tclient->filePath()).size());
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    const auto write = [](const QString &folder, int readings) {
        writeClients(dataFolderOf(folder), kClients);
        writeHistory(dataFolderOf(folder), {kClients, readings, kTimedClient, kTimedReadings});
    };
    return scaleBench(argc, argv, datagen::writeKolvarData, kActionNames,
                      {{"5,000 clients, 200,016 history rows", 8334}, {"5,000 clients, 2,000,016 history rows", 83334}},
                      write, measure);
}
