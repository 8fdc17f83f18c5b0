/*
 * Runs one system camera at a time through a Qt Multimedia capture session. connectDevice() builds
 * camera, sink and session anew; the sink's signal then keeps the newest frame in m_frame, which
 * currentFrame() converts to an image only when asked. m_camera doubles as the connected flag that
 * the setup and caps calls check first. Camera events reach the host through report(), if a
 * callback is set.
 */
#include "platform/video/QtCameraDriver.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoSink>

namespace platform {

namespace {

QCameraDevice deviceAt(int index)
{
    // Listed anew on each call, so an index can mean another camera once one is plugged in or
    // removed. Out of range gives a null device, which connectDevice() turns down.
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    return index >= 0 && index < devices.size() ? devices.at(index) : QCameraDevice();
}

// The largest picture among the formats that can run at `fps`.
std::optional<QCameraFormat> formatFor(const QCameraDevice &device, float fps)
{
    std::optional<QCameraFormat> best;
    for (const QCameraFormat &format : device.videoFormats()) {
        // Both ends count: at 15 fps a format running from 5 to 30 qualifies, one fixed at 30 does
        // not.
        if (format.minFrameRate() > fps || format.maxFrameRate() < fps)
            continue;
        const QSize size = format.resolution();
        // Strictly larger, so among equal sizes the first listed stays.
        if (!best || size.width() * size.height() > best->resolution().width() * best->resolution().height())
            best = format;
    }
    return best;
}

} // namespace

QtCameraDriver::QtCameraDriver() = default;

QtCameraDriver::~QtCameraDriver()
{
    disconnectDevice();
}

QString QtCameraDriver::description(int index) const
{
    return deviceAt(index).description();
}

bool QtCameraDriver::connectDevice(int index)
{
    disconnectDevice();
    const QCameraDevice device = deviceAt(index);
    if (device.isNull())
        return false;

    m_camera = std::make_unique<QCamera>(device);
    m_sink = std::make_unique<QVideoSink>();
    m_session = std::make_unique<QMediaCaptureSession>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    // The sink is also the context object, so the lambda's use of `this` ends with the sink.
    QObject::connect(m_sink.get(), &QVideoSink::videoFrameChanged, m_sink.get(),
                     [this](const QVideoFrame &frame) { m_frame = frame; });
    QObject::connect(m_camera.get(), &QCamera::errorOccurred, m_camera.get(),
                     [this](QCamera::Error error, const QString &text) {
                         report(int(error), QStringLiteral("Error de la cámara: ") + text);
                     });
    QObject::connect(m_camera.get(), &QCamera::activeChanged, m_camera.get(), [this, device](bool active) {
        report(0, (active ? QStringLiteral("Conectado: ") : QStringLiteral("Desconectado: ")) + device.description());
    });
    // Started after the signals are connected, so that activation and early errors are reported.
    m_camera->start();
    // Means that a device was found and told to start; errors from the camera itself come through
    // the status callback.
    return true;
}

void QtCameraDriver::disconnectDevice()
{
    if (m_camera) {
        // Cut before stop(), so a disconnect the host asked for sends no "Desconectado" status.
        QObject::disconnect(m_camera.get(), nullptr, nullptr, nullptr);
        m_camera->stop();
    }
    // The session goes first, as it refers to the camera and the sink without owning them.
    m_session.reset();
    m_camera.reset();
    m_sink.reset();
    m_frame = QVideoFrame();
}

bool QtCameraDriver::isConnected() const
{
    return bool(m_camera);
}

std::optional<CaptureSetup> QtCameraDriver::captureSetup() const
{
    if (!m_camera)
        return std::nullopt;
    const float fps = m_camera->cameraFormat().maxFrameRate();
    // Microseconds per frame at the format's highest rate: 25 fps gives 40000. A format that
    // states no rate gives 0.
    return CaptureSetup{fps > 0 ? int(1000000 / fps) : 0, false};
}

bool QtCameraDriver::setCaptureSetup(const CaptureSetup &setup)
{
    // The frame time is a divisor below, so 0 has to be turned down here.
    if (!m_camera || setup.captureAudio || setup.microSecPerFrame <= 0)
        return false;
    // A camera without a format at that rate keeps its own.
    if (const auto format = formatFor(m_camera->cameraDevice(), 1e6f / setup.microSecPerFrame))
        m_camera->setCameraFormat(*format);
    return true;
}

std::optional<DriverCaps> QtCameraDriver::caps() const
{
    if (!m_camera)
        return std::nullopt;
    return DriverCaps{};
}

bool QtCameraDriver::setStatusCallback(StatusCallback callback)
{
    m_callback = std::move(callback);
    return true;
}

bool QtCameraDriver::setCaptureFile(const QString &fileName)
{
    // Nothing is ever recorded there.
    return usableCaptureFile(fileName);
}

QImage QtCameraDriver::currentFrame() const
{
    return m_frame.isValid() ? m_frame.toImage() : QImage();
}

void QtCameraDriver::showDialog(DriverDialog, QWidget *)
{
    // caps() offers no dialogs, so the hosts never ask for one.
}

void QtCameraDriver::report(int statusId, const QString &text) const
{
    if (m_callback)
        m_callback(statusId, text);
}

} // namespace platform
