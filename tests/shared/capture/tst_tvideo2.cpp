#include "shared/capture/CaptureHost.h"
#include "shared/capture/TVideo2.h"

#include "platform/messages/Messages.h"
#include "platform/pictures/Pictures.h"
#include "platform/video/CaptureWindow.h"
#include "platform/video/TestVideoDriver.h"
#include "platform/video/VideoCap.h"

#include "tests/support/TestSupport.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using platform::DriverCaps;
using platform::MessageScript;
using platform::TestVideoDriver;
using platform::VideoCap;
using shared::TVideo2;

// Lets DriverCaps be a column of a QTest data table. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(DriverCaps)

namespace {

// The client window as the capture window sees it.
class FakeHost : public shared::CaptureHost
{
public:
    QString productWord() const override { return word; }
    QString clientImageFolder() const override { return folder; }
    bool clientTableOpen() const override { return tableOpen; }
    QString currentClientCode() const override { return code; }
    void showClientPhoto(const QImage &photo) override { shown.append(photo); }

    // The defaults describe a client who can be photographed: open table, code 15. Tests change
    // just the value that should lead to a refusal.
    QString word = QStringLiteral("KORBA");
    QString folder;
    bool tableOpen = true;
    QString code = QStringLiteral("15");
    // One entry per call, so a test can tell "shown once" from "shown twice" and see that a failed
    // capture showed nothing.
    QList<QImage> shown;
};

// A file that cannot be opened gives an empty array, not a failure.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QImage's equality also compares the pixel format, and a picture read back from a file may have
// another one than the frame. Bringing it to RGB888 leaves the pixels to decide.
QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB888);
}

} // namespace

