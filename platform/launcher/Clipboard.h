#pragma once

#include <QImage>

class QWidget;

namespace platform {

// Puts a picture on the clipboard, for pasting into a word processor.
void copyImageToClipboard(const QImage &image);
// Puts what the widget shows (a window's picture) on the clipboard.
void copyWidgetToClipboard(QWidget *widget);

} // namespace platform
