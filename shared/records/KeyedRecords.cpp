/*
 * Keeps codes and names unique through a check that runs inside each post. keepRecordKeys()
 * installs it; on a post it asks nextCode() for a new record's number and holdsName() about a new
 * or changed name, and its verdict lets the post write, refuses it or has the table read again.
 */
#include "shared/records/KeyedRecords.h"

#include "platform/table/Table.h"

#include <algorithm>

namespace shared {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

int nextCode(const platform::Table &table, const QString &codeField)
{
    return table.highestNumber(codeField) + 1;
}

bool holdsName(const platform::Table &table, const QString &nameField, const QString &name, int exceptRecNo)
{
    const auto values = table.recordValues(nameField);
    return std::any_of(values.begin(), values.end(), [&](const auto &entry) {
        return entry.first != exceptRecNo && sameName(entry.second.toString(), name);
    });
}

void keepRecordKeys(platform::Table &table, const RecordKeys &keys)
{
    using Verdict = platform::Table::PostVerdict;
    // The keys are captured by copy, so the check outlives the caller's RecordKeys.
    table.setPostCheck([keys](platform::Table &posting, QString *reason) {
        const bool inserting = posting.state() == platform::Table::State::Insert;
        if (!keys.code.isEmpty()) {
            if (inserting) {
                if (!posting.setValue(keys.code, nextCode(posting, keys.code))) {
                    *reason = posting.errorString();
                    return Verdict::Refuse;
                }
            } else if (posting.storedValue(keys.code).toInt() != posting.value(keys.code).toInt()) {
                return Verdict::Reread;
            }
        }
        if (!keys.name.isEmpty()) {
            const QString name = posting.value(keys.name).toString().trimmed();
            // Changing "Rosa" to "ROSA " is no rename, so such an edit goes through even if
            // another record already holds the name.
            const bool renamed = inserting || !sameName(posting.storedValue(keys.name).toString(), name);
            // Records count from 1, so 0 excludes none for an insert; an edit excludes its own
            // record. An empty name is not checked.
            if (renamed && !name.isEmpty() && holdsName(posting, keys.name, name, inserting ? 0 : posting.recNo())) {
                *reason = keys.nameTaken.arg(name);
                return Verdict::Refuse;
            }
        }
        return Verdict::Write;
    });
}

} // namespace shared
