/*
 * Loads pictures by their content and saves them by their file suffix. Loading checks the path,
 * reads the whole file and lets decodePicture choose the decoder from the first bytes. Saving
 * encodes completely in memory before the file is written, so a failed encoding leaves an existing
 * file as it was. Both pass the path to outsideLinkRefusal first and return any text it gives as
 * the error.
 */
#include "platform/pictures/Pictures.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/InsideFolder.h"
#include "platform/paths/Paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace platform {

namespace {

QString withFileName(const QString &path, const QString &text)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), text);
}

} // namespace

PictureResult decodePicture(const QByteArray &data, qint64 maxPixels, PictureLayout layout)
{
    // JPEG and BMP data go to this program's own decoders, whatever the file is called; Qt's
    // reader gets the rest.
    if (data.startsWith("\xFF\xD8"))
        return decodeJpeg(data, maxPixels, layout);
    if (data.startsWith("BM"))
        return decodeBmp(data, maxPixels, layout);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // The size the header claims, before any pixel is allocated; a format
    // that cannot tell it is not read.
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid())
        return {QImage(), QStringLiteral("Formato de imagen no reconocido")};
    if (qint64(size.width()) * size.height() > maxPixels)
        return {QImage(), QStringLiteral("Imagen demasiado grande")};
    QImage image = reader.read();
    if (image.isNull())
        return {QImage(), QStringLiteral("Formato de imagen no reconocido")};
    // The header's claim was checked above; this checks the size the decoder really produced.
    if (qint64(image.width()) * image.height() > maxPixels)
        return {QImage(), QStringLiteral("Imagen demasiado grande")};
    return {image, QString()};
}

PictureResult loadPicture(const QString &path, PictureLayout layout)
{
    if (const QString refusal = outsideLinkRefusal(path); !refusal.isEmpty())
        return {QImage(), refusal};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QImage(), withFileName(path, QStringLiteral("no se puede abrir el archivo"))};
    PictureResult result = decodePicture(file.readAll(), maxPicturePixels, layout);
    // decodePicture sees only bytes, so the path is put in front of its error text here.
    if (!result.ok())
        result.error = withFileName(path, result.error);
    return result;
}

PictureResult loadPictureIfExists(const QString &path, PictureLayout layout)
{
    const QString resolved = resolvePath(path);
    const QFileInfo info(resolved);
    // A folder named as a picture file is a fault; a folder path with no
    // file name at all names no picture.
    if (info.isDir() && !info.fileName().isEmpty())
        return {QImage(), withFileName(resolved, QStringLiteral("es una carpeta, no un archivo de imagen"))};
    // A missing picture gives an empty result without an error text, where loadPicture would
    // report a file it cannot open.
    if (!info.isFile())
        return {};
    return loadPicture(resolved, layout);
}

QString savePicture(const QImage &image, const QString &path, int jpegQuality)
{
    // Saving as "LOGO.JPG" beside an existing "Logo.jpg" thus writes to that file and does not
    // create a second one.
    const QString resolved = resolvePath(path);
    if (const QString refusal = outsideLinkRefusal(resolved); !refusal.isEmpty())
        return refusal;
    const QString suffix = QFileInfo(resolved).suffix().toLower();
    QByteArray bytes;
    QString error;
    if (suffix == u"jpg" || suffix == u"jpeg") {
        bytes = encodeJpeg(image, jpegQuality, &error);
    } else if (suffix == u"bmp") {
        bytes = encodeBmp(image);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, suffix.toLatin1());
        // Partial output is dropped, so the single test for empty bytes below covers each encoder.
        if (!writer.write(image))
            bytes.clear();
    }
    // Of the three branches only encodeJpeg supplies a reason; the others get the general text.
    if (bytes.isEmpty())
        return withFileName(resolved, error.isEmpty() ? QStringLiteral("no se pudo codificar la imagen") : error);

    // The write error is returned without adding the path; an empty string means the picture was
    // saved.
    if (!writeFileAtomically(resolved, bytes, &error))
        return error;
    return QString();
}

} // namespace platform
