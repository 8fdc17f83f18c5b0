#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// A picture read from bytes or a file. `error` is a Spanish text the caller
// can show; it is empty when the picture was read (or, for
// loadPictureIfExists, when there was no file to read).
struct PictureResult
{
    QImage image;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// How a colour picture's pixels are laid out once decoded: as the tables'
// and files' code expects them (Format_RGB888), or in the screen's own
// format (Format_RGB32), which a QPixmap takes as it is instead of making a
// converted full-size copy; for pictures read only to be shown. Grey
// pictures stay Format_Grayscale8, and Qt's readers give their own formats.
enum class PictureLayout { Stored, Screen };

// Pictures with more pixels are refused rather than risking the memory
// (a few bytes of JPEG can claim a huge picture).
inline constexpr qint64 maxPicturePixels = 64 * 1024 * 1024;

// JPEG through libjpeg: grey pictures give Format_Grayscale8, colour and
// CMYK pictures Format_RGB888 (Format_RGB32 for the screen layout). A
// corrupt file, or one cut before its last lines, gives an error; warnings
// such as stray bytes do not.
PictureResult decodeJpeg(const QByteArray &data, qint64 maxPixels = maxPicturePixels,
                         PictureLayout layout = PictureLayout::Stored);
// `quality` 0..100. Returns empty bytes (and sets `error`) on failure.
QByteArray encodeJpeg(const QImage &image, int quality = 90, QString *error = nullptr);

// Windows bitmaps: reads 1, 4, 8 (palette), 24 and 32 bits per pixel,
// uncompressed (32 bits also with bit fields), bottom-up or top-down, into
// Format_RGB888 (Format_RGB32 for the screen layout). Writes 24 bits per
// pixel, bottom-up, as the old programs did.
PictureResult decodeBmp(const QByteArray &data, qint64 maxPixels = maxPicturePixels,
                        PictureLayout layout = PictureLayout::Stored);
QByteArray encodeBmp(const QImage &image);

// Chooses the decoder by content (JPEG, BMP), then Qt's readers for the
// rest; every path refuses a picture of more than `maxPixels`.
PictureResult decodePicture(const QByteArray &data, qint64 maxPixels = maxPicturePixels,
                            PictureLayout layout = PictureLayout::Stored);
PictureResult loadPicture(const QString &path, PictureLayout layout = PictureLayout::Stored);

// Loads the picture when the file exists (name matched without regard to
// case); a missing file gives a null image and no error, so the caller
// simply clears what it showed. A file that cannot be read, or a folder in
// the file's place, gives an error.
PictureResult loadPictureIfExists(const QString &path, PictureLayout layout = PictureLayout::Stored);

// Writes JPEG for ".jpg"/".jpeg", 24-bit BMP for ".bmp", Qt's writers for
// other suffixes. An existing file of the same name in another case is
// replaced; the file is written atomically. Returns an error text, empty on
// success.
QString savePicture(const QImage &image, const QString &path, int jpegQuality = 90);

} // namespace platform
