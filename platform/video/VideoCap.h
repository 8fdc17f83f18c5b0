#pragma once

#include "platform/video/CaptureWindow.h"
#include "platform/video/VideoDriver.h"

#include <QLabel>
#include <QPointer>
#include <QString>

#include <memory>

namespace platform {

// The program's one capture window for still pictures: placed in a host
// panel, connected to the first device that answers, previewing, grabbing
// frames to BMP files and showing the driver's status texts in a host
// label. Hosts keep one instance for the whole run and share it.
class VideoCap
{
public:
    static constexpr int maxDrivers = 10;
    static constexpr int previewRateMs = 40;
    static constexpr int requestedMicroSecPerFrame = 66667; // 15 frames a second

    explicit VideoCap(std::unique_ptr<VideoDriver> driver);
    ~VideoCap();
    VideoCap(const VideoCap &) = delete;
    VideoCap &operator=(const VideoCap &) = delete;

    void SetCapturePanel(QWidget *panel) { m_panel = panel; }
    // Set before CreateCaptureWindow(): status texts may come at once.
    void SetStatusLabel(QLabel *label) { m_statusLabel = label; }
    void SetImageFileName(const QString &fileName) { m_imageFileName = fileName; }

    // The driver name before any device answered, and the status text
    // when none does.
    static QString noDriverName() { return QStringLiteral("No Driver"); }

    QString captureDriverName() const { return m_driverName; }
    QString captureFileName() const { return m_captureFileName; }
    QString imageFileName() const { return m_imageFileName; }

    // Creates the capture window over the whole panel (replacing one that
    // exists) and connects the first device among indexes 0..9. Answers
    // false without a panel or when the driver refuses the status callback;
    // true otherwise, also with no device, which the status label then says.
    bool CreateCaptureWindow();
    bool ConnectCaptureDriver(int index);
    void DestroyCaptureWindow();

    void StartPreview();
    void RestartPreview();

    // Grabs one frame to imageFileName() as a 24-bit BMP. An earlier file of
    // that name is removed first, so a file found afterwards is always this
    // grab's. Returns whether the file was written; when writing it failed,
    // `error` gets the reason.
    bool GrabFrameToFile(QString *error = nullptr);

    // True while there is no capture window, as the hosts expect.
    bool HasSourceDialog() const { return hasDialog(&DriverCaps::hasSourceDialog); }
    bool HasFormatDialog() const { return hasDialog(&DriverCaps::hasFormatDialog); }
    bool HasDisplayDialog() const { return hasDialog(&DriverCaps::hasDisplayDialog); }

    void ShowSourceDialog() { showDialog(DriverDialog::Source); }
    void ShowFormatDialog() { showDialog(DriverDialog::Format); }
    void ShowDisplayDialog() { showDialog(DriverDialog::Display); }

    CaptureWindow *captureWindow() const { return m_window; }
    VideoDriver &driver() const { return *m_driver; }

private:
    int CaptureStatusCallback(int statusId, const QString &text);
    void releaseDriver();
    bool hasDialog(bool DriverCaps::*flag) const;
    void showDialog(DriverDialog dialog);

    std::unique_ptr<VideoDriver> m_driver;
    QPointer<CaptureWindow> m_window;
    QPointer<QWidget> m_panel;
    QPointer<QLabel> m_statusLabel;
    QString m_driverName = noDriverName();
    QString m_captureFileName = QStringLiteral("Video.avi");
    QString m_imageFileName = QStringLiteral("Image.bmp");
};

} // namespace platform
