#include "platform/regionfill/FloodFill.h"

#include "platform/formats/Formats.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace platform {

Hsl RgbToHsl(double red, double green, double blue)
{
    const double max = std::max({red, green, blue});
    const double min = std::min({red, green, blue});
    Hsl hsl;
    hsl.lightness = (max + min) / 2;
    if (max == min)
        return hsl;
    hsl.saturation = hsl.lightness <= 0.5 ? (max - min) / (max + min) : (max - min) / (2 - max - min);
    const double d = max - min;
    // Where two channels share the maximum the later one decides.
    double hue = 0;
    if (red == max)
        hue = (green - blue) / d;
    if (green == max)
        hue = (blue - red) / d + 2;
    if (blue == max)
        hue = (red - green) / d + 4;
    hue *= 60;
    if (hue < 0)
        hue += 360;
    hsl.hue = hue;
    return hsl;
}

double HueToChannel(double hue, double q, double p)
{
    if (hue >= 360)
        hue -= 360;
    else if (hue < 0)
        hue += 360;
    if (hue < 60)
        return p + (q - p) * hue / 60;
    if (hue < 180)
        return q;
    if (hue < 240)
        return p + (q - p) * (240 - hue) / 60;
    return p;
}

RgbF HslToRgb(double hue, double saturation, double lightness)
{
    if (saturation == 0 && hue == 0)
        return {lightness, lightness, lightness};
    const double q = lightness <= 0.5 ? lightness * (1 + saturation)
                                      : lightness + saturation * (1 - lightness);
    const double p = 2 * lightness - q;
    return {HueToChannel(hue + 120, q, p), HueToChannel(hue, q, p), HueToChannel(hue - 120, q, p)};
}

namespace {

uchar clampToByte(long long value)
{
    return uchar(std::clamp(value, 0LL, 255LL));
}

// A level 0..1 held to that range and written as a byte.
uchar unitToByte(double level)
{
    return clampToByte(roundHalfEven(std::clamp(level, 0.0, 1.0) * 255));
}

// What a taken pixel becomes.
struct Recolouring
{
    double weight = 0;
    double step = 0;
    FillMode mode = FillMode::Blend;
    int target[3] = {};
    double targetHue = 0;
};

void recolour(const Recolouring &how, int rgb[3])
{
    const double w = how.weight;
    const double k = how.step;
    double level[3];
    for (int i = 0; i < 3; ++i)
        level[i] = rgb[i] / 255.0;
    const double mean = (level[0] + level[1] + level[2]) / 3;
    switch (how.mode) {
    case FillMode::Blend:
        // A weight outside 0..1 is held to the byte range rather than wrapped.
        for (int i = 0; i < 3; ++i)
            rgb[i] = clampToByte(roundHalfEven(rgb[i] * w + (1 - w) * how.target[i]));
        return;
    case FillMode::Hue: {
        const Hsl own = RgbToHsl(level[0], level[1], level[2]);
        const RgbF out = HslToRgb(how.targetHue, own.saturation, own.lightness);
        rgb[0] = clampToByte(roundHalfEven(255 * out.red));
        rgb[1] = clampToByte(roundHalfEven(255 * out.green));
        rgb[2] = clampToByte(roundHalfEven(255 * out.blue));
        return;
    }
    case FillMode::Lighten:
        for (double &r : level)
            r = r + r * k;
        break;
    case FillMode::Darken:
        for (double &r : level)
            r = r - (1 - r) * k;
        break;
    case FillMode::Saturate:
        for (double &r : level)
            r = r + (r - mean) * k;
        break;
    case FillMode::Desaturate:
        for (double &r : level)
            r = r - (r - mean) * k;
        break;
    case FillMode::TowardWhite:
    case FillMode::TowardBlack: {
        // The rounded level is taken as a byte: a step outside 0..1 wraps.
        const double end = how.mode == FillMode::TowardWhite ? 255 : 1;
        for (int i = 0; i < 3; ++i)
            level[i] = uchar(roundHalfEven(end * k + (1 - k) * rgb[i])) / 255.0;
        break;
    }
    default:
        return;
    }
    for (int i = 0; i < 3; ++i)
        rgb[i] = unitToByte(level[i]);
}

// One bit per pixel, with a one-pixel frame marked as visited so that
// neighbours outside the picture are skipped without testing coordinates.
// Bits keep the grid cheap to clear for the many small regions a window
// paints.
class VisitedGrid
{
public:
    explicit VisitedGrid(QSize picture)
        : m_stride(size_t(picture.width()) + 2)
        , m_bits((m_stride * (size_t(picture.height()) + 2) + 63) / 64, 0)
        , m_words(m_bits.data())
    {
        const size_t rows = size_t(picture.height()) + 2;
        for (size_t column = 0; column < m_stride; ++column) {
            mark(column);
            mark((rows - 1) * m_stride + column);
        }
        for (size_t row = 1; row + 1 < rows; ++row) {
            mark(row * m_stride);
            mark(row * m_stride + m_stride - 1);
        }
    }

