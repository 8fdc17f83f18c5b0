#pragma once

#include "shared/records/BatchMove.h"

#include <QObject>
#include <QString>

namespace platform {
class DataSource;
class Database;
class Table;
} // namespace platform

namespace nivo {

// The data module: the database connection, one table per data file with
// the index it opens on, the data sources the windows bind to and the batch
// move that saves a reading. It touches no file when created: the main
// window connects the database at start-up, the windows open the tables.
class TBases : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *DatabaseName = "QZV3";

    explicit TBases(QObject *parent = nullptr);

    platform::Database *Database1() const { return m_database1; }

    platform::Table *clients() const { return m_tables[0]; }           // CLIENTES
    platform::Table *readingInProgress() const { return m_tables[1]; } // Punts3
    platform::Table *history() const { return m_tables[2]; }           // Tclient2
    platform::Table *photos() const { return m_tables[3]; }            // base
    platform::Table *sideList() const { return m_tables[4]; }          // punts6
    platform::Table *practice() const { return m_tables[5]; }          // Centro
    // The consultation's chart slot `which` (1: punts4, 2: punts5).
    platform::Table *slot(int which) const { return which == 1 ? m_tables[7] : m_tables[6]; }
    platform::Table *catalogue() const { return m_tables[8]; }         // punts2
    platform::Table *diseases() const { return m_tables[9]; }          // enferm2

    platform::DataSource *clientsSource() const { return m_sources[0]; }
    platform::DataSource *practiceSource() const { return m_sources[5]; }
    platform::DataSource *catalogueSource() const { return m_sources[8]; }
    platform::DataSource *diseasesSource() const { return m_sources[9]; }
    platform::DataSource *source(const platform::Table *table) const;

    // Punts3 appended to Tclient2, column by column.
    shared::BatchMove &readingSave() { return m_batchMove6; }

    // Connects the database to the data folder (the old "PATH=" parameter).
    // False, with the reason in errorString(), when the folder is missing.
    bool connectDatabase(const QString &dataFolder);
    void disconnectDatabase();
    QString errorString() const;

    // One past the highest reading number of Tclient2 (one sequence over all
    // clients), 1 when there is none; 0 with the reason when the history
    // cannot be read. Read from the end of the history's index on the
    // number; the history is left as it was found, open or closed, with its
    // cursor, index and range.
    int nextReadingNumber(QString *error = nullptr) const;

    // Opens and closes the history, so that its indexes are built and kept
    // for the windows that open it later; nothing happens when it cannot
    // be read (the window that opens it then says why). The start-up calls
    // it once the main window is up.
    void prepareHistory();

private:
    static constexpr int TableCount = 10;

    platform::Database *m_database1;
    platform::Table *m_tables[TableCount];
    platform::DataSource *m_sources[TableCount];
    shared::BatchMove m_batchMove6;
};

} // namespace nivo
