/*
 * Draws the ear pictures and works out where each point's marker sits on the two ear panels. The
 * JSON geometry becomes painter paths and anchors; ZoneMap turns the paths into a per-pixel zone
 * index, which serves picture tinting, label placing and marker checks alike. Geometry, anchors
 * and slot search use the right ear's picture, while marker boxes use panel coordinates, shifted
 * by PictureOrigin; left-ear results come from mirroring. placeMarkers honours fixed places first,
 * shares out free slots near the anchors, then checks the outcome. Faults are collected in the
 * ContentFolder rather than thrown, so callers must look at its errors before using a result.
 */
#include "data/nivo/NivoEar.h"

#include "data/Content.h"

#include <QFont>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

namespace datagen::nivo {

namespace {

const QString geometryFile = QStringLiteral("nivo/content/ear_geometry.json");
const QString fixedFile = QStringLiteral("nivo/content/fixed_markers.tsv");

// Every marker takes a slot of the largest marker's size, centred in it.
constexpr int Slot = 10;

// Expects an array of [x, y] pairs. A missing coordinate reads as 0, and an empty array gives an
// empty polygon, which the anchor reader relies on to notice a missing place.
QPolygonF polygonOf(const QJsonArray &points)
{
    QPolygonF polygon;
    for (const QJsonValue &point : points)
        polygon << QPointF(point.toArray().at(0).toDouble(), point.toArray().at(1).toDouble());
    return polygon;
}

// A shape is the whole ear outline, a closed polygon, or a line with a width, tested in that
// order: a shape with both "polygon" and "line" is taken as a polygon.
QPainterPath shapePath(const QJsonObject &shape, const QPainterPath &outline)
{
    if (shape.value("outline").toBool())
        return outline;
    QPainterPath path;
    if (shape.contains("polygon")) {
        path.addPolygon(polygonOf(shape.value("polygon").toArray()));
        path.closeSubpath();
        return path;
    }
    path.addPolygon(polygonOf(shape.value("line").toArray()));
    // Turns the line into an area that can be filled and indexed like a polygon. A width of 20
    // reaches 10 pixels to either side, with round ends and bends.
    QPainterPathStroker stroker;
    stroker.setWidth(shape.value("width").toDouble());
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

// A series of `count` anchors spread evenly along `line`, the first at its
// start; a single point holds them all.
QList<QPoint> seriesPlaces(const QPolygonF &line, int count)
{
    if (line.size() == 1)
        return QList<QPoint>(count, line.first().toPoint());
    QPainterPath path;
    path.addPolygon(line);
    QList<QPoint> places;
    // Three anchors fall at 0, 0.5 and 1 of the line. A lone anchor takes the middle, which also
    // avoids dividing by count - 1 = 0.
    for (int i = 0; i < count; ++i)
        places << path.pointAtPercent(count == 1 ? 0.5 : qreal(i) / (count - 1)).toPoint();
    return places;
}

// Colours of the "Normal" picture: raised parts light, hollows darker.
QColor skinColour(const QString &zone, bool ridge)
{
    // A ridge has one colour whatever its zone, so callers may pass an empty zone name with it.
    if (ridge)
        return QColor(0xf6, 0xd2, 0xb6);
    static const QHash<QString, QColor> hollows{{"FE", QColor(0xe6, 0xb0, 0x92)}, {"FT", QColor(0xe2, 0xa8, 0x8a)},
                                                {"HI", QColor(0xdc, 0xa0, 0x82)}, {"CS", QColor(0xd4, 0x92, 0x76)},
                                                {"CI", QColor(0xd0, 0x8c, 0x70)}, {"PC", QColor(0xc4, 0x80, 0x66)},
                                                {"ST", QColor(0xc8, 0x84, 0x6a)}, {"IT", QColor(0xd0, 0x8e, 0x72)},
                                                {"LO", QColor(0xf0, 0xc4, 0xa8)}, {"RG", QColor(0xe8, 0xb6, 0x98)}};
    // A hollow zone without an entry gets the same tone as FE.
    return hollows.value(zone, QColor(0xe6, 0xb0, 0x92));
}

// Nogier's frequency areas over the zones, with their frequencies.
struct FrequencyArea
{
    const char *letter;
    const char *hertz;
    QStringList zones;
    QColor colour;
};
// The table is built on first use and shared afterwards. The order of its entries is also the
// order of the legend lines in the frequency picture.
const QList<FrequencyArea> &frequencyAreas()
{
    static const QList<FrequencyArea> areas{{"A", "2,28", {"CS", "CI", "CC", "PC"}, QColor(0xf4, 0xa2, 0x61)},
                                            {"B", "4,56", {"IT", "ST"}, QColor(0xe9, 0xc4, 0x6a)},
                                            {"C", "9,12", {"AH", "FE", "FT"}, QColor(0x8a, 0xb1, 0x7d)},
                                            {"D", "18,25", {"TG"}, QColor(0x2a, 0x9d, 0x8f)},
                                            {"E", "36,5", {"HX", "HI", "RG"}, QColor(0x6d, 0x9d, 0xc5)},
                                            {"F", "73", {"AT"}, QColor(0xb5, 0x83, 0x8d)},
                                            {"G", "146", {"LO"}, QColor(0xc7, 0x7d, 0xff)}};
    return areas;
}

// A pixel well inside the zones of `zones`: the one nearest their centre.
QPoint labelPoint(const ZoneMap &map, const QSize &size, const QStringList &zones)
{
    // Shifted by one so that indexAt's -1 for "no zone" lands on entry 0, which stays false. The
    // names passed in must therefore be known zone codes, as an unknown one would mark that entry.
    QVector<bool> wanted(zoneCodes().size() + 1, false); // [index + 1]
    for (const QString &zone : zones)
        wanted[zoneCodes().indexOf(zone) + 1] = true;
    const auto in = [&](int x, int y) {
        return wanted.at(map.indexAt({x, y}) + 1);
    };
    qint64 sx = 0, sy = 0, n = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            if (in(x, y)) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    // No pixel belongs to the wanted zones; the null point also avoids a division by zero.
    if (n == 0)
        return {};
    const QPoint centre(int(sx / n), int(sy / n));
    QPoint best;
    qint64 bestDistance = -1;
    // The centre of a curved zone can lie outside it, so the nearest pixel that really belongs to
    // the zones is searched for. The margin of 6 keeps the sideways probes within the picture.
    for (int y = 6; y < size.height() - 6; ++y) {
        for (int x = 6; x < size.width() - 6; ++x) {
            // Demands wanted pixels 6 to the left and right as well, so that a letter does not sit
            // on a narrow edge. If no pixel qualifies, the result stays (0, 0).
            if (!in(x, y) || !in(x - 6, y) || !in(x + 6, y))
                continue;
            // Squared distances order the same way as distances, so no root is needed. The strict
            // comparison below keeps the first pixel in row order among equals.
            const qint64 d = qint64(x - centre.x()) * (x - centre.x()) + qint64(y - centre.y()) * (y - centre.y());
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = {x, y};
            }
        }
    }
    return best;
}

// The empty result for the other picture sets is what drawEarPicture takes as "no phase tint and
// no phase label".
QString phaseFamily(PictureSet set)
{
    switch (set) {
    case PictureSet::Phase1:
        return QStringLiteral("F1");
    case PictureSet::Phase2:
        return QStringLiteral("F2");
    case PictureSet::Phase3:
        return QStringLiteral("F3");
    default:
        return {};
    }
}

// The skin as light falls on it from the upper left: raised folds light
// with a shadow below and a fold line along their edges, hollows darker,
// the concha darkest towards the ear canal.
void paintNormal(QPainter &painter, const EarGeometry &geometry)
{
    // Painted over the whole ear first, so gaps between the zones show skin instead of the white
    // background.
    painter.fillPath(geometry.outline, skinColour(QString(), true));
    painter.setClipPath(geometry.outline);
    // In coordinates of the right ear; the left ear gets its canal when the finished image is
    // mirrored.
    const QPointF canal(276, 282);
    for (const EarGeometry::Zone &zone : geometry.zones) {
        // The shadow goes down before the zone's own fill, which hides all but a strip at the
        // lower right. Zones later in the list paint over it, so their order in the geometry file
        // matters.
        if (zone.ridge)
            painter.fillPath(zone.path.translated(2, 3), QColor(0x8a, 0x50, 0x3a, 90));
        // The concha is one hollow: its zones share one shading.
        if (QStringList{"CS", "CI", "CC", "PC"}.contains(zone.code)) {
            // The same centre and radius for each of the four zones makes the shading run across
            // their borders without a step. Beyond 150 pixels the outer colour simply continues.
            QRadialGradient depth(canal, 150);
            depth.setColorAt(0, skinColour(QStringLiteral("CI"), false).darker(125));
            depth.setColorAt(1, skinColour(QStringLiteral("CI"), false).lighter(108));
            painter.fillPath(zone.path, depth);
        } else {
            painter.fillPath(zone.path, skinColour(zone.code, zone.ridge));
        }
        // Merging the shapes first leaves one contour; otherwise a fold line would also run where
        // two shapes of the zone overlap.
        if (zone.ridge)
            painter.strokePath(zone.path.simplified(), QPen(QColor(0x9a, 0x5e, 0x46, 140), 1.5));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x5a, 0x30, 0x24));
    painter.drawEllipse(canal, 9, 15);
    painter.setClipping(false);
}

// "023.C1" becomes "D023_C1" on the right ear and "E023_C1" on the left. placeMarkers takes names
// apart by the same positions, so the number must keep three digits.
QString markerName(const QString &code, Ear ear)
{
    return (ear == Ear::Right ? u'D' : u'E') + code.left(3) + u'_' + code.mid(4);
}

// The two 181 markers are longer than the 10-pixel slot in one direction; the other sizes fit into
// it. A new free size also has to be added to the sizes slotWithinPanels tries.
QSize markerSize(const QString &code)
{
    static const QSet<QString> small{"069.C3", "070.C3", "079.C2", "081.C2", "084.C2", "156.C3", "214.E3"};
    if (code == QLatin1String("181.E1"))
        return {25, 5}; // the auditory line
    if (code == QLatin1String("181.E2"))
        return {5, 25};
    if (code.endsWith(QLatin1String("F4")) || small.contains(code))
        return {8, 8};
    return {10, 10};
}

QString markerShape(const QString &code)
{
    static const QSet<QString> squares{"002.0",  "003.0",  "004.0", "005.0",  "006.E",  "046.C2", "056.C",  "058.E",
                                       "065.F3", "068.E",  "073.C", "074.C",  "084.F1", "085.E",  "088.E",  "089.F1",
                                       "091.C",  "091.F1", "092.E", "094.E",  "095.E",  "096.E",  "096.F3", "097.E",
                                       "101.E",  "102.E",  "103.E", "104.F3", "106.C",  "109.E",  "114.E",  "120.E",
                                       "122.E",  "123.C",  "127.C", "131.E2", "138.C",  "138.E",  "165.C",  "171.C",
                                       "173.C",  "174.C1", "175.C", "176.C",  "196.E",  "204.E",  "205.E"};
    if (code == QLatin1String("181.E1") || code == QLatin1String("181.E2"))
        return QStringLiteral("stRoundRect");
    if (code == QLatin1String("026.E") || code == QLatin1String("027.F1"))
        return QStringLiteral("stRoundSquare");
    return squares.contains(code) ? QStringLiteral("stSquare") : QStringLiteral("stCircle");
}

// The tests run from special to general. A one-sided point is yellow even if its family has a
// colour, and 092.F3 is caught before its family would turn it fuchsia. A two-sided "023.C1" has
// family C and so becomes red.
QString markerColour(const QString &code, EarSides sides)
{
    if (sides != EarSides::Both)
        return QStringLiteral("clYellow");
    if (code == QLatin1String("092.F3"))
        return QStringLiteral("clBlue");
    const QString family = typeFamily(code);
    if (family == u'0')
        return QStringLiteral("clLime");
    if (family == u'C')
        return QStringLiteral("clRed");
    if (family == u'E')
        return QStringLiteral("clBlue");
    return QStringLiteral("clFuchsia");
}

// A code outside the list counts as present on both ears.
EarSides sidesOf(const QString &code)
{
    for (const EarPointCode &known : earPointCodes()) {
        if (known.code == code)
            return known.sides;
    }
    return EarSides::Both;
}

// Leaves window and origin empty for the caller to fill in. Shape, colour and hint follow from the
// point alone, while the box is taken as given and must already be in panel coordinates of the
// stated ear.
Marker makeMarker(const EarPoint &point, Ear ear, const QRect &box)
{
    // Going through a number drops the leading zeros: "023.C1" yields a hint starting with
    // "23.C1-".
    const QString hint = QString::number(point.code.left(3).toInt()) + u'.' + point.code.mid(4) + u'-' + point.name;
    return {markerName(point.code, ear),
            point.code,
            ear,
            box,
            markerShape(point.code),
            markerColour(point.code, sidesOf(point.code)),
            hint,
            QString(),
            QString()};
}

// An anchor names a point by its code or by its number.
bool anchorFits(const QString &anchor, const EarPoint &point)
{
    // An anchor "023" thus fits each point numbered 023, whatever its type, while "023.C1" fits
    // that one alone.
    return anchor == point.code || anchor == point.code.left(3);
}

// Whether markers of every free size centred in the slot at `corner` (right
// picture) keep to the places the two ear panels allow.
bool slotWithinPanels(QPoint corner)
{
    // Both ranges limit the marker's top left corner, not its whole box, and include their end
    // values.
    static const QRect rightRange(QPoint(24, 23), QPoint(352, 511));
    static const QRect leftRange(QPoint(8, 22), QPoint(337, 510));
    // The slot search does not know which marker will come, so both sizes must pass. The 10-pixel
    // marker starts at the slot's corner, the 8-pixel one a pixel further in on both axes.
    for (const int side : {10, 8}) {
        const QRect box(corner + PictureOrigin + QPoint((Slot - side) / 2, (Slot - side) / 2), QSize(side, side));
        // One chosen slot serves both ears, so its mirror image has to be acceptable on the left
        // panel too.
        if (!rightRange.contains(box.topLeft()) || !leftRange.contains(mirrored(box).topLeft()))
            return false;
    }
    return true;
}

// The places a marker slot may take in a zone: wholly in the zone, and
// within the ranges the two ear panels allow.
QList<QPoint> zoneSlots(const ZoneMap &map, int zone)
{
    QList<QPoint> corners;
    const QRect bounds = map.bounds(zone);
    // bottom() is the last row inside the bounds, hence the + 1. With rows 100 to 109 only y = 100
    // passes, since 100 + 10 <= 110.
    for (int y = bounds.top(); y + Slot <= bounds.bottom() + 1; ++y) {
        for (int x = bounds.left(); x + Slot <= bounds.right() + 1; ++x) {
            if (map.covers(QRect(x, y, Slot, Slot), zone) && slotWithinPanels({x, y}))
                corners << QPoint(x, y);
        }
    }
    return corners;
}

// The slots among `corners` whose centre lies within `reach` of `place`,
// nearest first (in slot order among equally near ones).
QList<QPoint> slotsNear(const QList<QPoint> &corners, QPointF place, qreal reach)
{
    QList<QPair<qreal, QPoint>> near;
    for (const QPoint &corner : corners) {
        // Measures from the slot's centre, 5 pixels in from its corner. Markers are centred in
        // their slots, so this is close to the distance checkMarkers measures later.
        const QPointF d = QPointF(corner) + QPointF(Slot / 2.0, Slot / 2.0) - place;
        const qreal distance = std::hypot(d.x(), d.y());
        if (distance <= reach)
            near.append({distance, corner});
    }
    // Stability keeps equally distant slots in row order, which makes the placement repeatable
    // from run to run.
    std::stable_sort(near.begin(), near.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QPoint> sorted;
    for (const auto &[distance, corner] : std::as_const(near))
        sorted << corner;
    return sorted;
}

// The pixels of the right-ear picture that markers taken so far cover.
// Slots may touch: crowded points then keep near their places.
class Room
{
public:
    // One flag per pixel, row by row. Copying a Room copies its state, which placeMarkers uses to
    // start each round from the same occupied area.
    explicit Room(QSize size)
        : m_size(size)
        , m_blocked(size.width() * size.height(), 0)
    {
    }

    void take(const QRect &box)
    {
        // A box may reach over the picture's edge, so it is clipped first; one wholly outside
        // leaves an empty rectangle and the loop does not run.
        const QRect blocked = box & QRect(QPoint(), m_size);
        for (int y = blocked.top(); y <= blocked.bottom(); ++y)
            std::fill_n(m_blocked.begin() + y * m_size.width() + blocked.left(), blocked.width(), 1);
    }

    // The first free slot of `corners`.
    std::optional<QPoint> firstFree(const QList<QPoint> &corners) const
    {
        // The order of the corners is the preference: sorted by distance, they yield the nearest
        // free slot.
        const auto free = std::find_if(corners.cbegin(), corners.cend(), [this](QPoint c) { return isFree(c); });
        return free == corners.cend() ? std::nullopt : std::optional<QPoint>(*free);
    }

private:
    // Reads without a bounds test, so the slot must lie wholly inside the picture. The corners
    // from zoneSlots do, because ZoneMap::covers rejects boxes that reach out of it.
    bool isFree(QPoint corner) const
    {
        for (int y = corner.y(); y < corner.y() + Slot; ++y) {
            const char *row = m_blocked.constData() + y * m_size.width() + corner.x();
            if (std::any_of(row, row + Slot, [](char taken) { return taken != 0; }))
                return false;
        }
        return true;
    }

    QSize m_size;
    QVector<char> m_blocked; // per pixel
};

} // namespace

// After the opening check, faults are recorded and reading goes on, so one run can report several.
// The geometry returned may then be incomplete.
EarGeometry loadEarGeometry(ContentFolder &content)
{
    EarGeometry geometry;
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(content.readText(geometryFile).toUtf8(), &parsed);
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value("source").toString().isEmpty()) {
        content.addError(geometryFile, QStringLiteral("no object with \"source\": %1").arg(parsed.errorString()));
        return geometry;
    }
    const QJsonArray size = root.value("size").toArray();
    geometry.size = QSize(size.at(0).toInt(), size.at(1).toInt());
    // The outline has to exist before the zones are read, because a shape may refer to it.
    geometry.outline.addPolygon(polygonOf(root.value("outline").toArray()));
    geometry.outline.closeSubpath();
    QSet<QString> seen;
    for (const QJsonValue &value : root.value("zones").toArray()) {
        const QJsonObject zone = value.toObject();
        EarGeometry::Zone drawn{zone.value("zone").toString(), zone.value("ridge").toBool(), {}};
        // The faulty zone is still added below; the error, not a gap in the list, marks the
        // geometry as unusable.
        if (!zoneCodes().contains(drawn.code) || seen.contains(drawn.code))
            content.addError(geometryFile, QStringLiteral("zone \"%1\" is unknown or given twice").arg(drawn.code));
        seen.insert(drawn.code);
        for (const QJsonValue &shape : zone.value("shapes").toArray())
            drawn.path.addPath(shapePath(shape.toObject(), geometry.outline));
        // Makes overlapping shapes of a zone add up. Under the default odd-even rule, an area
        // covered by two shapes could turn into a hole.
        drawn.path.setFillRule(Qt::WindingFill);
        geometry.zones << drawn;
    }
    // Comparing the number of distinct codes finds missing zones. The fixed width matters beyond
    // this function, since mirrored() computes with the same 355.
    if (seen.size() != zoneCodes().size() || geometry.size != QSize(355, 500))
        content.addError(geometryFile, QStringLiteral("the ear is 355 x 500 and draws all fifteen zones"));
    for (const QJsonValue &value : root.value("anchors").toArray()) {
        const QJsonObject anchor = value.toObject();
        const QJsonArray codes = anchor.value("codes").toArray();
        const QString origin = QStringLiteral("%1 (anchors of %2)").arg(geometryFile, codes.at(0).toString());
        // A single "at" point is wrapped into an array so that it passes through the same code as
        // a line.
        const QPolygonF line = anchor.contains("at") ? polygonOf(QJsonArray{anchor.value("at")})
                                                     : polygonOf(anchor.value("along").toArray());
        if (codes.isEmpty() || line.isEmpty()) {
            content.addError(origin, QStringLiteral("an anchor needs \"codes\" and \"at\" or \"along\""));
            continue;
        }
        // The places match the codes by index: the first code gets the start of the line, the last
        // its end.
        const QList<QPoint> places = seriesPlaces(line, int(codes.size()));
        for (int i = 0; i < codes.size(); ++i)
            geometry.anchors << EarGeometry::Anchor{codes.at(i).toString(), places.at(i), origin};
    }
    return geometry;
}

