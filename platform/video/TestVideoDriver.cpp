/*
 * Plays a camera from a fixed map of devices and drawn frames, with no hardware. connectDevice()
 * sets the connected index and a first frame; the setup, caps, frame and dialog calls depend on
 * isConnected(). Connection attempts, the capture file and dialogs asked for are recorded, and
 * flags can make single calls fail.
 */
#include "platform/video/TestVideoDriver.h"

#include <QPainter>

namespace platform {

TestVideoDriver::TestVideoDriver(QMap<int, QString> devices)
    : m_devices(std::move(devices))
{
}

QImage TestVideoDriver::patternFrame(int number, QSize size)
{
    QImage frame(size, QImage::Format_RGB888);
    // Each channel wraps at 256 in steps of its own, so successive frames differ: frame 1 is (70,
    // 170, 120), frame 2 is (140, 44, 150).
    frame.fill(QColor((number * 70) % 256, (number * 130 + 40) % 256, (number * 30 + 90) % 256));
    QPainter painter(&frame);
    painter.fillRect(0, 0, size.width() / 4, size.height() / 4, Qt::white);
    return frame;
}

void TestVideoDriver::sendStatus(int statusId, const QString &text) const
{
    if (m_callback)
        m_callback(statusId, text);
}

QString TestVideoDriver::description(int index) const
{
    // An index not in the map gives a null string.
    return m_devices.value(index);
}

bool TestVideoDriver::connectDevice(int index)
{
    // Recorded before the lookup, so failed attempts are listed too.
    m_attempts.append(index);
    if (!m_devices.contains(index))
        return false;
    m_connected = index;
    m_frame = patternFrame(1);
    return true;
}

void TestVideoDriver::disconnectDevice()
{
    // m_frame keeps its picture, but currentFrame() hides it until the next connection.
    m_connected = -1;
}

std::optional<CaptureSetup> TestVideoDriver::captureSetup() const
{
    if (!isConnected() || !m_setupReadable)
        return std::nullopt;
    return m_setup;
}

bool TestVideoDriver::setCaptureSetup(const CaptureSetup &setup)
{
    if (!isConnected() || m_refuseSetup)
        return false;
    m_setup = setup;
    return true;
}

std::optional<DriverCaps> TestVideoDriver::caps() const
{
    if (!isConnected())
        return std::nullopt;
    return m_caps;
}

bool TestVideoDriver::setStatusCallback(StatusCallback callback)
{
    if (m_refuseCallback)
        return false;
    m_callback = std::move(callback);
    return true;
}

bool TestVideoDriver::setCaptureFile(const QString &fileName)
{
    if (m_refuseCaptureFile)
        return false;
    m_captureFile = fileName;
    return true;
}

QImage TestVideoDriver::currentFrame() const
{
    return isConnected() ? m_frame : QImage();
}

void TestVideoDriver::showDialog(DriverDialog dialog, QWidget *)
{
    if (isConnected())
        m_dialogs.append(dialog);
}

} // namespace platform
