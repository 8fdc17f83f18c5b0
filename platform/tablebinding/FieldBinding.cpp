#include "platform/tablebinding/FieldBinding.h"

#include "platform/tablebinding/FieldTextGuard.h"

#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableModel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace platform {

FieldBinding::FieldBinding(DataSource *source, const QString &field, QWidget *widget, QObject *parent)
    : QObject(parent), m_source(source), m_field(field), m_widget(widget)
{
    connect(source, &DataSource::currentChanged, this, &FieldBinding::refresh);
    connect(source, &DataSource::rowsChanged, this, &FieldBinding::refresh);
    // Created first, so that it takes a change back before the change is stored.
    if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QTextEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget))
        new FieldTextGuard(source, field, widget);
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        connect(edit, &QLineEdit::textEdited, this, [this](const QString &text) { store(text); });
    } else if (auto *text = qobject_cast<QTextEdit *>(widget)) {
        connect(text, &QTextEdit::textChanged, this, [this, text] { store(text->toPlainText()); });
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
        connect(plain, &QPlainTextEdit::textChanged, this, [this, plain] { store(plain->toPlainText()); });
    } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        connect(check, &QCheckBox::clicked, this, [this](bool on) { store(on); });
    }
    refresh();
}

void FieldBinding::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (auto *edit = qobject_cast<QLineEdit *>(m_widget))
        edit->setReadOnly(readOnly);
    else if (auto *text = qobject_cast<QTextEdit *>(m_widget))
        text->setReadOnly(readOnly);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(m_widget))
        plain->setReadOnly(readOnly);
    else if (auto *check = qobject_cast<QCheckBox *>(m_widget))
        check->setEnabled(!readOnly);
}

void FieldBinding::refresh()
{
    if (!m_widget || m_updating)
        return;
    const bool blank = !m_source || m_source->isBlank();
    const Table *table = blank ? nullptr : m_source->table();
    const QVariant value = table ? table->value(m_field) : QVariant();
    const QString text = table ? TableModel::displayText(value) : QString();
    m_updating = true;
    if (auto *edit = qobject_cast<QLineEdit *>(m_widget)) {
        if (edit->text() != text) {
            edit->setText(text);
            // A record's text is read from its start, as in a form.
            edit->setCursorPosition(0);
        }
    } else if (auto *rich = qobject_cast<QTextEdit *>(m_widget)) {
        if (rich->toPlainText() != text)
            rich->setPlainText(text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(m_widget)) {
        if (plain->toPlainText() != text)
            plain->setPlainText(text);
    } else if (auto *check = qobject_cast<QCheckBox *>(m_widget)) {
        check->setChecked(value.toBool());
    } else if (auto *label = qobject_cast<QLabel *>(m_widget)) {
        label->setText(text);
    }
    m_updating = false;
}

void FieldBinding::store(const QVariant &value)
{
    if (m_updating || m_readOnly || !m_source || !m_source->isEnabled() || !m_source->table())
        return;
    Table *table = m_source->table();
    m_updating = true;
    // A text the field cannot hold never gets here (FieldTextGuard); a
    // number it cannot hold is not stored, and the control keeps showing it
    // until the cursor moves.
    if (table->edit())
        static_cast<void>(table->setValue(m_field, value));
    m_updating = false;
}

void linkCurrentRow(QAbstractItemView *view, TableModel *model)
{
    view->setModel(model);
    auto select = [view, model] {
        const int row = model->currentRow();
        QItemSelectionModel *selection = view->selectionModel();
        if (row < 0 || selection->currentIndex().row() == row)
            return;
        // A cell of a hidden column would not be scrolled to.
        int column = std::max(0, selection->currentIndex().column());
        if (auto *table = qobject_cast<QTableView *>(view); table && table->isColumnHidden(column)) {
            column = 0;
            while (column + 1 < model->columnCount() && table->isColumnHidden(column))
                ++column;
        }
        const QModelIndex index = model->index(row, column);
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    QObject::connect(model, &TableModel::currentRowChanged, view, select);
    QObject::connect(model, &QAbstractItemModel::modelReset, view, select);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
                     [model](const QModelIndex &current) {
                         if (current.isValid())
                             model->setCurrentRow(current.row());
                     });
    select();
}

} // namespace platform
