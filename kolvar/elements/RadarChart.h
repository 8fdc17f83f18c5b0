#pragma once

#include "kolvar/elements/ElementBands.h"

#include <QColor>
#include <QImage>

namespace kolvar::elements {

// The radar chart of the page "Organos", drawn on its own picture without
// a widget: the band rings, the side key, the twelve axes and one polygon
// per side. Every drawing paints over what the picture holds.
class RadarChart
{
public:
    RadarChart();

    // White again, with the pen black as on a fresh picture.
    void clear();
    // Rings in the band colours with `fullness`, else light red, green and
    // aqua; their dotted outline takes the colour the last drawing left.
    void draw(const ReadingValues &values, const ElementColours &colours, bool fullness);
    // A side's values at its polygon's corners, on the side's colour; the
    // right side first marks each corner with a square in the pen's colour.
    // They stay until the next drawing.
    void drawValueLabels(Side side, const ReadingValues &values, const ElementColours &colours);

    const QImage &image() const { return m_image; }

private:
    QImage m_image;
    // The canvas keeps its pen colour from one drawing to the next.
    QColor m_pen = Qt::black;
};

} // namespace kolvar::elements
