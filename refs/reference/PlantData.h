#pragma once

#include "refs/reference/PlantTables.h"
#include "shared/records/RecordResult.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <array>

namespace platform {
class Table;
}

namespace silvarium {

// Puts `table` in append or edit mode, sets `values` (field name -> value)
// and posts; a failure drops the change and gives the table's reason.
shared::RecordResult postRecord(platform::Table &table, bool appending, const QVariantMap &values);
// Whether `table` would take the texts among `values` as they are, without
// writing anything; not done with the table's reason for the first it would
// refuse.
shared::RecordResult checkTexts(const platform::Table &table, const QVariantMap &values);

// The refusal of a plant name in use; "%1" is the name.
QString plantNameTaken();

// The plant window's folders, from the program folder.
struct PlantFolders
{
    QString program; // ends in a separator
    QString data;
    QString images;
    QString help;

    static PlantFolders under(const QString &programFolder);
};

// The eight plant tables: the plants, their five detail tables (which
// follow the current plant), the indications and the links between
// indications and plants. Owned by the plant window, open from its showing
// to its closing.
class PlantData : public QObject
{
    Q_OBJECT
public:
    explicit PlantData(QObject *parent = nullptr);

    // Opens the tables in `dataFolder` in the order the window always used;
    // the first that cannot open stops it with the engine's message.
    shared::RecordResult open(const QString &dataFolder);
    void close();
    bool isOpen() const;

    platform::Table *plants() const { return m_plants; }
    platform::Table *detail(Detail detail) const { return m_details[size_t(detail)]; }
    platform::Table *indications() const { return m_indications; }
    platform::Table *links() const { return m_links; }

private:
    QList<platform::Table *> openingOrder() const;

    platform::Table *m_plants;
    std::array<platform::Table *, DetailCount> m_details;
    platform::Table *m_indications;
    platform::Table *m_links;
};

} // namespace silvarium
