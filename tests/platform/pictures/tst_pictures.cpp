/*
 * Checks that the platform picture functions encode, decode, load and save JPEG, BMP and a few
 * other formats, and that they reject damaged or oversized input. The helpers build synthetic
 * gradients, and libjpeg and Qt's own writers supply input that the tested encoders did not
 * produce. Byte arrays are decoded as they are or after header fields have been patched or the end
 * cut off, and the outcome is compared by pixels, format, resolution or the start of the error
 * text. Tests that store pictures successfully do so in a fresh temporary folder or on a small
 * mounted disk, so none depends on files left by another.
 */
#include "platform/pictures/Pictures.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include "tests/support/TestSupport.h"

#include <QTest>
#include <QtEndian>

#include <cstdio>
#include <jpeglib.h>

namespace {

// A smooth picture: JPEG keeps it within a few levels at high quality.
QImage gradient(int width, int height, QImage::Format format)
{
    // Drawn in RGB32 so that one loop serves all the formats asked for; the conversion at the end
    // reduces it, for example to grey.
    QImage image(width, height, QImage::Format_RGB32);
    // Red grows to the right and green downwards, so a mirrored or turned picture differs from the
    // original. With width 40 the last column gets 39 * 255 / 39 = 255. The std::max keeps a
    // picture one pixel wide or high from dividing by zero: its only pixel gets 0 * 255 / 1 = 0.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / std::max(1, width - 1), y * 255 / std::max(1, height - 1), 128));
    return image.convertToFormat(format);
}

// Largest difference of one channel between two pictures of the same size.
int maxDifference(const QImage &a, const QImage &b)
{
    // The loops run over the size of the first picture, so the second must not be smaller.
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // pixel() gives a QRgb whatever the storage format, so an RGB888 picture can be
            // compared with a grey or 32-bit one. Alpha is left out of the comparison.
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// CMYK as Adobe writers store it (inverted), encoded with libjpeg itself.
QByteArray cmykJpeg(const QList<QByteArray> &pixels)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    // The standard handler prints the message and ends the process on a fatal libjpeg error, so a
    // mistake in the parameters below stops the whole test program instead of failing one test.
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    // Starting from a null pointer and size 0 makes jpeg_mem_dest allocate the buffer itself. It
    // then belongs to this function, which has to free it.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    // Each entry of the list is one pixel and must hold exactly four bytes, one per component; the
    // list as a whole is one line of the picture.
    cinfo.image_width = JDIMENSION(pixels.size());
    cinfo.image_height = 8;
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    // The defaults depend on in_color_space, so the colour space has to be set before this call.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    QByteArray line;
    for (const QByteArray &pixel : pixels)
        line += pixel;
    // jpeg_write_scanlines advances next_scanline, which ends the loop. The same line is written
    // eight times, so each column has a single colour over the height of a whole 8 by 8 block.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(line.data());
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Pointer and size are final only after jpeg_finish_compress. The bytes are copied here
    // because the buffer is freed next.
    const QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    free(buffer);
    return bytes;
}

// Tall enough that a cut halfway is far from the last lines.
QByteArray sampleJpeg()
{
    return platform::encodeJpeg(gradient(64, 256, QImage::Format_RGB888), 90);
}

// Encodes with Qt's own writer, so that the decoders also meet files they have no encoder
// counterpart for. A format Qt cannot write gives an empty array.
QByteArray qtEncoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

// A slot whose name ends in _data fills the table for the slot of the same name, which then runs
// once per row. A failed QVERIFY or QCOMPARE returns from the function at once, so later lines may
// rely on the earlier checks.
class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    void jpegRoundTrip_data()
    {
        QTest::addColumn<QImage>("image");
        // JPEG has no alpha channel, so all the colour inputs come back as RGB888, while a grey
        // picture stays in one channel.
        QTest::addColumn<QImage::Format>("decodedFormat");
        QTest::newRow("rgb888") << gradient(40, 30, QImage::Format_RGB888) << QImage::Format_RGB888;
        // 33 by 17 is one more than a multiple of 16 both ways, so the last blocks are only partly
        // covered by the picture.
        QTest::newRow("rgb32") << gradient(33, 17, QImage::Format_RGB32) << QImage::Format_RGB888;
        QTest::newRow("argb32") << gradient(16, 16, QImage::Format_ARGB32) << QImage::Format_RGB888;
        QTest::newRow("grey") << gradient(25, 20, QImage::Format_Grayscale8) << QImage::Format_Grayscale8;
        QTest::newRow("one pixel") << gradient(1, 1, QImage::Format_RGB888) << QImage::Format_RGB888;
    }
    void jpegRoundTrip()
    {
        QFETCH(QImage, image);
        QFETCH(QImage::Format, decodedFormat);
        image.setDotsPerMeterX(3937); // 100 dpi
        // Twice the horizontal value, so swapped axes would show. Both are whole dots per inch
        // after rounding: 100 / 0.0254 = 3937.008 and 200 / 0.0254 = 7874.016.
        image.setDotsPerMeterY(7874);
        // Filled beforehand so that the check below proves a successful encode clears the text,
        // and does not merely leave it alone.
        QString error = QStringLiteral("unset");
        const QByteArray bytes = platform::encodeJpeg(image, 95, &error);
        QVERIFY(error.isEmpty());
        QVERIFY(bytes.startsWith("\xFF\xD8"));

        const platform::PictureResult decoded = platform::decodeJpeg(bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        QCOMPARE(decoded.image.size(), image.size());
        QCOMPARE(decoded.image.format(), decodedFormat);
        // JPEG is lossy, so a few levels of difference per channel are allowed, out of 255.
        QVERIFY(maxDifference(decoded.image, image) <= 12);
        QCOMPARE(decoded.image.dotsPerMeterX(), 3937);
        QCOMPARE(decoded.image.dotsPerMeterY(), 7874);
    }

    void jpegWithoutEndMarker()
    {
        const QByteArray good = sampleJpeg();
        QVERIFY(good.endsWith("\xFF\xD9"));
        // The two bytes removed are the end marker FF D9. All the pixel data is still there, so
        // the decoder has to accept the file and give exactly the same picture as for the complete
        // one.
        const platform::PictureResult decoded = platform::decodeJpeg(good.chopped(2));
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        QCOMPARE(decoded.image, platform::decodeJpeg(good).image);
    }

    void jpegQualityChangesSize()
    {
        const QImage image = gradient(64, 64, QImage::Format_RGB888);
        QVERIFY(platform::encodeJpeg(image, 20).size() < platform::encodeJpeg(image, 100).size());
    }

    // The bytes of a pixel are C, M, Y and K. FF 00 00 FF has no cyan, full magenta, full yellow
    // and no black, which is red; 00 FF 00 FF is green in the same way, and a last byte of 00 is
    // full black. The explicit length 4 is needed because a zero byte would otherwise end the
    // string.
    void jpegCmyk()
    {
        // Inverted CMYK: full "ink" bytes of 255 mean no ink.
        const QByteArray bytes = cmykJpeg({QByteArray("\xFF\x00\x00\xFF", 4), QByteArray("\xFF\xFF\xFF\xFF", 4),
                                           QByteArray("\xFF\xFF\xFF\x00", 4), QByteArray("\x00\xFF\x00\xFF", 4)});
        const platform::PictureResult decoded = platform::decodeJpeg(bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        QCOMPARE(decoded.image.format(), QImage::Format_RGB888);
        QImage expected(4, 8, QImage::Format_RGB888);
        for (int y = 0; y < 8; ++y) {
            expected.setPixel(0, y, qRgb(255, 0, 0));
            expected.setPixel(1, y, qRgb(255, 255, 255));
            expected.setPixel(2, y, qRgb(0, 0, 0));
            expected.setPixel(3, y, qRgb(0, 255, 0));
        }
        // Wider than the limit for gradients, because neighbouring columns jump between extremes
        // inside one block and the compression blurs such edges more.
        QVERIFY(maxDifference(decoded.image, expected) <= 40);
    }

    void jpegBadInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("maxPixels");
        // Only the start of the message is compared, so the decoder may add details after it.
        QTest::addColumn<QString>("errorStart");
        const QByteArray good = sampleJpeg();
        const qint64 anySize = platform::maxPicturePixels;
        const QString damaged = QStringLiteral("Imagen JPEG dañada");
        const QString cut = QStringLiteral("Imagen JPEG incompleta");
        const QString tooLarge = QStringLiteral("Imagen JPEG demasiado grande");
        // Bytes that do not begin as a JPEG count as damaged, and so does empty input. A correct
        // beginning that stops too early counts as incomplete, even when it is just the start
        // marker.
        QTest::newRow("empty") << QByteArray() << anySize << damaged;
        QTest::newRow("not a jpeg") << QByteArray("GIF89a and more bytes") << anySize << damaged;
        QTest::newRow("start marker only") << QByteArray("\xFF\xD8") << anySize << cut;
        QTest::newRow("cut in the header") << good.left(100) << anySize << cut;
        QTest::newRow("cut in the pixels") << good.left(good.size() / 2) << anySize << cut;
        QByteArray noFrame = good;
        // FF C0 marks the baseline frame header, which holds the picture's dimensions. Overwriting
        // 40 bytes with as many zeros keeps the length and the position of all that follows.
        const qsizetype frame = good.indexOf("\xFF\xC0");
        noFrame.replace(frame, 40, QByteArray(40, '\0'));
        QTest::newRow("frame header wiped") << noFrame << anySize << damaged;
        QByteArray hugeFrame = good;
        // After the marker come two bytes of length and one of precision, so the height is at
        // offset 5 and the width at offset 7, both big-endian. 60000 by 60000 is 3.6 thousand
        // million pixels, yet each side alone is still within what libjpeg accepts, so it is the
        // pixel limit that has to refuse it.
        qToBigEndian<quint16>(60000, hugeFrame.data() + frame + 5);
        qToBigEndian<quint16>(60000, hugeFrame.data() + frame + 7);
        QTest::newRow("too large") << hugeFrame << anySize << tooLarge;
        // The sample has 64 * 256 = 16384 pixels and the limit is 16320, one line less.
        QTest::newRow("over the caller's limit") << good << qint64(64 * 255) << tooLarge;
    }
    void jpegBadInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, maxPixels);
        QFETCH(QString, errorStart);
        const platform::PictureResult decoded = platform::decodeJpeg(bytes, maxPixels);
        QVERIFY2(decoded.error.startsWith(errorStart), qPrintable(decoded.error));
        // A failed decode must not hand over a partly filled picture.
        QVERIFY(decoded.image.isNull());
    }

    void bmpRoundTrip_data()
    {
        QTest::addColumn<QSize>("size");
        // The widths cover different paddings, since BMP lines are filled up to a multiple of four
        // bytes: 1 pixel takes 3 bytes and 1 of padding, 3 pixels take 9 and 3, 4 pixels take 12
        // and none, 37 pixels take 111 and 1.
        QTest::newRow("one pixel") << QSize(1, 1);
        QTest::newRow("padded lines") << QSize(3, 2);
        QTest::newRow("no padding") << QSize(4, 5);
        QTest::newRow("wide") << QSize(37, 11);
    }
    void bmpRoundTrip()
    {
        QFETCH(QSize, size);
        QImage image = gradient(size.width(), size.height(), QImage::Format_RGB32);
        image.setPixel(0, 0, qRgb(1, 2, 3)); // catches swapped channels and flipped lines
        const QByteArray bytes = platform::encodeBmp(image);
        // Rounds the line up to four bytes: for width 3, (9 + 3) / 4 * 4 = 12.
        const qint64 stride = (size.width() * 3 + 3) / 4 * 4;
        // 54 is the 14-byte file header plus the 40-byte information header. A 3 by 2 picture
        // gives 54 + 12 * 2 = 78 bytes.
        QCOMPARE(bytes.size(), 54 + stride * size.height());
        // Offset 28 holds the bits per pixel, and offset 22 the height, whose positive sign means
        // that the bottom line comes first.
        QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(24));
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 22), size.height()); // bottom-up

        const platform::PictureResult decoded = platform::decodeBmp(bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        // BMP loses nothing, so the pixels must be equal. Both sides are brought to RGB32 because
        // the comparison would also fail on a different storage format.
        QCOMPARE(decoded.image.convertToFormat(QImage::Format_RGB32), image);
        // Qt's own reader agrees on what we wrote.
        QCOMPARE(QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32), image);
    }

    void bmpReadsOtherDepths_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QImage>("expected");
        const QImage colours = gradient(13, 7, QImage::Format_RGB32);
        // The reduced picture is itself the expected one, so the colours lost in the reduction do
        // not count against the decoder.
        const QImage indexed = colours.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        QTest::newRow("8-bit palette") << qtEncoded(indexed, "BMP") << indexed;
        const QImage mono = colours.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
        QTest::newRow("1-bit") << qtEncoded(mono, "BMP") << mono;
        QImage alpha = colours.convertToFormat(QImage::Format_ARGB32);
        alpha.setPixel(2, 3, qRgba(10, 20, 30, 255));
        QTest::newRow("32-bit") << qtEncoded(alpha, "BMP") << alpha;

        // encodeBmp stores the bottom line first, so the flipped picture puts the original's top
        // line first in the file. Changing the height from 7 to -7 declares that order as
        // top-down, and the file then describes the original picture.
        QByteArray topDown = platform::encodeBmp(colours.mirrored());
        qToLittleEndian<qint32>(-colours.height(), topDown.data() + 22);
        QTest::newRow("top-down") << topDown << colours;
    }
    void bmpReadsOtherDepths()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QImage, expected);
        const platform::PictureResult decoded = platform::decodeBmp(bytes);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error));
        QCOMPARE(decoded.image.convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
    }

    void bmpBadInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // 8 pixels take 24 bytes a line, so the file has 54 + 8 * 24 = 246 bytes. The rows below
        // cut it or change one header property each.
        const QByteArray good = platform::encodeBmp(gradient(8, 8, QImage::Format_RGB32));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("signature only") << QByteArray("BM");
        QTest::newRow("header only") << good.left(54);
        QTest::newRow("cut pixels") << good.left(good.size() - 10);
        QByteArray zeroWidth = good;
        // Offset 18 is the width, a signed little-endian number like the height at 22.
        qToLittleEndian<qint32>(0, zeroWidth.data() + 18);
        QTest::newRow("zero width") << zeroWidth;
        QByteArray huge = good;
        // The product of the sides is 2 to the power of 60, which becomes 0 in 32-bit arithmetic.
        // A size check done in 32 bits would let this picture through.
        qToLittleEndian<qint32>(1 << 30, huge.data() + 18);
        qToLittleEndian<qint32>(1 << 30, huge.data() + 22);
        QTest::newRow("huge") << huge;
        QByteArray sixteenBits = good;
        qToLittleEndian<quint16>(16, sixteenBits.data() + 28);
        QTest::newRow("16 bits") << sixteenBits;
        QByteArray compressed = good;
        // Offset 30 is the compression; 1 stands for run-length coding, and the decoder is
        // expected to refuse it.
        qToLittleEndian<quint32>(1, compressed.data() + 30);
        QTest::newRow("run-length") << compressed;
        QByteArray badHeader = good;
        // Offset 14 is the size of the information header, which also tells its kind; 20 is
        // refused as unknown.
        qToLittleEndian<quint32>(20, badHeader.data() + 14);
        QTest::newRow("unknown header") << badHeader;
    }
    void bmpBadInput()
    {
        QFETCH(QByteArray, bytes);
        const platform::PictureResult decoded = platform::decodeBmp(bytes);
        // All the BMP faults share one beginning, whether the file is cut, too large or of an
        // unsupported kind.
        QVERIFY2(decoded.error.startsWith(QStringLiteral("Imagen BMP no válida")), qPrintable(decoded.error));
        QVERIFY(decoded.image.isNull());
    }

    void decodeByContent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        const QImage image = gradient(6, 6, QImage::Format_RGB32);
        // decodePicture receives bytes without a file name, so the format has to be recognised
        // from the content.
        QTest::newRow("jpeg") << platform::encodeJpeg(image) << true;
        QTest::newRow("bmp") << platform::encodeBmp(image) << true;
        QTest::newRow("png") << qtEncoded(image, "PNG") << true;
        QTest::newRow("ppm") << qtEncoded(image, "PPM") << true;
        QTest::newRow("garbage") << QByteArray("no picture here") << false;
        // Begins like a JPEG but holds no picture, so recognising the signature must not be enough
        // to succeed.
        QTest::newRow("broken jpeg") << QByteArray("\xFF\xD8\xFF\xE0 rubbish") << false;
    }
    void decodeByContent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        const platform::PictureResult decoded = platform::decodePicture(bytes);
        QCOMPARE(decoded.ok(), readable);
        // A null picture has size 0 by 0. The limit of 35 used below is one less than the 6 * 6 =
        // 36 pixels of the picture, so the same bytes must now be refused.
        QCOMPARE(decoded.image.size(), readable ? QSize(6, 6) : QSize(0, 0));
        // Every format is held to the same size limit.
        if (readable)
            QVERIFY(!platform::decodePicture(bytes, 35).ok());
    }

    // Decoded for the screen, a picture has exactly the pixels of the stored
    // layout, in the format a pixmap takes without a copy (grey stays grey).
    void screenLayoutKeepsThePixels_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QImage::Format>("screenFormat");
        const QImage colours = gradient(37, 21, QImage::Format_RGB32);
        QTest::newRow("jpeg") << platform::encodeJpeg(colours, 90) << QImage::Format_RGB32;
        QTest::newRow("jpeg grey") << platform::encodeJpeg(colours.convertToFormat(QImage::Format_Grayscale8))
                                   << QImage::Format_Grayscale8;
        // The second pixel has middle values in all four bytes, so the conversion to RGB has to
        // round alike in both layouts for the exact comparison to hold.
        QTest::newRow("jpeg cmyk") << cmykJpeg({QByteArray("\xFF\x00\x00\xFF", 4), QByteArray("\x10\x80\xF0\x40", 4)})
                                   << QImage::Format_RGB32;
        QTest::newRow("bmp 24-bit") << platform::encodeBmp(colours) << QImage::Format_RGB32;
        QTest::newRow("bmp 32-bit") << qtEncoded(colours.convertToFormat(QImage::Format_ARGB32), "BMP")
                                    << QImage::Format_RGB32;
        QTest::newRow("bmp palette")
            << qtEncoded(colours.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither), "BMP")
            << QImage::Format_RGB32;
    }
    void screenLayoutKeepsThePixels()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QImage::Format, screenFormat);
        // Read in the default layout, this is the reference for the pixels and the resolution of
        // the screen layout.
        const platform::PictureResult stored = platform::decodePicture(bytes);
        const platform::PictureResult screen =
            platform::decodePicture(bytes, platform::maxPicturePixels, platform::PictureLayout::Screen);
        QVERIFY2(stored.ok() && screen.ok(), qPrintable(stored.error + screen.error));
        QCOMPARE(screen.image.format(), screenFormat);
        QCOMPARE(screen.image.convertToFormat(QImage::Format_RGB32), stored.image.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(screen.image.dotsPerMeterX(), stored.image.dotsPerMeterX());

        QTemporaryDir dir;
        // The name has no suffix and is asked for in capitals, so loading has to find the file in
        // another case and recognise its format by content.
        const QString path = dir.filePath(QStringLiteral("logo"));
        QVERIFY(testsupport::writeFile(path, bytes));
        QCOMPARE(platform::loadPictureIfExists(dir.filePath(QStringLiteral("LOGO")), platform::PictureLayout::Screen).image,
                 screen.image);
    }

    void loadIfExists_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("found");
        // Found and failed are separate because a missing file is neither: it gives an empty
        // picture without an error. Something that exists but cannot be read as a picture is a
        // failure.
        QTest::addColumn<bool>("failed");
        QTest::newRow("exact name") << QStringLiteral("LOGO.JPG") << true << false;
        QTest::newRow("other case") << QStringLiteral("logo.jpg") << true << false;
        // On disk this is Imatges/foto.bmp, so both the folder and the file differ in case from
        // the path asked for.
        QTest::newRow("folder in other case") << QStringLiteral("IMATGES/Foto.Bmp") << true << false;
        QTest::newRow("missing") << QStringLiteral("nada.jpg") << false << false;
        QTest::newRow("broken file") << QStringLiteral("ROTA.jpg") << false << true;
        QTest::newRow("folder in the file's place") << QStringLiteral("CARPETA.JPG") << false << true;
        QTest::newRow("a folder, no file named") << QStringLiteral("Imatges/") << false << false;
    }
    void loadIfExists()
    {
        QFETCH(QString, asked);
        QFETCH(bool, found);
        QFETCH(bool, failed);
        QTemporaryDir dir;
        const QImage image = gradient(9, 5, QImage::Format_RGB32);
        QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("LOGO.JPG")), platform::encodeJpeg(image)));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Imatges")));
        QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("Imatges/foto.bmp")), platform::encodeBmp(image)));
        // The first 300 bytes are a correct beginning, so the file is found and recognised but
        // cannot be decoded.
        QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("rota.jpg")), sampleJpeg().left(300)));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("CARPETA.JPG")));

        const platform::PictureResult result = platform::loadPictureIfExists(dir.filePath(asked));
        QCOMPARE(result.image.size(), found ? image.size() : QSize(0, 0));
        // ok() is also true for a missing file. Callers that need a picture have to look at the
        // image as well.
        QCOMPARE(result.ok(), !failed);
        // Asked for as ROTA.jpg, the file is rota.jpg on disk, hence the comparison without case.
        // The name must appear exactly once, so the message may not repeat the path when it adds
        // the reason.
        if (failed) // the file, as it is on the disk, and what is wrong with it
            QVERIFY2(result.error.contains(asked, Qt::CaseInsensitive) && result.error.count(asked, Qt::CaseInsensitive) == 1,
                     qPrintable(result.error));
    }

    void saveBySuffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("signature");
        // The suffix chooses the format whatever its case.
        QTest::newRow("jpeg") << QStringLiteral("foto.JPG") << QByteArray("\xFF\xD8");
        QTest::newRow("bmp") << QStringLiteral("foto.bmp") << QByteArray("BM");
        QTest::newRow("png") << QStringLiteral("foto.png") << QByteArray("\x89PNG");
    }
    void saveBySuffix()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, signature);
        QTemporaryDir dir;
        const QImage image = gradient(7, 3, QImage::Format_RGB32);
        // An empty string means success; otherwise savePicture returns the message for the user.
        QCOMPARE(platform::savePicture(image, dir.filePath(name)), QString());
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The raw bytes are checked so that a file of one format under the suffix of another is
        // noticed.
        QVERIFY(file.readAll().startsWith(signature));
        QCOMPARE(platform::loadPicture(dir.filePath(name)).image.size(), image.size());
    }

    void saveReplacesFileOfOtherCase()
    {
        QTemporaryDir dir;
        QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("1234.bmp")), QByteArray("old")));
        const QImage image = gradient(5, 5, QImage::Format_RGB32);
        // The names differ only in case. Saving must overwrite the existing file under the name it
        // already has; a second file beside it would show up in the list below.
        QCOMPARE(platform::savePicture(image, dir.filePath(QStringLiteral("1234.BMP"))), QString());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("1234.bmp")});
        QCOMPARE(platform::loadPicture(dir.filePath(QStringLiteral("1234.bmp"))).image.convertToFormat(QImage::Format_RGB32), image);
    }

    void saveReportsFailure()
    {
        const QString error = platform::savePicture(gradient(2, 2, QImage::Format_RGB32),
                                                    QStringLiteral("/nonexistent-folder/x.bmp"));
        QCOMPARE(error, QStringLiteral("No se ha podido guardar /nonexistent-folder/x.bmp: la carpeta no existe"));
        // A null picture has nothing to encode, so an error is due before any question about the
        // folder.
        QVERIFY(!platform::savePicture(QImage(), QStringLiteral("/tmp/x.jpg")).isEmpty());
    }

    // A photo saved on a full disk keeps the earlier one.
    void fullDiskKeepsThePicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("jpeg") << QStringLiteral("15.jpg");
        QTest::newRow("bmp") << QStringLiteral("15.bmp");
    }
    void fullDiskKeepsThePicture()
    {
        QFETCH(QString, name);
        // The disk has to be mounted for the test, which not every machine allows; the test is
        // then skipped with the reason.
        testsupport::SmallDisk disk;
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        const QString path = QDir(disk.path()).filePath(name);
        // Puts the earlier picture in place while there is still room; it is what a failed save
        // has to leave untouched.
        QCOMPARE(platform::savePicture(gradient(8, 8, QImage::Format_RGB32), path), QString());
        const QImage newer = gradient(40, 30, QImage::Format_RGB32);
        // A failed check inside the helper returns only from the helper, so this function has to
        // ask whether the test has failed and stop by itself.
        testsupport::checkFullDiskSave(disk, path, [&] { return platform::savePicture(newer, path); });
        if (QTest::currentTestFailed())
            return;
        // Expects 40 by 30 and not the earlier 8 by 8, so the helper's last save has to be a
        // successful one.
        QCOMPARE(platform::loadPicture(path).image.size(), newer.size());
    }
};

// Runs without a GUI application object. QImage works that way, but QPixmap and widgets do not, so
// tests added here must keep to QImage.
QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
