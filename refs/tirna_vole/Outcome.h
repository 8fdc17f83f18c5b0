#pragma once

#include "platform/table/Table.h"

#include <QString>

namespace tirnavole {

// Done, or not done with the Spanish reason the window shows.
struct [[nodiscard]] Outcome
{
    bool ok = true;
    QString error;

    static Outcome done() { return {}; }
    static Outcome failed(const QString &reason) { return {false, reason}; }
    static Outcome failed(const platform::Table &table) { return {false, table.errorString()}; }
    explicit operator bool() const { return ok; }
};

} // namespace tirnavole
