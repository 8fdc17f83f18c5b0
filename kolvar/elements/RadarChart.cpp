/*
 * Paints the value polygons of both sides over filled band rings, straight into one image. Each
 * step covers the one before, so the order inside a drawing decides what stays visible, and value
 * labels have to be drawn after the chart. The image and a pen colour carry over from call to call
 * until they are cleared.
 */
#include "kolvar/elements/RadarChart.h"

#include "kolvar/elements/ElementCharts.h"

#include "platform/formats/Formats.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace kolvar::elements {

namespace {

QColor sideColour(const ElementColours &colours, Side side)
{
    return platform::colorFromValue(side == Side::Right ? colours.right : colours.left);
}

// The font is set on the painter and also returned, so a caller can measure text in the font it
// draws with.
QFont setSmallFont(QPainter &painter)
{
    QFont font = painter.font();
    font.setPointSize(7);
    painter.setFont(font);
    return font;
}

} // namespace

RadarChart::RadarChart()
    : m_image(Radar::Size, Radar::Size, QImage::Format_RGB888)
{
    // A QImage made from a size holds undefined pixels until it is filled.
    clear();
}

void RadarChart::clear()
{
    m_image.fill(Qt::white);
    m_pen = Qt::black;
}

void RadarChart::draw(const ReadingValues &values, const ElementColours &colours, bool fullness)
{
    QPainter painter(&m_image);
    setSmallFont(painter);
    const QPoint centre(Radar::Centre, Radar::Centre);
    painter.setPen(QPen(m_pen, 1, Qt::DotLine));
    const QColor lightRed(255, 191, 191);
    const QColor lightGreen(191, 255, 191);
    // Each ellipse is filled to the centre, so a ring shows only where no later one covers it; the
    // radii have to shrink as the index grows.
    for (int b = 0; b < BandCount; ++b) {
        const Band band = allBands[size_t(b)];
        QColor ring;
        if (fullness)
            ring = platform::colorFromValue(colours.band(band));
        else
            ring = b < 3 ? lightRed : band == Band::N ? lightGreen : QColor(Qt::cyan);
        painter.setBrush(ring);
        const int r = Radar::ringRadii[b];
        painter.drawEllipse(QRect(Radar::Centre - r, Radar::Centre - r, 2 * r, 2 * r));
    }
    painter.setBrush(Qt::white);
    const auto key = [&](Side side, int y, const QString &text) {
        painter.setPen(QPen(sideColour(colours, side), 1, Qt::DotLine));
        painter.drawLine(4, y, 24, y);
        painter.drawText(QRect(25, y - 10, 150, 16), Qt::AlignLeft | Qt::AlignTop, text);
    };
    key(Side::Left, 320, QStringLiteral("Lado izquierdo"));
    key(Side::Right, 340, QStringLiteral("Lado derecho"));
    // The key has left the pen in the right side's colour, so black is set again for the axes.
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    for (int i = 1; i <= SlotCount; ++i) {
        const MeridianSlot slot = MeridianSlot(i);
        const QPoint end = Radar::corner(slot, Radar::Radius);
        painter.drawLine(centre, end);
        // A QRect made from two points includes both, so an axis end at 100 gives a box from 98 to
        // 102, filled by the white brush.
        painter.drawRect(QRect(end - QPoint(2, 2), end + QPoint(2, 2)));
        const QPoint at = end + Radar::labelOffset(slot);
        painter.drawText(QRect(at, QSize(60, 14)), Qt::AlignLeft | Qt::AlignTop, Radar::axisLabel(slot));
    }
    // With the white brush still set, the polygons would hide the rings and axes.
    painter.setBrush(Qt::NoBrush);
    // The right side comes second and lies on top where the outlines cross.
    for (Side side : {Side::Left, Side::Right}) {
        QPolygon polygon;
        for (int i = 1; i <= SlotCount; ++i)
            polygon << Radar::corner(MeridianSlot(i), Radar::radius(values.side(side)[size_t(i - 1)]));
        painter.setPen(QPen(sideColour(colours, side), 2));
        painter.drawPolygon(polygon);
    }
    m_pen = sideColour(colours, Side::Right);
}

void RadarChart::drawValueLabels(Side side, const ReadingValues &values, const ElementColours &colours)
{
    QPainter painter(&m_image);
    const QFontMetrics metrics(setSmallFont(painter));
    const QColor colour = sideColour(colours, side);
    for (int i = 1; i <= SlotCount; ++i) {
        const int value = values.side(side)[size_t(i - 1)];
        const QPoint corner = Radar::corner(MeridianSlot(i), Radar::radius(value));
        // The square goes first because the label box starts at the same corner and covers its
        // lower right part.
        if (side == Side::Right) {
            painter.setPen(QPen(m_pen, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRect(corner - QPoint(2, 2), corner + QPoint(2, 2)));
        }
        const QString text = QString::number(value);
        const QRect box(corner, metrics.size(0, text));
        painter.fillRect(box, colour);
        painter.setPen(labelTextColour(colour));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
    }
}

} // namespace kolvar::elements
