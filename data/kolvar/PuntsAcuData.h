#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace datagen::kolvar {

// The points the acupuncture-point browser lists besides the 24 measuring
// points: more points of the twelve meridians, of the governing and
// conception vessels and an extraordinary point. Points on the back have
// no picture (xp 0), which hides picture and marker in the browser.

// Their Pbase records, one per side of a paired point.
QList<QVariantMap> browserPointRecords();

// A picture of the image folder, named without extension.
struct NamedPicture
{
    QString name;
    QImage image;
};
// The pictures those records name: the hand and foot drawings and the body
// seen from the front, with these points marked.
QList<NamedPicture> browserPictures();

} // namespace datagen::kolvar
