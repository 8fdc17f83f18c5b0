/*
 * Sets up a modal form of 640 by 480 pixels with only name and caption.
 */
#include "nivo/PendingWindow.h"

namespace nivo {

PendingWindow::PendingWindow(const char *instanceName, const QString &caption, QWidget *parent)
    : Form(parent)
{
    setObjectName(QString::fromLatin1(instanceName));
    setWindowTitle(caption);
    setModal(true);
    resize(640, 480);
}

} // namespace nivo
