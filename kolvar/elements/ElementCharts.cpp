/*
 * Computes what the pages draw from a reading and the pictures: fill seeds, radar corners, label
 * texts and places, and the owner of each pixel. The tables are indexed by slot number minus one,
 * except the two of the clock, which go by label and by two-hour step. InkMap and RegionMap both
 * number pixels through floodOwner(), one bounded by dark lines and the other by likeness to a
 * seed's colour. Both have to be built before the picture is coloured, because fills change the
 * pixels they judge. spreadLabels() then asks the InkMap where a text fits.
 */
#include "kolvar/elements/ElementCharts.h"

#include <QMargins>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kolvar::elements {

namespace {

// The fill seeds and the printed name of one slot's organ on each side. The seeds are lists
// because some organs are filled from two points; the names differ by side only for BP.
struct OrganRegion
{
    QList<QPoint> left;
    QList<QPoint> right;
    const char *leftName;
    const char *rightName;
};

// By slot.
const OrganRegion kOrgans[SlotCount] = {
    {{{108, 74}}, {{30, 75}}, "Pulmón", "Pulmón"},
    {{{16, 13}}, {{8, 13}}, "Maestro Corazón", "Maestro Corazón"},
    {{{75, 60}}, {{62, 57}}, "Corazón", "Corazón"},
    {{{90, 193}, {80, 150}}, {{52, 219}}, "Int. delgado", "Int. delgado"},
    {{{128, 13}}, {{120, 13}}, "Triple Calentador", "Triple Calentador"},
    {{{110, 207}}, {{16, 176}}, "Int. grueso", "Int. grueso"},
    {{{112, 112}}, {{60, 131}}, "Bazo", "Pancreas"},
    {{{60, 96}}, {{22, 108}}, "Higado", "Higado"},
    {{{97, 102}}, {{75, 118}}, "Estomago", "Estomago"},
    {{{31, 127}}, {{26, 129}}, "V.Biliar", "V.Biliar"},
    {{{58, 247}, {66, 289}}, {{47, 240}, {60, 285}}, "Vejiga y ap. genital", "Vejiga y ap. genital"},
    {{{120, 150}}, {{12, 150}}, "Riñón", "Riñón"},
};

const QPoint kElementSeeds[SlotCount] = {{155, 180}, {136, 68}, {112, 68}, {112, 49}, {136, 49}, {179, 176},
                                        {173, 96},  {72, 100}, {187, 88}, {58, 94},  {90, 195}, {100, 180}};

const QPoint kClockSeeds[SlotCount] = {{50, 235}, {260, 240}, {140, 25},  {240, 50},  {240, 260}, {25, 130},
                                      {80, 55},  {110, 280}, {60, 70},   {175, 280}, {280, 100}, {290, 170}};

const char *const kAxisLabels[SlotCount] = {"Pulmón",  "M.Cor.", "Corazón",  "Int.Del",  "T.Calnt.", "Int.Gr.",
                                            "B/Pancr.", "Higado", "Estoma.", "V.Biliar", "Vejiga",  "Riñón"};

const QPoint kLabelOffsets[SlotCount] = {{-10, -20}, {0, -20},  {5, -15},   {10, -10},  {10, 0},    {-15, 5},
                                         {-30, 5},   {-40, 0},  {-40, -10}, {-40, -10}, {-35, -15}, {-15, -20}};

// Round the clock from the heart's hours.
const MeridianSlot kClockLabels[SlotCount] = {MeridianSlot::C,  MeridianSlot::ID, MeridianSlot::V,
                                              MeridianSlot::R,  MeridianSlot::MC, MeridianSlot::TC,
                                              MeridianSlot::VB, MeridianSlot::H,  MeridianSlot::P,
                                              MeridianSlot::IG, MeridianSlot::E,  MeridianSlot::BP};

// Meridian in fullness for the hours 1-2, 3-4, ...; the one in emptiness
// is twelve hours away.
const char *const kClockMeridians[12] = {"Hígado",    "Pulmón", "Intestino Grueso", "Estómago",
                                         "Bazo-Pancreas", "Corazón", "Intestino Delgado", "Vejiga",
                                         "Riñón",     "Maestro Corazón", "Endocrino", "Vesícula biliar"};

// Gives `number` to every pixel joined to `seed` through pixels that
// `joins` accepts and `owner` holds unowned (negative).
template <typename Owner, typename Joins>
void floodOwner(std::vector<Owner> &owner, QSize size, QPoint seed, Owner number, const Joins &joins)
{
    const QRect bounds(QPoint(0, 0), size);
    const auto index = [size](QPoint p) { return size_t(p.y()) * size_t(size.width()) + size_t(p.x()); };
    std::vector<QPoint> queue{seed};
    // The seed is claimed without a bounds or `joins` test, so callers check it first. Pixels are
    // marked when they are pushed, not when they are popped, which keeps any of them from being
    // queued twice.
    owner[index(seed)] = number;
    while (!queue.empty()) {
        // Taken from the back, so this works as a stack; the order does not change which pixels
        // are reached. An explicit list avoids recursion as deep as a large area.
        const QPoint p = queue.back();
        queue.pop_back();
        // Only side neighbours count, so even a diagonal line one pixel wide holds the flood back.
        for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint n = p + step;
            if (bounds.contains(n) && owner[index(n)] < 0 && joins(n)) {
                owner[index(n)] = number;
                queue.push_back(n);
            }
        }
    }
}

