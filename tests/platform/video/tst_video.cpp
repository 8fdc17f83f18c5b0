/*
 * Tests the layer that puts a capture window on a host's panel and feeds it from a camera driver.
 * Apart from the deleted-panel and system-driver cases, each builds a Rig, calls
 * CreateCaptureWindow and compares what the layer answers with what the test driver recorded.
 * CreateCaptureWindow itself looks for a device and connects it, so refusals that concern
 * connecting are set on the driver beforehand. The last case runs the layer over the system
 * driver, once with the camera module and once without it.
 */
#include "platform/video/CaptureWindow.h"
#include "platform/video/QtCameraDriver.h"
#include "platform/video/SystemVideoDriver.h"
#include "platform/video/TestVideoDriver.h"
#include "platform/video/VideoCap.h"

#include "platform/messages/Messages.h"
#include "platform/pictures/Pictures.h"

#include "tests/support/TestSupport.h"

#include <QFile>
#include <QLabel>
#include <QMediaDevices>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using platform::CaptureSetup;
using platform::CaptureWindow;
using platform::DriverCaps;
using platform::DriverDialog;
using platform::MessageScript;
using platform::TestVideoDriver;
using platform::VideoCap;

using Devices = QMap<int, QString>;
// The data tables carry these types through Qt's metatype system. The macro specialises a Qt
// template, so it stands outside the namespaces.
Q_DECLARE_METATYPE(DriverCaps)
Q_DECLARE_METATYPE(CaptureSetup)

namespace {

// A panel and label as a host window has them, with the layer over a test
// driver the fixture keeps a handle to.
struct Rig
{
    // The raw pointer is made first and then wrapped for video. This works because driver is
    // declared before video; with the two declarations swapped, video would receive an
    // uninitialised pointer.
    explicit Rig(Devices devices = {{0, QStringLiteral("Cámara de prueba")}})
        : driver(new TestVideoDriver(std::move(devices))), video(std::unique_ptr<TestVideoDriver>(driver))
    {
        // The geometry check and the pixel positions in the preview test are worked out for this
        // size.
        panel.resize(160, 120);
        video.SetCapturePanel(&panel);
        video.SetStatusLabel(&label);
    }

    // Declared ahead of video so that they are destroyed after it: the layer still has its panel
    // and label while it shuts down.
    QWidget panel;
    // Starts with a text that no test expects, so a label the layer never wrote to fails the
    // comparisons.
    QLabel label{QStringLiteral("**")};
    // Borrowed: ownership passes to video in the constructor, so a test must not delete it.
    TestVideoDriver *driver;
    VideoCap video;
};

// The values are positional and must follow the field order of PreviewSettings.
const CaptureWindow::PreviewSettings previewing{true, VideoCap::previewRateMs, false, true};

} // namespace

