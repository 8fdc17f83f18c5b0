/*
 * Starts the whole program on a prepared folder and checks window creation, stored settings, menu
 * items, closing and a refused agreement. The context builds windows on demand and the main window
 * runs the start-up once shown. A driver deals with the modal windows that appear and keeps their
 * names, and a message script collects the messages. Settings are compared in the INI file as well
 * as in the running program.
 */
#include "tests/nivo/NivoFixture.h"
#include "tests/support/StartupModalDriver.h"
#include "tests/support/TestSupport.h"

#include "nivo/NivoContext.h"
#include "nivo/TAuri1.h"
#include "nivo/TAuri2.h"
#include "nivo/TBases.h"
#include "nivo/TBrDateForm.h"
#include "nivo/TClient.h"
#include "nivo/TMenuP.h"
#include "nivo/TVideo.h"
#include "nivo/Tconsulta.h"
#include "nivo/Tenferm2.h"

#include "platform/messages/Messages.h"
#include "platform/pictures/Pictures.h"
#include "platform/settings/IniFile.h"
#include "platform/table/Database.h"
#include "platform/table/Table.h"
#include "shared/TAboutBox1.h"
#include "shared/TCentre1.h"
#include "shared/TIns2.h"
#include "shared/TValorIndice.h"
#include "shared/TYEditor.h"
#include "shared/TZm1.h"
#include "shared/TsWeb.h"
#include "shared/capture/TVideo2.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTemporaryDir>

using namespace nivo;