const OrganRegion &organ(MeridianSlot slot)
{
    return kOrgans[slotIndex(slot)];
}

} // namespace

int roundHalfEven(double value)
{
    // nearbyint() follows the current rounding mode, which is half to even unless the program
    // changes it: 62.5 gives 62 and 63.5 gives 64.
    return int(std::nearbyint(value));
}

void fillRegion(QImage &picture, QPoint seed, const QColor &colour, int passes, platform::FillMode mode,
                double tolerance)
{
    if (!picture.rect().contains(seed))
        return;
    // The reference is read anew on each pass because the previous one has already changed the
    // seed's colour. With two passes, a channel at 255 filled towards 0 goes to about 127 and then
    // 63.
    for (int pass = 0; pass < passes; ++pass)
        platform::FloodFill(picture, seed.x(), seed.y(), 0.5, 0.1, mode, tolerance, picture.pixelColor(seed), colour);
}

int Radar::radius(int value)
{
    // A value of 95 gives 74.2 and so 74. Nothing is clamped: 200 gives 156, beyond the outer
    // ring.
    return roundHalfEven(value * double(Radius) / 160.0);
}

QPoint Radar::corner(MeridianSlot slot, int r)
{
    // Sine goes to x and minus cosine to y because the angle starts at the top and y grows
    // downwards. Slot 1 at radius 125 is at 30 degrees: 237.5 and 66.7 are cut to (237, 66).
    const double angle = int(slot) * 30 * std::numbers::pi / 180;
    return QPoint(int(std::trunc(Centre + r * std::sin(angle))), int(std::trunc(Centre - r * std::cos(angle))));
}

QString Radar::axisLabel(MeridianSlot slot)
{
    return QString::fromUtf8(kAxisLabels[slotIndex(slot)]);
}

QPoint Radar::labelOffset(MeridianSlot slot)
{
    return kLabelOffsets[slotIndex(slot)];
}

QStringList alterationLines(const ReadingValues &values)
{
    QStringList lines;
    for (Side side : {Side::Left, Side::Right}) {
        const SideValues &sideValues = values.side(side);
        for (int i = 0; i < SlotCount; ++i) {
            const Band band = bandOf(sideValues[size_t(i)]);
            if (band == Band::N)
                continue;
            const OrganRegion &region = kOrgans[i];
            lines << QStringLiteral("%1 - %2: %3 (%4)")
                         .arg(side == Side::Left ? QStringLiteral("izq.") : QStringLiteral("der."),
                              QString::fromUtf8(side == Side::Left ? region.leftName : region.rightName))
                         .arg(sideValues[size_t(i)])
                         .arg(bandCode(band));
        }
    }
    return lines;
}

QList<QPoint> organSeeds(Side side, MeridianSlot slot)
{
    return side == Side::Left ? organ(slot).left : organ(slot).right;
}

QPoint elementSeed(MeridianSlot slot)
{
    return kElementSeeds[slotIndex(slot)];
}

QPoint clockSeed(MeridianSlot slot)
{
    return kClockSeeds[slotIndex(slot)];
}

