/*
 * Drives the ear photo window against a scripted camera, so that no hardware is needed and the
 * frame handed out is known exactly. init() builds a new folder, driver, video layer, window and
 * message recorder for each test, and cleanup() takes them down in dependency order. A grab test
 * sets the driver's frame or device list, shows the window, triggers the grab and then compares
 * the bitmap on disk with the photoGrabbed signal or the messages shown. Other tests cover the
 * declared controls and the release of the capture window on closing.
 */
#include "tests/nivo/tst_nivo_photos_support.h"
#include "tests/support/TestSupport.h"

#include "nivo/TVideo.h"

#include "platform/messages/Messages.h"
#include "platform/pictures/Pictures.h"
#include "platform/video/CaptureWindow.h"
#include "platform/video/TestVideoDriver.h"
#include "platform/video/VideoCap.h"
#include "shared/PictureBox.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using nivo::EarSide;
using nivo::TVideo;
using platform::MessageScript;
using platform::TestVideoDriver;
using platform::VideoCap;
using nivotest::rgb;

// Lets an EarSide travel inside a QVariant, which is how QSignalSpy keeps signal arguments;
// value<EarSide>() below depends on it.
Q_DECLARE_METATYPE(nivo::EarSide)

class TestNivoTVideo : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Owned by m_video, which takes it over in init(). This pointer is for steering the camera
    // from a test and is not valid between cleanup() and the next init().
    TestVideoDriver *m_driver = nullptr;
    std::unique_ptr<VideoCap> m_video;
    std::unique_ptr<TVideo> m_window;
    std::unique_ptr<MessageScript> m_messages;

    QString captureFolder() const { return m_dir->filePath(QStringLiteral("usuari")); }
    QString inCaptureFolder(const QString &name) const { return QDir(captureFolder()).filePath(name); }
    // Finds a child of m_window by object name, so it works only between init() and cleanup().
    // Buttons are the default; other control types are named at the call.
    template<typename T = QPushButton>
    T *control(const char *name) const { return testsupport::child<T>(m_window.get(), name); }

