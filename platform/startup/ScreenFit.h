#pragma once

class QScrollArea;
class QWidget;

namespace platform {

// Keeps a window on its screen when shown: a window larger than the
// screen's free area (with its frame) is made smaller, down to its minimum
// size, and moved inside it. Windows laid out for a large screen then
// still show their buttons on a laptop; their contents scroll where they
// would not fit. startProgram() does this for every window of the program.
void fitToScreen(QWidget *window);
void fitEveryWindowToScreen();

// `content` in a scroll area without a frame: it scrolls where the room
// is smaller than its layout and fills the room where it is larger.
QScrollArea *scrollable(QWidget *content);

} // namespace platform