// Qt Test runs each private slot as a test and calls a slot ending in _data first to supply its
// rows. Every test makes its own driver and panel, so no state passes from one to the next.
class TestVideo : public QObject
{
    Q_OBJECT
private slots:
    // A connected value of -1 stands for no device, and attempts lists the indices tried, in
    // order. With devices at 2 and 5, indices 0 and 1 fail, 2 answers and the search stops, so 5
    // is missing from the list.
    void connectsFirstDeviceThatAnswers_data()
    {
        QTest::addColumn<Devices>("devices");
        QTest::addColumn<int>("connected");
        QTest::addColumn<QList<int>>("attempts");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << Devices{{0, "A"}, {1, "B"}} << 0 << QList{0} << "A";
        QTest::newRow("2 and 5: 2") << Devices{{2, "Dos"}, {5, "Cinco"}} << 2 << QList{0, 1, 2} << "Dos";
        QTest::newRow("last index") << Devices{{9, "Nueve"}} << 9 << QList{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << "Nueve";
        // A device does exist at index 10, but the search ends at 9, so the outcome is the same as
        // with no device.
        QTest::newRow("beyond 9 is never tried") << Devices{{10, "Diez"}} << -1
                                                 << QList{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << "No Driver";
        // The driver offers 100 characters and the layer keeps the first 80.
        QTest::newRow("long name cut at 80") << Devices{{0, QString(100, 'x')}} << 0 << QList{0} << QString(80, 'x');
    }
    void connectsFirstDeviceThatAnswers()
    {
        QFETCH(Devices, devices);
        QFETCH(int, connected);
        QFETCH(QList<int>, attempts);
        QFETCH(QString, name);
        Rig rig(devices);
        // Expected to succeed in the -1 row too: the result tells whether there is a window, not
        // whether a device was found.
        QVERIFY(rig.video.CreateCaptureWindow());
        QCOMPARE(rig.driver->connectedIndex(), connected);
        QCOMPARE(rig.driver->connectAttempts(), attempts);
        QCOMPARE(rig.video.captureDriverName(), name);
        // Compared in every row, so the capture file has to be set even when nothing connected.
        QCOMPARE(rig.driver->captureFile(), QStringLiteral("Video.avi"));
        QCOMPARE(rig.video.captureWindow()->parentWidget(), &rig.panel);
        QCOMPARE(rig.video.captureWindow()->geometry(), QRect(0, 0, 160, 120));
        QCOMPARE(rig.video.captureWindow()->objectName(), QStringLiteral("ZendalSoft"));
    }

    // The two failures differ. A setup that cannot be read is left as it was and the device still
    // connects, while a refused write makes the connection fail. In both cases the driver keeps
    // the reported values.
    void connectingSetsFramePeriodAndAudio_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("refuseWrite");
        QTest::addColumn<bool>("connects");
        QTest::addColumn<CaptureSetup>("setup");
        const CaptureSetup reported{33333, true};
        QTest::newRow("written") << true << false << true << CaptureSetup{66667, false};
        QTest::newRow("unreadable: kept, still connected") << false << false << true << reported;
        QTest::newRow("write refused: not connected") << true << true << false << reported;
    }
    void connectingSetsFramePeriodAndAudio()
    {
        QFETCH(bool, readable);
        QFETCH(bool, refuseWrite);
        QFETCH(bool, connects);
        QFETCH(CaptureSetup, setup);
        Rig rig;
        // Both switches come before CreateCaptureWindow, because that call already makes a first
        // connection.
        rig.driver->setSetupReadable(readable);
        rig.driver->setRefuseSetup(refuseWrite);
        QVERIFY(rig.video.CreateCaptureWindow());
        // Connects again by hand, since only this call returns whether the connection itself
        // succeeded.
        QCOMPARE(rig.video.ConnectCaptureDriver(0), connects);
        QCOMPARE(rig.driver->setup(), setup);
    }

    void noDeviceStillMakesTheWindowAndSaysSo()
    {
        // The empty map has to be passed explicitly, as the default argument would supply a device
        // at index 0.
        Rig rig(Devices{});
        QVERIFY(rig.video.CreateCaptureWindow());
        QVERIFY(rig.video.captureWindow());
        QCOMPARE(rig.label.text(), QStringLiteral("No Driver"));
        QVERIFY(!rig.video.HasSourceDialog());
        QVERIFY(!rig.video.HasFormatDialog());
        QVERIFY(!rig.video.HasDisplayDialog());

        QTemporaryDir dir;
        rig.video.SetImageFileName(dir.filePath(QStringLiteral("Image.bmp")));
        QVERIFY(!rig.video.GrabFrameToFile());
        // Looks at the whole folder, so a file left under some other name would be noticed as
        // well.
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void refusedCallbackOrNoPanelGivesNoWindow()
    {
        Rig rig;
        // The callback is registered before any device is tried, so a refusal ends the creation
        // with an empty list of attempts.
        rig.driver->setRefuseStatusCallback(true);
        QVERIFY(!rig.video.CreateCaptureWindow());
        QVERIFY(!rig.video.captureWindow());
        QVERIFY(rig.driver->connectAttempts().isEmpty());
        // Searching the panel's children also finds a window that was built and left behind while
        // captureWindow() returns null.
        QVERIFY(rig.panel.findChildren<CaptureWindow *>().isEmpty());

        Rig noPanel;
        noPanel.video.SetCapturePanel(nullptr);
        QVERIFY(!noPanel.video.CreateCaptureWindow());
        QVERIFY(noPanel.driver->connectAttempts().isEmpty());
    }

    void refusedCaptureFileIsReported()
    {
        Rig rig;
        rig.driver->setRefuseCaptureFile(true);
        // Must exist before CreateCaptureWindow, as the message is raised during that call.
        MessageScript script;
        QVERIFY(rig.video.CreateCaptureWindow());
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Cámara de prueba: Error in capFileSetCaptureFile")});
        // The refusal is reported but not fatal: the window stays and device 0 remains connected.
        QVERIFY(rig.video.captureWindow());
        QCOMPARE(rig.driver->connectedIndex(), 0);
    }

    void statusTextsReachTheLabel()
    {
        Rig rig;
        QVERIFY(rig.video.CreateCaptureWindow());
        rig.driver->sendStatus(300, QStringLiteral("Conectando..."));
        QCOMPARE(rig.label.text(), QStringLiteral("Conectando..."));
        rig.video.DestroyCaptureWindow();
        QVERIFY(!rig.driver->hasStatusCallback());
        // Sent after the callback was removed, so the label has to keep the earlier text.
        rig.driver->sendStatus(301, QStringLiteral("tarde"));
        QCOMPARE(rig.label.text(), QStringLiteral("Conectando..."));
    }

    void startAndRestartPreviewAgree()
    {
        Rig rig;
        QVERIFY(rig.video.CreateCaptureWindow());
        CaptureWindow *window = rig.video.captureWindow();
        QCOMPARE(window->settings(), CaptureWindow::PreviewSettings{});
        rig.video.StartPreview();
        QCOMPARE(window->settings(), previewing);
        // Switches two settings off so that RestartPreview has something to restore; otherwise the
        // second comparison would pass even if it did nothing.
        window->setPreview(false);
        window->setPreviewScale(false);
        rig.video.RestartPreview();
        QCOMPARE(window->settings(), previewing);
        // Overlay is refused: the call returns false and the setting stays off.
        QVERIFY(!window->setOverlay(true));
        QVERIFY(!window->settings().overlay);
    }

    void previewShowsTheDeviceFrames()
    {
        Rig rig;
        rig.panel.show();
        QVERIFY(rig.video.CreateCaptureWindow());
        rig.video.StartPreview();
        CaptureWindow *window = rig.video.captureWindow();
        // Frames arrive some time after StartPreview returns, so the comparison is repeated while
        // events are processed. Until setFrame is called, the driver delivers pattern 1.
        QTRY_COMPARE(window->shownFrame(), TestVideoDriver::patternFrame(1));
        const QImage second = TestVideoDriver::patternFrame(2);
        rig.driver->setFrame(second);
        QTRY_COMPARE(window->shownFrame(), second);
        // Scaled: the frame fills the window, mark in the top-left quarter.
        const QImage shot = window->grab().toImage();
        testsupport::saveShot(shot, QStringLiteral("video_preview"));
        QCOMPARE(shot.pixelColor(10, 10), QColor(Qt::white));
        // Window point (150, 110) must show the colour of frame pixel (63, 47). Drawn unscaled
        // from the corner, that pixel would sit at (63, 47) in the window instead.
        QCOMPARE(shot.pixelColor(150, 110), second.pixelColor(63, 47));
    }

    void grabWritesTheFrameAsBmp()
    {
        Rig rig;
        QVERIFY(rig.video.CreateCaptureWindow());
        const QImage frame = TestVideoDriver::patternFrame(7, QSize(40, 30));
        rig.driver->setFrame(frame);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("foto.bmp"));
        rig.video.SetImageFileName(file);
        QVERIFY(rig.video.GrabFrameToFile());
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // The signature is checked on the raw bytes, so another image format saved under a .bmp
        // name would fail here.
        QVERIFY(bytes.startsWith("BM"));
        const platform::PictureResult read = platform::decodeBmp(bytes);
        QVERIFY(read.ok());
        // QImage equality also depends on the pixel format, so the decoded picture is converted
        // before it is compared.
        QCOMPARE(read.image.convertToFormat(QImage::Format_RGB888), frame);
    }

    // A failed grab must not leave an earlier picture for the host to take
    // as the new one.
    void failedGrabRemovesTheEarlierFile()
    {
        Rig rig;
        QVERIFY(rig.video.CreateCaptureWindow());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Image.bmp"));
        rig.video.SetImageFileName(file);
        // This grab has to succeed, or there would be no earlier file whose removal could be
        // tested.
        QVERIFY(rig.video.GrabFrameToFile());
        // A null image makes the next grab fail although the device is still connected.
        rig.driver->setFrame(QImage());
        QVERIFY(!rig.video.GrabFrameToFile());
        QVERIFY(!QFile::exists(file));
    }

    void dialogsFollowTheDriverCaps_data()
    {
        QTest::addColumn<DriverCaps>("caps");
        QTest::newRow("none") << DriverCaps{};
        QTest::newRow("source") << DriverCaps{true, false, false};
        QTest::newRow("format and display") << DriverCaps{false, true, true};
    }
    void dialogsFollowTheDriverCaps()
    {
        QFETCH(DriverCaps, caps);
        Rig rig;
        rig.driver->setCaps(caps);
        QVERIFY(rig.video.CreateCaptureWindow());
        QCOMPARE(rig.video.HasSourceDialog(), caps.hasSourceDialog);
        QCOMPARE(rig.video.HasFormatDialog(), caps.hasFormatDialog);
        QCOMPARE(rig.video.HasDisplayDialog(), caps.hasDisplayDialog);
        // The capabilities only inform the host. Even in the "none" row each call reaches the
        // driver, so the expected list is the same for all rows and follows the order of the
        // calls.
        rig.video.ShowFormatDialog();
        rig.video.ShowSourceDialog();
        rig.video.ShowDisplayDialog();
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(rig.driver->dialogsShown(), (QList{DriverDialog::Format, DriverDialog::Source, DriverDialog::Display}));
    }

    void afterDestroyNothingNeedsTheDevice()
    {
        Rig rig;
        QVERIFY(rig.video.CreateCaptureWindow());
        rig.video.DestroyCaptureWindow();
        QVERIFY(!rig.video.captureWindow());
        QVERIFY(!rig.driver->isConnected());
        QVERIFY(rig.panel.findChildren<CaptureWindow *>().isEmpty());
        // These answers stay true once the device is released, so they do not show that one is
        // connected. With no device found at creation they are false.
        QVERIFY(rig.video.HasSourceDialog());
        QVERIFY(rig.video.HasFormatDialog());
        QVERIFY(rig.video.HasDisplayDialog());
        // From here on the calls run without a window: none may crash, open a dialog or leave a
        // file.
        rig.video.ShowSourceDialog();
        rig.video.StartPreview();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Image.bmp"));
        rig.video.SetImageFileName(file);
        QVERIFY(!rig.video.GrabFrameToFile());
        QVERIFY(!QFile::exists(file));
        QVERIFY(rig.driver->dialogsShown().isEmpty());
    }

    void secondCreateReplacesTheWindow()
    {
        Rig rig;
        QVERIFY(rig.video.CreateCaptureWindow());
        QVERIFY(rig.video.CreateCaptureWindow());
        // One child means the first window was removed, not merely covered by the second.
        QCOMPARE(rig.panel.findChildren<CaptureWindow *>().size(), 1);
        QCOMPARE(rig.driver->connectedIndex(), 0);
    }

    void deletedPanelReleasesTheDevice()
    {
        auto *driver = new TestVideoDriver({{0, QStringLiteral("A")}});
        VideoCap video{std::unique_ptr<TestVideoDriver>(driver)};
        // On the heap, unlike the Rig's panel, so that it can be deleted while video is still
        // alive.
        auto *panel = new QWidget;
        video.SetCapturePanel(panel);
        QVERIFY(video.CreateCaptureWindow());
        // Qt deletes the child window along with its parent. DestroyCaptureWindow is not called,
        // so the layer has to notice the loss and release the device and the callback by itself.
        delete panel;
        QVERIFY(!video.captureWindow());
        QVERIFY(!driver->isConnected());
        QVERIFY(!driver->hasStatusCallback());
    }

    // CI machines have no camera: the system driver, loaded from the camera
    // module as the programs load it, must list what there is and leave a
    // clean "no device" state; without the module there is no device at all.
    void systemDriverWithoutCamera_data()
    {
        QTest::addColumn<bool>("withModule");
        QTest::newRow("camera module") << true;
        QTest::newRow("module missing") << false;
    }
    void systemDriverWithoutCamera()
    {
        QFETCH(bool, withModule);
        const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
        platform::QtCameraDriver driver;
        for (int index = 0; index < VideoCap::maxDrivers; ++index)
            QCOMPARE(driver.description(index), index < cameras.size() ? cameras.at(index).description() : QString());

        // An empty folder stands in for an installation that lacks the module.
        const QTemporaryDir noModule;
        const QRegularExpression missing(QStringLiteral("^No camera module: "));
        // Both branches are checks: with the module a matching warning fails the test, and without
        // it the test fails if the warning does not appear.
        if (withModule)
            QTest::failOnWarning(missing);
        else
            QTest::ignoreMessage(QtWarningMsg, missing);
        std::unique_ptr<platform::VideoDriver> system =
            platform::loadVideoDriver(withModule ? QStringLiteral(SUITE_CAMERA_MODULE_DIR) : noModule.path());
        // A missing module still yields a driver object, one whose descriptions are all empty.
        QVERIFY(system);
        for (int index = 0; index < VideoCap::maxDrivers; ++index)
            QCOMPARE(system->description(index), withModule ? driver.description(index) : QString());
        // With a camera the "No Driver" checks below would not hold. The row without the module
        // goes on even on such a machine, since it reaches no device.
        if (withModule && !cameras.isEmpty())
            QSKIP("this machine has a camera");

        QWidget panel;
        QLabel label;
        // The driver is moved in, so from here it is reached through video.driver() and system is
        // empty.
        VideoCap video(std::move(system));
        video.SetCapturePanel(&panel);
        video.SetStatusLabel(&label);
        QVERIFY(video.CreateCaptureWindow());
        QCOMPARE(video.captureDriverName(), QStringLiteral("No Driver"));
        QCOMPARE(label.text(), QStringLiteral("No Driver"));
        QVERIFY(!video.driver().isConnected());
        QVERIFY(!video.HasSourceDialog());
        QTemporaryDir dir;
        video.SetImageFileName(dir.filePath(QStringLiteral("Image.bmp")));
        QVERIFY(!video.GrabFrameToFile());
        QVERIFY(QDir(dir.path()).isEmpty());
    }
};

// Creates a QApplication, which the widgets need. The moc output is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestVideo)
#include "tst_video.moc"