private slots:
    void initTestCase() { qRegisterMetaType<EarSide>(); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("usuari")));
        m_driver = new TestVideoDriver({{0, QStringLiteral("Cámara de prueba")}});
        m_video = std::make_unique<VideoCap>(std::unique_ptr<TestVideoDriver>(m_driver));
        // The first argument is a path stem, not a folder: with "ali" the right ear is written to
        // "aliOr_Der.bmp". The window is built on *m_video, which therefore has to outlive it.
        m_window = std::make_unique<TVideo>(inCaptureFolder(QStringLiteral("ali")), *m_video);
        m_messages = std::make_unique<MessageScript>();
    }

    void cleanup()
    {
        // The window goes before the video layer it was built on, and the folder goes last, after
        // everything that may write into it.
        m_window.reset();
        m_video.reset();
        m_messages.reset();
        m_dir.reset();
    }

    void controlsAsDeclared()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("NIVO - CAPTURAR IMAGEN"));
        QCOMPARE(m_window->objectName(), QStringLiteral("Video"));
        QCOMPARE(control<QLabel>("VideoLabel")->text(), QStringLiteral("**"));
        const QList<std::pair<const char *, QString>> buttons{
            {"SingleImageBtn", "Oreja Derecho"},  {"BitBtn1", "Oreja Izquierdo"},
            {"VideoSourceBtn", "Video - Fuente"}, {"VideoFormatBtn", "Video - Formato"},
            {"VideoDisplayBtn", "Video - Display"}, {"CancelBtn", "Salir"}};
        for (const auto &[name, text] : buttons)
            QCOMPARE(control(name)->text(), text);
        // Both timers are ready with their one second interval but idle, since a grab is what
        // starts them.
        for (const char *timer : {"Timer1", "Timer2"}) {
            QCOMPARE(control<QTimer>(timer)->interval(), 1000);
            QVERIFY(!control<QTimer>(timer)->isActive());
        }
        m_window->show();
        // This button has its caption but stays hidden even when the window is shown.
        QVERIFY(!control("VideoDisplayBtn")->isVisible());
        QVERIFY(m_video->captureWindow());
        // The preview is polled for, because the frame need not be there as soon as show()
        // returns. patternFrame(1) is what the driver delivers until a test sets another.
        QTRY_COMPARE(m_video->captureWindow()->shownFrame(), TestVideoDriver::patternFrame(1));
        testsupport::saveShot(m_window.get(), QStringLiteral("nivo_tvideo_preview"));
    }

    void grabShowsThatSideAndHidesItsButton_data()
    {
        // The side is carried as an int and cast back to EarSide where it is compared.
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("timer");
        QTest::addColumn<QString>("file");
        QTest::newRow("right") << int(EarSide::Right) << "SingleImageBtn" << "Timer1" << "aliOr_Der.bmp";
        QTest::newRow("left") << int(EarSide::Left) << "BitBtn1" << "Timer2" << "aliOr_Izq.bmp";
    }

    void grabShowsThatSideAndHidesItsButton()
    {
        QFETCH(int, side);
        QFETCH(QString, button);
        QFETCH(QString, timer);
        QFETCH(QString, file);
        QSignalSpy grabbed(m_window.get(), &TVideo::photoGrabbed);
        m_window->show();
        // Frame 7 differs from the starting frame 1, so a grab that kept the old picture would
        // fail the comparisons below.
        const QImage frame = TestVideoDriver::patternFrame(7);
        m_driver->setFrame(frame);
        // The temporary byte array lives until the call ends, which is long enough for the name
        // lookup.
        QPushButton *grab = control(button.toLatin1());
        QTest::mouseClick(grab, Qt::LeftButton);

        QCOMPARE(rgb(platform::loadPicture(inCaptureFolder(file)).image), rgb(frame));
        QCOMPARE(m_window->captureFile(EarSide(side)), inCaptureFolder(file));
        QCOMPARE(grabbed.size(), 1);
        QCOMPARE(grabbed[0][0].value<EarSide>(), EarSide(side));
        QCOMPARE(rgb(grabbed[0][1].value<QImage>()), rgb(frame));
        QVERIFY(m_messages->shown().isEmpty());

        // Hidden for a second, so it cannot be pressed again at once; the
        // other side's button stays.
        QTimer *hidden = control<QTimer>(timer.toLatin1());
        QVERIFY(!grab->isVisible());
        QVERIFY(hidden->isActive());
        QVERIFY(control(button == "BitBtn1" ? "SingleImageBtn" : "BitBtn1")->isVisible());
        // Three seconds leave room around the one second timer. The timer must be stopped once the
        // button is back, so it fires once for each grab.
        QTRY_VERIFY_WITH_TIMEOUT(grab->isVisible(), 3000);
        QVERIFY(!hidden->isActive());
    }

    // A grab that writes nothing never shows the file of an earlier grab.
    void failedGrabShowsNoEarlierCapture()
    {
        // Puts an earlier capture in place; an empty result from savePicture() means it was
        // written. The grab below must remove it, otherwise the old ear could pass for the new
        // one.
        QVERIFY(platform::savePicture(TestVideoDriver::patternFrame(3), inCaptureFolder("aliOr_Der.bmp")).isEmpty());
        QSignalSpy grabbed(m_window.get(), &TVideo::photoGrabbed);
        m_window->show();
        // A null image makes the driver deliver nothing to grab.
        m_driver->setFrame(QImage());
        m_window->SingleImageBtnClick();
        QCOMPARE(grabbed.size(), 0);
        QVERIFY(!QFileInfo::exists(inCaptureFolder("aliOr_Der.bmp")));
        QCOMPARE(m_messages->texts(), QStringList{TVideo::captureFailedText()});
    }

    void noDeviceGrabsNothing()
    {
        // The device list is emptied before show(), so the window opens without a camera. The grab
        // must then end in one message, with no signal and no file.
        m_driver->setDevices({});
        QSignalSpy grabbed(m_window.get(), &TVideo::photoGrabbed);
        m_window->show();
        m_window->BitBtn1Click();
        QCOMPARE(grabbed.size(), 0);
        QVERIFY(!QFileInfo::exists(inCaptureFolder("aliOr_Izq.bmp")));
        QCOMPARE(m_messages->texts(), QStringList{TVideo::captureFailedText()});
        testsupport::saveShot(m_window.get(), QStringLiteral("nivo_tvideo_no_device"));
    }

    void missingCaptureFolderIsCreated()
    {
        // The window already holds its path when the folder disappears, so a check made only at
        // construction would not be enough.
        QVERIFY(QDir(captureFolder()).removeRecursively());
        QSignalSpy grabbed(m_window.get(), &TVideo::photoGrabbed);
        m_window->show();
        m_window->SingleImageBtnClick();
        QVERIFY(QFileInfo::exists(inCaptureFolder("aliOr_Der.bmp")));
        QCOMPARE(grabbed.size(), 1);
    }

    // The picture under the capture window takes clicks through it and
    // grabs to "Image1.bmp" in the capture folder, not the current folder.
    void pictureClickGrabsIntoTheCaptureFolder()
    {
        QSignalSpy grabbed(m_window.get(), &TVideo::photoGrabbed);
        m_window->show();
        // The click below is sent straight to Image1 and would reach it even if the capture window
        // blocked the mouse, so the attribute is checked on its own.
        QVERIFY(m_video->captureWindow()->testAttribute(Qt::WA_TransparentForMouseEvents));
        QTest::mouseClick(control<shared::PictureBox>("Image1"), Qt::LeftButton);
        QCOMPARE(m_window->pictureFile(), inCaptureFolder("Image1.bmp"));
        QCOMPARE(rgb(platform::loadPicture(inCaptureFolder("Image1.bmp")).image),
                 rgb(TestVideoDriver::patternFrame(1)));
        QVERIFY(!QFileInfo::exists(QDir::current().filePath(QStringLiteral("Image1.bmp"))));
        // This grab belongs to neither ear, so photoGrabbed stays silent.
        QCOMPARE(grabbed.size(), 0);
    }

    void closingReleasesTheCaptureWindow_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Salir") << true;
        QTest::newRow("title bar") << false;
    }

    // Both ways out must end in the same state: window hidden, capture window gone and the driver
    // at index -1, which means no device is connected.
    void closingReleasesTheCaptureWindow()
    {
        QFETCH(bool, byButton);
        m_window->show();
        QVERIFY(m_video->captureWindow());
        if (byButton)
            QTest::mouseClick(control("CancelBtn"), Qt::LeftButton);
        else
            m_window->close();
        QVERIFY(!m_window->isVisible());
        QVERIFY(!m_video->captureWindow());
        QCOMPARE(m_driver->connectedIndex(), -1);
    }
};

// Creates the QApplication and runs the private slots. The .moc include after it is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestNivoTVideo)
#include "tst_nivo_tvideo.moc"