InkMap::InkMap(const QImage &picture)
    : m_size(picture.size()), m_sums(size_t(picture.width() + 1) * size_t(picture.height() + 1), 0)
{
    // The sums have one more row and column than the picture, and those first ones stay 0. The
    // entry at corner (x, y) counts the dark pixels with smaller x and smaller y, so lookups at
    // the picture's edge need no special case.
    const int stride = m_size.width() + 1;
    for (int y = 0; y < m_size.height(); ++y) {
        int row = 0;
        for (int x = 0; x < m_size.width(); ++x) {
            // Outlines and texts are drawn black; the pictures' regions are light.
            row += qGray(picture.pixel(x, y)) < 96 ? 1 : 0;
            // The dark pixels of this row so far, plus the total of the rows above up to the same
            // column.
            m_sums[size_t((y + 1) * stride + x + 1)] = m_sums[size_t(y * stride + x + 1)] + row;
        }
    }
    // The areas, numbered as found, row by row.
    m_areas.assign(size_t(m_size.width()) * size_t(m_size.height()), -1);
    // Asks covers() and therefore needs the sums complete, which is why the areas come in a second
    // pass.
    const auto clear = [this](QPoint p) { return !covers(QRect(p, QSize(1, 1))); };
    int areas = 0;
    for (int y = 0; y < m_size.height(); ++y) {
        for (int x = 0; x < m_size.width(); ++x) {
            const QPoint start(x, y);
            // Pixels reached by an earlier flood already have a number and are skipped. Ink keeps
            // the same -1 as an unvisited pixel, so the second test is what stops an area from
            // starting on a line.
            if (areaAt(start) < 0 && clear(start))
                floodOwner(m_areas, m_size, start, areas++, clear);
        }
    }
}

int InkMap::areaAt(QPoint pixel) const
{
    if (!QRect(QPoint(0, 0), m_size).contains(pixel))
        return -1;
    return m_areas[size_t(pixel.y()) * size_t(m_size.width()) + size_t(pixel.x())];
}

// `right` and `bottom` are exclusive. The strips to the left and above are taken off the large
// rectangle; their common corner goes off twice and is added back once. The cost is four lookups
// whatever the size of the box, which matters because spreadLabels() asks for many places.
int InkMap::inkIn(int left, int top, int right, int bottom) const
{
    const int stride = m_size.width() + 1;
    const auto at = [&](int x, int y) { return m_sums[size_t(y * stride + x)]; };
    return at(right, bottom) - at(left, bottom) - at(right, top) + at(left, top);
}

bool InkMap::covers(const QRect &box) const
{
    const QRect inside = box & QRect(QPoint(0, 0), m_size);
    if (inside.isEmpty())
        return false;
    // QRect::right() and bottom() are the last pixels inside, hence the + 1 to reach the exclusive
    // corner.
    return inkIn(inside.left(), inside.top(), inside.right() + 1, inside.bottom() + 1) > 0;
}

QList<QPoint> spreadLabels(const QList<QRect> &wanted, const QList<QRect> &fixed, const QList<QPoint> &seeds,
                           const QRect &bounds, int radius, const InkMap &ink, const QList<QPoint> &areas)
{
    QList<QRect> taken = fixed;
    // Each seed is protected by a box of 3 by 3 pixels centred on it.
    for (const QPoint &seed : seeds)
        taken << QRect(seed - QPoint(1, 1), QSize(3, 3));
    // Moves by distance, the nearest first.
    QList<QPoint> moves;
    // All whole-pixel moves inside the circle, not the square: a radius of 2 gives 13 of them.
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (dx * dx + dy * dy <= radius * radius)
                moves << QPoint(dx, dy);
        }
    }
    // The zero move sorts first, so the wanted place is tried before any other. The stable sort
    // keeps scan order among equal distances: of the four moves by one pixel, up comes first, then
    // left, right and down. The result is thus the same on every run.
    std::stable_sort(moves.begin(), moves.end(),
                     [](QPoint a, QPoint b) { return a.x() * a.x() + a.y() * a.y() < b.x() * b.x() + b.y() * b.y(); });
    QList<QPoint> places;
    for (int i = 0; i < wanted.size(); ++i) {
        const QRect &label = wanted[i];
        // -1 lifts the restriction to one area; that happens without an anchor for this label and
        // also when the anchor lies on ink or outside the picture.
        const int area = i < areas.size() ? ink.areaAt(areas[i]) : -1;
        QRect place = label;
        // The bounds are tested with the label itself, but ink and neighbours with the label
        // widened by 3 pixels at the sides and 1 above and below.
        for (const QPoint &move : moves) {
            const QRect moved = label.translated(move);
            // A few pixels between texts, so that neighbours never read as one.
            const QRect clear = moved.marginsAdded(QMargins(3, 1, 3, 1));
            // Free of ink, the box lies in one area: its centre's.
            const bool free = bounds.contains(moved) && !ink.covers(clear)
                              && (area < 0 || ink.areaAt(moved.center()) == area)
                              && std::none_of(taken.cbegin(), taken.cend(),
                                              [&](const QRect &box) { return box.intersects(clear); });
            if (free) {
                place = moved;
                break;
            }
        }
        // Recorded even when no free place was found, so later labels still keep away from it.
        // Earlier labels choose first, which makes the order of `wanted` a priority; the result
        // has the same order.
        taken << place;
        places << place.topLeft();
    }
    return places;
}

