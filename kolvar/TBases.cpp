#include "kolvar/TBases.h"

#include "kolvar/KolvarTables.h"

#include "platform/table/DataSource.h"
#include "platform/table/Database.h"
#include "platform/table/Table.h"
#include "shared/records/KeyedRecords.h"

namespace kolvar {

namespace {

struct TableSetting
{
    const char *component;
    const char *tableName;
    const char *indexName; // index in use when the table opens
};

// In the order of Table1..Table10, Table15.
const TableSetting kTables[] = {
    {"Table1", TableName::Clientes, IndexName::ClientsByName},
    {"Table2", TableName::Tpunt, ""},
    {"Table3", TableName::Tclient, IndexName::HistoryByClient},
    {"Table4", TableName::Ttt, ""},
    {"Table5", TableName::Pbase, IndexName::PointsByKey},
    {"Table6", TableName::Centro, ""},
    {"Table7", TableName::Tpunt3, ""},
    {"Table8", TableName::Tpunt1, ""},
    {"Table9", TableName::Tpunt2, ""},
    {"Table10", TableName::Tpunt4, ""},
    {"Table15", TableName::Tkir, ""},
};

} // namespace

TBases::TBases(QObject *parent)
    : QObject(parent)
    , m_database1(new platform::Database(QString::fromLatin1(DatabaseName), this))
    , m_tables{}
    , m_dataSource1(nullptr)
    , m_dataSource5(nullptr)
    , m_dataSource6(nullptr)
    , m_dataSource8(nullptr)
    , m_dataSource9(nullptr)
    , m_batchMove1(nullptr, nullptr)
    , m_batchMove2(nullptr, nullptr)
{
    setObjectName(QStringLiteral("Bases"));
    m_database1->setObjectName(QStringLiteral("Database1"));
    static_assert(std::size(kTables) == TableCount);
    for (int i = 0; i < TableCount; ++i) {
        auto *table = new platform::Table(this);
        table->setObjectName(QString::fromLatin1(kTables[i].component));
        table->setDatabaseName(m_database1->alias());
        table->setTableName(QString::fromLatin1(kTables[i].tableName));
        // Closed: the tag is only noted for the next open.
        static_cast<void>(table->setIndexName(QString::fromLatin1(kTables[i].indexName)));
        m_tables[i] = table;
    }

    auto dataSource = [this](const char *name, platform::Table *table) {
        auto *source = new platform::DataSource(table, this);
        source->setObjectName(QString::fromLatin1(name));
        return source;
    };
    // Another copy of the program may add clients to the same table.
    shared::keepRecordKeys(*clients(), {QLatin1String(Field::Code), {}, {}});

    // The history's index tags carry names of their own: the client code
    // and the reading number.
    // Plain fields of the layout: these expressions always compile.
    static_cast<void>(history()->addIndex(QLatin1String(IndexName::HistoryByClient), QLatin1String(Field::ClientCode)));
    static_cast<void>(history()->addIndex(QLatin1String(IndexName::HistoryByReading), QLatin1String(Field::Reading)));

    // The reading being taken and the two compared are emptied and refilled
    // at every use: nothing to wait for the disk for.
    for (platform::Table *scratch : {readingInProgress(), loaded1(), lateral1(), loaded2(), lateral2()})
        scratch->setScratch(true);

    m_dataSource1 = dataSource("DataSource1", clients());
    m_dataSource5 = dataSource("DataSource5", pointReference());
    m_dataSource6 = dataSource("DataSource6", practice());
    m_dataSource8 = dataSource("DataSource8", loaded2());
    m_dataSource9 = dataSource("DataSource9", loaded1());

    m_batchMove1 = BatchMove(readingTemplate(), readingInProgress());
    m_batchMove2 = BatchMove(readingInProgress(), history());
}

bool TBases::connectDatabase(const QString &dataFolder)
{
    m_database1->setFolder(dataFolder);
    return m_database1->connect();
}

void TBases::disconnectDatabase()
{
    m_database1->disconnect();
}

QString TBases::errorString() const
{
    return m_database1->errorString();
}

} // namespace kolvar
