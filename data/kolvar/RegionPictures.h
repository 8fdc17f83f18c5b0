#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

namespace datagen::kolvar {

// A region of a five-element picture that the window colours by flood fill
// from its seeds. The seeds are the places the window fills from, so the
// drawing is made around them.
struct PictureRegion
{
    QString name; // "P der.", "flecha 1", "línea 3"
    QList<QPoint> seeds;
    QPainterPath shape;
    // A higher layer covers a lower one; regions of one layer that share
    // pixels split them by the nearest seed (the halves of an element).
    int layer = 0;
    QColor colour;
    // When set, the split goes by the distance to this line instead (the
    // two parallel lines of one step of the control cycle).
    QLineF axis;
};

struct PictureText
{
    QPointF centre;
    QString text;
    int pixels = 10;
};

// One geometry from which the picture and its seeds both come.
struct RegionPicture
{
    QString fileName;
    QSize size;
    QPainterPath figure; // drawn behind the regions and never coloured
    QColor figureColour;
    QList<PictureRegion> regions;
    QList<PictureText> texts;
};

// "Organs1.bmp" (male) or "Organs2.bmp" (female), 136 x 313.
RegionPicture organsPicture(bool female);
// "5ele3a.bmp", or "5ele3.bmp" with the generation arrows and control lines.
RegionPicture elementPicture(bool withCycles);
// "5ele1.bmp", the organ clock, 313 x 313.
RegionPicture clockPicture();
QList<RegionPicture> regionPictures();

// Region colours, black outlines 2 pixels wide without anti-aliasing, then
// the texts; 24 bits per pixel.
QImage drawRegionPicture(const RegionPicture &picture);
// "5ele2.bmp": the plain picture behind the emotion labels.
QImage drawEmotionPicture();

// Faults of a drawn picture: a seed that is not inside its own region with
// at least three of its four neighbours (the close pairs of control lines
// leave no more), or whose pixel a text covers.
QStringList regionFaults(const RegionPicture &picture, const QImage &image);

} // namespace datagen::kolvar
