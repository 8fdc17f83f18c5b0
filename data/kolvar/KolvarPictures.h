#pragma once

#include "data/kolvar/KolvarPoints.h"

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

// Where the reading window parks the marker before the first point, as
// its left and top edge: the overview pictures keep that spot free.
inline constexpr QPoint StartMarker(137, 184);

// The drawings have the thumb, the big toe or the toes on the left: the
// left palm and palm side of the forearm, the right back of the hand and
// of the forearm, the right foot from above and from inside, the left
// foot from outside and its sole; the legs have the shin on the left (the
// left leg from outside, the right one from inside); the body seen from
// the front with its right side on the left. The other side is their
// mirror image.
bool mirrored(View view, ::kolvar::Side side);
// Where the point lies in its picture of that side, and the marker's left
// and top edge (xp, yp) for that place. Picture and marker both come from
// the point's one place.
QPoint pointPlace(const Point &point, ::kolvar::Side side);
QPoint markerPosition(QPoint place);
// Whether a point's dot lies wholly on the drawn limb or body of its view.
bool liesOnFigure(View view, QPoint place);

// The picture of a view with its measuring points, and with the browser's
// points too for the point browser's own pictures ("ACU_...").
QImage drawPointPicture(const PointCatalogue &points, View view, ::kolvar::Side side, bool withBrowserPoints);
// The picture shown before the first point of a reading: with the
// measuring places and their legend ("graf1.JPG"), or plain for free
// points ("graf.JPG"). Both leave the start marker's spot to a start badge.
QImage drawOverview(const PointCatalogue &points, bool withMeasuringPoints);
// The example practice logo.
QImage drawLogo();

} // namespace datagen::kolvar
