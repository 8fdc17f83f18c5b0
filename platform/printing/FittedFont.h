#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>

class QPaintDevice;
class QPainter;
class QString;

namespace platform {

// `font`, made smaller when `text` would take more than `room` pixels of
// `device` in it, so that a printed line runs whole up to a margin.
QFont fittedFont(const QFont &font, const QString &text, int room, QPaintDevice *device);

// Draws one line of `text` with its top-left corner at `at`, in the
// painter's font made smaller where the line would run past `right` (device
// pixels; no limit when `right` is not beyond `at`). The painter keeps its
// font. Returns the rectangle the line takes, for the next item to keep
// clear of it.
QRect drawFittedText(QPainter &painter, QPoint at, const QString &text, int right);

} // namespace platform
