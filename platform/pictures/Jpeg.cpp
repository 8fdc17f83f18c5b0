/*
 * Converts between JPEG bytes and QImage through the C functions of JpegGuard.h. Decoding takes
 * two steps: the header gives the size and channel count from which the image is created, then the
 * pixels are written straight into its memory. Encoding passes grey or RGB lines and copies the
 * result out of a C buffer. Status codes become Spanish texts here.
 */
#include "platform/pictures/Pictures.h"
#include "platform/pictures/JpegGuard.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace platform {

namespace {

constexpr double inchesPerMeter = 1 / 0.0254;

QString statusText(int status, const char *detail)
{
    switch (status) {
    case JpegGuardTruncated:
        return QStringLiteral("Imagen JPEG incompleta: el archivo está cortado");
    case JpegGuardTooLarge:
        return QStringLiteral("Imagen JPEG demasiado grande");
    case JpegGuardNoMemory:
        return QStringLiteral("Memoria insuficiente para la imagen JPEG");
    default:
        return QStringLiteral("Imagen JPEG dañada (%1)").arg(QString::fromLatin1(detail));
    }
}

void applyDensity(QImage &image, const JpegGuardInfo &info)
{
    if (info.xDensity <= 0 || info.yDensity <= 0)
        return;
    // Unit 0 gives only a pixel aspect ratio, so the image density is left alone. At 72 dots per
    // inch the result is 72 / 0.0254, rounded to 2835.
    const double perMeter = info.densityUnit == 1 ? inchesPerMeter
                          : info.densityUnit == 2 ? 100.0
                                                  : 0.0;
    if (perMeter == 0.0)
        return;
    image.setDotsPerMeterX(qRound(info.xDensity * perMeter));
    image.setDotsPerMeterY(qRound(info.yDensity * perMeter));
}

int dotsPerInch(int dotsPerMeter)
{
    // The reverse conversion: 2835 per metre gives 72. The upper bound is what the 16-bit density
    // field can hold; a result of 0 makes the encoder leave its density unset.
    return std::clamp(qRound(dotsPerMeter / inchesPerMeter), 0, 65535);
}

} // namespace

PictureResult decodeJpeg(const QByteArray &data, qint64 maxPixels, PictureLayout layout)
{
    // The decoder is destroyed on each way out. Messages from jpegGuardMessage lie inside it, so
    // statusText copies them while it is still alive.
    const std::unique_ptr<JpegGuardDecoder, decltype(&jpegGuardDecoderDestroy)> decoder(
        jpegGuardDecoderCreate(), &jpegGuardDecoderDestroy);
    if (!decoder)
        return {QImage(), statusText(JpegGuardNoMemory, "")};

    JpegGuardInfo info{};
    int status = jpegGuardReadHeader(decoder.get(),
                                     reinterpret_cast<const unsigned char *>(data.constData()),
                                     size_t(data.size()), maxPixels, layout == PictureLayout::Screen, &info);
    if (status != JpegGuardOk)
        return {QImage(), statusText(status, jpegGuardMessage(decoder.get()))};

    // The format must match the channel count, because jpegGuardReadPixels writes that many bytes
    // per pixel.
    QImage image(info.width, info.height,
                 info.channels == 1   ? QImage::Format_Grayscale8
                 : info.channels == 4 ? QImage::Format_RGB32
                                      : QImage::Format_RGB888);
    if (image.isNull())
        return {QImage(), statusText(JpegGuardNoMemory, "")};
    // QImage may pad its lines (5 RGB pixels use 15 bytes of 16), so the real line length is
    // passed along.
    status = jpegGuardReadPixels(decoder.get(), image.bits(), image.bytesPerLine());
    if (status != JpegGuardOk)
        return {QImage(), statusText(status, jpegGuardMessage(decoder.get()))};
    applyDensity(image, info);
    return {image, QString()};
}

QByteArray encodeJpeg(const QImage &image, int quality, QString *error)
{
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("No hay imagen que guardar");
        return {};
    }
    // Grey images stay at one channel, with 16-bit grey reduced to 8; other formats become RGB.
    const bool grey = image.format() == QImage::Format_Grayscale8
                      || image.format() == QImage::Format_Grayscale16;
    const QImage lines = image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    unsigned char *output = nullptr;
    unsigned long outputSize = 0;
    const int status = jpegGuardEncode(lines.constBits(), lines.width(), lines.height(),
                                       lines.bytesPerLine(), grey ? 1 : 3, std::clamp(quality, 0, 100),
                                       dotsPerInch(image.dotsPerMeterX()),
                                       dotsPerInch(image.dotsPerMeterY()), &output, &outputSize);
    if (status != JpegGuardOk) {
        if (error)
            *error = statusText(status, "");
        return {};
    }
    QByteArray bytes(reinterpret_cast<const char *>(output), qsizetype(outputSize));
    // The bytes have been copied, and the buffer came from malloc, so it is released with free.
    free(output);
    if (error)
        error->clear();
    return bytes;
}

} // namespace platform
