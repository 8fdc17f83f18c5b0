#pragma once

#include <functional>

class QWidget;

namespace shared {

// Runs `then` once, from the event loop, after the first paint of `window`
// (its children and the flush included). A program's greeting boxes wait
// for the main window to be on the screen instead of holding its first
// paint back; dropped when the window goes first.
void afterFirstPaint(QWidget *window, std::function<void()> then);

} // namespace shared