QColor labelTextColour(const QColor &background)
{
    // Perceived brightness: a pure blue is dark, a pure yellow light.
    const double luminance = 0.299 * background.red() + 0.587 * background.green() + 0.114 * background.blue();
    // Green weighs most: pure green reaches 149.7 and gets black text, while pure red reaches only
    // 76.2 and gets white.
    return luminance >= 140 ? QColor(Qt::black) : QColor(Qt::white);
}

QColor averageColour(const QImage &picture, const QRect &box)
{
    // Only the part inside the picture is summed and counted, so a box over the edge is not mixed
    // with any background.
    const QRect inside = box & picture.rect();
    if (inside.isEmpty())
        return Qt::white;
    qint64 red = 0, green = 0, blue = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
        }
    }
    const qint64 count = qint64(inside.width()) * inside.height();
    // Whole-number division drops the fraction: a mean of 12.5 becomes 12.
    return QColor(int(red / count), int(green / count), int(blue / count));
}

// Built on the first call and shared by reference afterwards. elementSum() recognises fire by its
// four labels, so giving another element four would send it through fire's meridians.
const QList<ElementGroup> &elementGroups()
{
    using S = MeridianSlot;
    static const QList<ElementGroup> groups{
        {QStringLiteral("Fuego"),
         QStringLiteral("Fu1"),
         {{S::MC, QStringLiteral("Fu3a")}, {S::C, QStringLiteral("Fu3")}, {S::ID, QStringLiteral("Fu2")},
          {S::TC, QStringLiteral("Fu2a")}}},
        {QStringLiteral("Tierra"), QStringLiteral("Ti1"), {{S::BP, QStringLiteral("Ti3")}, {S::E, QStringLiteral("Ti2")}}},
        {QStringLiteral("Metal"), QStringLiteral("Me1"), {{S::P, QStringLiteral("Me3")}, {S::IG, QStringLiteral("Me2")}}},
        {QStringLiteral("Agua"), QStringLiteral("Ag1"), {{S::V, QStringLiteral("Ag2")}, {S::R, QStringLiteral("Ag3")}}},
        {QStringLiteral("Madera"), QStringLiteral("Ma1"), {{S::H, QStringLiteral("Ma3")}, {S::VB, QStringLiteral("Ma2")}}},
    };
    return groups;
}

int elementSum(const ElementGroup &group, const SideValues &values)
{
    const auto value = [&values](MeridianSlot slot) { return values[size_t(slotIndex(slot))]; };
    // Fire has four meridians: each pair counts as its rounded mean.
    if (group.labels.size() == 4) {
        // Each pair is rounded before adding, which can differ from rounding the total: MC 60 and
        // C 65 give 62, TC 40 and ID 41 give 40, together 102, where half of the whole sum would
        // be 103.
        return roundHalfEven((value(MeridianSlot::MC) + value(MeridianSlot::C)) / 2.0)
               + roundHalfEven((value(MeridianSlot::TC) + value(MeridianSlot::ID)) / 2.0);
    }
    int sum = 0;
    for (const auto &label : group.labels)
        sum += value(label.first);
    return sum;
}

QString elementCaption(const ElementGroup &group, const SideValues &values, LabelMode mode)
{
    if (mode == LabelMode::Value)
        return group.name + QLatin1Char(' ') + QString::number(elementSum(group, values));
    return group.name;
}

