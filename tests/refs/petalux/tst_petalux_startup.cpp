/*
 * Starts the real Petalux on a fresh copy of its folders for each test and lets the modal driver
 * answer its windows. The tests write the settings file first, start the program, wait until the
 * splash box is gone and then compare the windows seen, the colours or the file. Several tests
 * drop the context and start again on the same folder, to see what the program kept from its first
 * run.
 */
#include "tests/refs/petalux/ModalDriver.h"
#include "tests/refs/petalux/PetaluxFixture.h"
#include "tests/support/TestSupport.h"

#include "refs/petalux/PetaluxContext.h"
#include "refs/petalux/TElixir.h"


#include "platform/messages/Messages.h"
#include "platform/settings/IniFile.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace petalux;


class TestPetaluxStartup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_shipped;
    // One copy for each test, because the program writes its settings into this folder and a test
    // must not find those of another.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<PetaluxContext> m_context;
    std::unique_ptr<petaluxtest::ModalDriver> m_driver;
    std::unique_ptr<platform::MessageScript> m_messages;

    QString settingsPath() const { return m_folder->filePath("Reg_Flors.INI"); }
    TElixir *main() const { return m_context->Elixir(); }
    void writeSettings(const QByteArray &text) { QVERIFY(testsupport::writeFile(settingsPath(), text)); }

    // Starts the program and waits until the splash box was closed.
    void start()
    {
        // A test may start twice; without this the second wait would be met at once by the first
        // run's AcercaDe.
        m_driver->seen.clear();
        m_context = std::make_unique<PetaluxContext>(m_folder->path());
        main()->show();
        QTRY_VERIFY(m_driver->seen.contains("AcercaDe"));
        // A window is noted as seen before it is answered, so the wait for its name does not yet
        // mean that it is closed.
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

private slots:
    void initTestCase()
    {
        const QStringList errors = petaluxtest::writeShippedFolders(m_shipped.path());
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(petaluxtest::copyFolder(m_shipped.path(), m_folder->path()));
        m_driver = std::make_unique<petaluxtest::ModalDriver>();
        m_messages = std::make_unique<platform::MessageScript>();
    }
    void cleanup()
    {
        // The program ends first, while its driver, message script and folder still exist; the
        // folder is removed last.
        m_context.reset();
        m_driver.reset();
        m_messages.reset();
        m_folder.reset();
    }

    void firstStartShowsAgreementThenSplash()
    {
        m_driver->shotPrefix = QStringLiteral("petalux-start-");
        start();
        // Without stored settings the agreement Ins2 comes first. The driver accepts it, which
        // writes Acord=oK to the file.
        QCOMPARE(m_driver->seen, QStringList({"Ins2", "AcercaDe"}));
        QCOMPARE(platform::IniFile(settingsPath()).readString("Clau", "Acord"), QStringLiteral("oK"));
        QCOMPARE(main()->windowTitle(), QStringLiteral("ESENCIAS FLORALES"));
        // Ends the first run but keeps the folder, so that the second start finds the acceptance
        // and shows the splash alone.
        m_context.reset();
        start();
        QCOMPARE(m_driver->seen, QStringList({"AcercaDe"}));
        QVERIFY(m_messages->shown().isEmpty());
    }

    // The splash comes over the main window once that is painted.
    void splashOverThePaintedWindow()
    {
        writeSettings("[Clau]\r\nAcord=oK\r\n");
        m_context = std::make_unique<PetaluxContext>(m_folder->path());
        // The recorder has to exist before show(), or the main window's first painting would be
        // missed.
        const testsupport::WindowOrder order;
        main()->show();
        QTRY_VERIFY(m_driver->seen.contains("AcercaDe"));
        QVERIFY(order.paintedBefore("Elixir", "AcercaDe"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // The stored colour; none, or one that is not hexadecimal, keeps money green.
    void storedColour_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("windowColor");
        // The stored number has red in its lowest byte: FF is pure red, FF0000 is pure blue. The
        // default 192, 220, 192 reads C0DCC0 in either byte order.
        QTest::newRow("none") << QByteArray() << QColor(192, 220, 192) << "C0DCC0";
        QTest::newRow("pure red") << QByteArray("Color1=FF\r\n") << QColor(255, 0, 0) << "FF";
        // The key is spelled color1 here and Color1 in the other rows; both spellings must be
        // read.
        QTest::newRow("blue, written by the program") << QByteArray("color1=FF0000\r\n") << QColor(0, 0, 255) << "FF0000";
        QTest::newRow("not hexadecimal") << QByteArray("Color1=XYZ\r\n") << QColor(192, 220, 192) << "C0DCC0";
    }
    void storedColour()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QColor, colour);
        QFETCH(QString, windowColor);
        writeSettings("[Clau]\r\nAcord=oK\r\n" + stored);
        start();
        QCOMPARE(m_driver->seen, QStringList({"AcercaDe"}));
        QCOMPARE(main()->palette().color(QPalette::Window), colour);
        QCOMPARE(main()->windowColor(), windowColor);
        QVERIFY(m_messages->shown().isEmpty());
    }

    void chosenColourIsWrittenAndReadBack()
    {
        writeSettings("[Clau]\r\nAcord=oK\r\n");
        start();
        testsupport::ColourScript colours;
        // The answer is queued before the menu item runs, because the colour question is asked and
        // answered inside trigger().
        colours.answers << QColor(0, 0, 255);
        testsupport::child<QAction>(main(), "Colorventanaprincipal1")->trigger();
        QCOMPARE(colours.asks.size(), 1);
        QCOMPARE(colours.asks.first().first, QColor(192, 220, 192)); // WindowColor as the custom colour
        QCOMPARE(main()->windowColor(), QStringLiteral("FF0000"));
        QVERIFY(testsupport::writeFile(settingsPath() + ".check", {})); // the folder is writable
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("color1=FF0000"));
        m_context.reset();
        start();
        QCOMPARE(main()->palette().color(QPalette::Window), QColor(0, 0, 255));
    }

    void menuOpensBothWindows()
    {
        writeSettings("[Clau]\r\nAcord=oK\r\n");
        start();
        m_driver->shotPrefix = QStringLiteral("petalux-menu-");
        testsupport::child<QAction>(main(), "FloresdeBach1")->trigger();
        // Entry 0 is the splash, so the flower window and its zoom are entries 1 and 2 and the
        // elixir window starts at 3. The driver drops the second sighting of a window after its
        // zoom, which is why each name appears once.
        QCOMPARE(m_driver->seen.mid(1), QStringList({"florsBach", "Zm1"}));
        QVERIFY(m_driver->zoomPicture); // BACH.JPG
        testsupport::child<QAction>(main(), "ElixiresTolcanas1")->trigger();
        QCOMPARE(m_driver->seen.mid(3), QStringList({"Tolcan01", "Zm1"}));
        QVERIFY(m_driver->zoomPicture); // the first elixir's photo
        testsupport::saveShot(main(), "petalux-main");
    }
};

QTEST_MAIN(TestPetaluxStartup)
#include "tst_petalux_startup.moc"
