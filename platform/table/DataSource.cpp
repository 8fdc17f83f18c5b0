/*
 * Relays a table's signals to the controls bound to it, as long as the switch is on. Changing the
 * table or the switch announces new rows and a new current record, so controls read everything
 * again.
 */
#include "platform/table/DataSource.h"

#include "platform/table/Table.h"

namespace platform {

DataSource::DataSource(Table *table, QObject *parent)
    : QObject(parent)
{
    setTable(table);
}

void DataSource::setTable(Table *table)
{
    // Without this, signals of the former table would still be relayed.
    if (m_table)
        disconnect(m_table, nullptr, this, nullptr);
    m_table = table;
    if (table) {
        // The switch is read at each signal, so setEnabled() need not reconnect anything.
        auto forward = [this](void (DataSource::*signal)()) {
            return [this, signal] {
                if (m_enabled)
                    emit(this->*signal)();
            };
        };
        connect(table, &Table::rowsChanged, this, forward(&DataSource::rowsChanged));
        connect(table, &Table::currentChanged, this, forward(&DataSource::currentChanged));
        connect(table, &Table::stateChanged, this, forward(&DataSource::stateChanged));
    }
    emit rowsChanged();
    emit currentChanged();
}

void DataSource::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit rowsChanged();
    emit currentChanged();
}

bool DataSource::isBlank() const
{
    // A record being inserted is shown, even as the first of an empty table.
    return !m_enabled || !m_table || !m_table->isActive()
           || (m_table->isEmpty() && m_table->state() != Table::State::Insert);
}

} // namespace platform
