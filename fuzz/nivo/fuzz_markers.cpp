// Reads arbitrary bytes as NIVO's marker table, for the reading window and
// for the atlas: either markers that can be looked up by name, or a message.
#include "nivo/PointSets.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &window : {QString(), QStringLiteral("Auri2")}) {
        nivo::MarkerTable table;
        QString error;
        const bool ok = table.parse(bytes, window, &error);
        if (ok != error.isEmpty() || (!ok && table.count() != 0))
            __builtin_trap();
        for (int i = 0; i < table.count(); ++i) {
            if (table.indexOf(table.markers().at(i).name) != i)
                __builtin_trap();
        }
    }
    return 0;
}
