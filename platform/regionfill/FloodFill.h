#pragma once

#include <QColor>
#include <QImage>

namespace platform {

// How a filled pixel is recoloured. Values beyond TowardBlack keep the
// pixel's colour but still take it into the region.
enum class FillMode : quint8 {
    Blend = 0,       // the pixel's own share is the weight, the rest the new colour
    Hue = 1,         // the new colour's hue with the pixel's saturation and lightness
    Lighten = 2,
    Darken = 3,
    Saturate = 4,
    Desaturate = 5,
    TowardWhite = 6,
    TowardBlack = 7, // toward the level 1, not 0
};

struct Hsl
{
    double hue = 0;        // degrees, 0 to below 360
    double saturation = 0; // 0 to 1
    double lightness = 0;  // 0 to 1
};

struct RgbF
{
    double red = 0;   // 0 to 1
    double green = 0;
    double blue = 0;
};

Hsl RgbToHsl(double red, double green, double blue);
RgbF HslToRgb(double hue, double saturation, double lightness);
// One channel of HslToRgb: `hue` is corrected once into 0 to below 360.
double HueToChannel(double hue, double q, double p);

// Recolours, in place, the four-connected region around the seed (x, y)
// whose pixels differ from `reference` by at most tolerance * 150 in every
// channel. The seed itself changes only when one of its neighbours is taken.
// `weight` is the pixel's own share in Blend, `step` the strength of modes
// Lighten to TowardBlack. A picture that is not 24-bit is first converted
// to Format_RGB888; a seed outside the picture changes nothing.
// Callers pass the seed's colour as `reference`. Safe to run on several
// pictures at once.
void FloodFill(QImage &picture, int x, int y, double weight, double step, FillMode mode,
               double tolerance, const QColor &reference, const QColor &newColour);

} // namespace platform
