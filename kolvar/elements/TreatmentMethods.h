#pragma once

#include "kolvar/elements/ElementBands.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>

#include <optional>

namespace platform {
class Table;
}

// The nine rules that pick treatment points from a reading, as the marks
// they make on the two treatment diagrams, without widgets.
namespace kolvar::elements {

inline constexpr int MethodCount = 9;
inline constexpr int TreatmentRecordCount = 9;

// The nine records of TKIR.DBF in physical order, each field ("P_P",
// "P_V", ...) as stored, sign included.
using TreatmentRecord = QMap<QString, QString>;
using TreatmentTable = QList<TreatmentRecord>;

// Reads the whole table; a table that is closed, lacks one of the 24
// fields or holds fewer than nine records gives its reason.
RecordResult readTreatmentTable(platform::Table &tkir, TreatmentTable &table);

enum class MarkColour { Tonify, Sedate };

// One step of a method, applied in order: show a label with a text, then
// colour a region from its seed (two fills). A step may do only one of
// the two: centre labels colour nothing, and arrows and control lines have
// no label.
struct MarkStep
{
    Side side;
    QString label;             // "dt_Me3", "iRM1"; empty: no label
    QString text;
    std::optional<QPoint> fill; // seed on the treatment picture
    MarkColour colour = MarkColour::Tonify;
};

struct MethodResult
{
    QList<MarkStep> steps;
    // The method coloured something: its indicator circle shows.
    bool found = false;
};

// The point label of a meridian on one side: "dt_" (right) or "it_" and
// the meridian's suffix.
QString pointLabel(Side side, MeridianSlot slot);
// The centre labels 1 to 4 of a side: "dRM1" or "iRM1".
QString centreLabel(Side side, int number);

// Method 0 "Disf. derecha-izquierda" to 8 "Niveles altos". `colourBox`
// is the "Color" box, which lets methods 1 to 4 colour the meridians'
// regions.
MethodResult runMethod(int method, const ReadingValues &values, const TreatmentTable &table, bool colourBox);

} // namespace kolvar::elements