// Lets the painter decide which zone owns each pixel: zones are painted in list order with their
// index as colour, and the image is read back as numbers. Where zones overlap, the later one wins,
// as it does in the visible pictures.
ZoneMap::ZoneMap(const EarGeometry &geometry)
    : m_size(geometry.size)
{
    const QStringList codes = zoneCodes();
    QImage image(m_size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // Antialiasing must stay off, because a blended edge colour would read back as the index
        // of some other zone. The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.setClipPath(geometry.outline);
        // The red channel holds index + 1, so zone 0 is stored as 1 and the loop below subtracts
        // it again.
        for (const EarGeometry::Zone &zone : geometry.zones)
            painter.fillPath(zone.path, QColor(codes.indexOf(zone.code) + 1, 0, 0));
    }
    const int w = m_size.width();
    const int h = m_size.height();
    m_zone.resize(w * h);
    qint8 *zones = m_zone.data();
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // Unpainted pixels stay transparent and become -1, the mark for "no zone".
        for (int x = 0; x < w; ++x)
            zones[y * w + x] = qAlpha(line[x]) == 0 ? -1 : qint8(qRed(line[x]) - 1);
    }
    for (int z = 0; z < codes.size(); ++z) {
        // A table of running sums per zone: an entry holds the number of the zone's pixels above
        // and to the left of it. The additional row and column of zeros spare the first pixels a
        // special case. It costs memory once, but lets covers() answer with four lookups, which
        // the slot search needs for each position it tries.
        QVector<int> table((w + 1) * (h + 1), 0);
        int *sums = table.data();
        QRect bounds;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool in = zones[y * w + x] == z;
                if (in)
                    bounds |= QRect(x, y, 1, 1);
                // Adds the count above and the count to the left, then subtracts their common
                // part, which was counted twice. With 3 above, 2 to the left, 1 in common and the
                // pixel in the zone, the entry is 1 + 3 + 2 - 1 = 5.
                sums[(y + 1) * (w + 1) + x + 1]
                    = in + sums[y * (w + 1) + x + 1] + sums[(y + 1) * (w + 1) + x] - sums[y * (w + 1) + x];
            }
        }
        m_sums << table;
        m_bounds << bounds;
    }
}

