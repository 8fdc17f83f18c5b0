#pragma once

#include "data/nivo/NivoCatalogue.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

namespace datagen::nivo {

// The drawn right ear, read from "nivo/content/ear_geometry.json": its
// outline, the fifteen zones as shapes in painting order (a later zone
// covers an earlier one), all clipped to the outline, and where the points
// lie on the auricular map. The pictures and the marker places are both
// made from it; the left ear is its mirror image.
struct EarGeometry
{
    struct Zone
    {
        QString code;
        bool ridge = false; // drawn raised (helix, antihelix...) rather than hollow
        QPainterPath path;
    };
    // The place of a point ("001.C") or of every point of a number ("046")
    // lying in the zone under `at`.
    struct Anchor
    {
        QString code;
        QPoint at;
        QString origin; // for fault messages
    };
    QSize size;
    QPainterPath outline;
    QList<Zone> zones;
    QList<Anchor> anchors;
};
EarGeometry loadEarGeometry(ContentFolder &content);

// The zone of every pixel of the right-ear picture.
class ZoneMap
{
public:
    explicit ZoneMap(const EarGeometry &geometry);
    // "" outside the ear.
    QString zoneAt(QPoint pixel) const;
    // The zone's place in zoneCodes(), -1 outside the ear.
    int indexAt(QPoint pixel) const;
    // Every pixel of `box` lies in the zone of that index.
    bool covers(const QRect &box, int zone) const;
    // The smallest rectangle holding the zone.
    QRect bounds(int zone) const { return m_bounds.value(zone); }

private:
    QSize m_size;
    QVector<qint8> m_zone; // per pixel
    QList<QVector<int>> m_sums; // per zone, summed-area table
    QList<QRect> m_bounds;
};

enum class Ear { Right, Left };

// The six picture sets of the ear map, by file number.
enum class PictureSet { Normal = 0, Zones = 1, Frequencies = 2, Phase1 = 4, Phase2 = 5, Phase3 = 6 };
QList<PictureSet> pictureSets();
// "00-oD.jpg" ... "06-oI.jpg".
QString pictureName(PictureSet set, Ear ear);
QImage drawEarPicture(const EarGeometry &geometry, PictureSet set, Ear ear, const QList<EarPoint> &catalogue);
// The colour of a zone on the "Zonas" picture.
QColor zoneColour(const QString &zone);

// Where the pictures stand in their ear panel.
inline constexpr QPoint PictureOrigin{8, 22};

// One marker of the ear map, in its panel's coordinates.
struct Marker
{
    QString name; // "D028_C"
    QString code; // "028.C"
    Ear ear = Ear::Right;
    QRect box;
    QString shape; // stCircle, stSquare, stRoundSquare, stRoundRect
    QString colour; // clLime, clRed, clBlue, clFuchsia, clYellow
    QString hint;
    QString window; // empty: both windows; "Auri2": the atlas's own version of
        // the row
    QString origin; // the content record that places it, for fault messages
};

// How far a marker may stand from the place the geometry gives its point,
// in pixels between the marker's centre and that place.
inline constexpr int MaxMarkerShift = 15;

// The place the geometry gives each point of `catalogue` that has one:
// the anchor of its code, else of its number, lying in the point's zone.
QHash<QString, EarGeometry::Anchor> statedPlaces(const EarGeometry &geometry, const ZoneMap &map,
                                                 const QList<EarPoint> &catalogue);
// A marker's centre on the right-ear picture, a left marker mirrored.
QPointF placeOnRightPicture(const Marker &marker);

// The 764 markers (right ear first) and the atlas's own rows. The markers
// fixed in "nivo/content/fixed_markers.tsv" keep their places; the others
// take a free place of their point's zone within MaxMarkerShift of its
// stated place; a left marker is the mirror of its right twin. Faults go to
// `content`: a point with no stated place, an anchor off its zone, and a
// marker too far from its stated place, reaching out of its zone or
// covering another marker.
QList<Marker> placeMarkers(ContentFolder &content, const EarGeometry &geometry, const QList<EarPoint> &catalogue);
// The marker table as the map reads it: tab-separated, a header line.
QString markerTable(const QList<Marker> &markers);
// A marker's place mirrored onto the other ear's panel.
QRect mirrored(const QRect &box);

} // namespace datagen::nivo
