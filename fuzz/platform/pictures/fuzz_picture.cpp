// Any bytes must give either a picture or an error text, never a crash.
// FUZZ_DECODER names the decoder under test (see CMakeLists.txt).
#include "platform/pictures/Pictures.h"

#include <cstddef>
#include <cstdint>

// Small pictures keep each run fast; the size check itself is still exercised.
constexpr qint64 fuzzMaxPixels = 512 * 512;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const platform::PictureResult result = platform::FUZZ_DECODER(bytes, fuzzMaxPixels);
    if (result.ok() == result.image.isNull())
        __builtin_trap();
    return 0;
}
