/*
 * Shows the driver's frames on a timer that runs only while the preview is on and its rate is
 * above 0, so setPreview() and setPreviewRate() work in either order. Each tick stores a frame and
 * asks for a repaint; painting uses the stored frame and never calls the driver.
 */
#include "platform/video/CaptureWindow.h"

#include "platform/video/VideoDriver.h"

#include <QPainter>

namespace platform {

CaptureWindow::CaptureWindow(VideoDriver &driver, QWidget *parent)
    : QWidget(parent), m_driver(driver)
{
    // paintEvent() fills the whole rectangle, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_timer, &QTimer::timeout, this, &CaptureWindow::refresh);
}

bool CaptureWindow::setPreviewScale(bool on)
{
    m_settings.scale = on;
    update();
    return true;
}

bool CaptureWindow::setPreviewRate(int ms)
{
    if (ms <= 0)
        return false;
    m_settings.rateMs = ms;
    updateTimer();
    return true;
}

bool CaptureWindow::setOverlay(bool on)
{
    m_settings.overlay = false;
    return !on;
}

bool CaptureWindow::setPreview(bool on)
{
    m_settings.preview = on;
    updateTimer();
    return true;
}

void CaptureWindow::updateTimer()
{
    if (m_settings.preview && m_settings.rateMs > 0)
        m_timer.start(m_settings.rateMs);
    else
        m_timer.stop();
}

void CaptureWindow::refresh()
{
    m_frame = m_driver.currentFrame();
    update();
}

void CaptureWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_frame.isNull())
        return;
    if (m_settings.scale)
        painter.drawImage(rect(), m_frame);
    else
        painter.drawImage(QPoint(0, 0), m_frame);
}

} // namespace platform
