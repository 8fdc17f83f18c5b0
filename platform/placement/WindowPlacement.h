#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace platform {

// The client geometry of a window of `clientSize` whose frame (title bar
// and borders, `frame`) stands centred in `area`. A frame larger than the
// area keeps its top left corner in it, so the title bar stays reachable.
[[nodiscard]] QRect centredGeometry(const QRect &area, const QSize &clientSize, const QMargins &frame);

// The client size of a window whose outer size, frame included, is `outer`.
[[nodiscard]] QSize innerSize(const QSize &outer, const QMargins &frame);

// The frame the window system gives `window`: its own once it was framed,
// else the one the program's windows were framed with; none for a
// frameless window. Before its first showing a window has no frame of its
// own yet.
[[nodiscard]] QMargins expectedFrame(const QWidget *window);

// Records the frame the program's windows get. The window system's frames
// are recorded as they become known; tests give one where the platform
// draws none.
void rememberFrame(const QMargins &frame);

// Centres `window` on its screen, frame included, at every showing the
// program asks for (not when the window system restores it). A window
// shown for the first time may be framed otherwise than expected: once the
// window system has framed it, it is placed again, after `fitToFrame` (may
// be empty) has sized it for that frame. A maximised window stays as it is.
void keepCentredOnScreen(QWidget *window, std::function<void()> fitToFrame = {});

} // namespace platform
