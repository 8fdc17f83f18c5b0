/*
 * Shrinks a font until a line fits a width on the given device, and draws lines that way.
 */
#include "platform/printing/FittedFont.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

namespace platform {

// Each step scales by room / width with 2% to spare: 12 points, 600 wide in a room of 500, becomes
// 9.8. It stops at 1 point, so the text may still be wider.
QFont fittedFont(const QFont &font, const QString &text, int room, QPaintDevice *device)
{
    QFont fitted = font;
    if (room <= 0)
        return fitted;
    // Widths do not shrink exactly with the size, so it may take a few steps.
    for (int width = QFontMetrics(fitted, device).horizontalAdvance(text); width > room && fitted.pointSizeF() > 1;
         width = QFontMetrics(fitted, device).horizontalAdvance(text))
        fitted.setPointSizeF(fitted.pointSizeF() * room / width * 0.98);
    return fitted;
}

QRect drawFittedText(QPainter &painter, QPoint at, const QString &text, int right)
{
    const QFont font = painter.font();
    const QFont fitted = fittedFont(font, text, right - at.x(), painter.device());
    painter.setFont(fitted);
    const QFontMetrics metrics(fitted, painter.device());
    // drawText takes the baseline, hence the ascent.
    painter.drawText(QPoint(at.x(), at.y() + metrics.ascent()), text);
    painter.setFont(font);
    return {at, QSize(metrics.horizontalAdvance(text), metrics.height())};
}

} // namespace platform
