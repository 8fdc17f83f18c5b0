#pragma once

#include "shared/records/RecordResult.h"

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
    // Opens the destination when it is closed.
    RecordResult execute();

private:
    platform::Table *m_source;
    platform::Table *m_destination;
};

} // namespace shared
