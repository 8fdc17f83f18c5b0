/*
 * Drives the zoom, date and practice-data windows through real modal runs, with a small host in
 * place of the whole program. Each test gets a new folder tree, a message script and a new set of
 * windows on a connected database. A modal run blocks its caller, so the clicks and keys are
 * handed over beforehand as a step that runs while the window is up. Results are then checked on
 * the window and in the stored Centro table.
 */
#include "tests/nivo/NivoFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"

#include "nivo/ClientHost.h"
#include "nivo/NivoSettings.h"
#include "nivo/TBases.h"
#include "nivo/TBrDateForm.h"
#include "nivo/TClient.h"

#include "platform/formats/Formats.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/table/Table.h"
#include "shared/TCentre1.h"
#include "shared/TZm1.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace nivo;

namespace {

// The side windows with what they take from the program: the data module,
// the folders, and the client window, whose photo the zoom window shows.
class SideWindows : public ClientHost
{
public:
    // The client window is built on this host, and the practice window takes its data source and
    // logo path from the data module and the settings.
    explicit SideWindows(const QString &programFolder)
        : m_settings(programFolder)
        , client(*this)
        , zoom(shared::TZm1::Layout::Nivo)
        , centre(m_bases.practiceSource(),
                 {platform::joinPath(m_settings.programFolder(), QStringLiteral("LOGO.BMP"))})
    {
        // The photo is asked for through the function when needed, so the zoom follows whatever
        // the client window holds at that time.
        zoom.addHost(&client, [this] { return client.photo(); });
    }

    TBases &bases() const override { return m_bases; }
    const NivoFolders &folders() const override { return m_settings.folders(); }
    void showReading() override {}
    void showCapture() override {}
    void showZoom() override { zoom.exec(); }

private:
    // Declared before the windows because members are built in this order and destroyed in
    // reverse: the windows need both objects while being built and are gone before them. It is
    // mutable since bases() is const but hands out a changeable reference.
    mutable TBases m_bases;
    NivoSettings m_settings;

public:
    TClient client;
    shared::TZm1 zoom;
    TBrDateForm picker;
    shared::TCentre1 centre;
};

} // namespace

class TestNivoSideWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<SideWindows> m_windows;
    std::unique_ptr<platform::MessageScript> m_messages;

    QString folder() const { return m_dir.path(); }
    QString data() const { return nivotest::dataFolder(folder()); }

    // Shows `window` modally and runs `step` once it is up; the step closes it.
    static void whileShown(QDialog *window, const std::function<void()> &step)
    {
        // Set up before exec(), which does not return until the window closes. Capturing step by
        // reference is fine because exec() ends before this function does. A failed check inside a
        // step leaves only the lambda, not the test.
        const testsupport::ModalDriver whileUp(window, [window, &step] {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            step();
            // Steps that click OK, Cancelar or Aceptar have already hidden the window; this closes
            // it for those that do not, such as the zoom step.
            if (window->isVisible())
                window->close();
        });
        window->exec();
    }

    static void retype(QLineEdit *edit, const QString &text)
    {
        // With all text selected, the first key replaces the old content. Typing also emits
        // textEdited, which setText() would not.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    QString centroText(const char *field) const
    {
        // Asks by folder instead of through the open data module, so that the stored value is
        // compared and not an edit in progress.
        return nivotest::centroValue(folder(), QLatin1String(field)).toString();
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(folder()).removeRecursively() && QDir().mkpath(folder()));
        // The order counts: the tree must exist before the windows take their folders from it, and
        // the message script is in place before any window is built.
        QVERIFY(nivotest::createTree(folder(), {{"NOMC", "Centro Oido"}}));
        m_messages = std::make_unique<platform::MessageScript>();
        m_windows = std::make_unique<SideWindows>(folder());
        QVERIFY(m_windows->bases().connectDatabase(data()));
    }

    void cleanup()
    {
        // The windows go first, while the message script is still there.
        m_windows.reset();
        m_messages.reset();
    }

    // The zoom window opens maximised; the picture takes the window's height
    // and the width of the photo's proportions, in units of 1/10000.
    void zoomFitsTheClientPhoto_data()
    {
        QTest::addColumn<QSize>("photo");
        // One photo wider than tall and one taller than wide, giving ratios of 13333 and 5000.
        QTest::newRow("640 x 480") << QSize(640, 480);
        QTest::newRow("200 x 400") << QSize(200, 400);
    }

    void zoomFitsTheClientPhoto()
    {
        QFETCH(QSize, photo);
        QImage picture(photo, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        TClient *client = &m_windows->client;
        client->show();
        QVERIFY(QTest::qWaitForWindowExposed(client));
        client->showClientPhoto(picture); // as the capture window gives it
        shared::TZm1 *zoom = &m_windows->zoom;
        // Copied out during the step, because the picture is cleared when the window closes.
        QSize shown;
        QSize window;
        QImage taken;
        bool maximised = false;
        whileShown(zoom, [&] {
            // The window system may maximise with a delay, so the geometry is awaited before the
            // sizes are read.
            QTRY_COMPARE(zoom->frameGeometry(), zoom->screen()->availableGeometry());
            maximised = zoom->isMaximized();
            shown = zoom->pictureSize();
            window = zoom->size();
            taken = zoom->picture();
        });
        QVERIFY(maximised);
        QCOMPARE(taken.size(), photo);
        // Rounding happens twice, and the order shows in the result. For 640 x 480 the ratio is
        // 13333, so a window 1000 high gives a width of 1333. For 200 x 400 it is 5000, and a
        // height of 1001 gives 500.5, which rounds to the even 500.
        const long long ratio = platform::roundHalfEven(double(photo.width()) / photo.height() * 10000);
        QCOMPARE(shown, QSize(int(platform::roundHalfEven(double(window.height()) * ratio / 10000)), window.height()));
        QVERIFY(m_messages->texts().isEmpty());
        // Cleared at every close.
        QVERIFY(zoom->picture().isNull());
    }

    void zoomWithoutPhoto()
    {
        // No step is needed here: without a photo exec() must return by itself after the message.
        m_windows->zoom.exec();
        QCOMPARE(m_messages->texts(), QStringList{"Foto no existe"});
        QVERIFY(!m_windows->zoom.isVisible());
    }

    void datePicker()
    {
        TBrDateForm *picker = &m_windows->picker;
        QCOMPARE(picker->windowTitle(), QStringLiteral("SELECCIONAR FECHA"));
        QCOMPARE(testsupport::child<QCalendarWidget>(picker, "Calendar1")->firstDayOfWeek(), Qt::Sunday);
        picker->setDate(QDate(2024, 3, 20));
        QCOMPARE(picker->title(), QStringLiteral("marzo, 2024"));
        // Neither Accepted (1) nor Rejected (0), so a step that never ran cannot pass for a
        // result.
        int result = -1;
        whileShown(picker, [&] {
            testsupport::saveShot(picker, QStringLiteral("nivo-brdateform"));
            QTest::mouseClick(testsupport::child<QPushButton>(picker, "NextMonthBtn"), Qt::LeftButton);
            QCOMPARE(picker->title(), QStringLiteral("abril, 2024"));
            QTest::mouseClick(testsupport::child<QPushButton>(picker, "OkBtn"), Qt::LeftButton);
            result = picker->result();
        });
        QCOMPARE(result, int(QDialog::Accepted));
        // Moving on a month keeps the day: 20 March becomes 20 April.
        QCOMPARE(picker->date(), QDate(2024, 4, 20));
        // The picker still stands at April from the first run, so two months back is February.
        whileShown(picker, [&] {
            QTest::mouseClick(testsupport::child<QPushButton>(picker, "PrevMonthBtn"), Qt::LeftButton);
            QTest::mouseClick(testsupport::child<QPushButton>(picker, "PrevMonthBtn"), Qt::LeftButton);
            QCOMPARE(picker->title(), QStringLiteral("febrero, 2024"));
            auto *calendar = testsupport::child<QCalendarWidget>(picker, "Calendar1");
            // QCalendarWidget passes the focus to an inner view, and the key has to go where the
            // focus is.
            QWidget *days = calendar->focusProxy() ? calendar->focusProxy() : calendar;
            days->setFocus();
            // Only the release is sent: it alone must close the picker as rejected. If the window
            // stays up, result becomes -1 and the check below fails.
            QTest::keyRelease(days, Qt::Key_F12);
            result = picker->isVisible() ? -1 : picker->result();
        });
        QCOMPARE(result, int(QDialog::Rejected));
    }

    void practiceDataStoresOnlyWhenAccepted()
    {
        shared::TCentre1 *centre = &m_windows->centre;
        // The window was built in init(), before this file existed, and with the name in capitals.
        // The logo must therefore be looked up later, whatever its case on disk.
        QVERIFY(testsupport::writeFile(QDir(folder()).filePath("logo.bmp"), platform::encodeBmp([] {
            QImage logo(200, 85, QImage::Format_RGB32);
            logo.fill(Qt::darkGreen);
            return logo;
        }())));
        whileShown(centre, [&] {
            QCOMPARE(centre->logo().size(), QSize(200, 85));
            retype(testsupport::child<QLineEdit>(centre, "EditNOMC"), QStringLiteral("Otro nombre"));
            QTest::mouseClick(testsupport::child<QPushButton>(centre, "Cancelar"), Qt::LeftButton);
        });
        QCOMPARE(centroText("NOMC"), QStringLiteral("Centro Oido"));
        // A later settings item posts Centro: what was cancelled stays out.
        platform::Table *centro = m_windows->bases().practice();
        QVERIFY(centro->edit() && centro->setValue(QStringLiteral("Indicador"), 2) && centro->post());
        QCOMPARE(centroText("NOMC"), QStringLiteral("Centro Oido"));

        whileShown(centre, [&] {
            retype(testsupport::child<QLineEdit>(centre, "EditNOMC"), QStringLiteral("Centro Nuevo"));
            auto *first = testsupport::child<QLineEdit>(centre, "EditNOMC");
            // Return in a field moves the focus to the next one and must not accept the window.
            QTest::keyClick(first, Qt::Key_Return);
            QVERIFY(testsupport::child<QLineEdit>(centre, "EditDESC")->hasFocus());
            testsupport::saveShot(centre, QStringLiteral("nivo-tcentre1"));
            QTest::mouseClick(testsupport::child<QPushButton>(centre, "Aceptar"), Qt::LeftButton);
        });
        QCOMPARE(centroText("NOMC"), QStringLiteral("Centro Nuevo"));
        QVERIFY(m_messages->texts().isEmpty());
    }
};

QTEST_MAIN(TestNivoSideWindows)
#include "tst_nivo_sidewindows.moc"
