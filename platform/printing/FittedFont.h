#pragma once

#include <QFont>

class QPaintDevice;
class QString;

namespace platform {

// `font`, made smaller when `text` would take more than `room` pixels of
// `device` in it, so that a printed line runs whole up to a margin.
QFont fittedFont(const QFont &font, const QString &text, int room, QPaintDevice *device);

} // namespace platform
