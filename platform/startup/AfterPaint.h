#pragma once

#include <functional>

class QWidget;

namespace platform {

// Runs `then` once, from the event loop, after the next paint of `window`
// (at once, still from the event loop, when the window is hidden or
// minimised).
// A start-up step that shows a box over the main window goes there: the
// window is drawn first instead of waiting behind the box. Dropped with
// the window.
void afterNextPaint(QWidget *window, std::function<void()> then);

} // namespace platform