QString valueLabel(int value, LabelMode mode)
{
    // Only the code mode leaves the switch and reaches the band below. A value of 95 gives an
    // empty text, "95" or "P" by mode; 50 gives a text only in the value mode.
    switch (mode) {
    case LabelMode::Colour:
        return QString();
    case LabelMode::Value:
        return QString::number(value);
    case LabelMode::Code:
        break;
    }
    const Band band = bandOf(value);
    return band == Band::N ? QString() : bandCode(band);
}

// `label` must be 1 to 12 and is not checked; label 5 gives MC.
MeridianSlot clockLabelSlot(int label)
{
    return kClockLabels[label - 1];
}

std::optional<int> clockHour(const QString &time, int tiempoL)
{
    const QString text = time.trimmed();
    bool ok = false;
    // Eight characters are a time with a two-digit hour, such as "10:15:00"; in any other length
    // only the first character is read, so "9:15:00" gives 9.
    const int hour = (text.size() == 8 ? text.left(2) : text.left(1)).toInt(&ok);
    if (!ok)
        return std::nullopt;
    int shifted = hour - tiempoL;
    // Wraps back over midnight: hour 1 less an offset of 2 is -1 and becomes 23. An exact 0 is
    // returned as 24, since clockTexts() counts the hours from 1.
    if (shifted < 0)
        shifted += 24;
    return shifted == 0 ? 24 : shifted;
}

std::optional<std::pair<QString, QString>> clockTexts(int hour)
{
    if (hour < 1 || hour > 24)
        return std::nullopt;
    // Two hours share a step, so twelve hours are six steps and the remainder wraps past the end
    // of the table. Hour 9 is step 4, Bazo-Pancreas, with step 10, Endocrino, in emptiness; hour
    // 24 is step 11, whose opposite is step 5.
    const int step = (hour - 1) / 2;
    return std::pair{QStringLiteral("Meridiano en Plenitud: ") + QString::fromUtf8(kClockMeridians[step]),
                     QStringLiteral("Meridiano en Vacio: ") + QString::fromUtf8(kClockMeridians[(step + 6) % 12])};
}

RegionMap::RegionMap(const QImage &picture, double tolerance)
    : m_size(picture.size()), m_owner(size_t(picture.width()) * size_t(picture.height()), -1)
{
    // A single format without alpha, so the comparisons below depend on red, green and blue alone.
    const QImage image = picture.convertToFormat(QImage::Format_RGB888);
    // The largest difference allowed in one channel: a tolerance of 0.3 allows 45 levels.
    const double limit = tolerance * 150;
    const QRect bounds(QPoint(0, 0), m_size);
    for (Side side : {Side::Left, Side::Right}) {
        for (int i = 0; i < SlotCount; ++i) {
            const MeridianSlot slot = MeridianSlot(i + 1);
            // Added even when no seed lies inside the picture, so a region's number is its index
            // here: 0 to 11 for the left side and 12 to 23 for the right, well within a qint8.
            m_regions << Region{side, slot};
            const qint8 number = qint8(m_regions.size() - 1);
            for (const QPoint &seed : organSeeds(side, slot)) {
                if (!bounds.contains(seed))
                    continue;
                // Each pixel is compared with the seed and not with its neighbour, so a gradual
                // shade cannot carry the region on step by step.
                const QColor reference = image.pixelColor(seed);
                const auto within = [&](QPoint p) {
                    const QColor c = image.pixelColor(p);
                    return std::abs(c.red() - reference.red()) <= limit
                           && std::abs(c.green() - reference.green()) <= limit
                           && std::abs(c.blue() - reference.blue()) <= limit;
                };
                // All seeds of one organ give the same number. The flood does not enter pixels
                // that an earlier region owns, so where regions could overlap the order of sides
                // and slots decides.
                floodOwner(m_owner, m_size, seed, number, within);
            }
        }
    }
}

std::optional<RegionMap::Region> RegionMap::regionAt(QPoint pixel) const
{
    if (!QRect(QPoint(0, 0), m_size).contains(pixel))
        return std::nullopt;
    const qint8 owner = m_owner[size_t(pixel.y()) * size_t(m_size.width()) + size_t(pixel.x())];
    // Outlines and background that no seed reached still hold -1.
    if (owner < 0)
        return std::nullopt;
    return m_regions[owner];
}

} // namespace kolvar::elements
