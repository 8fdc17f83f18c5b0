/*
 * Undoes a change to an edit as soon as its text is one the field cannot hold. Each textChanged of
 * the edit runs check(), which asks refusal() and either remembers the new text in m_accepted or
 * puts the remembered one back and warns. For a line edit, applyWidth() also sets a length limit,
 * again whenever the source reports a change of state or rows.
 */
#include "platform/tablebinding/FieldTextGuard.h"

#include "platform/messages/Messages.h"
#include "platform/table/DataSource.h"
#include "platform/table/FieldText.h"
#include "platform/table/Table.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace platform {

FieldTextGuard::FieldTextGuard(DataSource *source, const QString &field, QWidget *edit)
    : QObject(edit), m_source(source), m_field(field), m_edit(edit)
{
    // The width is known once the table is open.
    connect(source, &DataSource::stateChanged, this, &FieldTextGuard::applyWidth);
    connect(source, &DataSource::rowsChanged, this, &FieldTextGuard::applyWidth);
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        connect(line, &QLineEdit::textChanged, this, &FieldTextGuard::check);
    else if (auto *rich = qobject_cast<QTextEdit *>(edit))
        connect(rich, &QTextEdit::textChanged, this, &FieldTextGuard::check);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(edit))
        connect(plain, &QPlainTextEdit::textChanged, this, &FieldTextGuard::check);
    // Taken unchecked: a first change that is refused goes back to this text.
    m_accepted = text();
    applyWidth();
}

QString FieldTextGuard::refusal(const QString &text) const
{
    const Table *table = m_source ? m_source->table() : nullptr;
    // No source, no table and a closed table all end as -1, and then no text is refused.
    const int field = table && table->isActive() ? table->fieldIndex(m_field) : -1;
    if (field < 0)
        return QString();
    return textRefusal(table->field(field), table->codePage(), text);
}

QString FieldTextGuard::text() const
{
    if (auto *line = qobject_cast<QLineEdit *>(m_edit))
        return line->text();
    if (auto *rich = qobject_cast<QTextEdit *>(m_edit))
        return rich->toPlainText();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(m_edit))
        return plain->toPlainText();
    return QString();
}

void FieldTextGuard::applyWidth()
{
    auto *line = qobject_cast<QLineEdit *>(m_edit);
    const Table *table = m_source ? m_source->table() : nullptr;
    const int field = table && table->isActive() ? table->fieldIndex(m_field) : -1;
    if (!line || field < 0)
        return;
    const FieldDef def = table->field(field);
    // Only these types use their length as the edit's limit; for the others the edit keeps the
    // limit it has.
    if (def.type == 'C' || def.type == 'N' || def.type == 'F')
        line->setMaxLength(def.length);
}

void FieldTextGuard::check()
{
    // Putting the old text back emits textChanged too and lands here again.
    if (m_undoing)
        return;
    const QString now = text();
    const QString reason = refusal(now);
    if (reason.isEmpty()) {
        m_accepted = now;
        return;
    }
    // Back to the text before the change, the cursor where the change ended.
    m_undoing = true;
    // Takes the cursor back by what the change added: with "abc" and the cursor at 1, pasting "xy"
    // gives size 5 and cursor 3, so shift is 2 and the cursor returns to 1. A change that shortens
    // the text gives a negative shift; the clamp keeps the result inside the restored text.
    const qsizetype shift = now.size() - m_accepted.size();
    if (auto *line = qobject_cast<QLineEdit *>(m_edit)) {
        const qsizetype cursor = line->cursorPosition() - shift;
        line->setText(m_accepted);
        line->setCursorPosition(int(std::clamp<qsizetype>(cursor, 0, m_accepted.size())));
    } else {
        auto *rich = qobject_cast<QTextEdit *>(m_edit);
        auto *plain = qobject_cast<QPlainTextEdit *>(m_edit);
        QTextCursor cursor = rich ? rich->textCursor() : plain->textCursor();
        // Worked out before setPlainText(), which moves the cursor to the start.
        const qsizetype position = std::clamp<qsizetype>(cursor.position() - shift, 0, m_accepted.size());
        if (rich)
            rich->setPlainText(m_accepted);
        else
            plain->setPlainText(m_accepted);
        cursor = rich ? rich->textCursor() : plain->textCursor();
        // textCursor() returns a copy, so the move shows only after setTextCursor().
        cursor.setPosition(int(position));
        if (rich)
            rich->setTextCursor(cursor);
        else
            plain->setTextCursor(cursor);
    }
    m_undoing = false;
    // Comes after the flag is cleared, so a change made while the message is up is still checked.
    Messages::warning(reason, m_edit);
}

} // namespace platform
