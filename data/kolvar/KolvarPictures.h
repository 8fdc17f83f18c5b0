#pragma once

#include "kolvar/KolvarPoints.h"

#include <QImage>
#include <QPoint>

namespace datagen::kolvar {

// Point pictures fill the windows' picture control (257 x 355), so the
// centred picture has no margin. The control sits at 16, 16 of its panel
// and the 15 x 15 marker is placed by its left and top edges in panel
// pixels: a point drawn at picture pixel p gets the marker at p + 16 - 7.
inline constexpr int PictureWidth = 257;
inline constexpr int PictureHeight = 355;
inline constexpr int PictureControlOffset = 16;
inline constexpr int MarkerSize = 15;

// Where the point lies in its own picture.
QPoint pointPlace(::kolvar::Meridian meridian, ::kolvar::Side side);
// The marker's left and top edge (xp, yp) for that place.
QPoint markerPosition(QPoint place);

// A hand or foot outline with every measuring point of the view marked.
QImage drawPointPicture(View view, ::kolvar::Side side);
// The body outline shown before the first point: with the 24 measuring
// places and their legend ("graf1.JPG"), or plain for free points ("graf.JPG").
QImage drawOverview(bool withMeasuringPoints);
// The example practice logo.
QImage drawLogo();

} // namespace datagen::kolvar
