#pragma once

#include <QString>

#include <utility>

namespace platform {
class Table;
}

namespace shared {

// What an operation of the record logic did: done, or not done with the
// Spanish reason the window shows.
struct [[nodiscard]] RecordResult
{
    bool ok = true;
    QString error;

    static RecordResult done() { return {}; }
    static RecordResult failed(QString reason = QString()) { return {false, std::move(reason)}; }
    // The table's own reason for its last failure.
    static RecordResult failed(const platform::Table &table);

    explicit operator bool() const { return ok; }
};

} // namespace shared
