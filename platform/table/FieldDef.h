#pragma once

#include <QList>
#include <QString>

namespace platform {

// One column of a dBase table. Types: 'C' text, 'N' number (integer when
// `decimals` is 0), 'F' float, 'D' date, 'L' logical, 'M' memo.
struct FieldDef
{
    QString name;
    char type = 'C';
    int length = 0;
    int decimals = 0;
    int offset = 0; // byte offset in the record, after the deleted flag; set by the table

    bool operator==(const FieldDef &other) const = default;
};

using FieldList = QList<FieldDef>;

} // namespace platform
