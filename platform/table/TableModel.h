#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

namespace platform {

class DataSource;

// Read-only item model of a data source for grids. Columns are fields
// chosen by name, each with its title; without columns every field shows
// under its own name. currentRow() follows the table's cursor and
// setCurrentRow() moves it.
class TableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString field;
        QString title;
    };

    explicit TableModel(DataSource *source, QObject *parent = nullptr);

    void setColumns(const QList<Column> &columns);
    QList<Column> columns() const { return m_columns; }
    DataSource *source() const { return m_source; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int currentRow() const; // -1 when nothing is shown
    // Text a grid shows for a value: dates day first, blanks empty.
    static QString displayText(const QVariant &value);

public slots:
    void setCurrentRow(int row);

signals:
    void currentRowChanged(int row);

private:
    int fieldOf(int column) const;

    QPointer<DataSource> m_source;
    QList<Column> m_columns;
    int m_lastRow = -1;
};

} // namespace platform
