#include "platform/video/SystemVideoDriver.h"

#include "platform/video/CameraModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace platform {

namespace {

// No camera at all: what the system driver is where its module is missing.
class NoVideoDriver : public VideoDriver
{
public:
    QString description(int) const override { return QString(); }
    bool connectDevice(int) override { return false; }
    void disconnectDevice() override {}
    bool isConnected() const override { return false; }
    std::optional<CaptureSetup> captureSetup() const override { return std::nullopt; }
    bool setCaptureSetup(const CaptureSetup &) override { return false; }
    std::optional<DriverCaps> caps() const override { return std::nullopt; }
    // Nothing to report, but a host may listen.
    bool setStatusCallback(StatusCallback) override { return true; }
    bool setCaptureFile(const QString &fileName) override { return usableCaptureFile(fileName); }
    QImage currentFrame() const override { return QImage(); }
    void showDialog(DriverDialog, QWidget *) override {}
};

} // namespace

std::unique_ptr<VideoDriver> loadVideoDriver(const QString &folder)
{
    // Never unloaded: the driver's code lives there while the program runs.
    QLibrary module(QDir(folder).filePath(QLatin1String(kCameraModuleName)));
    const auto create = reinterpret_cast<CreateCameraDriver>(module.resolve(kCameraModuleEntry));
    if (!create) {
        qWarning("No camera module: %s", qPrintable(module.errorString()));
        return std::make_unique<NoVideoDriver>();
    }
    return std::unique_ptr<VideoDriver>(create());
}

std::unique_ptr<VideoDriver> createSystemVideoDriver()
{
    return loadVideoDriver(QCoreApplication::applicationDirPath());
}

} // namespace platform