int ZoneMap::indexAt(QPoint pixel) const
{
    if (!QRect(QPoint(), m_size).contains(pixel))
        return -1;
    return m_zone.at(pixel.y() * m_size.width() + pixel.x());
}

QString ZoneMap::zoneAt(QPoint pixel) const
{
    const int zone = indexAt(pixel);
    return zone < 0 ? QString() : zoneCodes().at(zone);
}

// True only if each pixel of the box belongs to the zone. An index of -1, as indexOf gives for an
// unknown zone, and a box reaching out of the picture both yield false.
bool ZoneMap::covers(const QRect &box, int zone) const
{
    if (zone < 0 || zone >= m_sums.size() || !QRect(QPoint(), m_size).contains(box))
        return false;
    const int w = m_size.width() + 1;
    const int *s = m_sums.at(zone).constData();
    // The count up to the lower right corner, less the parts above and to the left, plus the
    // corner removed twice. A 10 x 10 box is covered when this gives 100.
    const int inside = s[(box.bottom() + 1) * w + box.right() + 1] - s[box.top() * w + box.right() + 1]
        - s[(box.bottom() + 1) * w + box.left()] + s[box.top() * w + box.left()];
    return inside == box.width() * box.height();
}

QList<PictureSet> pictureSets()
{
    return {PictureSet::Normal, PictureSet::Zones,  PictureSet::Frequencies,
            PictureSet::Phase1, PictureSet::Phase2, PictureSet::Phase3};
}

