#include "platform/tablebinding/FieldBinding.h"

#include "platform/tablebinding/FieldTextGuard.h"

#include "platform/table/DataSource.h"
#include "platform/table/Table.h"
#include "platform/table/TableModel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyleHints>
#include <QTableView>
#include <QTextEdit>

#include <cstdlib>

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

namespace {

// Scrolls the view until `index` is `top` pixels below the top of its
// viewport, or as near as the list scrolls; a step of the scroll bar is a
// row or a pixel, as the view scrolls.
void keepRowAt(QAbstractItemView *view, const QModelIndex &index, int top)
{
    QScrollBar *bar = view->verticalScrollBar();
    for (int drift = view->visualRect(index).top() - top; drift != 0;) {
        const int before = bar->value();
        bar->setValue(before + (drift > 0 ? 1 : -1));
        const int now = view->visualRect(index).top() - top;
        if (std::abs(now) >= std::abs(drift)) {
            bar->setValue(before);
            return;
        }
        drift = now;
    }
}

// Moving to another row posts a pending change, and the re-sorted rows can
// put another record under the pointer while a click is still going on.
// Where the list could not scroll the clicked record back under the pointer
// (near its ends, a short list), the rest of that click (its moves and
// release) and the second click of a double click go to the row of the
// record the click began on.
class ClickedRecordKeeper : public QObject
{
public:
    explicit ClickedRecordKeeper(QAbstractItemView *view)
        : QObject(view), m_view(view)
    {
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
             && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
            || m_resending || watched != m_view->viewport())
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        const QStyleHints *hints = QGuiApplication::styleHints();
        const bool sameClick =
            m_record.isValid() && (at - m_at).manhattanLength() <= hints->mouseDoubleClickDistance();
        if (type == QEvent::MouseButtonPress
            && !(sameClick && mouse->timestamp() - m_time <= quint64(hints->mouseDoubleClickInterval()))) {
            m_record = m_view->indexAt(at);
            m_at = at;
            m_time = mouse->timestamp();
            return false;
        }
        if ((type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) || !sameClick
            || m_view->indexAt(at).row() == m_record.row())
            return false;
        const QRect row = m_view->visualRect(m_record);
        if (!m_view->viewport()->rect().contains(QPoint(at.x(), row.center().y())))
            return false;
        const QPointF shift(0, row.center().y() - at.y());
        QMouseEvent moved(type, mouse->position() + shift, mouse->scenePosition() + shift,
                          mouse->globalPosition() + shift, mouse->button(), mouse->buttons(), mouse->modifiers(),
                          mouse->pointingDevice());
        moved.setTimestamp(mouse->timestamp());
        // A double click may open a modal window, which may end with this view.
        const QPointer<ClickedRecordKeeper> self(this);
        m_resending = true;
        QCoreApplication::sendEvent(m_view->viewport(), &moved);
        if (self)
            m_resending = false;
        event->setAccepted(moved.isAccepted());
        return true;
    }

private:
    QAbstractItemView *m_view;
    QPersistentModelIndex m_record; // the record the last click began on,
    QPoint m_at;                    // where
    quint64 m_time = 0;             // and when
    bool m_resending = false;
};

} // namespace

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
    // The record a click, a key or a search moved to stays where its row
    // was on the screen, even when the move posted a change that sorted it
    // elsewhere: the next click lands on what the user sees.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
                     [view, model](const QModelIndex &current) {
                         if (!current.isValid())
                             return;
                         const int row = current.row();
                         const int column = current.column();
                         const int top = view->visualRect(current).top();
                         if (model->setCurrentRow(row) && model->currentRow() != row)
                             keepRowAt(view, model->index(model->currentRow(), column), top);
                     });
    // A press on a record the list then sorted away from the pointer still
    // selects that record, not the row the pointer is over now.
    QObject::connect(view, &QAbstractItemView::pressed, view, [view](const QModelIndex &index) {
        QItemSelectionModel *selection = view->selectionModel();
        if (view->selectionMode() != QAbstractItemView::SingleSelection || index != selection->currentIndex()
            || selection->isSelected(index))
            return;
        selection->select(index, view->selectionBehavior() == QAbstractItemView::SelectRows
                                     ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                     : QItemSelectionModel::ClearAndSelect);
    });
    new ClickedRecordKeeper(view);
    select();
}

} // namespace platform
