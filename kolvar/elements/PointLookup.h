#pragma once

#include <QString>

#include <optional>

namespace platform {
class Table;
}

// Finding one acupuncture point of the point reference for the single-point
// view, without widgets.
namespace kolvar::elements {

// The key of a point as a treatment label writes it: a leading "+" or "-"
// is dropped and four characters are kept ("+E36" is "E36", "IG11x" "IG11").
QString normalisedPointCode(const QString &code);
// The left-side record's key of a two-sided point: the right record's key
// with its first digit raised by one ("105" is "205", "905" "1005"); none
// for a key that does not start with a digit.
std::optional<QString> leftTwinKey(const QString &rightKey);
// A picture name from the table that names a file in the picture folder
// itself: no folder separators, no "..", no drive.
bool isPlainFileName(const QString &name);

struct PointView
{
    std::optional<QString> caption; // none: the caption stays as it was
    QString picture;                // `DirPic`, a file name without ".JPG"; empty: none
    int xp = 0;                     // 0 or less: no picture and no marker
    int yp = 0;
};

// Looks the point up as the view shows it: by its code on the index
// "NOMX", and for a left-side click on a two-sided point ("d" in `NomA`) its
// left twin on the index "NOMP". The table must be open; it is left on the
// index the second search used.
PointView findPoint(platform::Table &pbase, const QString &code, const QString &side);

} // namespace kolvar::elements
