// NIVO on the data of a long-running practice: the shipped folder, then the
// same folder with 5,000 clients and a history of 200,000 and of 2,000,000
// ear-reading rows. Each scale times a working day through the data
// classes, as the start-up and the windows' handlers call them: indexing
// the history after the splash, opening the consultation, selecting a
// client, loading a reading, starting a reading, saving it and deleting one. The first run in the process and the median of the later
// ones are printed beside the shipped-data figure.
//
//   bench_nivo_scale [runs]     (default 9)

#include "nivo/ConsultationReadings.h"
#include "nivo/EarReading.h"
#include "nivo/NivoTables.h"
#include "nivo/TBases.h"

#include "bench/support/ScaleData.h"
#include "data/nivo/NivoData.h"
#include "platform/table/Table.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace nivo;
using namespace benchsupport;

namespace {

// Ten points in both ears: the rows of one reading.
constexpr int kPoints = 10;
constexpr int kRowsPerReading = 2 * kPoints;

QString dataFolderOf(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Dades"));
}

// The first points of the shipped catalogue, in its order.
QStringList catalogueCodes(const QString &data)
{
    platform::Table catalogue;
    catalogue.setDatabaseName(data);
    catalogue.setTableName(QString::fromLatin1(TableName::Catalogue));
    catalogue.setReadOnly(true);
    if (!catalogue.open())
        stop(catalogue.errorString());
    QStringList codes;
    for (catalogue.first(); !catalogue.eof() && codes.size() < kPoints; catalogue.next())
        codes << catalogue.asString(QStringLiteral("NUM")).trimmed();
    if (codes.size() < kPoints)
        stop(QStringLiteral("the shipped catalogue has fewer than %1 points").arg(kPoints));
    return codes;
}

void writeClients(const QString &data)
{
    const QString path = QDir(data).filePath(QStringLiteral("CLIENTES.DBF"));
    QFile::remove(path);
    QFile::remove(QDir(data).filePath(QStringLiteral("CLIENTES.DBT")));
    RawTable clients(path, clientesFields());
    static const char *const towns[] = {"Barcelona", "Girona", "Lleida", "Tarragona", "Reus", "Vic"};
    for (int code = 1; code <= kClients; ++code) {
        clients.number(Field::Code, code);
        clients.text(Field::Name, QByteArray("CLIENTE ") + QByteArray::number((code * 37) % kClients).rightJustified(5, '0'));
        clients.text(Field::Town, towns[code % 6]);
        clients.date(Field::BirthDate, QDate(1940, 1, 1).addDays(code * 5));
        clients.text(Field::Sex, code % 2 ? "H" : "M");
        clients.text(Field::BloodGroup, "A");
        clients.endRow();
    }
    clients.finish();
}

void writeHistory(const QString &data, int readings, const QStringList &codes)
{
    const QString path = QDir(data).filePath(QStringLiteral("Tclient2.DBF"));
    QFile::remove(path);
    RawTable history(path, readingRowFields(false));
    for (int reading = 1; reading <= readings; ++reading) {
        const QDate day = QDate(2001, 1, 1).addDays(reading / 8);
        const QByteArray zone = QByteArray::number(reading % 15 + 1);
        for (int row = 0; row < kRowsPerReading; ++row) {
            history.number(Field::HistoryClient, ownerOf(reading, readings));
            history.date(Field::Date, day);
            history.text(Field::Side, row < kPoints ? "D" : "E");
            history.text(Field::PointCode, codes[row % kPoints].toLatin1());
            history.number(Field::Reading, reading);
            history.text(Field::Level1, "3");
            history.text(Field::Level2, zone);
            history.text(Field::PointName, "PUNTO DEL PABELLON");
            history.text(Field::ZoneText, "ZONA DEL PABELLON AURICULAR");
            history.number(Field::Value, (reading * 3 + row) % 100 + 1);
            history.endRow();
        }
    }
    history.finish();
}

const std::vector<const char *> kActions = {"index at start-up", "open consultation", "select client", "load reading",
                                            "start a reading",   "save reading",      "delete reading"};

// The day's actions on one program folder, `runs` times, for one client
// and the last of its readings.
ScaleFigures measure(const QString &programFolder, const QStringList &codes, int runs)
{
    resetPeak();
    TBases bases;
    if (!bases.connectDatabase(dataFolderOf(programFolder)))
        stop(bases.errorString());
    ConsultationReadings consultation(bases);
    EarReading reading(bases);
    platform::Table *clients = bases.clients();
    platform::Table *history = bases.history();
    const int client = kTimedClient; // on the shipped data, a new client whose first reading the first run saves
    const EarReadingRequest request{client, QDate(2026, 12, 17), codes, true, true, {"1", {}, {}}};

    ScaleFigures figures(int(kActions.size()));
    for (int run = 0; run < runs; ++run) {
        auto time = [&](int action, const std::function<bool()> &step) {
            figures.time(run, action, step, [&] {
                return QStringLiteral("%1 failed: %2 / %3")
                    .arg(QLatin1String(kActions[size_t(action)]), clients->errorString(), history->errorString());
            });
        };
        // As the start-up prepares the history once the splash is gone: the
        // first run builds its indexes, the others find them kept.
        time(0, [&] {
            bases.prepareHistory();
            return true;
        });
        // As the consultation's show and close handle the tables.
        time(1, [&] {
            return clients->setIndexName(QLatin1String(IndexName::ClientsByName)) && clients->open()
                   && history->setIndexName(QLatin1String(IndexName::HistoryByReading)) && history->open();
        });
        QList<ConsultationReading> readings;
        time(2, [&] {
            readings = consultation.readingsOf(client);
            return true;
        });
        SelectionContext context;
        time(3, [&] { return readings.isEmpty() || consultation.load(1, client, readings.constLast().number, &context).ok; });
        for (platform::Table *table : {clients, bases.slot(1), history})
            table->close();

        auto typeValues = [&] {
            for (int value = 40; !reading.finished(); ++value) {
                if (!reading.storeValue(value, QDate(2026, 12, 17)).ok)
                    stop(bases.readingInProgress()->errorString());
            }
        };
        time(4, [&] { return reading.start(request).ok; });
        typeValues();
        time(5, [&] { return reading.save().ok; });
        // A second reading of the day, taken by mistake and deleted: the
        // history keeps its size from run to run.
        if (!reading.start(request).ok)
            stop(bases.readingInProgress()->errorString());
        typeValues();
        if (!reading.save().ok)
            stop(history->errorString());
        time(6, [&] { return (history->isActive() || history->open()) && consultation.remove(client, reading.number()).ok; });
        history->close();
    }
    figures.finish(QFileInfo(history->filePath()).size());
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    // The points of every reading, from the catalogue as shipped.
    QStringList codes;
    const auto pointsOf = [&codes](const QString &folder) -> const QStringList & {
        if (codes.isEmpty())
            codes = catalogueCodes(dataFolderOf(folder));
        return codes;
    };
    const auto write = [&](const QString &folder, int readings) {
        writeClients(dataFolderOf(folder));
        writeHistory(dataFolderOf(folder), readings, pointsOf(folder));
    };
    const auto measureDay = [&](const QString &folder, int runs) { return measure(folder, pointsOf(folder), runs); };
    return scaleBench(argc, argv, datagen::writeNivoData, kActions,
                      {{"5,000 clients, 200,000 history rows", 10000}, {"5,000 clients, 2,000,000 history rows", 100000}},
                      write, measureDay);
}
