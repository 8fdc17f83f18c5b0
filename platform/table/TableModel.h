#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

#include <optional>

namespace platform {

class DataSource;

// Read-only item model of a data source for grids. Columns are fields
// chosen by name, each with its title; without columns every field shows
// under its own name. currentRow() follows the table's cursor and
// setCurrentRow() moves it. When that move posts a pending change that
// sorts its record to another row, the model announces a layout change:
// the views' persistent indexes (current, pressed, selected) stay on the
// records they were on.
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
    // False when the table refused the move (a pending change that cannot
    // be posted); the row's record is then still where it was.
    bool setCurrentRow(int row);

signals:
    void currentRowChanged(int row);

private:
    struct Posting
    {
        int row = -1;      // of the record being posted, before the post
        int rowCount = 0;
    };

    int fieldOf(int column) const;
    void reset();
    bool followPostedRecord(const Posting &posting);

    QPointer<DataSource> m_source;
    QList<Column> m_columns;
    int m_lastRow = -1;
    bool m_moving = false;             // within setCurrentRow()
    std::optional<Posting> m_posting; // an edit the running move is posting
};

} // namespace platform
