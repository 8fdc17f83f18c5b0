/*
 * Fills a Kolvar program folder with data for timing: the shipped tables, then optionally a client
 * table and a reading history of a chosen size in their place. writeShippedData() takes the
 * program folder, whereas the two table writers take the data folder that dataFolderOf() derives
 * from it. Field values come from arithmetic on client, reading and row numbers, so runs of one
 * size are comparable. The client count in HistoryShape should match the one given to
 * writeClients(), or history rows may name clients the table lacks.
 */
#include "bench/kolvar/PracticeHistory.h"

#include "kolvar/KolvarTables.h"
#include "kolvar/ReadingInProgress.h"

#include "data/ShippedTree.h"
#include "bench/support/ScaleData.h"
#include "data/kolvar/KolvarData.h"

#include <QDate>
#include <QDir>
#include <QFile>

using namespace kolvar;

namespace benchkolvar {

using benchsupport::RawTable;
using benchsupport::stop;

void writeShippedData(const QString &programFolder)
{
    // An empty fault list means success; otherwise the faults go to stop() as one message, one per
    // line.
    if (const QStringList faults = datagen::writeProgram(programFolder, datagen::writeKolvarData); !faults.isEmpty())
        stop(faults.join(u'\n'));
}

QString dataFolderOf(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Kolvar/Dades"));
}

void writeClients(const QString &data, int count)
{
    QFile::remove(QDir(data).filePath(QStringLiteral("CLIENTES.DBF")));
    RawTable clients(QDir(data).filePath(QStringLiteral("CLIENTES.DBF")), clientesFields());
    static const char *const towns[] = {"Barcelona", "Girona", "Lleida", "Tarragona", "Reus", "Vic"};
    for (int code = 1; code <= count; ++code) {
        clients.number(Field::Code, code);
        // Multiplying by 37 scatters the names against the codes, so name order differs from code
        // order: with 40 clients, code 1 becomes CLIENTE 00037 and code 2 CLIENTE 00034. Names
        // stay distinct unless the count is a multiple of 37.
        clients.text(Field::Name, QByteArray("CLIENTE ") + QByteArray::number((code * 37) % count).rightJustified(5, '0'));
        clients.text(Field::Town, towns[code % 6]);
        clients.date(Field::BirthDate, QDate(1940, 1, 1).addDays(code * 5));
        clients.text(Field::Sex, code % 2 ? "H" : "M");
        for (const platform::FieldDef &f : clientesFields()) {
            // Logical columns are found by type in the field list, so one added there is set to
            // false here too.
            if (f.type == 'L')
                clients.flag(f.name.toLatin1().constData(), false);
        }
        clients.text(Field::Reactions, "F");
        clients.endRow();
    }
    clients.finish();
}

void writeHistory(const QString &data, const HistoryShape &shape)
{
    const QString path = QDir(data).filePath(QStringLiteral("Tclient.DBF"));
    QFile::remove(path);
    RawTable history(path, readingRowFields());
    for (int reading = 1; reading <= shape.readings; ++reading) {
        // Readings 10, 20, 30 and so on are Free, the rest Ryodoraku.
        const int kind = reading % 10 == 0 ? int(ReadingKind::Free) : int(ReadingKind::Ryodoraku);
        // Integer division moves the date on every eight readings: 1 to 7 fall on 1 January 2001,
        // 8 to 15 on 2 January.
        const QDate day = QDate(2001, 1, 1).addDays(reading / 8);
        for (int row = 1; row <= ReadingPointCount; ++row) {
            history.number(Field::ClientCode, benchsupport::ownerOf(reading, shape.readings, shape.clients, shape.timedClient, shape.timedReadings));
            history.number(Field::Reading, reading);
            history.number(Field::Place, row);
            history.number(Field::Yin, row % 2);
            history.date(Field::Date, day);
            history.text(Field::Time, "10:15:00");
            history.text(Field::PointName, readingRowName(row).toLatin1());
            history.text(Field::ChineseName, "Taiyuan");
            history.text(Field::PointKey, QByteArray("P") + QByteArray::number(row));
            // The modulo keeps both values between 0 and 159; reading 1, row 1 gets 8 here and 4
            // in Value.
            history.number(Field::Value1, (reading + row * 7) % 160);
            history.number(Field::TypingTime, 3);
            history.number(Field::Value, (reading * 3 + row) % 160);
            history.number(Field::Kind, kind);
            history.number(Field::Mean, 80);
            history.number(Field::FootToFoot, 0);
            history.number(Field::HandToHand, 0);
            history.endRow();
        }
    }
    history.finish();
}

} // namespace benchkolvar
