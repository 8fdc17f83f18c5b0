#pragma once

#include <QString>

// Kolvar's data of a practice at a chosen size, written straight into the
// table files of a program folder that holds the shipped data: the
// benchmarks time the programs on more than the shipped tables.
namespace benchkolvar {

// Kolvar's shipped data written into `programFolder`.
void writeShippedData(const QString &programFolder);
// Kolvar's data folder under a program folder.
QString dataFolderOf(const QString &programFolder);

// `clients` clients coded 1 to `clients`, in place of the shipped table.
void writeClients(const QString &dataFolder, int clients);

// The newest `timedReadings` readings belong to `timedClient`; the others
// spread over every other client.
struct HistoryShape
{
    int clients;
    int readings;
    int timedClient;
    int timedReadings;
};
// A history of `readings` readings of every reading row, in place of the
// shipped one.
void writeHistory(const QString &dataFolder, const HistoryShape &shape);

} // namespace benchkolvar
