/*
 * Reads and writes BMP data held in memory. decodeBmp goes through the headers, then the palette
 * or colour masks, and checks that the whole pixel block is present before it creates the image,
 * so damaged data ends in a null image with an error text. encodeBmp writes a single variant,
 * uncompressed 24-bit rows from the bottom up. Both directions swap red and blue, because BMP
 * stores blue first.
 */
#include "platform/pictures/Pictures.h"

#include <QtEndian>
#include <bit>

namespace platform {

namespace {

constexpr int fileHeaderSize = 14;
constexpr int infoHeaderSize = 40;
constexpr int coreHeaderSize = 12; // the old OS/2 header
constexpr quint32 uncompressed = 0;
constexpr quint32 bitFields = 3;

// Little-endian access by byte offset. The number readers and at() check nothing, so has() must
// have covered the range first. The data is held by reference and must outlive the reader.
class Reader
{
public:
    explicit Reader(const QByteArray &data) : m_data(data) {}
    bool has(qint64 offset, qint64 size) const
    {
        return offset >= 0 && size >= 0 && offset + size <= m_data.size();
    }
    const uchar *at(qint64 offset) const
    {
        return reinterpret_cast<const uchar *>(m_data.constData()) + offset;
    }
    quint16 u16(qint64 offset) const { return qFromLittleEndian<quint16>(at(offset)); }
    quint32 u32(qint64 offset) const { return qFromLittleEndian<quint32>(at(offset)); }
    qint32 i32(qint64 offset) const { return qFromLittleEndian<qint32>(at(offset)); }

private:
    const QByteArray &m_data;
};

PictureResult failure(const QString &text)
{
    return {QImage(), QStringLiteral("Imagen BMP no válida: %1").arg(text)};
}

// One colour channel of a 32-bit pixel under a bit-field mask, scaled to 0..255.
uchar channel(quint32 pixel, quint32 mask)
{
    // A zero mask has no lowest bit to shift to, and its maximum of 0 would be a divisor below.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const quint64 maximum = mask >> shift;
    // With the five-bit mask 0x7C00 the shift is 10 and the maximum 31, so a stored 16 becomes 16
    // * 255 / 31 = 131 and a stored 31 becomes 255.
    return uchar(((pixel & mask) >> shift) * 255 / maximum);
}

} // namespace

PictureResult decodeBmp(const QByteArray &data, qint64 maxPixels, PictureLayout layout)
{
    const Reader in(data);
    // The 4 extra bytes are the header's own size field, read below to tell the header kinds
    // apart.
    if (!in.has(0, fileHeaderSize + 4) || data[0] != 'B' || data[1] != 'M')
        return failure(QStringLiteral("falta la cabecera"));
    const qint64 pixelOffset = in.u32(10);
    const qint64 headerSize = in.u32(fileHeaderSize);
    // Headers longer than 40 bytes are accepted, since they begin with the same fields; the rest
    // is skipped by using headerSize for the palette position.
    if ((headerSize != coreHeaderSize && headerSize < infoHeaderSize)
        || !in.has(fileHeaderSize, headerSize))
        return failure(QStringLiteral("cabecera desconocida"));

    const bool core = headerSize == coreHeaderSize;
    const qint64 width = core ? in.u16(18) : in.i32(18);
    const qint64 signedHeight = core ? in.u16(20) : in.i32(22);
    const int bitsPerPixel = in.u16(core ? 24 : 28);
    const quint32 compression = core ? uncompressed : in.u32(30);
    // A negative height marks rows stored from the top down. The value is held in 64 bits so that
    // even the lowest 32-bit number can be negated.
    const bool topDown = signedHeight < 0;
    const qint64 height = topDown ? -signedHeight : signedHeight;
    if (width <= 0 || height <= 0)
        return failure(QStringLiteral("tamaño nulo"));
    // Checked before any pixel memory is requested. Both factors fit in 32 bits, so the 64-bit
    // product cannot overflow.
    if (width * height > maxPixels)
        return failure(QStringLiteral("demasiado grande"));

    const bool paletted = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8;
    if (!(paletted || bitsPerPixel == 24 || bitsPerPixel == 32)
        || !(compression == uncompressed || (compression == bitFields && bitsPerPixel == 32)))
        return failure(QStringLiteral("formato no admitido (%1 bits, compresión %2)")
                           .arg(bitsPerPixel)
                           .arg(compression));

    QList<QRgb> palette;
    if (paletted) {
        const qint64 entrySize = core ? 3 : 4;
        const qint64 used = core ? 0 : in.u32(46);
        // A count of zero, or one not below the full table, means the full table: 2, 16 or 256
        // entries for 1, 4 or 8 bits.
        qint64 count = (used > 0 && used < (1 << bitsPerPixel)) ? used : (1 << bitsPerPixel);
        const qint64 paletteOffset = fileHeaderSize + headerSize;
        // Some writers declare more entries than they store before the pixels.
        count = std::min(count, (pixelOffset - paletteOffset) / entrySize);
        // A pixel offset that leaves no room after the header makes the count zero or negative,
        // and that is caught here too.
        if (count <= 0 || !in.has(paletteOffset, count * entrySize))
            return failure(QStringLiteral("falta la paleta"));
        for (qint64 i = 0; i < count; ++i) {
            const uchar *bgr = in.at(paletteOffset + i * entrySize);
            palette.append(qRgb(bgr[2], bgr[1], bgr[0]));
        }
    }

    quint32 masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
    if (compression == bitFields) {
        // The masks are read at offset 54, which is right after a 40-byte header and also inside a
        // longer one.
        if (!in.has(fileHeaderSize + infoHeaderSize, 12))
            return failure(QStringLiteral("faltan las máscaras de color"));
        for (int i = 0; i < 3; ++i)
            masks[i] = in.u32(fileHeaderSize + infoHeaderSize + 4 * i);
    }

    // Rows are padded to a multiple of 4 bytes. Five pixels of 24 bits are 120 bits: (120 + 31) /
    // 32 * 4 = 16 bytes, of which (120 + 7) / 8 = 15 hold pixels.
    const qint64 stride = (width * bitsPerPixel + 31) / 32 * 4;
    const qint64 lastLineBytes = (width * bitsPerPixel + 7) / 8;
    // The last stored row may lack its padding, so just its pixel bytes are required.
    if (!in.has(pixelOffset, stride * (height - 1) + lastLineBytes))
        return failure(QStringLiteral("el archivo está cortado"));

    const bool screen = layout == PictureLayout::Screen;
    QImage image(int(width), int(height), screen ? QImage::Format_RGB32 : QImage::Format_RGB888);
    if (image.isNull())
        return {QImage(), QStringLiteral("Memoria insuficiente para la imagen BMP")};
    for (qint64 y = 0; y < height; ++y) {
        // Row 0 of the image is the last one stored, unless the file is top-down.
        const uchar *line = in.at(pixelOffset + stride * (topDown ? y : height - 1 - y));
        uchar *out = image.scanLine(int(y));
        for (qint64 x = 0; x < width; ++x, out += screen ? 4 : 3) {
            QRgb rgb;
            if (paletted) {
                const qint64 bit = x * bitsPerPixel;
                // The leftmost pixel is in the highest bits. At 4 bits, x = 3 starts at bit 12, so
                // it is in byte 1 with shift 8 - 4 - 4 = 0, the low half.
                const int shift = 8 - bitsPerPixel - int(bit % 8);
                const int index = (line[bit / 8] >> shift) & ((1 << bitsPerPixel) - 1);
                // The palette can be shorter than the index range, so an index past its end gives
                // black.
                rgb = index < palette.size() ? palette[index] : qRgb(0, 0, 0);
            } else if (bitsPerPixel == 24) {
                const uchar *bgr = line + x * 3;
                rgb = qRgb(bgr[2], bgr[1], bgr[0]);
            } else {
                const quint32 pixel = qFromLittleEndian<quint32>(line + x * 4);
                rgb = qRgb(channel(pixel, masks[0]), channel(pixel, masks[1]), channel(pixel, masks[2]));
            }
            if (screen) {
                *reinterpret_cast<QRgb *>(out) = rgb;
            } else {
                out[0] = uchar(qRed(rgb));
                out[1] = uchar(qGreen(rgb));
                out[2] = uchar(qBlue(rgb));
            }
        }
    }
    // The old header has no resolution fields. Unless both values are positive, the image keeps
    // the density Qt gave it.
    if (!core && in.i32(38) > 0 && in.i32(42) > 0) {
        image.setDotsPerMeterX(in.i32(38));
        image.setDotsPerMeterY(in.i32(42));
    }
    return {image, QString()};
}

QByteArray encodeBmp(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const qint64 stride = (qint64(rgb.width()) * 24 + 31) / 32 * 4;
    const qint64 pixelBytes = stride * rgb.height();
    const qint64 offset = fileHeaderSize + infoHeaderSize;

    // The zero fill supplies the fields not written below, the compression value among them, and
    // the padding at the end of each row.
    QByteArray bytes(offset + pixelBytes, '\0');
    uchar *out = reinterpret_cast<uchar *>(bytes.data());
    out[0] = 'B';
    out[1] = 'M';
    qToLittleEndian<quint32>(quint32(bytes.size()), out + 2);
    qToLittleEndian<quint32>(quint32(offset), out + 10);
    uchar *info = out + fileHeaderSize;
    qToLittleEndian<quint32>(infoHeaderSize, info);
    qToLittleEndian<qint32>(rgb.width(), info + 4);
    qToLittleEndian<qint32>(rgb.height(), info + 8);
    qToLittleEndian<quint16>(1, info + 12);  // planes
    qToLittleEndian<quint16>(24, info + 14); // bits per pixel
    qToLittleEndian<quint32>(quint32(pixelBytes), info + 20);
    qToLittleEndian<qint32>(image.dotsPerMeterX(), info + 24);
    qToLittleEndian<qint32>(image.dotsPerMeterY(), info + 28);

    for (int y = 0; y < rgb.height(); ++y) {
        // The first row in the file is the bottom row of the image, matching the positive height
        // written above.
        const uchar *in = rgb.constScanLine(rgb.height() - 1 - y);
        uchar *line = out + offset + stride * y;
        for (int x = 0; x < rgb.width(); ++x) {
            line[3 * x] = in[3 * x + 2];
            line[3 * x + 1] = in[3 * x + 1];
            line[3 * x + 2] = in[3 * x];
        }
    }
    return bytes;
}

} // namespace platform