    size_t stride() const { return m_stride; }
    size_t cell(QPoint pixel) const { return (size_t(pixel.y()) + 1) * m_stride + size_t(pixel.x()) + 1; }
    bool visited(size_t cell) const { return m_words[cell / 64] & bitOf(cell); }
    void mark(size_t cell) { m_words[cell / 64] |= bitOf(cell); }

private:
    static quint64 bitOf(size_t cell) { return quint64(1) << (cell % 64); }

    size_t m_stride;
    std::vector<quint64> m_bits;
    quint64 *m_words;
};

} // namespace

void FloodFill(QImage &picture, int x, int y, double weight, double step, FillMode mode,
               double tolerance, const QColor &reference, const QColor &newColour)
{
    if (!QRect(QPoint(0, 0), picture.size()).contains(x, y))
        return;
    // Palette and 32-bit pictures would be misread as three-byte rows.
    if (picture.format() != QImage::Format_RGB888 && picture.format() != QImage::Format_BGR888)
        picture.convertTo(QImage::Format_RGB888);
    uchar *const bits = picture.bits();
    if (!bits)
        return; // no memory to convert or detach the picture
    const int redOffset = picture.format() == QImage::Format_BGR888 ? 2 : 0;
    const int blueOffset = 2 - redOffset;

    Recolouring recolouring;
    recolouring.weight = weight;
    recolouring.step = step;
    recolouring.mode = mode;
    recolouring.target[0] = newColour.red();
    recolouring.target[1] = newColour.green();
    recolouring.target[2] = newColour.blue();
    recolouring.targetHue = RgbToHsl(newColour.red() / 255.0, newColour.green() / 255.0, newColour.blue() / 255.0).hue;

    // Per channel and level: within the tolerance of the reference.
    bool within[3][256];
    const double limit = tolerance * 150;
    const int referenceLevels[3] = {reference.red(), reference.green(), reference.blue()};
    for (int i = 0; i < 3; ++i) {
        for (int level = 0; level < 256; ++level)
            within[i][level] = std::abs(level - referenceLevels[i]) <= limit;
    }

    VisitedGrid grid(picture.size());
    const size_t stride = grid.stride();

    // Pixels whose neighbours are still to be examined. It holds about a
    // region's border, so a small start rarely grows.
    std::vector<QPoint> queue;
    queue.reserve(4096);
    // Regions are mostly one colour: the last recolouring is reused.
    int lastColour = -1;
    int lastResult[3] = {};
    // Kept in locals: the picture's bytes may alias any memory, which would
    // force reloads of members after every write.
    auto takeIfWithin = [&](size_t cell, qsizetype offset, QPoint at) {
        if (grid.visited(cell))
            return;
        uchar *pixel = bits + offset;
        int rgb[3] = {pixel[redOffset], pixel[1], pixel[blueOffset]};
        if (!(within[0][rgb[0]] & within[1][rgb[1]] & within[2][rgb[2]]))
            return; // not marked: another neighbour may test it again
        const int colour = rgb[0] << 16 | rgb[1] << 8 | rgb[2];
        if (colour != lastColour) {
            lastColour = colour;
            std::copy_n(rgb, 3, lastResult);
            recolour(recolouring, lastResult);
        }
        pixel[redOffset] = uchar(lastResult[0]);
        pixel[1] = uchar(lastResult[1]);
        pixel[blueOffset] = uchar(lastResult[2]);
        grid.mark(cell);
        queue.push_back(at);
    };
    const qsizetype bytesPerLine = picture.bytesPerLine();
    // Right, left, below, above.
    auto FloodFillStep = [&](QPoint at) {
        const size_t cell = grid.cell(at);
        const qsizetype offset = at.y() * bytesPerLine + at.x() * 3;
        takeIfWithin(cell + 1, offset + 3, at + QPoint(1, 0));
        takeIfWithin(cell - 1, offset - 3, at - QPoint(1, 0));
        takeIfWithin(cell + stride, offset + bytesPerLine, at + QPoint(0, 1));
        takeIfWithin(cell - stride, offset - bytesPerLine, at - QPoint(0, 1));
    };

    // The seed is examined first but not marked, so its neighbours take it
    // again like any other pixel.
    queue.push_back(QPoint(x, y));
    size_t next = 0;
    while (next < queue.size()) {
        FloodFillStep(queue[next++]);
        // Drop the examined front now and then, so the queue holds about
        // the region's border rather than the whole region.
        if (next >= 2048 && next * 2 >= queue.size()) {
            queue.erase(queue.begin(), queue.begin() + qsizetype(next));
            next = 0;
        }
    }
}

} // namespace platform
