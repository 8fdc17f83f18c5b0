#include "tests/nivo/NivoFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"

#include "nivo/NivoContext.h"
#include "nivo/TBases.h"
#include "nivo/TBrDateForm.h"
#include "nivo/TClient.h"
#include "nivo/TMenuP.h"

#include "platform/formats/Formats.h"
#include "platform/messages/Messages.h"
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

class TestNivoSideWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<NivoContext> m_context;
    std::unique_ptr<platform::MessageScript> m_messages;

    QString folder() const { return m_dir.path(); }
    QString data() const { return nivotest::dataFolder(folder()); }

    // Shows `window` modally and runs `step` once it is up; the step closes it.
    static void whileShown(QDialog *window, const std::function<void()> &step)
    {
        const testsupport::ModalDriver whileUp(window, [window, &step] {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            step();
            if (window->isVisible())
                window->close();
        });
        window->exec();
    }

    static void retype(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    QString centroText(const char *field) const
    {
        return nivotest::centroValue(folder(), QLatin1String(field)).toString();
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(folder()).removeRecursively() && QDir().mkpath(folder()));
        QVERIFY(nivotest::createTree(folder(), {{"NOMC", "Centro Oido"}}));
        m_messages = std::make_unique<platform::MessageScript>();
        m_context = std::make_unique<NivoContext>(folder());
        QVERIFY(m_context->Bases()->connectDatabase(data()));
    }

    void cleanup()
    {
        m_context.reset();
        m_messages.reset();
    }

    // The zoom window opens maximised; the picture takes the window's height
    // and the width of the photo's proportions, in units of 1/10000.
    void zoomFitsTheClientPhoto_data()
    {
        QTest::addColumn<QSize>("photo");
        QTest::newRow("640 x 480") << QSize(640, 480);
        QTest::newRow("200 x 400") << QSize(200, 400);
    }

    void zoomFitsTheClientPhoto()
    {
        QFETCH(QSize, photo);
        QImage picture(photo, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        TClient *client = m_context->Client();
        client->show();
        QVERIFY(QTest::qWaitForWindowExposed(client));
        client->showClientPhoto(picture); // as the capture window gives it
        shared::TZm1 *zoom = m_context->Zm1();
        QSize shown;
        QSize window;
        QImage taken;
        bool maximised = false;
        whileShown(zoom, [&] {
            QTRY_COMPARE(zoom->frameGeometry(), zoom->screen()->availableGeometry());
            maximised = zoom->isMaximized();
            shown = zoom->pictureSize();
            window = zoom->size();
            taken = zoom->picture();
        });
        QVERIFY(maximised);
        QCOMPARE(taken.size(), photo);
        const long long ratio = platform::roundHalfEven(double(photo.width()) / photo.height() * 10000);
        QCOMPARE(shown, QSize(int(platform::roundHalfEven(double(window.height()) * ratio / 10000)), window.height()));
        QVERIFY(m_messages->texts().isEmpty());
        // Cleared at every close.
        QVERIFY(zoom->picture().isNull());
    }

    void zoomWithoutPhoto()
    {
        m_context->Zm1()->exec();
        QCOMPARE(m_messages->texts(), QStringList{"Foto no existe"});
        QVERIFY(!m_context->Zm1()->isVisible());
    }

    void datePicker()
    {
        TBrDateForm *picker = m_context->BrDateForm();
        QCOMPARE(picker->windowTitle(), QStringLiteral("SELECCIONAR FECHA"));
        QCOMPARE(testsupport::child<QCalendarWidget>(picker, "Calendar1")->firstDayOfWeek(), Qt::Sunday);
        picker->setDate(QDate(2024, 3, 20));
        QCOMPARE(picker->title(), QStringLiteral("marzo, 2024"));
        int result = -1;
        whileShown(picker, [&] {
            testsupport::saveShot(picker, QStringLiteral("nivo-brdateform"));
            QTest::mouseClick(testsupport::child<QPushButton>(picker, "NextMonthBtn"), Qt::LeftButton);
            QCOMPARE(picker->title(), QStringLiteral("abril, 2024"));
            QTest::mouseClick(testsupport::child<QPushButton>(picker, "OkBtn"), Qt::LeftButton);
            result = picker->result();
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(picker->date(), QDate(2024, 4, 20));
        whileShown(picker, [&] {
            QTest::mouseClick(testsupport::child<QPushButton>(picker, "PrevMonthBtn"), Qt::LeftButton);
            QTest::mouseClick(testsupport::child<QPushButton>(picker, "PrevMonthBtn"), Qt::LeftButton);
            QCOMPARE(picker->title(), QStringLiteral("febrero, 2024"));
            auto *calendar = testsupport::child<QCalendarWidget>(picker, "Calendar1");
            QWidget *days = calendar->focusProxy() ? calendar->focusProxy() : calendar;
            days->setFocus();
            QTest::keyRelease(days, Qt::Key_F12);
            result = picker->isVisible() ? -1 : picker->result();
        });
        QCOMPARE(result, int(QDialog::Rejected));
    }

    void practiceDataStoresOnlyWhenAccepted()
    {
        shared::TCentre1 *centre = m_context->Centre1();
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
        platform::Table *centro = m_context->Bases()->practice();
        QVERIFY(centro->edit() && centro->setValue(QStringLiteral("Indicador"), 2) && centro->post());
        QCOMPARE(centroText("NOMC"), QStringLiteral("Centro Oido"));

        whileShown(centre, [&] {
            retype(testsupport::child<QLineEdit>(centre, "EditNOMC"), QStringLiteral("Centro Nuevo"));
            auto *first = testsupport::child<QLineEdit>(centre, "EditNOMC");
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