class TestTVideo2 : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    FakeHost m_host;
    // Not owned: init() hands the driver to m_video, so this pointer is good only as long as that
    // object lives.
    TestVideoDriver *m_driver = nullptr;
    std::unique_ptr<VideoCap> m_video;
    std::unique_ptr<TVideo2> m_window;

    QString photoPath() const { return m_dir->filePath(QStringLiteral("Img_cli/15.bmp")); }
    // Looks a control up by object name; the type is a push button unless another is given.
    template<typename T = QPushButton>
    T *control(const char *name) const { return testsupport::child<T>(m_window.get(), name); }
    void capture() { QTest::mouseClick(control("SingleImageBtn"), Qt::LeftButton); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Img_cli")));
        // The host is a plain member and outlives a test, so its values and the list of shown
        // photos are put back to the defaults here.
        m_host = FakeHost();
        // The path ends in a slash, as the folders in the refusal table do.
        m_host.folder = m_dir->filePath(QStringLiteral("Img_cli")) + QLatin1Char('/');
        m_driver = new TestVideoDriver({{0, QStringLiteral("Cámara de prueba")}});
        m_video = std::make_unique<VideoCap>(std::unique_ptr<TestVideoDriver>(m_driver));
        m_window = std::make_unique<TVideo2>(m_host, *m_video);
    }
    // The window goes first because it was built on the VideoCap; the folder goes last, when
    // nothing is left that might use it.
    void cleanup()
    {
        m_window.reset();
        m_video.reset();
        m_dir.reset();
    }

    void captionNamesTheProduct_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Kolvar") << "KORBA" << "KORBA - CAPTURAR IMAGEN";
        QTest::newRow("NIVO") << "Nivo-Test" << "Nivo-Test - CAPTURAR IMAGEN";
    }
    void captionNamesTheProduct()
    {
        QFETCH(QString, word);
        QFETCH(QString, caption);
        m_host.word = word;
        // A new window is made, as the one from init() was built before the word was set.
        QCOMPARE(TVideo2(m_host, *m_video).windowTitle(), caption);
    }

    void controlsAsDeclared()
    {
        QCOMPARE(control<QLabel>("VideoLabel")->text(), QStringLiteral("**"));
        QVERIFY(control<QFrame>("VideoArea"));
        const QList<std::pair<const char *, QString>> buttons{
            {"SingleImageBtn", "Capturar Imagen"}, {"VideoSourceBtn", "Video - Source"},
            {"VideoFormatBtn", "Video - Format"}, {"VideoDisplayBtn", "Video - Display"}, {"CancelBtn", "Cancelar"}};
        for (const auto &[name, text] : buttons)
            QCOMPARE(control(name)->text(), text);
        // A child counts as visible only once its window is shown, so without this the check on
        // SingleImageBtn would fail and the one on VideoDisplayBtn would prove nothing.
        m_window->show();
        QVERIFY(!control("VideoDisplayBtn")->isVisible());
        QVERIFY(control("SingleImageBtn")->isVisible());
    }

    void showingStartsThePreview()
    {
        m_window->show();
        platform::CaptureWindow *preview = m_video->captureWindow();
        QVERIFY(preview);
        QCOMPARE(preview->parentWidget(), control<QFrame>("VideoArea"));
        QCOMPARE(preview->size(), control<QFrame>("VideoArea")->size());
        QVERIFY(preview->settings().preview);
        // Polled, as the frame may arrive on a later turn of the event loop. Frame 1 is what the
        // driver gives when no frame was set.
        QTRY_COMPARE(preview->shownFrame(), TestVideoDriver::patternFrame(1));
        testsupport::saveShot(m_window.get(), QStringLiteral("tvideo2_preview"));
    }

    void buttonsFollowTheDriverDialogsAndStayOff_data()
    {
        QTest::addColumn<DriverCaps>("caps");
        QTest::newRow("none") << DriverCaps{};
        QTest::newRow("all") << DriverCaps{true, true, true};
        QTest::newRow("format only") << DriverCaps{false, true, false};
    }
    void buttonsFollowTheDriverDialogsAndStayOff()
    {
        QFETCH(DriverCaps, caps);
        m_driver->setCaps(caps);
        m_window->show();
        QCOMPARE(control("VideoSourceBtn")->isEnabled(), caps.hasSourceDialog);
        QCOMPARE(control("VideoFormatBtn")->isEnabled(), caps.hasFormatDialog);
        // Enabled state is separate from visibility, so this can be checked although the button is
        // hidden.
        QCOMPARE(control("VideoDisplayBtn")->isEnabled(), caps.hasDisplayDialog);
        m_window->close();
        // The driver now offers all three dialogs, yet the buttons keep the state of the first
        // showing. In the "format only" row VideoSourceBtn is still off after the second show.
        m_driver->setCaps({true, true, true});
        m_window->show();
        QCOMPARE(control("VideoSourceBtn")->isEnabled(), caps.hasSourceDialog);
        QCOMPARE(control("VideoFormatBtn")->isEnabled(), caps.hasFormatDialog);
    }

    void dialogButtonsOpenTheDriverDialogs()
    {
        m_driver->setCaps({true, true, true});
        m_window->show();
        QTest::mouseClick(control("VideoSourceBtn"), Qt::LeftButton);
        QTest::mouseClick(control("VideoFormatBtn"), Qt::LeftButton);
        // The whole list is compared, so a dialog too many or a changed order fails as well.
        QCOMPARE(m_driver->dialogsShown(), (QList{platform::DriverDialog::Source, platform::DriverDialog::Format}));
    }

    void captureStoresTheClientPhotoAndShowsIt()
    {
        m_window->show();
        const QImage first = TestVideoDriver::patternFrame(3, QSize(80, 60));
        m_driver->setFrame(first);
        capture();
        // Also shows that no second file, such as the Image.bmp named in the refusal table, stays
        // behind after a capture.
        QCOMPARE(QDir(m_host.folder).entryList(QDir::Files), QStringList{QStringLiteral("15.bmp")});
        const platform::PictureResult stored = platform::loadPicture(photoPath());
        QVERIFY(stored.ok());
        QCOMPARE(rgb(stored.image), first);
        QCOMPARE(m_host.shown.size(), 1);
        QCOMPARE(rgb(m_host.shown.last()), first);
        // The preview has to be running still after the grab, or the user could not take another
        // picture.
        QVERIFY(m_video->captureWindow()->settings().preview);

        // Again for the same client: the same file, the newer picture.
        const QImage second = TestVideoDriver::patternFrame(4, QSize(80, 60));
        m_driver->setFrame(second);
        capture();
        QCOMPARE(QDir(m_host.folder).entryList(QDir::Files), QStringList{QStringLiteral("15.bmp")});
        QCOMPARE(rgb(platform::loadPicture(photoPath()).image), second);
        QCOMPARE(m_host.shown.size(), 2);
        QCOMPARE(rgb(m_host.shown.last()), second);
    }

    void existingPhotoInOtherCaseIsReplaced()
    {
        const QString upper = m_dir->filePath(QStringLiteral("Img_cli/15.BMP"));
        QVERIFY(platform::savePicture(TestVideoDriver::patternFrame(8), upper).isEmpty());
        m_window->show();
        capture();
        // The photo keeps the name it had on disk. A file system that tells case apart would
        // otherwise end up with both 15.BMP and 15.bmp.
        QCOMPARE(QDir(m_host.folder).entryList(QDir::Files), QStringList{QStringLiteral("15.BMP")});
        QCOMPARE(rgb(platform::loadPicture(upper).image), TestVideoDriver::patternFrame(1));
    }

    void failedGrabKeepsThePreviousPhoto()
    {
        QVERIFY(platform::savePicture(TestVideoDriver::patternFrame(5), photoPath()).isEmpty());
        const QByteArray before = readAll(photoPath());
        m_window->show();
        // A null image makes the grab fail while the device stays connected.
        m_driver->setFrame(QImage());
        MessageScript script;
        capture();
        QCOMPARE(script.texts(), QStringList{TVideo2::captureFailedText()});
        // Compared byte by byte, so even rewriting the same picture in another form would be
        // noticed.
        QCOMPARE(readAll(photoPath()), before);
        QCOMPARE(QDir(m_host.folder).entryList(QDir::Files), QStringList{QStringLiteral("15.bmp")});
        QVERIFY(m_host.shown.isEmpty());
    }

    void noDeviceWritesNothing()
    {
        // Done before the show, which is when the window looks for a device.
        m_driver->setDevices({});
        m_window->show();
        QCOMPARE(control<QLabel>("VideoLabel")->text(), QStringLiteral("No Driver"));
        QVERIFY(!control("VideoSourceBtn")->isEnabled());
        MessageScript script;
        capture();
        QCOMPARE(script.texts(), QStringList{TVideo2::captureFailedText()});
        QVERIFY(QDir(m_host.folder).isEmpty());
        QVERIFY(m_host.shown.isEmpty());
        testsupport::saveShot(m_window.get(), QStringLiteral("tvideo2_no_device"));
    }

    void refusedClientOrFolderCapturesNothing_data()
    {
        QTest::addColumn<bool>("tableOpen");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        // The message is the expected text for each refusal. A code of one blank counts as no
        // client, and a missing folder is reported with the name Image.bmp, not 15.bmp.
        QTest::newRow("table closed") << false << "15" << "Img_cli/" << "Tabla cerrada";
        QTest::newRow("no client code") << true << " " << "Img_cli/" << "Error!";
        QTest::newRow("photo folder missing")
            << true << "15" << "Falta/" << "No se ha podido guardar <tmp>/Falta/Image.bmp: la carpeta no existe";
    }
    void refusedClientOrFolderCapturesNothing()
    {
        QFETCH(bool, tableOpen);
        QFETCH(QString, code);
        QFETCH(QString, folder);
        QFETCH(QString, message);
        m_host.tableOpen = tableOpen;
        m_host.code = code;
        m_host.folder = m_dir->filePath(folder);
        m_window->show();
        MessageScript script;
        capture();
        // The table is filled before init() makes the temporary folder, so its path can only be
        // put in for "<tmp>" here.
        QCOMPARE(script.texts(), QStringList{message.replace(QLatin1String("<tmp>"), m_dir->path())});
        QVERIFY(QDir(m_dir->filePath(QStringLiteral("Img_cli"))).isEmpty());
        // The missing folder must not be created on the way.
        QVERIFY(!QDir(m_dir->filePath(QStringLiteral("Falta"))).exists());
        QVERIFY(m_host.shown.isEmpty());
    }

    void closingReleasesTheDevice_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancel button") << true;
        QTest::newRow("title bar") << false;
    }
    void closingReleasesTheDevice()
    {
        QFETCH(bool, cancel);
        m_window->show();
        QVERIFY(m_driver->isConnected());
        if (cancel)
            QTest::mouseClick(control("CancelBtn"), Qt::LeftButton);
        else
            m_window->close();
        QVERIFY(!m_window->isVisible());
        // Hiding the window is not enough: the capture window must be gone and the driver
        // disconnected, by either way of closing.
        QVERIFY(!m_video->captureWindow());
        QVERIFY(!m_driver->isConnected());
        QCOMPARE(m_window->result(), int(QDialog::Rejected));

        // Showing again makes a fresh capture window.
        m_window->show();
        QVERIFY(m_video->captureWindow());
        QVERIFY(m_driver->isConnected());
    }
};

QTEST_MAIN(TestTVideo2)
#include "tst_tvideo2.moc"
