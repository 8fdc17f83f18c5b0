// Any bytes given to the picture loader's choice of decoder, Qt's readers
// behind it included, give either a picture within the size limit or an
// error text, never a crash or a huge allocation.
#include "platform/pictures/Pictures.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

namespace {
constexpr qint64 fuzzMaxPixels = 512 * 512;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // Qt's picture plugins
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const platform::PictureResult result = platform::decodePicture(bytes, fuzzMaxPixels);
    if (result.ok() == result.image.isNull()
        || qint64(result.image.width()) * result.image.height() > fuzzMaxPixels)
        __builtin_trap();
    return 0;
}
