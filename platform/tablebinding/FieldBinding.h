#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractItemView;

namespace platform {

class DataSource;
class TableModel;

// Binds one field of a data source to an edit, memo, check box or label
// (QLineEdit, QTextEdit, QPlainTextEdit, QCheckBox, QLabel): the control
// shows the current row's value and is blank while the source is off or
// empty; what the user types puts the table in edit mode and goes to the
// field, to be posted when the cursor moves or on post().
class FieldBinding : public QObject
{
    Q_OBJECT

public:
    FieldBinding(DataSource *source, const QString &field, QWidget *widget, QObject *parent = nullptr);

    QString field() const { return m_field; }
    QWidget *widget() const { return m_widget; }
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    // Shows the current value again.
    void refresh();

private:
    void store(const QVariant &value);

    QPointer<DataSource> m_source;
    QString m_field;
    QPointer<QWidget> m_widget;
    bool m_readOnly = false;
    bool m_updating = false;
};

// Keeps a view's current row and the table's cursor together, both ways,
// and the view's clicks on the records the user clicked when a move posts a
// change that re-sorts the rows.
void linkCurrentRow(QAbstractItemView *view, TableModel *model);

} // namespace platform
