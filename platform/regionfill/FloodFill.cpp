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

// One bit per pixel, each row starting on a word of its own so that a run
// is marked a word at a time. Bits keep the grid cheap to clear for the many
// small regions a window paints.
class VisitedGrid
{
public:
    explicit VisitedGrid(QSize picture)
        : m_wordsPerRow((size_t(picture.width()) + 63) / 64)
        , m_bits(m_wordsPerRow * size_t(picture.height()), 0)
    {
    }

    bool visited(int column, int row) const
    {
        return m_bits[size_t(row) * m_wordsPerRow + size_t(column) / 64] >> (column % 64) & 1;
    }
    // Whether the columns from `column` to the end of its word are visited.
    bool restOfWordVisited(int column, int row) const
    {
        const int shift = column % 64;
        return m_bits[size_t(row) * m_wordsPerRow + size_t(column) / 64] >> shift == ~quint64(0) >> shift;
    }
    // Marks the columns first to last of a row.
    void mark(int row, int first, int last)
    {
        quint64 *words = m_bits.data() + size_t(row) * m_wordsPerRow;
        for (int word = first / 64; word <= last / 64; ++word) {
            const int from = std::max(first, word * 64) % 64;
            const int to = std::min(last, word * 64 + 63) % 64;
            words[word] |= (~quint64(0) >> (63 - to)) & (~quint64(0) << from);
        }
    }

private:
    size_t m_wordsPerRow;
    std::vector<quint64> m_bits;
};

// Pixels of one row, first to last.
struct Run
{
    int row;
    int first;
    int last;
};

// Takes the four-connected parts of a picture whose pixels lie within the
// tolerance a run of pixels at a time, recolouring each run as it is taken:
// a run is widened to the left and right, then the rows above and below are
// searched beside it for runs still to take. A taken pixel is never read
// again, so its new colour cannot change what else is taken.
class RegionFill
{
public:
    RegionFill(QImage &picture, int redOffset, const bool (&within)[3][256], const Recolouring &recolouring)
        : m_bits(picture.bits())
        , m_bytesPerLine(picture.bytesPerLine())
        , m_size(picture.size())
        , m_redOffset(redOffset)
        , m_within(within)
        , m_recolouring(recolouring)
        , m_grid(picture.size())
    {
    }

    bool within(QPoint pixel) const { return within(pixelAt(pixel.y(), pixel.x()), m_redOffset, m_within); }

    // Takes the part around `start`, when it is within the tolerance.
    void take(QPoint start)
    {
        // Locals, not members: the picture's bytes may alias any memory,
        // which would force a reload of each member after every write.
        const uchar *const bits = m_bits;
        const qsizetype bytesPerLine = m_bytesPerLine;
        const int width = m_size.width();
        const int height = m_size.height();
        const int redOffset = m_redOffset;
        const bool(&levels)[3][256] = m_within;
        const VisitedGrid &grid = m_grid;
        auto takeable = [&](const uchar *line, int column, int row) {
            return !grid.visited(column, row) && within(line + column * 3, redOffset, levels);
        };

        if (!takeable(bits + start.y() * bytesPerLine, start.x(), start.y()))
            return;
        m_runs.assign(1, {start.y(), start.x(), start.x()});
        markAndRecolour(m_runs.back());
        while (!m_runs.empty()) {
            const Run run = m_runs.back();
            m_runs.pop_back();
            const uchar *line = bits + run.row * bytesPerLine;
            int first = run.first;
            while (first > 0 && takeable(line, first - 1, run.row))
                --first;
            if (first < run.first)
                markAndRecolour({run.row, first, run.first - 1});
            int last = run.last;
            while (last + 1 < width && takeable(line, last + 1, run.row))
                ++last;
            if (last > run.last)
                markAndRecolour({run.row, run.last + 1, last});
            for (const int row : {run.row - 1, run.row + 1}) {
                if (row < 0 || row >= height)
                    continue;
                const uchar *beside = bits + row * bytesPerLine;
                for (int column = first; column <= last; ++column) {
                    // Mostly the row a run came from: skip what is taken a
                    // word at a time.
                    if (grid.restOfWordVisited(column, row)) {
                        column |= 63;
                        continue;
                    }
                    if (!takeable(beside, column, row))
                        continue;
                    Run found{row, column, column};
                    while (found.last < last && takeable(beside, found.last + 1, row))
                        ++found.last;
                    markAndRecolour(found);
                    m_runs.push_back(found);
                    column = found.last;
                }
            }
        }
    }

private:
    static bool within(const uchar *pixel, int redOffset, const bool (&levels)[3][256])
    {
        return levels[0][pixel[redOffset]] & levels[1][pixel[1]] & levels[2][pixel[2 - redOffset]];
    }

    uchar *pixelAt(int row, int column) const { return m_bits + row * m_bytesPerLine + column * 3; }

    void markAndRecolour(const Run &run)
    {
        m_grid.mark(run.row, run.first, run.last);
        const int redOffset = m_redOffset;
        const int blueOffset = 2 - redOffset;
        // Regions are mostly one colour: the last recolouring is reused.
        int lastColour = m_lastColour;
        uchar red = m_lastResult[0];
        uchar green = m_lastResult[1];
        uchar blue = m_lastResult[2];
        uchar *pixel = pixelAt(run.row, run.first);
        for (int column = run.first; column <= run.last; ++column, pixel += 3) {
            const int colour = pixel[redOffset] << 16 | pixel[1] << 8 | pixel[blueOffset];
            if (colour != lastColour) {
                lastColour = colour;
                int rgb[3] = {pixel[redOffset], pixel[1], pixel[blueOffset]};
                recolour(m_recolouring, rgb);
                red = uchar(rgb[0]);
                green = uchar(rgb[1]);
                blue = uchar(rgb[2]);
            }
            pixel[redOffset] = red;
            pixel[1] = green;
            pixel[blueOffset] = blue;
        }
        m_lastColour = lastColour;
        m_lastResult[0] = red;
        m_lastResult[1] = green;
        m_lastResult[2] = blue;
    }

    uchar *m_bits;
    qsizetype m_bytesPerLine;
    QSize m_size;
    int m_redOffset;
    const bool (&m_within)[3][256];
    const Recolouring &m_recolouring;
    VisitedGrid m_grid;
    std::vector<Run> m_runs; // taken, still to widen and look beside
    int m_lastColour = -1;
    uchar m_lastResult[3] = {};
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

    RegionFill fill(picture, redOffset, within, recolouring);
    // The seed is taken only with a neighbour: a region of one pixel stays as
    // it is. A seed outside the tolerance takes the regions beside it.
    const QList<QPoint> neighbours{QPoint(x + 1, y), QPoint(x - 1, y), QPoint(x, y + 1), QPoint(x, y - 1)};
    const QRect inside(QPoint(0, 0), picture.size());
    if (fill.within(QPoint(x, y))) {
        const bool alone = std::none_of(neighbours.cbegin(), neighbours.cend(), [&](QPoint neighbour) {
            return inside.contains(neighbour) && fill.within(neighbour);
        });
        if (!alone)
            fill.take(QPoint(x, y));
        return;
    }
    for (const QPoint neighbour : neighbours) {
        if (inside.contains(neighbour))
            fill.take(neighbour);
    }
}

} // namespace platform