QString pictureName(PictureSet set, Ear ear)
{
    return QStringLiteral("%1-o%2.jpg")
        .arg(int(set), 2, 10, QLatin1Char('0'))
        .arg(ear == Ear::Right ? QStringLiteral("D") : QStringLiteral("I"));
}

QColor zoneColour(const QString &zone)
{
    static const QHash<QString, QColor> colours{
        {"HX", QColor(0xe6, 0x19, 0x4b)}, {"HI", QColor(0xf5, 0x82, 0x31)}, {"AH", QColor(0x3c, 0xb4, 0x4b)},
        {"FE", QColor(0xff, 0xe1, 0x19)}, {"FT", QColor(0x42, 0xd4, 0xf4)}, {"TG", QColor(0x91, 0x1e, 0xb4)},
        {"ST", QColor(0xf0, 0x32, 0xe6)}, {"AT", QColor(0x46, 0x99, 0x90)}, {"IT", QColor(0x80, 0x00, 0x00)},
        {"CI", QColor(0x43, 0x63, 0xd8)}, {"CS", QColor(0x9a, 0x63, 0x24)}, {"CC", QColor(0xaa, 0xff, 0xc3)},
        {"PC", QColor(0x80, 0x80, 0x00)}, {"LO", QColor(0xfa, 0xbe, 0xd4)}, {"RG", QColor(0x00, 0x00, 0x75)}};
    // An unknown zone gives an invalid colour.
    return colours.value(zone);
}

