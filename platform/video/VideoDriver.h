#pragma once

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace platform {

// Parameters a driver is given when it connects. Only still frames are ever
// grabbed, so of the old sequence-capture record just the frame period and
// the audio switch matter.
struct CaptureSetup
{
    int microSecPerFrame = 0;
    bool captureAudio = false;

    bool operator==(const CaptureSetup &) const = default;
};

// The driver's own dialogs it says it has.
struct DriverCaps
{
    bool hasSourceDialog = false;
    bool hasFormatDialog = false;
    bool hasDisplayDialog = false;
};

enum class DriverDialog { Source, Format, Display };

// Whether a driver that never records can take `fileName` as its capture
// file: the name only has to be usable.
inline bool usableCaptureFile(const QString &fileName)
{
    return !fileName.isEmpty() && QFileInfo(fileName).absoluteDir().exists();
}

// One source of video frames with up to ten devices (indexes 0..9), of which
// at most one is connected at a time. Calls come from the GUI thread; the
// status callback is called there too.
class VideoDriver
{
public:
    using StatusCallback = std::function<void(int statusId, const QString &text)>;

    virtual ~VideoDriver() = default;

    // Description of the device at `index`; empty when there is none.
    virtual QString description(int index) const = 0;

    // Connecting replaces any earlier connection.
    virtual bool connectDevice(int index) = 0;
    virtual void disconnectDevice() = 0;
    virtual bool isConnected() const = 0;

    // None when no device is connected or the driver cannot tell.
    virtual std::optional<CaptureSetup> captureSetup() const = 0;
    virtual bool setCaptureSetup(const CaptureSetup &setup) = 0;
    virtual std::optional<DriverCaps> caps() const = 0;

    // An empty callback removes the current one. Returns false when refused.
    virtual bool setStatusCallback(StatusCallback callback) = 0;

    // Where a recorded sequence would go; refused when it cannot be written.
    virtual bool setCaptureFile(const QString &fileName) = 0;

    // The newest frame of the connected device; null when there is none.
    virtual QImage currentFrame() const = 0;

    virtual void showDialog(DriverDialog dialog, QWidget *parent) = 0;
};

} // namespace platform
