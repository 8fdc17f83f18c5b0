#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {

class DataSource;

// Keeps what an edit (QLineEdit, QTextEdit or QPlainTextEdit) holds
// storable in one field of a data source's table, so that a save never has
// to cut or replace it: a line edit takes at most the width of a text or
// number field, and a change that brings in a character the table's code
// page has no byte for, or more text than a text field holds (a memo
// control), is undone at once with a message that names it. FieldBinding
// guards its edits; a window guards the edits it writes to a field itself.
class FieldTextGuard : public QObject
{
    Q_OBJECT

public:
    // Owned by `edit`.
    FieldTextGuard(DataSource *source, const QString &field, QWidget *edit);

    // The reason the field cannot take `text`; empty when it can, or when
    // the table is not open.
    QString refusal(const QString &text) const;

private:
    QString text() const;
    void applyWidth();
    void check();

    QPointer<DataSource> m_source;
    QString m_field;
    QWidget *m_edit;
    QString m_accepted; // the edit's text as last checked
    bool m_undoing = false;
};

} // namespace platform
