// Any bytes read as a plain Windows-1252 text file (sign texts, lists, help
// texts): every byte decodes to one character and writing the text back
// gives the same bytes.
#include "platform/encoding/Cp1252.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = platform::decodeCp1252(bytes);
    bool lossless = false;
    if (text.size() != bytes.size() || platform::encodeCp1252(text, &lossless) != bytes || !lossless)
        __builtin_trap();
    return 0;
}
