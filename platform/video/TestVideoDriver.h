#pragma once

#include "platform/video/VideoDriver.h"

#include <QList>
#include <QMap>

namespace platform {

// An in-process driver for tests: devices at chosen indexes, known frames,
// and switches that make each step refuse. It records what it was asked.
class TestVideoDriver : public VideoDriver
{
public:
    // Device descriptions by index; none by default.
    explicit TestVideoDriver(QMap<int, QString> devices = {});

    // A frame of `size` that tells frames apart by `number`: its colour
    // comes from the number, with a white mark in the top-left corner so
    // orientation errors show.
    static QImage patternFrame(int number, QSize size = QSize(64, 48));

    // What the connected device delivers; a null image makes grabs fail.
    // Connecting starts with patternFrame(1).
    void setFrame(const QImage &frame) { m_frame = frame; }
    void setCaps(DriverCaps caps) { m_caps = caps; }
    void setDevices(QMap<int, QString> devices) { m_devices = std::move(devices); }
    void setRefuseStatusCallback(bool refuse) { m_refuseCallback = refuse; }
    void setRefuseCaptureFile(bool refuse) { m_refuseCaptureFile = refuse; }
    void setSetupReadable(bool readable) { m_setupReadable = readable; }
    void setRefuseSetup(bool refuse) { m_refuseSetup = refuse; }

    // Sends a status text as a real device would.
    void sendStatus(int statusId, const QString &text) const;

    QList<int> connectAttempts() const { return m_attempts; }
    int connectedIndex() const { return m_connected; }
    bool hasStatusCallback() const { return bool(m_callback); }
    CaptureSetup setup() const { return m_setup; }
    QString captureFile() const { return m_captureFile; }
    QList<DriverDialog> dialogsShown() const { return m_dialogs; }

    QString description(int index) const override;
    bool connectDevice(int index) override;
    void disconnectDevice() override;
    bool isConnected() const override { return m_connected >= 0; }
    std::optional<CaptureSetup> captureSetup() const override;
    bool setCaptureSetup(const CaptureSetup &setup) override;
    std::optional<DriverCaps> caps() const override;
    bool setStatusCallback(StatusCallback callback) override;
    bool setCaptureFile(const QString &fileName) override;
    QImage currentFrame() const override;
    void showDialog(DriverDialog dialog, QWidget *parent) override;

private:
    QMap<int, QString> m_devices;
    QImage m_frame;
    DriverCaps m_caps;
    CaptureSetup m_setup{33333, true}; // what a device reports before it is set
    StatusCallback m_callback;
    QString m_captureFile;
    QList<int> m_attempts;
    QList<DriverDialog> m_dialogs;
    int m_connected = -1;
    bool m_refuseCallback = false;
    bool m_refuseCaptureFile = false;
    bool m_setupReadable = true;
    bool m_refuseSetup = false;
};

} // namespace platform
