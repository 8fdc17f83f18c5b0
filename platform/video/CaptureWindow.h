#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

namespace platform {

class VideoDriver;

// The preview surface placed in a host panel: black until a frame comes,
// then the driver's newest frame, fetched every preview-rate milliseconds.
class CaptureWindow : public QWidget
{
    Q_OBJECT
public:
    struct PreviewSettings
    {
        bool scale = false;
        int rateMs = 0;
        bool overlay = false;
        bool preview = false;

        bool operator==(const PreviewSettings &) const = default;
    };

    CaptureWindow(VideoDriver &driver, QWidget *parent);

    // Stretch frames to the window instead of showing them at their size.
    bool setPreviewScale(bool on);
    bool setPreviewRate(int ms);
    // No driver draws straight to the screen, so overlay can only be off.
    bool setOverlay(bool on);
    bool setPreview(bool on);

    PreviewSettings settings() const { return m_settings; }
    // The frame the preview shows now; null before the first one.
    QImage shownFrame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void updateTimer();

    VideoDriver &m_driver;
    PreviewSettings m_settings;
    QImage m_frame;
    QTimer m_timer;
};

} // namespace platform