// Builds the picture for the right ear in layers: zone colours or skin, phase tint, then the
// outline. It is mirrored if needed, and the texts come last. Labels are collected on the way with
// their positions in right-ear coordinates.
QImage drawEarPicture(const EarGeometry &geometry, PictureSet set, Ear ear, const QList<EarPoint> &catalogue)
{
    QImage image(geometry.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Texts are written after mirroring, so they read the right way round.
    QList<QPair<QPoint, QString>> labels;
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (set == PictureSet::Zones || set == PictureSet::Frequencies) {
            painter.setClipPath(geometry.outline);
            for (const EarGeometry::Zone &zone : geometry.zones) {
                QColor colour = zoneColour(zone.code);
                // The zone's own colour stands unless the frequency picture is drawn and an area
                // claims the zone.
                for (const FrequencyArea &area : frequencyAreas()) {
                    if (set == PictureSet::Frequencies && area.zones.contains(zone.code))
                        colour = area.colour;
                }
                painter.fillPath(zone.path, colour);
            }
            painter.setClipping(false);
        } else {
            paintNormal(painter, geometry);
        }
        const QString family = phaseFamily(set);
        if (!family.isEmpty()) {
            QSet<QString> zones;
            // One point of the phase's family is enough to tint its whole zone.
            for (const EarPoint &point : catalogue) {
                if (point.family == family)
                    zones.insert(point.zone);
            }
            // Tinted pixel by pixel: zone shapes overlap and would tint twice.
            const ZoneMap map(geometry);
            QImage tint(geometry.size, QImage::Format_ARGB32_Premultiplied);
            tint.fill(Qt::transparent);
            // The image format expects colours already multiplied by their alpha: full magenta at
            // alpha 70 is stored as 70, 0, 70, 70.
            const QRgb magenta = qPremultiply(qRgba(0xff, 0x00, 0xff, 70));
            for (int y = 0; y < tint.height(); ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(tint.scanLine(y));
                for (int x = 0; x < tint.width(); ++x) {
                    const int zone = map.indexAt({x, y});
                    if (zone >= 0 && zones.contains(zoneCodes().at(zone)))
                        line[x] = magenta;
                }
            }
            painter.drawImage(0, 0, tint);
            static const char *const roman[] = {"I", "II", "III"};
            // Family "F2" gives 2, and entry 1 of the array is "II".
            labels.append({QPoint(4, 14), QStringLiteral("FASE ") + QLatin1String(roman[family.mid(1).toInt() - 1])});
        }
        painter.setPen(QPen(QColor(0x6a, 0x3a, 0x2a), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(geometry.outline);
    }
    if (set == PictureSet::Frequencies) {
        const ZoneMap map(geometry);
        int line = 0;
        for (const FrequencyArea &area : frequencyAreas()) {
            const QPoint at = labelPoint(map, geometry.size, area.zones);
            labels.append({at + QPoint(-4, 4), QLatin1String(area.letter)}); // centred on its area
            // The legend runs down the upper right edge in steps of 12 pixels, at heights 14, 26,
            // 38 and so on.
            labels.append({QPoint(312, 14 + 12 * line++),
                           QStringLiteral("%1 %2").arg(QLatin1String(area.letter), QLatin1String(area.hertz))});
        }
    }
    if (ear == Ear::Left)
        image = image.mirrored(true, false);
    // A new painter is needed because mirroring replaced the image; the first one ended with its
    // scope.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const auto &[at, text] : labels) {
        // The mirror of the text's box, not of its letters.
        const int advance = painter.fontMetrics().horizontalAdvance(text);
        // The text keeps its width but starts where its mirrored end would be: at x = 4 with an
        // advance of 40, it begins at 355 - 4 - 40 = 311.
        painter.drawText(ear == Ear::Left ? QPoint(geometry.size.width() - at.x() - advance, at.y()) : at, text);
    }
    return image;
}

QRect mirrored(const QRect &box)
{
    // Twice the picture's offset plus its width is the sum of a box's left edge and its mirror's
    // right end. Applying the function twice gives the original box, so it converts in both
    // directions.
    const int span = 2 * PictureOrigin.x() + 355;
    return QRect(span - box.left() - box.width(), box.top(), box.width(), box.height());
}

// An anchor counts for a point only if it lies in the point's zone. A number shared by points in
// different zones can thus have an anchor for each of them. Points without a fitting anchor are
// absent from the result.
QHash<QString, EarGeometry::Anchor> statedPlaces(const EarGeometry &geometry, const ZoneMap &map,
                                                 const QList<EarPoint> &catalogue)
{
    QHash<QString, EarGeometry::Anchor> places;
    for (const EarPoint &point : catalogue) {
        // The point's own anchor before its number's; the first of equals.
        for (const EarGeometry::Anchor &anchor : geometry.anchors) {
            // The longer anchor code is the more specific one: "023.C1" with six characters
            // replaces "023" with three, in whichever order they come. Demanding strictly more
            // keeps the first of two equals.
            if (anchorFits(anchor.code, point) && map.zoneAt(anchor.at) == point.zone
                && (!places.contains(point.code) || anchor.code.size() > places.value(point.code).code.size()))
                places.insert(point.code, anchor);
        }
    }
    return places;
}

// Brings markers of both ears into the coordinates of the anchors, so that distances can be
// compared directly.
QPointF placeOnRightPicture(const Marker &marker)
{
    const QRect box = marker.ear == Ear::Right ? marker.box : mirrored(marker.box);
    return QRectF(box).center() - PictureOrigin;
}

namespace {

// Refuses a marker farther than MaxMarkerShift from its point's stated
// place, one reaching out of its point's zone and one covering another
// marker of its ear (an atlas row only replaces its own twin there).
void checkMarkers(ContentFolder &content, const ZoneMap &map, const QHash<QString, EarPoint> &points,
                  const QHash<QString, EarGeometry::Anchor> &stated, const QList<Marker> &markers)
{
    for (const Marker &marker : markers) {
        const QString zone = points.value(marker.code).zone;
        const QRect box = (marker.ear == Ear::Right ? marker.box : mirrored(marker.box)).translated(-PictureOrigin);
        // A code without a record has an empty zone, whose index is -1, so covers() refuses it
        // here as well.
        if (!map.covers(box, int(zoneCodes().indexOf(zone))))
            content.addError(marker.origin, QStringLiteral("%1 at %2,%3 reaches out of its zone \"%4\"")
                                                .arg(marker.name)
                                                .arg(marker.box.left())
                                                .arg(marker.box.top())
                                                .arg(zone));
        if (stated.contains(marker.code)) {
            const EarGeometry::Anchor &anchor = stated.value(marker.code);
            const QPointF d = placeOnRightPicture(marker) - QPointF(anchor.at);
            const qreal shift = std::hypot(d.x(), d.y());
            if (shift > MaxMarkerShift)
                content.addError(marker.origin,
                                 QStringLiteral("%1 stands %2 px from %3,%4, the place %5 gives it; at most %6")
                                     .arg(marker.name)
                                     .arg(qRound(shift))
                                     .arg(anchor.at.x())
                                     .arg(anchor.at.y())
                                     .arg(anchor.origin)
                                     .arg(MaxMarkerShift));
        }
    }
    // Touching boxes do not intersect and are accepted. Markers with the same name are exempt
    // because an atlas row shares the name of the marker it replaces.
    for (int i = 0; i < markers.size(); ++i) {
        for (int j = i + 1; j < markers.size(); ++j) {
            const Marker &a = markers.at(i);
            const Marker &b = markers.at(j);
            if (a.ear == b.ear && a.name != b.name && a.box.intersects(b.box))
                content.addError(b.origin, QStringLiteral("%1 covers %2").arg(b.name, a.name));
        }
    }
}

} // namespace

// Works in a fixed order: read the given places, test the anchors, block the space already used,
// share out the slots, build both ears' markers, check them. It expects a complete catalogue and
// geometry, which is why writeNivoData calls it only when loading brought no new fault.
QList<Marker> placeMarkers(ContentFolder &content, const EarGeometry &geometry, const QList<EarPoint> &catalogue)
{
    const ZoneMap map(geometry);
    QHash<QString, EarPoint> points;
    for (const EarPoint &point : catalogue)
        points.insert(point.code, point);

    // The fixed markers; a right twin's place stands for both ears.
    QHash<QString, QRect> fixedBox; // by marker name
    QHash<QString, QString> fixedOrigin;
    QList<Marker> atlasRows;
    const QStringList columns{"name", "window", "left", "top", "hint"};
    for (const ContentRecord &record : content.readTable(fixedFile, columns, {"name", "window"})) {
        const QString name = record.text("name");
        // Reverses markerName: "D023_C1" gives "023" and "C1", joined to "023.C1".
        const QString code = name.mid(1, 3) + u'.' + name.mid(5);
        const Ear ear = name.startsWith(u'D') ? Ear::Right : Ear::Left;
        const QRect box(QPoint(content.number(record, "left"), content.number(record, "top")), markerSize(code));
        if (!points.contains(code)) {
            content.addError(record.origin, QStringLiteral("%1 names no point of the catalogue").arg(name));
            continue;
        }
        // A row without a window fixes the place of a regular marker. With a window it becomes a
        // marker of its own, added to the list at the end.
        if (record.text("window").isEmpty()) {
            fixedBox.insert(name, box);
            fixedOrigin.insert(name, record.origin);
            continue;
        }
        Marker row = makeMarker(points.value(code), ear, box);
        row.window = record.text("window");
        row.origin = record.origin;
        if (!record.text("hint").isEmpty())
            row.hint = record.text("hint");
        atlasRows << row;
    }

    for (const EarGeometry::Anchor &anchor : geometry.anchors) {
        // An anchor given by number needs just one of its points in the zone where it lies; the
        // others may be placed by other anchors.
        if (!std::any_of(catalogue.cbegin(), catalogue.cend(), [&](const EarPoint &point) {
                return anchorFits(anchor.code, point) && map.zoneAt(anchor.at) == point.zone;
            }))
            content.addError(anchor.origin, QStringLiteral("%1 at %2,%3 lies in zone \"%4\", none of its points do")
                                                .arg(anchor.code)
                                                .arg(anchor.at.x())
                                                .arg(anchor.at.y())
                                                .arg(map.zoneAt(anchor.at)));
    }
    const QHash<QString, EarGeometry::Anchor> stated = statedPlaces(geometry, map, catalogue);

    // Every other point takes a free slot of its zone within reach of its
    // stated place, the nearest it can. The points with the fewest slots
    // within reach choose first; one left without a slot chooses first in
    // the next round, until every point has one.
    QHash<QString, QRect> rightPlace; // code -> place on the right panel
    // Kept on the right-ear picture, so boxes from either ear are brought there first. A place
    // taken on one ear is thereby blocked on both.
    Room taken(geometry.size);
    for (const Marker &row : atlasRows)
        taken.take((row.ear == Ear::Right ? row.box : mirrored(row.box)).translated(-PictureOrigin));
    struct Request
    {
        QString code;
        QList<QPoint> reachable; // within reach, nearest first
        QList<QPoint> fallback; // the zone's slots, nearest first
    };
    QList<Request> requests;
    QHash<int, QList<QPoint>> slotsOfZone;
    // Sorts the points into those with a given place and those that need a slot. The given places
    // are all blocked before any slot is chosen, because choosing starts after this loop.
    for (const EarPointCode &code : earPointCodes()) {
        const QString right = markerName(code.code, Ear::Right);
        const QString left = markerName(code.code, Ear::Left);
        // A right-hand row decides if both ears have one; a left-hand row alone is mirrored to the
        // right.
        if (fixedBox.contains(right))
            rightPlace.insert(code.code, fixedBox.value(right));
        else if (fixedBox.contains(left))
            rightPlace.insert(code.code, mirrored(fixedBox.value(left)));
        if (rightPlace.contains(code.code)) {
            taken.take(rightPlace.value(code.code).translated(-PictureOrigin));
            continue;
        }
        // A point missing from the catalogue has no zone to search in.
        if (!points.contains(code.code))
            continue;
        if (!stated.contains(code.code)) {
            content.addError(geometryFile, QStringLiteral("no anchor in zone \"%1\" gives the place of %2")
                                               .arg(points.value(code.code).zone, code.code));
            continue;
        }
        const int zone = int(zoneCodes().indexOf(points.value(code.code).zone));
        // Scanning a zone for slots is the costly part, so the list is made once and shared by the
        // zone's points.
        if (!slotsOfZone.contains(zone))
            slotsOfZone.insert(zone, zoneSlots(map, zone));
        const QPointF place = stated.value(code.code).at;
        // The second list, without a limit on distance, holds the zone's slots in full and is used
        // only when the rounds fail.
        requests << Request{code.code, slotsNear(slotsOfZone.value(zone), place, MaxMarkerShift),
                            slotsNear(slotsOfZone.value(zone), place, std::numeric_limits<qreal>::max())};
    }
    QList<int> order(requests.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices instead of the requests, so that the numbers stored in chosen and left stay
    // valid while the order changes.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return requests.at(a).reachable.size() < requests.at(b).reachable.size(); });
    // Limits the search, since moving points forward can displace others in turn and need not
    // reach an end.
    constexpr int Rounds = 60;
    QHash<int, QPoint> chosen;
    Room room = taken;
    QList<int> left;
    for (int round = 0; round < Rounds; ++round) {
        // Each round starts over from the given places alone; otherwise the slots of the previous
        // round would still block the picture.
        room = taken;
        chosen.clear();
        left.clear();
        for (const int i : std::as_const(order)) {
            const std::optional<QPoint> free = room.firstFree(requests.at(i).reachable);
            if (!free) {
                left << i;
                continue;
            }
            room.take(QRect(*free, QSize(Slot, Slot)));
            chosen.insert(i, *free);
        }
        if (left.isEmpty())
            break;
        // Moves the unplaced points to the front and keeps the sequence within both groups: from
        // 0, 1, 2, 3 with 2 left over comes 2, 0, 1, 3.
        QList<int> next = left;
        for (const int i : std::as_const(order)) {
            if (!left.contains(i))
                next << i;
        }
        order = next;
    }
    // What found no slot within reach takes the nearest free one of its
    // zone, and the check below refuses it.
    for (const int i : std::as_const(left)) {
        // Runs only if the last round still left points over, and continues with that round's room
        // and choices.
        const std::optional<QPoint> free = room.firstFree(requests.at(i).fallback);
        if (!free) {
            content.addError(geometryFile, QStringLiteral("zone %1 has no room left for %2")
                                               .arg(points.value(requests.at(i).code).zone, requests.at(i).code));
            continue;
        }
        room.take(QRect(*free, QSize(Slot, Slot)));
        chosen.insert(i, *free);
    }
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) {
        const QString &code = requests.at(it.key()).code;
        const QSize size = markerSize(code);
        // Goes from slot corner to panel coordinates and centres the marker: an 8-pixel one moves
        // in by (10 - 8) / 2 = 1 on both axes.
        rightPlace.insert(code, QRect(it.value() + PictureOrigin
                                          + QPoint((Slot - size.width()) / 2, (Slot - size.height()) / 2),
                                      size));
    }

    QList<Marker> markers;
    for (const Ear ear : {Ear::Right, Ear::Left}) {
        for (const EarPointCode &code : earPointCodes()) {
            // Leaves out points without a place and the ear on which a one-sided point has no
            // marker.
            if (!rightPlace.contains(code.code)
                || code.sides == (ear == Ear::Right ? EarSides::LeftOnly : EarSides::RightOnly))
                continue;
            const QString name = markerName(code.code, ear);
            const QRect place = rightPlace.value(code.code);
            // A fixed row for this very marker wins over the shared place, so a left marker with
            // its own row need not mirror the right one.
            Marker marker = makeMarker(points.value(code.code), ear,
                                       fixedBox.value(name, ear == Ear::Right ? place : mirrored(place)));
            const QString twin = markerName(code.code, ear == Ear::Right ? Ear::Left : Ear::Right);
            // Names the source an error message should point to: the marker's own row, else its
            // twin's, else the anchor, else the geometry file.
            marker.origin = fixedOrigin.value(
                name, fixedOrigin.value(twin, stated.contains(code.code) ? stated.value(code.code).origin
                                                                         : geometryFile));
            markers << marker;
        }
    }
    // Appended before the check, so atlas rows are held to the same zone, distance and overlap
    // rules.
    markers += atlasRows;
    checkMarkers(content, map, points, stated, markers);
    return markers;
}

QString markerTable(const QList<Marker> &markers)
{
    QString text = QStringLiteral("name\tpanel\tleft\ttop\twidth\theight\tshape\tcolour\thint\twindow\n");
    for (const Marker &marker : markers) {
        // Each arg call fills the lowest placeholders still open, so the calls must follow the
        // column order. The hint goes in with the last call, where a percent sign in it cannot be
        // taken for a placeholder.
        text += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9\t%10\n")
                    .arg(marker.name, marker.ear == Ear::Right ? QStringLiteral("Panel9") : QStringLiteral("Panel8"))
                    .arg(marker.box.left())
                    .arg(marker.box.top())
                    .arg(marker.box.width())
                    .arg(marker.box.height())
                    .arg(marker.shape, marker.colour, marker.hint, marker.window);
    }
    return text;
}

} // namespace datagen::nivo
