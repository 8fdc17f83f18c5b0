#pragma once

#include "data/ShippedTree.h"
#include "platform/table/FieldDef.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>

#include <functional>
#include <map>
#include <vector>

namespace benchsupport {

// Ends the benchmark with the reason, named after the program.
[[noreturn]] void stop(const QString &why);

// Rows written straight into a new table file, a block at a time: two
// million rows posted one by one would take longer than everything timed.
class RawTable
{
public:
    RawTable(const QString &path, const platform::FieldList &fields);

    void text(const char *field, const QByteArray &value);
    void number(const char *field, qint64 value);
    void date(const char *field, const QDate &value);
    void flag(const char *field, bool value);
    void endRow();
    // Writes the count and puts the file on the disk.
    void finish();

private:
    struct Column
    {
        int offset, length;
        char type;
    };
    const Column &column(const char *field) const;
    void put(const char *field, const QByteArray &value, bool right);
    void writeBlock();

    QFile m_file;
    std::map<QByteArray, Column> m_fields;
    QByteArray m_blank, m_row, m_block;
    quint32 m_count = 0;
};

// The clients of a scale.
constexpr int kClients = 5000;
// The client whose day is timed owns the same twelve readings, the newest,
// at every scale: its figures compare history sizes, not the lengths of one
// client's list. The other readings spread over every other client.
constexpr int kTimedClient = 1234;
constexpr int kTimedReadings = 12;
// The owner of reading `reading` (from 1) of a history of `readings`: the
// newest `timedReadings` are the timed client's, the others spread over
// every other client.
int ownerOf(int reading, int readings, int clients = kClients, int timedClient = kTimedClient,
            int timedReadings = kTimedReadings);

// Copies a folder tree; stops the benchmark when a file cannot be copied.
void copyTree(const QString &from, const QString &to);

// Memory of this process in MB: peak and current, and current anonymous
// (the heap, without the mapped table files).
struct Memory
{
    double peak = 0, resident = 0, anonymous = 0;
};
Memory memory();
// The peak from here on, without what writing the folder held: the heap it
// freed is given back first.
void resetPeak();

// The actions of one scale: the first run in the process and the median of
// the later ones, with the history's size and the memory after the runs.
struct ScaleFigures
{
    explicit ScaleFigures(int actions = 0)
        : first(size_t(actions))
        , median(size_t(actions))
        , runs(size_t(actions))
    {
    }
    // Times `step`, which must succeed, as run `run` of `action`.
    void time(int run, int action, const std::function<bool()> &step, const std::function<QString()> &why);
    // Medians of the later runs; the memory as it is now.
    void finish(qint64 historyBytes);

    std::vector<double> first, median;
    std::vector<std::vector<double>> runs;
    qint64 historyBytes = 0;
    Memory memory;
};

// One scale's table: each action's first and median time beside the
// shipped data's median, and beside the smaller scale's when given.
void printScale(const char *name, const std::vector<const char *> &actions, const ScaleFigures &figures,
                const ScaleFigures &shipped, const ScaleFigures *smaller);

// The main() of a scale benchmark, `<bench> [runs]` (default 9): the
// program's shipped data, then each scale written over a copy of it by
// `write` (a number of readings), each measured by `measure` and printed
// with the ratio columns.
struct Scale
{
    const char *name;
    int readings;
};
int scaleBench(int argc, char **argv, datagen::ProgramWriter writer, const std::vector<const char *> &actions,
               const std::vector<Scale> &scales, const std::function<void(const QString &folder, int readings)> &write,
               const std::function<ScaleFigures(const QString &folder, int runs)> &measure);

} // namespace benchsupport
