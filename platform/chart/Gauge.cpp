/*
 * Draws a value as a bar, needle, pie slice or percentage. The setters store state and request a
 * repaint, and the drawing takes its proportion from fraction(), so shape and text agree. One
 * render() serves both the paint event and off-screen images. Colour rules overwrite the
 * foreground colour itself whenever the value or the rules change, which is why the last matched
 * colour stays.
 */
#include "platform/chart/Gauge.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace platform {

Gauge::Gauge(QWidget *parent) : QWidget(parent)
{
}

void Gauge::setStyle(Style style)
{
    m_style = style;
    update();
}

bool Gauge::setStyleCode(int code)
{
    if (code < int(Style::HorizontalBar) || code > int(Style::Text))
        return false;
    setStyle(Style(code));
    return true;
}

void Gauge::setRange(double minimum, double maximum)
{
    // Ends given in reverse are swapped. The colour rules need no new run here, as they test the
    // raw value and not its place in the range.
    m_minimum = qMin(minimum, maximum);
    m_maximum = qMax(minimum, maximum);
    update();
}

void Gauge::setValue(double value)
{
    m_value = value;
    applyColorRules();
    update();
}

double Gauge::fraction() const
{
    // An empty range would divide by zero; it shows as 0.
    if (m_maximum <= m_minimum)
        return 0;
    return qBound(0.0, (m_value - m_minimum) / (m_maximum - m_minimum), 1.0);
}

QString Gauge::text() const
{
    // Rounds down, so 100% appears only at the end of the range. The 1e-9 makes up for binary
    // error: 0.29 * 100 comes out just under 29 and would show as 28%.
    return QString::number(int(std::floor(fraction() * 100 + 1e-9))) + QLatin1Char('%');
}

void Gauge::setForegroundColor(const QColor &color)
{
    m_foreground = color;
    update();
}

void Gauge::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void Gauge::setColorRules(const QList<ColorRule> &rules)
{
    m_rules = rules;
    applyColorRules();
    update();
}

void Gauge::applyColorRules()
{
    for (const ColorRule &rule : std::as_const(m_rules)) {
        // Both ends are excluded, and there is no break, so a later match replaces an earlier one.
        if (m_value > rule.above && m_value < rule.below)
            m_foreground = rule.color;
    }
}

void Gauge::render(QPainter *painter, const QRectF &target) const
{
    QPainter &p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Half a pixel inwards keeps the one-pixel outline inside the target.
    const QRectF frame = target.adjusted(0.5, 0.5, -0.5, -0.5);
    const double f = fraction();
    QFont font = p.font();
    // A third of the shorter side, held to 9..16 pixels: a 160 x 40 gauge gets 13.
    font.setPixelSize(qBound(9, int(qMin(target.height(), target.width()) / 3), 16));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);

    switch (m_style) {
    case Style::HorizontalBar:
    case Style::VerticalBar: {
        p.fillRect(frame, m_background);
        // The vertical bar grows from the bottom, so its top edge moves: height 100 at fraction
        // 0.25 puts the top 75 below the frame's.
        QRectF filled = frame;
        if (m_style == Style::HorizontalBar)
            filled.setWidth(frame.width() * f);
        else
            filled.setTop(frame.bottom() - frame.height() * f);
        p.fillRect(filled, m_foreground);
        p.drawRect(frame);
        // The percentage shows in the background colour over the filled part.
        p.drawText(frame, Qt::AlignCenter, text());
        p.save();
        p.setClipRect(filled);
        p.setPen(m_background);
        p.drawText(frame, Qt::AlignCenter, text());
        p.restore();
        break;
    }
    case Style::Needle: {
        // A half disc is two radii wide but one high, so the width counts by half. Lowering the
        // centre by half a radius then centres the half disc vertically.
        const double radius = qMin(frame.width() / 2, frame.height()) - 2;
        const QPointF centre(frame.center().x(), frame.center().y() + radius / 2);
        const QRectF circle(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        p.fillRect(frame, m_background);
        p.setBrush(m_background);
        p.drawChord(circle, 0, 180 * 16);
        // Fraction 0 points left, 0.5 up and 1 right; the sine is negated below because y grows
        // downwards.
        const double angle = M_PI * (1 - f);
        p.setPen(QPen(m_foreground, 2));
        p.drawLine(centre, centre + QPointF(std::cos(angle), -std::sin(angle)) * (radius - 2));
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(frame);
        break;
    }
    case Style::Pie: {
        const double side = qMin(frame.width(), frame.height()) - 2;
        const QRectF circle(frame.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        // The background colour is the unfilled part of the disc, so the area around it takes the
        // window's colour.
        p.fillRect(frame, palette().window());
        p.setBrush(m_background);
        p.drawEllipse(circle);
        // Qt counts in sixteenths of a degree, anticlockwise when positive: a quarter becomes a
        // span of -1440.
        p.setBrush(m_foreground);
        // Clockwise from twelve o'clock.
        p.drawPie(circle, 90 * 16, -int(std::lround(f * 360 * 16)));
        break;
    }
    case Style::Text:
        p.fillRect(frame, m_background);
        p.setPen(m_foreground);
        p.drawText(frame, Qt::AlignCenter, text());
        p.setPen(Qt::black);
        p.drawRect(frame);
        break;
    }
    p.restore();
}

QImage Gauge::renderImage(const QSize &size) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // An empty size gives a null image, which cannot be painted on.
    if (image.isNull())
        return image;
    QPainter painter(&image);
    render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

void Gauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    render(&painter, rect());
}

} // namespace platform
