/*
 * Opens each window of the program on a screen of fixed size and lets checkFits() judge it. One
 * context, made after the program start, serves both rows and hands out the windows by name.
 */
#include "ciclomat/CiclomatContext.h"
#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"
#include "ciclomat/TAboutBox1.h"
#include "ciclomat/TBioR.h"

#include "platform/startup/ProgramStart.h"

#include <QScreen>

using namespace ciclomat;

// Ciclomat's windows on a 1366×768 laptop screen: they fit, and every
// button can be reached with the mouse.
class TestCiclomatScreenFit : public QObject
{
    Q_OBJECT

    testsupport::ProgramFolder m_folder;
    std::unique_ptr<CiclomatContext> m_context;

private slots:
    void initTestCase()
    {
        // The sizes checked later mean something only on this screen, with no part of it taken by
        // a panel.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 768));
        platform::startProgram(QStringLiteral("Ciclomat"));
        m_context = std::make_unique<CiclomatContext>(m_folder.path() + u'/');
    }

    // The context goes while the application is still running.
    void cleanupTestCase() { m_context.reset(); }

    void everyWindow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("BioR") << "BioR";
        QTest::newRow("AboutBox1") << "AboutBox1";
    }
    void everyWindow()
    {
        QFETCH(QString, name);
        // The two calls return different pointer types; the cast gives the conditional a common
        // one.
        QWidget *window = name == QLatin1String("BioR") ? static_cast<QWidget *>(m_context->BioR())
                                                        : m_context->AboutBox1();
        window->show();
        // The layout is settled only once the window is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        testsupport::checkFits(window, QStringLiteral("fit_ciclomat_") + name);
        window->close();
    }
};

SUITE_TEST_MAIN_ON_SCREEN(TestCiclomatScreenFit, 1366, 768)
#include "tst_ciclomat_screenfit.moc"
