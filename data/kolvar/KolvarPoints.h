#pragma once

#include "kolvar/KolvarTables.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <optional>

namespace datagen {
class ContentFolder;
}

namespace datagen::kolvar {

// How a point picture shows its part of the body.
enum class View {
    Palm,
    BackOfHand,
    FootTop,
    FootInner,
    FootOuter,
    ForearmFront, // palm side, elbow crease to wrist
    ForearmBack,
    LegOuter, // knee to ankle
    LegInner,
    Sole,
    Body
};

// A point of the reference table Pbase, as the content files describe it.
struct Point
{
    QString origin;                            // content file and record, for messages
    QString code;                              // "P9", "VB40", "DM20"
    std::optional<::kolvar::Meridian> meridian; // none: a point of the midline
    int group = 0;                             // key group of a midline point
    int number = 0;
    QString ryodoraku;                         // "H1".."F6" for the measuring points
    QString chinese;                           // pinyin name
    QString meaning;                           // meaning of the Chinese name
    QString region;                            // short place, shown above the browser's grid
    QString location;
    QString traits;
    QString indications;
    std::optional<View> view;                  // none: no picture (points of the back)
    // Place on the drawing as drawn (see KolvarPictures.h: thumb, big toe or
    // toes on the left), in picture pixels; the other side mirrors it.
    QPoint place;
    QPoint labelOffset;                        // from the place to the label's centre
};

struct PointCatalogue
{
    QList<Point> measuring; // the twelve Ryodoraku points in meridian order
    QList<Point> browser;   // the other points the point browser lists

    const Point &measuringPoint(::kolvar::Meridian meridian) const { return measuring.at(int(meridian)); }
    // The points of a view: the measuring points, and the browser's too on
    // the point browser's own pictures.
    QList<Point> onView(View view, bool withBrowserPoints) const
    {
        QList<Point> shown;
        for (const QList<Point> *list : {&measuring, &browser}) {
            for (const Point &point : *list) {
                if (point.view == view && (list == &measuring || withBrowserPoints))
                    shown << point;
            }
        }
        return shown;
    }
};

// Reads "kolvar/content/measuring_points.tsv" and "browser_points.tsv";
// faults go to `content`.
PointCatalogue loadPoints(ContentFolder &content);

// Point key (NOMP) of a point on one side: two digits naming the meridian
// group as the point browser reads them (right side first digit 1 or 3,
// left side one higher), then the point number in two digits: "1009" is
// P9 right, "2009" P9 left. Midline points use their own group.
QString pointKey(const Point &point, ::kolvar::Side side);
// Label of the point reference (NOMA): "d" marks the right side, "i" the left.
QString referenceLabel(const Point &point, ::kolvar::Side side);
// Label of a template row (NomA), the charts' axis label: "P9 izq", "P9 der".
QString rowLabel(const Point &point, ::kolvar::Side side);
// Name of a point picture without extension (DirPic): "MANO_PALMA_I".
QString pictureName(View view, ::kolvar::Side side);

} // namespace datagen::kolvar
