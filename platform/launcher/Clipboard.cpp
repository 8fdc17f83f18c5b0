/*
 * Puts images on the system clipboard; a widget is first rendered, children included, into a
 * pixmap.
 */
#include "platform/launcher/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

namespace platform {

void copyImageToClipboard(const QImage &image)
{
    QGuiApplication::clipboard()->setImage(image);
}

void copyWidgetToClipboard(QWidget *widget)
{
    copyImageToClipboard(widget->grab().toImage());
}

} // namespace platform
