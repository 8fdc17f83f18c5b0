#include "bench/kolvar/PracticeHistory.h"

#include "kolvar/KolvarTables.h"
#include "kolvar/ReadingInProgress.h"

#include "data/ShippedTree.h"
#include "data/kolvar/KolvarData.h"
#include "platform/table/Table.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <map>

#include <unistd.h>

using namespace kolvar;

namespace benchkolvar {

namespace {

[[noreturn]] void stop(const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::exit(1);
}

// Rows written straight into a new table file, a block at a time: two
// million rows posted one by one would take longer than everything timed.
class RawTable
{
public:
    RawTable(const QString &path, const platform::FieldList &fields)
        : m_file(path)
    {
        if (QString error; !platform::Table::create(path, fields, &error))
            stop(error);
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
        m_file.resize(quint8(header[8]) | quint8(header[9]) << 8);
        m_file.seek(m_file.size());
    }

    void text(const char *field, const QByteArray &value) { put(field, value.left(column(field).length), false); }
    void number(const char *field, qint64 value) { put(field, QByteArray::number(value), true); }
    void date(const char *field, const QDate &value) { put(field, value.toString(QStringLiteral("yyyyMMdd")).toLatin1(), false); }
    void flag(const char *field, bool value) { put(field, value ? "T" : "F", false); }

    void endRow()
    {
        m_block += m_row;
        m_row = m_blank;
        ++m_count;
        if (m_block.size() > (8 << 20))
            writeBlock();
    }

    void finish()
    {
        writeBlock();
        m_file.write("\x1A", 1);
        m_file.seek(4);
        const quint32 count = m_count;
        const char bytes[4] = {char(count), char(count >> 8), char(count >> 16), char(count >> 24)};
        m_file.write(bytes, 4);
        // On the disk, as a history written over the years would be: the
        // first flush timed must not write the whole file.
        m_file.flush();
        if (::fsync(m_file.handle()) != 0)
            stop(QStringLiteral("fsync failed"));
        m_file.close();
    }

private:
    struct Column
    {
        int offset, length;
        char type;
    };
    const Column &column(const char *field) const
    {
        const auto it = m_fields.find(QByteArray(field).toUpper());
        if (it == m_fields.end())
            stop(QStringLiteral("no field %1").arg(QLatin1String(field)));
        return it->second;
    }
    void put(const char *field, const QByteArray &value, bool right)
    {
        const Column &c = column(field);
        const qsizetype pad = c.length - value.size();
        memcpy(m_row.data() + c.offset + (right ? pad : 0), value.constData(), size_t(value.size()));
    }
    void writeBlock()
    {
        if (m_file.write(m_block) != m_block.size())
            stop(m_file.errorString());
        m_block.clear();
    }

    QFile m_file;
    std::map<QByteArray, Column> m_fields;
    QByteArray m_blank, m_row, m_block;
    quint32 m_count = 0;
};

} // namespace

void writeShippedData(const QString &programFolder)
{
    if (const QStringList faults = datagen::writeProgram(programFolder, datagen::writeKolvarData); !faults.isEmpty())
        stop(faults.join(u'\n'));
}

QString dataFolderOf(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Kolvar/Dades"));
}

void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(path));
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target))
            stop(QStringLiteral("cannot copy %1").arg(path));
    }
}

namespace {

int ownerOf(int reading, const HistoryShape &shape)
{
    if (reading > shape.readings - shape.timedReadings)
        return shape.timedClient;
    const int owner = int((qint64(reading) * 7919) % shape.clients) + 1;
    return owner == shape.timedClient ? owner % shape.clients + 1 : owner;
}

} // namespace

void writeClients(const QString &data, int count)
{
    QFile::remove(QDir(data).filePath(QStringLiteral("CLIENTES.DBF")));
    RawTable clients(QDir(data).filePath(QStringLiteral("CLIENTES.DBF")), clientesFields());
    static const char *const towns[] = {"Barcelona", "Girona", "Lleida", "Tarragona", "Reus", "Vic"};
    for (int code = 1; code <= count; ++code) {
        clients.number(Field::Code, code);
        clients.text(Field::Name, QByteArray("CLIENTE ") + QByteArray::number((code * 37) % count).rightJustified(5, '0'));
        clients.text(Field::Town, towns[code % 6]);
        clients.date(Field::BirthDate, QDate(1940, 1, 1).addDays(code * 5));
        clients.text(Field::Sex, code % 2 ? "H" : "M");
        for (const platform::FieldDef &f : clientesFields()) {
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
        const int kind = reading % 10 == 0 ? int(ReadingKind::Free) : int(ReadingKind::Ryodoraku);
        const QDate day = QDate(2001, 1, 1).addDays(reading / 8);
        for (int row = 1; row <= ReadingPointCount; ++row) {
            history.number(Field::ClientCode, ownerOf(reading, shape));
            history.number(Field::Reading, reading);
            history.number(Field::Place, row);
            history.number(Field::Yin, row % 2);
            history.date(Field::Date, day);
            history.text(Field::Time, "10:15:00");
            history.text(Field::PointName, readingRowName(row).toLatin1());
            history.text(Field::ChineseName, "Taiyuan");
            history.text(Field::PointKey, QByteArray("P") + QByteArray::number(row));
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
