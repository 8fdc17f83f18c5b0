#pragma once

#include "tests/nivo/NivoFixture.h"
#include "tests/support/TestSupport.h"

#include "nivo/NivoTables.h"
#include "platform/pictures/Pictures.h"

#include <QColor>
#include <QImage>

// What the photo tests share: pictures of one colour, any picture as the
// 24-bit pixels a bitmap file keeps, and the `base` rows on the disk.
namespace nivotest {

inline QImage filled(const QColor &colour, QSize size = QSize(64, 48))
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

inline QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB888);
}

inline QImage onDisk(const QString &path)
{
    return rgb(platform::loadPicture(path).image);
}

inline QList<QVariantMap> photoRows(const QString &programFolder)
{
    return testsupport::tableRows(dataFolder(programFolder), QLatin1String(nivo::TableName::Photos),
                                  {"Codi", "Data", "Or_D", "Or_I"});
}

} // namespace nivotest
