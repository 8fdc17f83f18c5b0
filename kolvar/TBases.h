#pragma once

#include "shared/records/BatchMove.h"

#include <QObject>
#include <QString>

namespace platform {
class DataSource;
class Database;
class Table;
} // namespace platform

namespace kolvar {

using BatchMove = shared::BatchMove;

// The data module: the database connection, the tables the windows share,
// the data sources their controls bind to and the two batch moves that copy
// a reading. The windows open, search, fill and close the tables; the main
// window connects the database at start-up and disconnects it at the end.
class TBases : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *DatabaseName = "QZV3";

    explicit TBases(QObject *parent = nullptr);

    platform::Database *Database1() const { return m_database1; }

    platform::Table *clients() const { return m_tables[0]; }            // CLIENTES
    platform::Table *readingInProgress() const { return m_tables[1]; }  // Tpunt
    platform::Table *history() const { return m_tables[2]; }            // Tclient
    platform::Table *readingTemplate() const { return m_tables[3]; }    // ttt
    platform::Table *pointReference() const { return m_tables[4]; }     // Pbase
    platform::Table *practice() const { return m_tables[5]; }           // Centro
    // The two readings the consultation compares: each as stored and in
    // left/right order.
    platform::Table *loaded1() const { return m_tables[8]; }            // Tpunt2
    platform::Table *lateral1() const { return m_tables[6]; }           // Tpunt3.DBF
    platform::Table *loaded2() const { return m_tables[7]; }            // Tpunt1
    platform::Table *lateral2() const { return m_tables[9]; }           // Tpunt4.DBF
    // Comparison slot `which` (1 or 2).
    struct Comparison
    {
        platform::Table *reading;
        platform::Table *lateral;
    };
    Comparison comparison(int which) const
    {
        return which == 1 ? Comparison{loaded1(), lateral1()} : Comparison{loaded2(), lateral2()};
    }
    platform::Table *tkir() const { return m_tables[10]; }           // TKIR.DBF

    platform::DataSource *clientsSource() const { return m_dataSource1; }
    platform::DataSource *pointReferenceSource() const { return m_dataSource5; }
    platform::DataSource *practiceSource() const { return m_dataSource6; }
    platform::DataSource *loaded1Source() const { return m_dataSource9; }
    platform::DataSource *loaded2Source() const { return m_dataSource8; }

    BatchMove &templateCopy() { return m_batchMove1; } // ttt (the template) into Tpunt
    BatchMove &readingSave() { return m_batchMove2; }  // Tpunt into Tclient

    // Connects the database to the data folder (the old "PATH=" parameter).
    // False, with the reason in errorString(), when the folder is missing.
    bool connectDatabase(const QString &dataFolder);
    void disconnectDatabase();
    QString errorString() const;

private:
    static constexpr int TableCount = 11;

    platform::Database *m_database1;
    platform::Table *m_tables[TableCount];
    platform::DataSource *m_dataSource1;
    platform::DataSource *m_dataSource5;
    platform::DataSource *m_dataSource6;
    platform::DataSource *m_dataSource8;
    platform::DataSource *m_dataSource9;
    BatchMove m_batchMove1;
    BatchMove m_batchMove2;
};

} // namespace kolvar
