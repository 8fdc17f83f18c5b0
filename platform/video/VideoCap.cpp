/*
 * Runs one capture window on top of a video driver. CreateCaptureWindow() puts the window in the
 * panel, hooks up the status texts and tries device indexes in turn; previewing, grabbing and the
 * driver's dialogs then go through m_window and m_driver. The panel must be set first. While
 * m_window is null, those later calls leave the driver alone.
 */
#include "platform/video/VideoCap.h"

#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"

#include <QFile>
#include <QLabel>

namespace platform {

namespace {
const int driverNameLength = 80;
} // namespace

VideoCap::VideoCap(std::unique_ptr<VideoDriver> driver)
    : m_driver(std::move(driver))
{
    Q_ASSERT(m_driver);
}

VideoCap::~VideoCap()
{
    DestroyCaptureWindow();
}

bool VideoCap::CreateCaptureWindow()
{
    if (!m_panel)
        return false;
    DestroyCaptureWindow();

    auto *window = new CaptureWindow(*m_driver, m_panel);
    window->setObjectName(QStringLiteral("ZendalSoft"));
    window->setWindowTitle(QStringLiteral("ZendalSoft"));
    window->setGeometry(0, 0, m_panel->width(), m_panel->height());
    window->show();
    m_window = window;
    // A panel deleted with its window still in it must not leave the
    // device running.
    QObject::connect(window, &QObject::destroyed, window, [this] { releaseDriver(); });

    // Any earlier callback is removed before the new one is offered. The callback is in place
    // before the first connection attempt, so texts sent while connecting reach the label.
    if (!m_driver->setStatusCallback({})
        || !m_driver->setStatusCallback([this](int id, const QString &text) { CaptureStatusCallback(id, text); })) {
        DestroyCaptureWindow();
        return false;
    }

    // The first index that connects ends the search. Indexes 0 to 9 are tried, so index 10
    // afterwards means that no device answered.
    int index = 0;
    while (index < maxDrivers && !ConnectCaptureDriver(index))
        ++index;
    if (index == maxDrivers) {
        CaptureStatusCallback(0, noDriverName());
    } else if (const QString description = m_driver->description(index); !description.isEmpty()) {
        m_driverName = description.left(driverNameLength);
    }

    // A refused capture file is only reported; the window stays and the result is still true.
    if (!m_driver->setCaptureFile(m_captureFileName))
        Messages::message(m_driverName + QStringLiteral(": Error in capFileSetCaptureFile"));
    return true;
}

// A device whose setup cannot be read counts as connected with its own settings. Otherwise only
// the frame period and audio are changed: a setup of 33333 microseconds with audio goes back as
// 66667 without audio. A refused setup returns false, which makes the caller's search move on.
bool VideoCap::ConnectCaptureDriver(int index)
{
    if (!m_window || !m_driver->connectDevice(index))
        return false;
    std::optional<CaptureSetup> setup = m_driver->captureSetup();
    if (!setup)
        return true;
    setup->microSecPerFrame = requestedMicroSecPerFrame;
    setup->captureAudio = false;
    return m_driver->setCaptureSetup(*setup);
}

void VideoCap::DestroyCaptureWindow()
{
    if (!m_window)
        return;
    CaptureWindow *window = m_window;
    m_window = nullptr;
    // Deleting the window emits destroyed, which calls releaseDriver() once more, so its two
    // driver calls must bear being repeated.
    releaseDriver();
    delete window;
}

void VideoCap::releaseDriver()
{
    m_driver->setStatusCallback({});
    m_driver->disconnectDevice();
}

void VideoCap::StartPreview()
{
    if (!m_window)
        return;
    m_window->setPreviewScale(true);
    m_window->setPreviewRate(previewRateMs);
    m_window->setOverlay(false);
    m_window->setPreview(true);
}

void VideoCap::RestartPreview()
{
    if (!m_window)
        return;
    m_window->setOverlay(false);
    m_window->setPreviewScale(true);
    m_window->setPreviewRate(previewRateMs);
    m_window->setPreview(true);
}

// Only a failed write fills the error text. With no window, an old file that cannot be removed or
// a null frame, the result is false and the text stays empty, so callers must test the result.
bool VideoCap::GrabFrameToFile(QString *error)
{
    if (error)
        error->clear();
    if (!m_window)
        return false;
    const QString file = resolvePath(m_imageFileName);
    if (QFile::exists(file) && !QFile::remove(file))
        return false;
    const QImage frame = m_driver->currentFrame();
    if (frame.isNull())
        return false;
    const QString failure = savePicture(frame, file);
    if (error)
        *error = failure;
    return failure.isEmpty();
}

int VideoCap::CaptureStatusCallback(int, const QString &text)
{
    if (m_statusLabel) {
        m_statusLabel->setText(text);
        // Repaints at once, so the text shows even while the event loop is held up by a running
        // driver call.
        m_statusLabel->repaint();
    }
    return 1;
}

// The member pointer picks which capability to read, so one method serves all three dialogs. With
// a window but no readable capabilities the answer is false.
bool VideoCap::hasDialog(bool DriverCaps::*flag) const
{
    if (!m_window)
        return true;
    const std::optional<DriverCaps> caps = m_driver->caps();
    return caps && (*caps).*flag;
}

void VideoCap::showDialog(DriverDialog dialog)
{
    if (m_window)
        m_driver->showDialog(dialog, m_window);
}

} // namespace platform
