#pragma once

#include "shared/records/RecordResult.h"

#include <QString>

namespace platform {
class Table;
}

namespace shared {

// Appends every row of one table to another, columns matched by position;
// a destination of another layout is refused with nothing written.
class BatchMove
{
public:
    BatchMove(platform::Table *source, platform::Table *destination)
        : m_source(source), m_destination(destination)
    {
    }

    platform::Table *source() const { return m_source; }
    platform::Table *destination() const { return m_destination; }
    // Opens the destination when it is closed. With `numberField`, every
    // row takes one number there, one past the highest the destination
    // holds as the rows are written (another program may add rows to it);
    // `*number` receives it.
    RecordResult execute(const QString &numberField = QString(), int *number = nullptr);

private:
    platform::Table *m_source;
    platform::Table *m_destination;
};

} // namespace shared
