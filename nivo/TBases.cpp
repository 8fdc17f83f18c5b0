#include "nivo/TBases.h"

#include "nivo/NivoTables.h"

#include "platform/table/DataSource.h"
#include "platform/table/Database.h"
#include "platform/table/Table.h"
#include "shared/records/KeyedRecords.h"

#include <algorithm>
#include <iterator>

namespace nivo {

namespace {

struct TableSetting
{
    const char *component;
    const char *tableName;
    const char *indexName; // in use when the table opens
    const char *sourceName;
};

const TableSetting kTables[] = {
    {"Table1", TableName::Clientes, IndexName::ClientsByName, "DataSource1"},
    {"Table2", TableName::Reading, "", "DataSource2"},
    {"Table3", TableName::History, IndexName::HistoryByClient, "DataSource3"},
    {"Table4", TableName::Photos, IndexName::PhotosByClient, "DataSource4"},
    {"Table5", TableName::SideList, IndexName::SideListByValue, "DataSource5"},
    {"Table6", TableName::Centro, "", "DataSource6"},
    {"Table8", TableName::Slot2, "", "DataSource8"},
    {"Table9", TableName::Slot1, "", "DataSource9"},
    {"Table16", TableName::Catalogue, IndexName::CatalogueByCode, "DataSource16"},
    {"Table17", TableName::Diseases, "", "DataSource17"},
};

} // namespace

TBases::TBases(QObject *parent)
    : QObject(parent)
    , m_database1(new platform::Database(QString::fromLatin1(DatabaseName), this))
    , m_tables{}
    , m_sources{}
    , m_batchMove6(nullptr, nullptr)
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
        m_sources[i] = new platform::DataSource(table, this);
        m_sources[i]->setObjectName(QString::fromLatin1(kTables[i].sourceName));
    }
    // Another copy of the program may add clients and diseases to the same
    // tables; a disease is picked by its name.
    shared::keepRecordKeys(*clients(), {QLatin1String(Field::Code), {}, {}});
    shared::keepRecordKeys(*diseases(), {QLatin1String(Field::Disease), QLatin1String(Field::DiseaseName),
                                         QStringLiteral("Ya existe la enfermedad %1")});
    // The tags that are not named like their field. Plain fields of the
    // layout: these expressions always compile.
    static_cast<void>(
        history()->addIndex(QLatin1String(IndexName::HistoryByClient), QLatin1String(Field::HistoryClient)));
    static_cast<void>(history()->addIndex(QLatin1String(IndexName::HistoryByReading), QLatin1String(Field::Reading)));
    // The reading being taken, the chart slots and the side list are
    // emptied and refilled at every use: nothing to wait for the disk for.
    for (platform::Table *scratch : {readingInProgress(), slot(1), slot(2), sideList()})
        scratch->setScratch(true);
    m_batchMove6 = shared::BatchMove(readingInProgress(), history());
}

platform::DataSource *TBases::source(const platform::Table *table) const
{
    const auto *at = std::find(std::begin(m_tables), std::end(m_tables), table);
    return at == std::end(m_tables) ? nullptr : m_sources[at - std::begin(m_tables)];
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

int TBases::nextReadingNumber(QString *error) const
{
    // The history keeps its index on the reading number across close and
    // reopen, and every append joins it: its last key gives the number
    // with no walk over the rows. An unchanged file reopens with the index
    // as it was; one another program wrote is read, and indexed, afresh.
    platform::Table *readings = history();
    const bool wasOpen = readings->isActive();
    if (!wasOpen && !readings->open()) {
        if (error)
            *error = readings->errorString();
        return 0;
    }
    const int highest = readings->highestNumber(QLatin1String(Field::Reading));
    if (!wasOpen)
        readings->close();
    return highest + 1;
}

void TBases::prepareHistory()
{
    platform::Table *readings = history();
    if (!readings->isActive() && readings->open())
        readings->close();
}

} // namespace nivo