class TestNivoStartup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<NivoContext> m_context;
    std::unique_ptr<testsupport::StartupModalDriver> m_driver;
    std::unique_ptr<platform::MessageScript> m_messages;

    QString folder() const { return m_dir.path(); }
    TMenuP *menu() const { return m_context->MenuP(); }
    // Ends the run with the item's name when the menu lacks it, so callers can use the pointer
    // without a check.
    QAction *item(const char *name) const
    {
        auto *action = menu()->findChild<QAction *>(QString::fromLatin1(name));
        if (!action)
            qFatal("no menu item %s", name);
        return action;
    }
    // Reads section Clau from disk through a new IniFile, so it shows what the program has written
    // and not what it holds.
    QString setting(const QString &key) const
    {
        return platform::IniFile(nivotest::settingsPath(folder())).readString(QStringLiteral("Clau"), key);
    }

    // Starts the program on the test folder and waits for the start-up to
    // finish, to stop at an error box or at a refused agreement.
    void start()
    {
        m_context = std::make_unique<NivoContext>(folder());
        menu()->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu()));
        // Any of the three outcomes ends the wait, so each caller must check which one it got.
        // Asking for Ins2() also builds that window if it does not exist yet.
        QTRY_VERIFY(menu()->started() || !m_messages->shown().isEmpty() || m_context->Ins2()->refused());
    }

    void startAccepted(const QByteArray &more = {})
    {
        // The extra lines follow Acord directly, so they become keys of section Clau.
        QVERIFY(nivotest::writeSettings(folder(), "[Clau]\r\nAcord=oK\r\n" + more));
        start();
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(folder()).removeRecursively() && QDir().mkpath(folder()));
        // Tests below count on these values: xVal has to be reset from 1 to 0, Indicador 3 puts
        // the mark on Aguja1, and Port 4 goes with Comm41.
        QVERIFY(nivotest::createTree(folder(), {{"xVal", 1}, {"Indicador", 3}, {"Port", 4}}));
        // Both helpers are ready before any context exists, because the start-up shows modal
        // windows and would otherwise wait for a user.
        m_messages = std::make_unique<platform::MessageScript>();
        m_driver = std::make_unique<testsupport::StartupModalDriver>();
    }

    void cleanup()
    {
        // Reset by hand because the default order is the reverse of declaration, which would
        // destroy the helpers before the program that uses them.
        m_context.reset();
        m_driver.reset();
        m_messages.reset();
    }

    void foldersOfTheProgram()
    {
        const NivoFolders folders = NivoFolders::under(folder());
        // The program and image folders end with a slash, the data and report folders do not, and
        // capturePrefix is the beginning of a file name. Code that joins names to them depends on
        // the difference.
        QVERIFY(folders.programFolder.endsWith(u'/'));
        QCOMPARE(folders.dataFolder, QDir(folder()).filePath("Dades"));
        QCOMPARE(folders.imageFolder, QDir(folder()).filePath("Imatges/"));
        QCOMPARE(folders.clientImageFolder, QDir(folder()).filePath("Img_cli/"));
        QCOMPARE(folders.capturePrefix, QDir(folder()).filePath("usuari/ali"));
        QCOMPARE(folders.reportFolder, QDir(folder()).filePath("Informes"));
    }

    QStringList dialogs() const
    {
        QStringList names;
        // Relies on the windows being direct children of the main window and on children() keeping
        // the order in which they were added, so the list shows the order of building.
        for (QObject *child : menu()->children()) {
            if (qobject_cast<QDialog *>(child))
                names << child->objectName();
        }
        return names;
    }

    // Every window is handed out by its instance name, built the first
    // time it is asked for; asked for in start-up order, they come in it.
    void windowsInStartUpOrder()
    {
        m_context = std::make_unique<NivoContext>(folder());
        // Creating the context builds the main window but no dialog yet.
        QVERIFY(dialogs().isEmpty());
        NivoContext &context = *m_context;
        QList<QObject *> windows;
        // The chain is evaluated from left to right, as C++17 guarantees for <<, so this is also
        // the order of building.
        windows << context.consulta() << context.ValorIndice() << context.sWeb() << context.Ins2()
                << context.Centre1() << context.AboutBox1() << context.Client() << context.Video2() << context.Auri1()
                << context.Auri2() << context.Video() << context.BrDateForm() << context.Zm1() << context.YEditor()
                << context.enferm2();
        QCOMPARE(dialogs(), (QStringList{"consulta", "ValorIndice", "sWeb", "Ins2", "Centre1", "AboutBox1", "Client",
                                         "Video2", "Auri1", "Auri2", "Video", "BrDateForm", "Zm1", "YEditor",
                                         "enferm2"}));
        // Index 12 is Zm1 in the chain above. A second request must return the same window, and
        // the count below shows that no other was added.
        QCOMPARE(static_cast<QObject *>(context.Zm1()), windows[12]);
        QCOMPARE(dialogs().size(), windows.size());
        QCOMPARE(m_context->Video2()->windowTitle(), QStringLiteral("Nivo-Test - CAPTURAR IMAGEN"));
        QCOMPARE(menu()->windowTitle(), QStringLiteral("NIVO-TEST"));
        // Nothing is opened before the main window is shown.
        for (platform::Table *table : m_context->Bases()->findChildren<platform::Table *>())
            QVERIFY(!table->isActive());
    }

    // A window that needs others builds them first: the zoom its three
    // hosts in their order, the ear-photo capture the reading window.
    void windowsComeWithWhatTheyNeed()
    {
        m_context = std::make_unique<NivoContext>(folder());
        m_context->Zm1();
        // Client, consulta and Auri1 are the hosts, built before the zoom itself.
        QCOMPARE(dialogs(), (QStringList{"Client", "consulta", "Auri1", "Zm1"}));
        m_context->Video();
        m_context->Video2();
        // Skips the four windows checked above. What Video and Video2 need exists by now, so each
        // adds only itself.
        QCOMPARE(dialogs().mid(4), (QStringList{"Video", "Video2"}));
    }

    // The start-up builds only the windows it shows.
    void startBuildsOnlyWhatItShows()
    {
        QVERIFY(nivotest::writeSettings(folder(), "[Clau]\r\nAcord=oK\r\n"));
        // start() is not used here, because its wait asks for Ins2() and could build the very
        // window that must be absent.
        m_context = std::make_unique<NivoContext>(folder());
        menu()->show();
        QTRY_VERIFY(menu()->started());
        QCOMPARE(dialogs(), QStringList{"AboutBox1"});
    }

    void firstStartShowsTheAgreement()
    {
        QImage logo(200, 85, QImage::Format_RGB32);
        logo.fill(QColor(30, 90, 160));
        // The main window asks for "LOGO.bmp": found whatever its case.
        QVERIFY(testsupport::writeFile(QDir(folder()).filePath("logo.BMP"), platform::encodeBmp(logo)));
        start();
        QVERIFY(menu()->started());
        // The agreement must come before the splash; only the first two windows seen are compared.
        QCOMPARE(m_driver->seen.mid(0, 2), (QStringList{"Ins2", "AboutBox1"}));
        QCOMPARE(setting("Acord"), QStringLiteral("oK"));
        // With no colour stored the default applies: 8311171 is 0x7ED183, held as blue, green,
        // red. Blue 7E, green D1 and red 83 therefore become QColor(0x83, 0xD1, 0x7E).
        QCOMPARE(menu()->windowColorValue(), 8311171u);
        QCOMPARE(menu()->windowColor(), QStringLiteral("7ED183"));
        QCOMPARE(menu()->palette().color(QPalette::Window), QColor(0x83, 0xD1, 0x7E));
        QVERIFY(!menu()->serialMode());
        QVERIFY(menu()->readingScale().isEmpty());
        QCOMPARE(menu()->logo().size(), QSize(200, 85));
        testsupport::saveShot(menu(), QStringLiteral("nivo-menup"));
        // Released before the second start, since start() creates the new context before the
        // assignment destroys the old one, and two programs would share the folder.
        m_context.reset();

        // The next start asks no more, and draws the window before the
        // splash comes.
        m_driver->seen.clear();
        // Created before start() so that it is there for the whole start-up.
        const testsupport::WindowOrder order;
        start();
        QVERIFY(menu()->started());
        QCOMPARE(m_driver->seen, QStringList{"AboutBox1"});
        QVERIFY(order.paintedBefore("MenuP", "AboutBox1"));
    }

    void storedSettings()
    {
        // The key is spelled Color1 here and color1 elsewhere; it must be found in either case.
        startAccepted("Color1=FFFFFF\r\nVal1=250\r\n");
        QVERIFY(menu()->started());
        QCOMPARE(menu()->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(menu()->readingScale(), QStringLiteral("250"));
        // xVal is reset at every start, and the device items stay hidden.
        QCOMPARE(nivotest::centroValue(folder(), "xVal").toInt(), 0);
        // No ComRS is stored, so the serial items belong to the hidden ones;
        // serialModeStaysReachable covers the opposite case.
        for (const char *hidden : {"N1", "Cero1", "Ajustelectura1", "AjusteTiempoLectura1", "Rs2321",
                                   "ComunicaciRS1", "Aparato"})
            QVERIFY2(!item(hidden)->isVisible(), hidden);
        QVERIFY(item("Lectura1")->isVisible());
        // Follows from Indicador 3 in the Centro row made by init().
        QVERIFY(item("Aguja1")->isChecked());
        // The catalogue and the diseases stay open for the whole run.
        QVERIFY(m_context->Bases()->catalogue()->isActive());
        QVERIFY(m_context->Bases()->diseases()->isActive());
        QVERIFY(m_context->Bases()->practice()->isActive());
    }

    void chosenColourIsWritten()
    {
        startAccepted();
        testsupport::ColourScript colours;
        // One answer for each opening of the colour dialog, in order; nullopt stands for a
        // cancelled one.
        colours.answers = {QColor(0x12, 0x34, 0x56), std::nullopt};
        item("Color1")->trigger();
        // Stored as blue, green, red: red 12, green 34 and blue 56 give 563412.
        QCOMPARE(setting("color1"), QStringLiteral("563412"));
        QCOMPARE(menu()->windowColor(), QStringLiteral("563412"));
        QCOMPARE(menu()->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
        item("Color1")->trigger(); // cancelled: nothing changes
        QCOMPARE(colours.asks.size(), 2);
        // The second dialog starts from the colour chosen in the first.
        QCOMPARE(colours.asks[1].first, QColor(0x12, 0x34, 0x56));
        QCOMPARE(setting("color1"), QStringLiteral("563412"));
    }

    void gaugeCheckMarks_data()
    {
        QTest::addColumn<int>("indicador");
        QTest::addColumn<QString>("checked");
        // 0 and 5 lie outside the four gauges and leave every item unmarked. Value 3, Aguja1, is
        // checked in storedSettings.
        QTest::newRow("0") << 0 << "";
        QTest::newRow("1") << 1 << "Horizontal1";
        QTest::newRow("2") << 2 << "Vertical1";
        QTest::newRow("4") << 4 << "Pastel1";
        QTest::newRow("5") << 5 << "";
    }

    void gaugeCheckMarks()
    {
        QFETCH(int, indicador);
        QFETCH(QString, checked);
        // init() has already made a tree with Indicador 3, so it is replaced before the program
        // starts.
        QVERIFY(QDir(folder()).removeRecursively() && QDir().mkpath(folder()));
        QVERIFY(nivotest::createTree(folder(), {{"Indicador", indicador}}));
        startAccepted();
        // Comparing all four items also proves that no second one is marked.
        for (const char *name : {"Horizontal1", "Vertical1", "Aguja1", "Pastel1"})
            QCOMPARE(item(name)->isChecked(), checked == QLatin1String(name));
        if (checked.isEmpty())
            return;
        // Choosing an item stores it and moves the mark.
        item("Vertical1")->trigger();
        // In the row for 2 the item was marked already, and choosing it again must keep the mark
        // instead of toggling it off.
        for (const char *name : {"Horizontal1", "Vertical1", "Aguja1", "Pastel1"})
            QCOMPARE(item(name)->isChecked(), QLatin1String(name) == QLatin1String("Vertical1"));
        QCOMPARE(nivotest::centroValue(folder(), "Indicador").toInt(), 2);
    }

    void serialModeStaysReachable()
    {
        startAccepted("ComRS=1\r\n");
        QVERIFY(menu()->serialMode());
        QVERIFY(item("Rs2321")->isVisible());
        QVERIFY(item("Comm41")->isChecked());
        QVERIFY(item("ComunicaciRS1")->isVisible());
        QVERIFY(item("ComunicaciRS1")->isChecked());
        // The item is a switch: triggered while checked, it turns serial mode off, writes 0 and
        // hides the port menu at once.
        item("ComunicaciRS1")->trigger();
        QVERIFY(!menu()->serialMode());
        QCOMPARE(setting("ComRS"), QStringLiteral("0"));
        QVERIFY(!item("Rs2321")->isVisible());
    }

    void helpAndAbout()
    {
        for (const char *page : {"Ayuda/FASES.htm", "Ayuda/NIVO-0.htm"})
            QVERIFY(testsupport::writeFile(QDir(folder()).filePath(QLatin1String(page)), "<html>Nivo</html>"));
        startAccepted();
        item("Fases1")->trigger();
        item("IntroduccinQZVTest1")->trigger();
        QCOMPARE(m_driver->helpPages.size(), 2);
        // Only the end of the path is compared, as the temporary folder differs from run to run.
        QVERIFY(m_driver->helpPages[0].endsWith(QStringLiteral("/Ayuda/FASES.htm")));
        QVERIFY(m_driver->helpPages[1].endsWith(QStringLiteral("/Ayuda/NIVO-0.htm")));
        // The splash of the start-up is the same AboutBox1 window, so its entry is cleared before
        // the menu item is tried.
        m_driver->seen.clear();
        item("Acercade1")->trigger();
        QCOMPARE(m_driver->seen, QStringList{"AboutBox1"});
    }

    void startsOnTheShippedTree()
    {
        testsupport::ProgramFolder shipped(testsupport::ProgramFolder::Contents::Shipped);
        // The test is skipped with the reason, not failed, where this folder cannot be prepared.
        if (!shipped.isReady())
            QSKIP(qPrintable(shipped.whyNot()));
        // Stores the agreement in the folder under test, so the start-up goes straight on to the
        // splash.
        QVERIFY(nivotest::writeSettings(shipped.path(), "[Clau]\r\nAcord=oK\r\n"));
        m_context = std::make_unique<NivoContext>(shipped.path());
        menu()->show();
        QTRY_VERIFY(menu()->started() || !m_messages->shown().isEmpty());
        // A message also ends the wait above, so its text is reported here if the start-up failed.
        QVERIFY2(m_messages->texts().isEmpty(), qPrintable(m_messages->texts().join(u'\n')));
        QVERIFY(m_context->Bases()->catalogue()->recordCount() > 0);
        QVERIFY(m_context->Bases()->diseases()->recordCount() > 0);
        m_driver->seen.clear();
        item("Datos1")->trigger();
        item("DatosCentro1")->trigger();
        QCOMPARE(m_driver->seen, (QStringList{"Client", "Centre1"}));
        QVERIFY(m_messages->texts().isEmpty());
        // The folder object is local and is destroyed when this function returns, before cleanup()
        // runs. The program has its tables open there and must let go first.
        m_context.reset();
    }

    void closeReleasesTheTables()
    {
        startAccepted();
        // Closing the window releases the tables but not their objects, which belong to the
        // context, so the pointer can still be used below.
        TBases *bases = m_context->Bases();
        menu()->close();
        for (platform::Table *table : {bases->practice(), bases->catalogue(), bases->diseases()})
            QVERIFY2(!table->isActive(), qPrintable(table->objectName()));
        QVERIFY(!bases->Database1()->isConnected());
    }

    // Last: the refusal ends the application's event loops, and no modal
    // window of a later test could run.
    void refusedAgreementEndsBeforeTheSplash()
    {
        // Set before start(), as the agreement appears during it. The driver is new for each test,
        // so the flag does not carry over. Qt Test runs the slots in the order they are declared,
        // so new tests belong above this one.
        m_driver->acceptAgreement = false;
        start();
        // start() also returns on a message, so the refusal itself is checked here.
        QTRY_VERIFY(m_context->Ins2()->refused());
        QVERIFY(!menu()->started());
        QVERIFY(!m_driver->seen.contains(QStringLiteral("AboutBox1")));
        // Nothing is stored on refusal, so the next start would ask again.
        QVERIFY(setting("Acord").isEmpty());
    }
};

QTEST_MAIN(TestNivoStartup)
#include "tst_nivo_startup.moc"
