#include "platform/table/TableModel.h"

#include "platform/table/DataSource.h"
#include "platform/table/Table.h"

#include <QDate>

#include <utility>

namespace platform {

TableModel::TableModel(DataSource *source, QObject *parent)
    : QAbstractTableModel(parent), m_source(source)
{
    connect(source, &DataSource::rowsChanged, this, [this] {
        const std::optional<Posting> posting = std::exchange(m_posting, std::nullopt);
        if (!posting || !followPostedRecord(*posting))
            reset();
    });
    connect(source, &DataSource::currentChanged, this, [this] {
        const int row = currentRow();
        // A move announces the row it ends on, not the posted record's row
        // it passes through.
        if (row != m_lastRow && !m_moving) {
            m_lastRow = row;
            emit currentRowChanged(row);
        }
        if (row >= 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void TableModel::reset()
{
    beginResetModel();
    endResetModel();
    m_lastRow = -2; // announce the cursor again after a reset
}

namespace {

// Where a row goes when the record at `from` moves to `to` and the others
// keep their order.
int shiftedRow(int row, int from, int to)
{
    if (row == from)
        return to;
    if (from < to && row > from && row <= to)
        return row - 1;
    if (to < from && row >= to && row < from)
        return row + 1;
    return row;
}

} // namespace

// Posting an edit re-sorts one record, the posted one, which the cursor is
// on: when the rows are as many as before, the rows between its old and its
// new place shift by one, and persistent indexes go with their records.
// Anything else (rows joined or left out) resets the model.
bool TableModel::followPostedRecord(const Posting &posting)
{
    const int to = currentRow();
    if (posting.row < 0 || to < 0 || rowCount() != posting.rowCount)
        return false;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &old : before)
        after << index(shiftedRow(old.row(), posting.row, to), old.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    m_lastRow = -2;
    return true;
}

void TableModel::setColumns(const QList<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

int TableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_source || m_source->isBlank())
        return 0;
    return m_source->table()->recordCount();
}

int TableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_source)
        return 0;
    if (!m_columns.isEmpty())
        return int(m_columns.size());
    const Table *table = m_source->table();
    return table ? table->fieldCount() : 0;
}

int TableModel::fieldOf(int column) const
{
    const Table *table = m_source ? m_source->table() : nullptr;
    if (!table)
        return -1;
    if (m_columns.isEmpty())
        return column;
    return column < m_columns.size() ? table->fieldIndex(m_columns[column].field) : -1;
}

QString TableModel::displayText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    return value.toString();
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) || !m_source || m_source->isBlank())
        return QVariant();
    const QVariant value = m_source->table()->valueAt(index.row(), fieldOf(index.column()));
    return role == Qt::DisplayRole ? QVariant(displayText(value)) : value;
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    if (!m_columns.isEmpty())
        return section < m_columns.size() ? m_columns[section].title : QVariant();
    const Table *table = m_source ? m_source->table() : nullptr;
    return table ? table->field(section).name : QVariant();
}

int TableModel::currentRow() const
{
    if (!m_source || m_source->isBlank())
        return -1;
    return m_source->table()->row();
}

bool TableModel::setCurrentRow(int row)
{
    if (!m_source || m_source->isBlank())
        return false;
    if (row == currentRow())
        return true;
    Table *table = m_source->table();
    if (table->state() == Table::State::Edit)
        m_posting = Posting{table->row(), rowCount()};
    m_moving = true;
    const bool moved = table->setRow(row);
    m_moving = false;
    m_posting.reset();
    // Refused (a pending change that cannot be posted): the views go back
    // to the row the table is still on.
    if (!moved || currentRow() != m_lastRow) {
        m_lastRow = currentRow();
        emit currentRowChanged(m_lastRow);
    }
    return moved;
}

} // namespace platform
