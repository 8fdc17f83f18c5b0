#pragma once

#include "platform/video/VideoDriver.h"

#include <QCameraDevice>
#include <QVideoFrame>

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

namespace platform {

// The system's cameras through Qt Multimedia, in the order the system
// lists them. Cameras have no dialogs of their own to offer.
class QtCameraDriver : public VideoDriver
{
public:
    QtCameraDriver();
    ~QtCameraDriver() override;

    QString description(int index) const override;
    bool connectDevice(int index) override;
    void disconnectDevice() override;
    bool isConnected() const override;
    std::optional<CaptureSetup> captureSetup() const override;
    bool setCaptureSetup(const CaptureSetup &setup) override;
    std::optional<DriverCaps> caps() const override;
    bool setStatusCallback(StatusCallback callback) override;
    bool setCaptureFile(const QString &fileName) override;
    QImage currentFrame() const override;
    void showDialog(DriverDialog dialog, QWidget *parent) override;

private:
    void report(int statusId, const QString &text) const;

    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QVideoSink> m_sink;
    QVideoFrame m_frame;
    StatusCallback m_callback;
};

} // namespace platform
