#pragma once

#include <QObject>
#include <QPointer>

namespace platform {

class Table;

// What grids and field bindings attach to: a table plus an on/off switch.
// While off, bound controls show nothing and take no change signals, so a
// window can loop over the table without them following every row.
class DataSource : public QObject
{
    Q_OBJECT

public:
    explicit DataSource(Table *table = nullptr, QObject *parent = nullptr);

    void setTable(Table *table);
    Table *table() const { return m_table; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Nothing to show: switched off, no table, closed table or no row in view
    // (a record being inserted counts as shown).
    bool isBlank() const;

signals:
    void rowsChanged();
    void currentChanged();
    void stateChanged();

private:
    QPointer<Table> m_table;
    bool m_enabled = true;
};

} // namespace platform
