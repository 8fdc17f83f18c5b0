#pragma once

#include <QString>

namespace platform {
class Table;
}

namespace shared {

// What identifies the records of a table that another program may write at
// the same time (Kolvar and Silvarium share the plant tables; two copies of
// a program share everything). Checked by every post of the table, under
// the file's write lock, against the records as the file holds them then.
struct RecordKeys
{
    // The numbered field: a new record takes one past the highest number
    // in the file (1 in an empty one), whatever number it was shown with;
    // an edit is written only while its record still holds the number it
    // was read with, else nothing is written and the table is read afresh.
    QString code;
    // The name field no two records may share, compared without regard to
    // case or surrounding blanks; empty when names may repeat. An edit
    // that keeps its record's name is always taken.
    QString name;
    // The refusal for a name in use; "%1" is the name.
    QString nameTaken;
};

// Checks every post of `table` from now on, opened or not.
void keepRecordKeys(platform::Table &table, const RecordKeys &keys);

// One past the highest `codeField` among the table's records (1 for none).
int nextCode(const platform::Table &table, const QString &codeField);

// Whether a record other than record `exceptRecNo` (from 1) holds `name`.
bool holdsName(const platform::Table &table, const QString &nameField, const QString &name, int exceptRecNo = 0);

} // namespace shared
