#pragma once

#include "platform/table/CodePage.h"
#include "platform/table/FieldDef.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace platform {

// A dBase key expression of an index tag: fields, string and number
// literals, + and - on text and numbers, comparisons, .AND./.OR./.NOT.,
// and UPPER, LOWER, SUBSTR, LEFT, RIGHT, STR, DTOS, IIF, AT, VAL, TRIM,
// RTRIM, LTRIM. Text is handled as the table's encoded bytes, with C
// fields padded to their width as dBase does.
class Expression
{
public:
    enum class Type { Text, Number, Date, Boolean };

    ~Expression();
    static std::unique_ptr<Expression> compile(const QString &text, const FieldList &fields,
                                               const CodePage &codePage, QString *error);

    Type type() const;
    // Index of the field when the whole expression is one field, else -1.
    int singleField() const;
    // Evaluates on a raw record (deleted flag first). Dates and booleans
    // come back as numbers (Julian day; 1 or 0), text as bytes.
    double number(const char *record) const;
    QByteArray text(const char *record) const;

    struct Node;

private:
    Expression();
    std::unique_ptr<Node> m_root;
    const FieldList *m_fields = nullptr;
    const CodePage *m_codePage = nullptr;
    friend class ExpressionParser;
};

// Numbers of dBase N/F fields: blanks read as 0 and set `blank`.
double parseDbfNumber(const char *data, int size, bool *blank = nullptr);
// The usual content of an N field without decimals, a whole number of at
// most nine digits between blanks, into `value`; false for anything else,
// blank included. (Not an optional<int>: GCC builds one through memory, a
// stall on every field read.)
bool parseDbfWholeNumber(const char *data, int size, int *value);
// Julian day of a dBase date "YYYYMMDD", 0 when blank or invalid.
qint64 parseDbfDate(const char *data, int size);

} // namespace platform
