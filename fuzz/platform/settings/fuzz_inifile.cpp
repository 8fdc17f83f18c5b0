// Reads arbitrary bytes as a settings file, in memory, and reads back every
// key it found.
#include "platform/settings/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const platform::IniFile ini = platform::IniFile::fromBytes(bytes);
    for (const QString &section : ini.sections()) {
        for (const QString &key : ini.keys(section)) {
            if (!ini.hasKey(section, key))
                std::abort();
            ini.readString(section, key);
            ini.readInteger(section, key);
            ini.readBool(section, key);
        }
    }
    return 0;
}
