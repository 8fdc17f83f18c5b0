#pragma once

#include "kolvar/KolvarTables.h"

#include <QPoint>
#include <QString>

namespace datagen::kolvar {

// How a point picture shows its limb.
enum class View { Palm, BackOfHand, Foot };

// One of the twelve Ryodoraku representative points, the same on both sides.
struct MeasuringPoint
{
    ::kolvar::Meridian meridian;
    const char *ryodoraku; // "H1".."H6", "F1".."F6"
    const char *code;      // meridian code and point number: "P9", "VB40"
    // Texts are UTF-8.
    const char *chinese;   // pinyin name
    const char *meaning;   // meaning of the Chinese name
    const char *region;    // short place, shown above the browser's grid
    const char *location;
    const char *traits;
    const char *indications;
    View view;
    // Place on the drawing with the thumb or the big toe on the left (left
    // palm, right back of hand, right foot seen from above), in picture
    // pixels; the other pictures mirror it.
    QPoint place;
    QPoint labelOffset; // from the place to the label's centre
};

// The twelve points in meridian order (P, MC, C, ID, TC, IG, BP, H, R, V, VB, E).
const MeasuringPoint &measuringPoint(::kolvar::Meridian meridian);

// Point key (NOMP) of a point on one side: two digits naming the meridian
// group as the point browser reads them (right side first digit 1 or 3,
// left side one higher), then the point number in two digits: "1009" is
// P9 right, "2009" P9 left.
QString pointKey(::kolvar::Meridian meridian, ::kolvar::Side side);
// Label of the point reference (NOMA): "d" marks the right side, "i" the left.
QString referenceLabel(::kolvar::Meridian meridian, ::kolvar::Side side);
// Label of a template row (NomA), the charts' axis label: "P9 izq", "P9 der".
QString rowLabel(::kolvar::Meridian meridian, ::kolvar::Side side);
// Name of a point picture without extension (DirPic): "MANO_PALMA_I".
QString pictureName(View view, ::kolvar::Side side);
QString pictureName(::kolvar::Meridian meridian, ::kolvar::Side side);

} // namespace datagen::kolvar
