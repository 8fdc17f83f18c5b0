#pragma once

#include "kolvar/elements/ElementBands.h"

#include "platform/regionfill/FloodFill.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// What the pages of the five-element window draw, as numbers and texts.
namespace kolvar::elements {

// Rounds halves to the even neighbour, as every sum and radius does.
int roundHalfEven(double value);

// Colours a region of a picture from its seed with `passes` fills of
// weight 0.5, each taking the seed's colour of the moment as reference.
// Every pass leaves half of the colour before it, so two leave a quarter.
void fillRegion(QImage &picture, QPoint seed, const QColor &colour, int passes,
                platform::FillMode mode = platform::FillMode::Blend, double tolerance = 0.3);

// The radar chart: centre (175, 175), outer ring 125 for the value 160,
// slot i on the axis at i * 30 degrees clockwise from the top.
namespace Radar {
inline constexpr int Size = 350;
inline constexpr int Centre = 175;
inline constexpr int Radius = 125;
inline constexpr int ringRadii[BandCount] = {125, 99, 73, 47, 31, 21, 11}; // GP .. GV
int radius(int value);                      // Round(value * 125 / 160)
QPoint corner(MeridianSlot slot, int radius); // truncated, as the axes end
QString axisLabel(MeridianSlot slot);       // "Pulmón", "M.Cor." ...
QPoint labelOffset(MeridianSlot slot);      // from the axis end to the label's top-left
} // namespace Radar

// The lines of "Alteraciones": the left side, then the right, slot order,
// one for every value outside the band N: "izq. - Pulmón: 95 (P)".
QStringList alterationLines(const ReadingValues &values);

// Seeds of the regions of each picture, as the shipped pictures are drawn
// around them: the body picture per side (two for ID and V on the left, V
// on the right), the element diagram and the organ clock (both sides alike).
QList<QPoint> organSeeds(Side side, MeridianSlot slot);
QPoint elementSeed(MeridianSlot slot);
QPoint clockSeed(MeridianSlot slot);

// The dark pixels of a picture as drawn, before any fill: its outlines and
// the texts printed on it, which labels over the picture leave in view.
class InkMap
{
public:
    InkMap() = default;
    explicit InkMap(const QImage &picture);
    // Whether any dark pixel lies inside `box`; none outside the picture.
    bool covers(const QRect &box) const;
    // The area the outlines close round `pixel`: pixels of one area are
    // joined without crossing ink. -1 on ink and outside the picture.
    int areaAt(QPoint pixel) const;

private:
    int inkIn(int left, int top, int right, int bottom) const;
    QSize m_size;
    std::vector<int> m_sums;  // dark pixels above and left of each corner
    std::vector<int> m_areas; // by pixel
};

// Where labels go so that none comes within a few pixels of another, a
// fixed box, a seed or the ink of the picture: each, in order, at its
// wanted place or else at the nearest free place within `radius` pixels
// inside `bounds`; one with no free place stays where it wanted to be.
// With `areas`, label i stays inside the area of the ink round areas[i]
// (its region of the picture).
QList<QPoint> spreadLabels(const QList<QRect> &wanted, const QList<QRect> &fixed, const QList<QPoint> &seeds,
                           const QRect &bounds, int radius, const InkMap &ink = InkMap(),
                           const QList<QPoint> &areas = {});

// The text colour that reads on `background`: black on light colours,
// white on dark and saturated ones.
QColor labelTextColour(const QColor &background);
// The mean colour of the picture inside `box`; white outside it.
QColor averageColour(const QImage &picture, const QRect &box);

// The five elements of the diagrams with the slots whose value labels they
// carry: name, label suffix and (slot, value label suffix) pairs.
struct ElementGroup
{
    QString name;   // "Fuego"
    QString suffix; // "Fu1"
    QList<std::pair<MeridianSlot, QString>> labels;
};
const QList<ElementGroup> &elementGroups();
// "Fuego 150" in the mode "Valor", the plain name in the others.
QString elementCaption(const ElementGroup &group, const SideValues &values, LabelMode mode);
int elementSum(const ElementGroup &group, const SideValues &values);
// A value label's text in a mode, empty when the label is hidden (band N
// in "Etiqueta", every label in "Color").
QString valueLabel(int value, LabelMode mode);

// The organ clock's twelve labels, round the clock from the heart's hours:
// the slot of label 1 ("Ld01"/"Li01") to 12.
MeridianSlot clockLabelSlot(int label);
// The hour the reading's time points at once the practice's clock offset
// `tiempoL` is taken off: 1 to 24, or none when the time does not start
// with a number.
std::optional<int> clockHour(const QString &time, int tiempoL);
// The meridians in fullness and in emptiness at an hour 1 to 24; none for
// other hours.
std::optional<std::pair<QString, QString>> clockTexts(int hour);

// Which region of a picture each pixel belongs to, found from the seeds on
// the picture before it was coloured, with the fill's own tolerance; the
// body picture's hint names the band of the region under the mouse.
class RegionMap
{
public:
    struct Region
    {
        Side side;
        MeridianSlot slot;
    };
    RegionMap() = default;
    // `tolerance` as the fill takes it (0 to 1 of 150 per channel).
    RegionMap(const QImage &picture, double tolerance);
    std::optional<Region> regionAt(QPoint pixel) const;

private:
    QSize m_size;
    std::vector<qint8> m_owner; // region number, -1 none
    QList<Region> m_regions;
};

} // namespace kolvar::elements
