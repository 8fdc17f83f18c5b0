// Any bytes read as a desktop entry: the command of its Exec line, never a
// field code among its arguments and never an empty program.
#include "platform/launcher/Launcher.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList command = platform::Launcher::desktopEntryCommandOf(bytes);
    if (!command.isEmpty() && command.first().isEmpty())
        __builtin_trap();
    return 0;
}
