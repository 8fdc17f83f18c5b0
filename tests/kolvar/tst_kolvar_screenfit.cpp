/*
 * Starts Kolvar once in a temporary folder and measures its windows on a small laptop screen. All
 * tests share one KolvarContext, so initTestCase has to build it and wait for the start-up to end
 * before a window is looked up. The data tables hold object names, window() turns them into
 * widgets, and the tests either hand these to checkFits or compare their position with the
 * screen's centre.
 */
#include "tests/kolvar/KolvarFixture.h"
#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

#include "kolvar/KolvarContext.h"
#include "kolvar/KolvarSettings.h"
#include "kolvar/TCentre1.h"
#include "kolvar/TClient.h"
#include "kolvar/TComm5.h"
#include "kolvar/TMenuP.h"
#include "kolvar/TPuntsAcu.h"
#include "kolvar/TVernal.h"
#include "kolvar/Tconsulta5.h"

#include "shared/capture/TVideo2.h"
#include "platform/messages/Messages.h"
#include "shared/TAboutBox1.h"
#include "shared/TIns2.h"
#include "shared/TValorIndice.h"
#include "shared/TYEditor.h"
#include "shared/TZm1.h"
#include "shared/Tinfo3.h"
#include "shared/TsWeb.h"
#include "platform/startup/ProgramStart.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>

using namespace kolvar;

// Every window of Kolvar on a 1366×768 laptop screen: it fits, and every
// button can be reached with the mouse.
class TestKolvarScreenFit : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<KolvarContext> m_context;
    std::unique_ptr<platform::MessageScript> m_messages;

    QWidget *window(const QString &name) const
    {
        // The lookup goes by objectName, so a data row must spell the name just as the window
        // carries it. An unknown name ends the whole run through qFatal instead of failing one
        // row.
        KolvarContext &c = *m_context;
        const QList<QWidget *> windows = {c.MenuP(), c.Client(), c.Comm5(), c.consulta5(), c.PuntsAcu(),
                                          c.Centre1(), c.Vernal(), c.ValorIndice(), c.Ins2(), c.AboutBox1(),
                                          c.info3(), c.sWeb(), c.YEditor(), c.Video2(), c.Zm1()};
        for (QWidget *w : windows) {
            if (w->objectName() == name)
                return w;
        }
        qFatal("no window %s", qPrintable(name));
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 768));
        platform::startProgram(QStringLiteral("Programa Test de Ryodoraku"));
        QVERIFY(m_dir.isValid());
        // The shipped practice data where there is some: its texts are the
        // longest the windows show.
        if (!testsupport::copyProgramTree(m_dir.path()))
            QVERIFY(kolvartest::createTree(m_dir.path()));
        // With the agreement already stored as accepted, the start-up goes straight to the splash
        // and no agreement window waits for an answer.
        QVERIFY(kolvartest::writeSettings(m_dir.path(), "[Clau]\r\nAcord=oK\r\nVal1=160\r\n"));
        // The message script has to stand before the context, so that it is there for anything the
        // start-up reports.
        m_messages = std::make_unique<platform::MessageScript>();
        m_context = std::make_unique<KolvarContext>(m_dir.path());
        // The splash closes on its own; the main window then stands.
        m_context->MenuP()->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(m_context->MenuP()));
        // Entry mode "1" marks the end of the start-up. The macro keeps the event loop running
        // while it polls, which the splash needs to close.
        QTRY_COMPARE(m_context->Settings()->entryMode(), QStringLiteral("1"));
    }

    void cleanupTestCase()
    {
        // The context goes first, so the message script is still alive while the windows are
        // destroyed.
        m_context.reset();
        m_messages.reset();
    }

    void mainWindow()
    {
        testsupport::checkFits(m_context->MenuP(), QStringLiteral("fit_kolvar_MenuP"));
    }

    void everyWindow_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"Client", "Comm5", "consulta5", "PuntsAcu", "Centre1", "Vernal", "ValorIndice",
                                 "Ins2", "AboutBox1", "info3", "sWeb", "YEditor", "Video2", "Zm1"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyWindow()
    {
        QFETCH(QString, name);
        QWidget *w = window(name);
        // The zoom shows the picture of a host window in view.
        QWidget host;
        if (name == QLatin1String("Zm1")) {
            // The picture is larger than the screen in both directions (2000 against 1366, 1500
            // against 768), so the zoom window cannot pass by simply having a small picture.
            m_context->Zm1()->addHost(&host, [] {
                QImage photo(2000, 1500, QImage::Format_RGB32);
                photo.fill(Qt::darkCyan);
                return photo;
            });
            host.show();
        }
        w->show();
        QVERIFY(w->isVisible());
        // The layout counts, not the painting: a window busy at its first
        // showing is measured all the same.
        (void)QTest::qWaitForWindowExposed(w, 1000);
        // Handles layout and resize events still in the queue, so that the final geometry is
        // measured.
        QCoreApplication::processEvents();
        testsupport::checkFits(w, QStringLiteral("fit_kolvar_") + name);
        w->close();
    }

    // Centred on the screen wherever the main window stands, and in the
    // same place at every showing.
    void centredOnTheScreen_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"Client", "ValorIndice", "Ins2"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void centredOnTheScreen()
    {
        QFETCH(QString, name);
        TMenuP *menu = m_context->MenuP();
        menu->showNormal();
        // Puts the main window's centre near (260, 190), while that of the screen is near (683,
        // 384). A window centred over the main window would miss the tolerance of 2 by hundreds of
        // pixels.
        menu->setGeometry(10, 40, 500, 300);
        QWidget *w = window(name);
        QPoint first;
        for (int showing = 0; showing < 2; ++showing) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            const QPoint centre = w->frameGeometry().center();
            const QPoint screenCentre = w->screen()->availableGeometry().center();
            QVERIFY2((centre - screenCentre).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
            if (showing == 0)
                first = w->pos();
            // On the first showing this compares the position with itself; the second showing is
            // the real check.
            QCOMPARE(w->pos(), first);
            w->close();
        }
        menu->showMaximized();
    }
};

SUITE_TEST_MAIN_ON_SCREEN(TestKolvarScreenFit, 1366, 768)
#include "tst_kolvar_screenfit.moc"
