/*
 * Runs the whole start-up and works the main menu on a newly made program folder for each test. A
 * test writes the settings it needs, calls start(), triggers menu items by object name, and then
 * compares the menu's state with the settings file and the Centro table on disk. Modal windows
 * would hold up the test, so a ModalDriver answers them and notes their names in "seen", while a
 * MessageScript records the message boxes. Both have to exist before start() is called.
 */
#include "tests/kolvar/KolvarFixture.h"
#include "tests/support/StartupModalDriver.h"
#include "tests/support/TestSupport.h"

#include "kolvar/KolvarContext.h"
#include "kolvar/KolvarSettings.h"
#include "kolvar/TBases.h"
#include "kolvar/TMenuP.h"

#include "platform/formats/Formats.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/settings/IniFile.h"
#include "shared/TAboutBox1.h"
#include "shared/TIns2.h"
#include "shared/TValorIndice.h"
#include "shared/TsWeb.h"
#include "platform/table/Database.h"
#include "platform/table/Table.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kolvar;

namespace {

// The start-up's and the menu's windows, and also the colour dialog with
// a chosen colour (or cancel) and the full-scale value dialog with a typed
// value.
class ModalDriver : public testsupport::StartupModalDriver
{
public:
    std::optional<QColor> colour; // none: cancel the colour dialog
    QString scaleToConfirm;       // typed into the full-scale value dialog

private:
    // Chooses by window type and leaves the rest to the base class. The full-scale value dialog
    // goes there too while scaleToConfirm is empty, so a test must set the text before it triggers
    // the menu item.
    void answer(QWidget *modal) override
    {
        if (auto *dialog = qobject_cast<QColorDialog *>(modal)) {
            if (colour) {
                // The colour has to be set before accept(), which takes the current colour as the
                // chosen one.
                dialog->setCurrentColor(*colour);
                dialog->accept();
            } else {
                dialog->reject();
            }
        } else if (qobject_cast<shared::TValorIndice *>(modal) && !scaleToConfirm.isEmpty()) {
            modal->findChild<QLineEdit *>("Edit1")->setText(scaleToConfirm);
            // A real click on the button runs the window's own code for confirming the value;
            // closing the dialog directly would pass it by.
            QTest::mouseClick(modal->findChild<QPushButton *>("Button1"), Qt::LeftButton);
        } else {
            StartupModalDriver::answer(modal);
        }
    }
};

// The added text follows straight after the [Clau] entries, so its first keys belong to that
// section until it opens another. "Val1=160\r\n[MenuP]\r\nImp=1\r\n" puts Val1 in [Clau] and Imp
// in [MenuP].
QByteArray acceptedSettings(const QByteArray &more = {})
{
    return "[Clau]\r\nAcord=oK\r\n" + more;
}

} // namespace

class TestKolvarStartup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_folder; // the program folder: m_dir, or a small disk of a test
    // Members are destroyed in reverse order, which would take the message script and the driver
    // away before the context. That is why cleanup() resets the three by hand.
    std::unique_ptr<KolvarContext> m_context;
    std::unique_ptr<ModalDriver> m_driver;
    std::unique_ptr<platform::MessageScript> m_messages;

    QString folder() const { return m_folder; }
    TMenuP *menu() const { return m_context->MenuP(); }
    // Finds a menu item by its object name. A wrong name ends the whole run, so the tests can use
    // the result without checking it for null.
    QAction *item(const char *name) const
    {
        auto *action = menu()->findChild<QAction *>(QString::fromLatin1(name));
        if (!action)
            qFatal("no menu item %s", name);
        return action;
    }
    // Reads the file at every call, so it shows what has reached the disk. The tests take an empty
    // text to mean that the key is not there.
    QString setting(const QString &section, const QString &key) const
    {
        return platform::IniFile(kolvartest::settingsPath(folder())).readString(section, key);
    }

    // Starts the program on the test folder and waits for the start-up to
    // finish, or to stop at an error box.
    void start()
    {
        m_context = std::make_unique<KolvarContext>(folder());
        menu()->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu()));
        // Entry mode "1" is the normal end of the start-up. A message box or a refused agreement
        // stops it earlier, and without these two conditions such tests would wait until the time
        // runs out. Recorded messages stay in the list, so one left from an earlier start would
        // end this wait at once.
        QTRY_VERIFY(m_context->Settings()->entryMode() == "1" || !m_messages->shown().isEmpty()
                    || m_context->Ins2()->refused());
    }

private slots:
    void initTestCase()
    {
        QApplication::setApplicationDisplayName(QStringLiteral("Programa Test de Ryodoraku"));
    }

    void init()
    {
        QVERIFY(m_dir.isValid());
        // A test may have pointed m_folder at a small disk, so it is set back before anything is
        // deleted or created.
        m_folder = m_dir.path();
        QDir(folder()).removeRecursively();
        QVERIFY(QDir().mkpath(folder()));
        // The tree made here holds no accepted agreement. A test that does not write settings of
        // its own therefore goes through a first start.
        QVERIFY(kolvartest::createTree(folder()));
        m_driver = std::make_unique<ModalDriver>();
        m_messages = std::make_unique<platform::MessageScript>();
    }

    void cleanup()
    {
        // The context goes while the driver and the message script still exist, so a window or
        // message that comes up during closing is still dealt with.
        m_context.reset();
        m_driver.reset();
        m_messages.reset();
    }

    void firstStartShowsAgreementThenSplash()
    {
        start();
        QCOMPARE(m_driver->seen, QStringList({"Ins2", "AboutBox1"}));
        QCOMPARE(setting("Clau", "Acord"), QStringLiteral("oK"));
        // 8311171 is 0x7ED183, with blue in the highest byte and red in the lowest: 7E blue, D1
        // green, 83 red. The same colour is therefore QColor(0x83, 0xD1, 0x7E) in the palette and
        // "7ED183" as settings text.
        QCOMPARE(menu()->windowColorValue(), 8311171u);
        QCOMPARE(menu()->palette().color(QPalette::Window), QColor(0x83, 0xD1, 0x7E));
        QCOMPARE(m_context->Settings()->windowColor(), QStringLiteral("7ED183"));
        // The default colour is held in memory only; starting the program must not write it to the
        // file.
        QVERIFY(!platform::IniFile(kolvartest::settingsPath(folder())).hasKey("Clau", "Color1"));
        QVERIFY(item("Formatofechaespaol1")->isChecked());
        QVERIFY(!item("FormatofechaIngles1")->isChecked());
        QVERIFY(!item("Impresora1")->isChecked());
        QVERIFY(!item("ConversinaRyodoraku1")->isChecked());
        QCOMPARE(menu()->readingScale(), QString());
        QVERIFY(m_messages->shown().isEmpty());
        QVERIFY(m_context->Bases()->practice()->isActive());
        // The practice table is open after the start-up, but the point reference table is not.
        QVERIFY(!m_context->Bases()->pointReference()->isActive());
    }

    void refusedAgreementStopsBeforeSplash()
    {
        // Has to be set before start(), because the agreement window is answered while start() is
        // still waiting.
        m_driver->acceptAgreement = false;
        start();
        QVERIFY(m_context->Ins2()->refused());
        QCOMPARE(m_driver->seen, QStringList({"Ins2"}));
        QVERIFY(setting("Clau", "Acord").isEmpty());
        QVERIFY(m_context->Settings()->entryMode().isEmpty());
        // The refusal asked the application to quit: an event loop started
        // now returns at once. Running the application's loop once clears
        // the request for the tests that follow.
        QEventLoop loop;
        // Keeps the test from hanging if no quit was requested: the loop would then end after five
        // seconds with 1, where -1 is expected.
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
        QCOMPARE(loop.exec(), -1);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    void foldersFollowTheProgramFolder()
    {
        start();
        const QString root = folder() + '/';
        QCOMPARE(menu()->programFolder(), root);
        QCOMPARE(m_context->Settings()->dataFolder(), root + "Kolvar/Dades/");
        QCOMPARE(m_context->Settings()->imageFolder(), root + "Kolvar/Imatges/");
        QCOMPARE(m_context->Settings()->clientImageFolder(), root + "Kolvar/Img_cli/");
        QCOMPARE(m_context->Settings()->textFolder(), root + "Kolvar/Odades");
        QCOMPARE(m_context->Settings()->helpFolder(), root + "Kolvar/Ayuda/");
        QCOMPARE(menu()->reportFolder(), root + "Kolvar/Informes/");
        // Tables are found through the database name, so it must lead to the same folder as the
        // settings do.
        QCOMPARE(platform::Database::folderOf("QZV3"), m_context->Settings()->dataFolder());
        // QLocale() is the application's default locale, so this covers number texts wherever no
        // other locale is named.
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    }

    void storedSettingsApply_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("printDialog");
        QTest::addColumn<bool>("scaling");
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<QString>("scale");
        QTest::newRow("english dates") << QByteArray("Fecha=I\r\n") << true << false << false << 8311171u << "";
        QTest::newRow("spanish dates") << QByteArray("Fecha=E\r\n") << false << false << false << 8311171u << "";
        // Only "I" selects English dates; another text counts as Spanish.
        QTest::newRow("other date text") << QByteArray("fecha=x\r\n") << false << false << false << 8311171u << "";
        // The stored text is a hexadecimal number with blue in the highest byte, so FF0000 is pure
        // blue and not red.
        QTest::newRow("stored colour") << QByteArray("Color1=FF0000\r\n") << false << false << false << 0xFF0000u << "";
        QTest::newRow("scale and switches")
            << QByteArray("Val1=160\r\nPuntoR=1\r\n[MenuP]\r\nImp=1\r\n") << false << true << true << 8311171u
            << "160";
    }
    void storedSettingsApply()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, english);
        QFETCH(bool, printDialog);
        QFETCH(bool, scaling);
        QFETCH(quint32, colour);
        QFETCH(QString, scale);
        QVERIFY(kolvartest::writeSettings(folder(), acceptedSettings(settings)));
        // Has to exist before start(), since it can only report on windows painted while it is
        // there.
        const testsupport::WindowOrder order;
        start();
        // The agreement was stored as accepted, so the splash is the only window that comes up.
        QCOMPARE(m_driver->seen, QStringList({"AboutBox1"}));
        // The window is drawn, in its stored colour, before the splash comes.
        QVERIFY(order.paintedBefore("MenuP", "AboutBox1"));
        QCOMPARE(item("FormatofechaIngles1")->isChecked(), english);
        QCOMPARE(item("Formatofechaespaol1")->isChecked(), !english);
        QCOMPARE(item("Impresora1")->isChecked(), printDialog);
        QCOMPARE(m_context->Settings()->showPrintDialog(), printDialog);
        QCOMPARE(item("ConversinaRyodoraku1")->isChecked(), scaling);
        QCOMPARE(m_context->Settings()->meridianScaling(), scaling);
        QCOMPARE(menu()->windowColorValue(), colour);
        QCOMPARE(menu()->palette().color(QPalette::Window), platform::colorFromValue(colour));
        QCOMPARE(menu()->readingScale(), scale);
    }

    void invalidColourIsReportedAndWindowStaysUsable()
    {
        QVERIFY(kolvartest::writeSettings(folder(), acceptedSettings("Color1=verde\r\n")));
        start();
        // The stored text is read as a hexadecimal number with "$" put in front, and the message
        // quotes it in that form, although the file holds only "verde".
        QCOMPARE(m_messages->texts(), QStringList({"'$verde' no es un valor entero válido"}));
        QCOMPARE(m_messages->shown().first().kind, platform::MessageKind::Error);
        // The rest of the start-up is skipped: no splash, no check marks.
        QVERIFY(m_driver->seen.isEmpty());
        // The value could not be read, so the default colour stays in place.
        QCOMPARE(menu()->windowColorValue(), 8311171u);
        QVERIFY(menu()->isVisible() && menu()->isEnabled());
        // Although the start-up broke off, the menu must still work and must still write to the
        // settings file.
        item("FormatofechaIngles1")->trigger();
        QCOMPARE(setting("Clau", "Fecha"), QStringLiteral("I"));
        QVERIFY(item("FormatofechaIngles1")->isChecked());
    }

    void missingDataFolderIsReported()
    {
        // With the folder gone the start-up ends in a message box, and that is what lets start()
        // return.
        QVERIFY(QDir(kolvartest::dataFolder(folder())).removeRecursively());
        start();
        QCOMPARE(m_messages->shown().size(), 1);
        QVERIFY(m_messages->texts().first().contains("Dades"));
        QVERIFY(menu()->isVisible());
    }

    void deviceSettingsAreResetAndHidden()
    {
        // The starting value of xVal is given when the tree is created, so the folder prepared by
        // init() is removed and built again.
        QVERIFY(QDir(folder()).removeRecursively() && QDir().mkpath(folder()));
        QVERIFY(kolvartest::createTree(folder(), {{"xVal", 1}}));
        QVERIFY(kolvartest::writeSettings(folder(), acceptedSettings()));
        start();
        // The table began with 1, so the 0 must have been written by the start-up.
        QCOMPARE(kolvartest::centroValue(folder(), "xVal"), 0);
        // isVisible() on an action tells whether it may appear in its menu, so no menu has to be
        // opened for these checks.
        for (const char *name : {"Rs2321", "N1", "Ajustecero1", "Ajustelectura1", "AjusteTiempoLectura1",
                                 "PiePie1", "Manomano1"})
            QVERIFY2(!item(name)->isVisible(), name);
        for (const char *name : {"Indicador1", "Horario1", "ValorTotalIndice1", "Color1", "Impresora1"})
            QVERIFY2(item(name)->isVisible(), name);
    }

    void therapyItemsAreEnabled()
    {
        QVERIFY(kolvartest::writeSettings(folder(), acceptedSettings()));
        start();
        for (const char *name : {"PlantasMedicinales1", "Homeopatia1", "FloresdeBach1", "ElixiresTolcanas1"})
            QVERIFY2(item(name)->isEnabled(), name);
        QVERIFY(item("ValorTotalIndice1")->isEnabled());
        QCOMPARE(item("Lectura2")->text(), QStringLiteral("Insetar datos"));
        QCOMPARE(item("erapeutica1")->text(), QStringLiteral("Terapéutica"));
    }

    void checkMarksFollowCentro_data()
    {
        QTest::addColumn<QVariantMap>("centro");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QStringList>("unchecked");
        // Each field value picks one item of its group: Indicador 3 checks Aguja1, TiempoL 2
        // checks N2horas1, Port 4 checks Comm41. With pie_pie and mano_mano both at 1, only
        // PiePie1 is expected to be checked.
        QTest::newRow("stored values")
            << QVariantMap{{"Indicador", 3}, {"TiempoL", 2}, {"Port", 4}, {"Cero", 7}, {"Margen", 0},
                           {"TiempoL1", 5}, {"pie_pie", 1}, {"mano_mano", 1}}
            << QStringList{"Aguja1", "N2horas1", "Comm41", "Cero71", "Margen01", "N5seg1", "PiePie1"}
            << QStringList{"Horizontal1", "N0horas1", "Comm11", "Cero31", "Margen11", "N2seg1", "Manomano1"};
        // None of these numbers has an item in its group, so the whole group must stay unchecked
        // instead of falling back to a default item.
        QTest::newRow("values without an item")
            << QVariantMap{{"Indicador", 0}, {"TiempoL", 5}, {"Port", 9}, {"Cero", 4}}
            << QStringList{}
            << QStringList{"Horizontal1", "Vertical1", "Aguja1", "Pastel1", "N0horas1", "N1hora1",
                           "N2horas1", "Comm11", "Comm61", "Cero31", "Cero91", "PiePie1"};
    }
    void checkMarksFollowCentro()
    {
        QFETCH(QVariantMap, centro);
        QFETCH(QStringList, checked);
        QFETCH(QStringList, unchecked);
        QVERIFY(QDir(folder()).removeRecursively() && QDir().mkpath(folder()));
        // The values are handed over at creation, so they are in the table before the program
        // first reads it.
        QVERIFY(kolvartest::createTree(folder(), centro));
        QVERIFY(kolvartest::writeSettings(folder(), acceptedSettings()));
        start();
        for (const QString &name : checked)
            QVERIFY2(item(qPrintable(name))->isChecked(), qPrintable(name));
        for (const QString &name : unchecked)
            QVERIFY2(!item(qPrintable(name))->isChecked(), qPrintable(name));
    }

    void centroItemsWriteAtOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("others");
        // "others" lists items of the same group, which must lose their check mark when the named
        // item is chosen.
        QTest::newRow("Horizontal") << "Horizontal1" << "Indicador" << 1 << QStringList{"Vertical1", "Aguja1", "Pastel1"};
        QTest::newRow("Pastel") << "Pastel1" << "Indicador" << 4 << QStringList{"Horizontal1", "Vertical1", "Aguja1"};
        QTest::newRow("2 horas") << "N2horas1" << "TiempoL" << 2 << QStringList{"N0horas1", "N1hora1"};
        QTest::newRow("Comm3") << "Comm31" << "Port" << 3 << QStringList{"Comm11", "Comm21", "Comm61"};
        QTest::newRow("cero 9") << "Cero91" << "Cero" << 9 << QStringList{"Cero31", "Cero51", "Cero71"};
        QTest::newRow("lectura 4") << "Margen41" << "Margen" << 4 << QStringList{"Margen01", "Margen31"};
        QTest::newRow("3 seg.") << "N3seg1" << "TiempoL1" << 3 << QStringList{"N2seg1", "N4seg1", "N5seg1"};
    }
    void centroItemsWriteAtOnce()
    {
        QFETCH(QString, name);
        QFETCH(QString, field);
        QFETCH(int, value);
        QFETCH(QStringList, others);
        QVERIFY(kolvartest::writeSettings(folder(), acceptedSettings()));
        start();
        // Triggering the others first leaves the field with a different value and one of them
        // checked. The last trigger then has to change both, so a value that was right from the
        // beginning cannot let the test pass.
        for (const QString &other : others)
            item(qPrintable(other))->trigger();
        item(qPrintable(name))->trigger();
        // The program still has its table open here, so the value must have been written without
        // waiting for the program to close.
        QCOMPARE(kolvartest::centroValue(folder(), field), value);
        QVERIFY(item(qPrintable(name))->isChecked());
        for (const QString &other : others)
            QVERIFY2(!item(qPrintable(other))->isChecked(), qPrintable(other));
    }

    void togglesSwitchTheirField_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("field");
        QTest::newRow("Pie-Pie") << "PiePie1" << "pie_pie";
        QTest::newRow("Mano-mano") << "Manomano1" << "mano_mano";
    }
    void togglesSwitchTheirField()
    {
        QFETCH(QString, name);
        QFETCH(QString, field);
        QVERIFY(QDir(folder()).removeRecursively() && QDir().mkpath(folder()));
        // Starts from 7 to show that the toggle tests for 0 and not for 1. The field goes from 7
        // to 0 and then to 1; the 7 does not come back.
        QVERIFY(kolvartest::createTree(folder(), {{field, 7}}));
        QVERIFY(kolvartest::writeSettings(folder(), acceptedSettings()));
        start();
        QAction *toggle = item(qPrintable(name));
        // deviceSettingsAreResetAndHidden expects this item to be hidden after the start-up;
        // trigger() runs it all the same.
        toggle->trigger(); // any value but 0 becomes 0
        QCOMPARE(kolvartest::centroValue(folder(), field), 0);
        QVERIFY(!toggle->isChecked());
        toggle->trigger();
        QCOMPARE(kolvartest::centroValue(folder(), field), 1);
        QVERIFY(toggle->isChecked());
    }

    void settingsItemsWriteTheFileAtOnce()
    {
        QVERIFY(kolvartest::writeSettings(folder(), acceptedSettings()));
        start();
        // Each click has to show in three places: the file, the check mark and the settings object
        // the other windows read.
        item("Impresora1")->trigger();
        QCOMPARE(setting("MenuP", "Imp"), QStringLiteral("1"));
        QVERIFY(item("Impresora1")->isChecked() && m_context->Settings()->showPrintDialog());
        item("Impresora1")->trigger();
        QCOMPARE(setting("MenuP", "Imp"), QStringLiteral("0"));
        QVERIFY(!item("Impresora1")->isChecked());

        item("ConversinaRyodoraku1")->trigger();
        QCOMPARE(setting("Clau", "PuntoR"), QStringLiteral("1"));
        QVERIFY(item("ConversinaRyodoraku1")->isChecked() && m_context->Settings()->meridianScaling());

        item("FormatofechaIngles1")->trigger();
        QCOMPARE(setting("Clau", "Fecha"), QStringLiteral("I"));
        QVERIFY(item("FormatofechaIngles1")->isChecked() && !item("Formatofechaespaol1")->isChecked());
        // Going back to Spanish dates writes "E" and does not delete the key.
        item("Formatofechaespaol1")->trigger();
        QCOMPARE(setting("Clau", "Fecha"), QStringLiteral("E"));
        QCOMPARE(m_context->Settings()->dateOrder(), QStringLiteral("E"));
        QVERIFY(!item("FormatofechaIngles1")->isChecked() && item("Formatofechaespaol1")->isChecked());
        // The earlier writes must have left the other entries of the file alone. Without this one
        // the agreement would be asked for again at the next start.
        QCOMPARE(setting("Clau", "Acord"), QStringLiteral("oK"));
    }

    // On a full disk a settings item says why it could not store the
    // setting, keeps its old state and leaves the file as it was.
    void settingsItemOnFullDiskIsReported()
    {
        testsupport::SmallDisk disk(8 * 1024 * 1024);
        // Where a small disk cannot be mounted the test is skipped with the reason, and does not
        // count as failed.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        // From here on folder(), setting() and start() work on the small disk; init() sets the
        // path back for the next test.
        m_folder = disk.path();
        QVERIFY(kolvartest::createTree(folder()));
        QVERIFY(kolvartest::writeSettings(folder(), acceptedSettings("Fecha=E\r\n")));
        start();
        QVERIFY(m_messages->shown().isEmpty());

        // The callback makes one attempt to save and returns the text of a new message, or an
        // empty text if none was added. It compares the counts before and after because the script
        // keeps earlier messages.
        testsupport::checkFullDiskSave(disk, kolvartest::settingsPath(folder()), [this] {
            const int shown = int(m_messages->shown().size());
            item("FormatofechaIngles1")->trigger();
            return m_messages->shown().size() == shown ? QString() : m_messages->shown().last().text;
        });
        // One message in all, together with the stored "I" checked below, means that one attempt
        // was refused and a later one went through.
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().kind, platform::MessageKind::Error);
        const platform::ShownMessage shown = m_messages->shown().constFirst();
        // The script only recorded the message, so a real box is built from the same kind and text
        // for the picture.
        std::unique_ptr<QMessageBox> box(platform::Messages::createBox({shown.kind, shown.text, {}, {}, {}}));
        box->show();
        testsupport::saveShot(box.get(), QStringLiteral("kolvar_full_disk_setting"));
        QCOMPARE(setting("Clau", "Fecha"), QStringLiteral("I"));
        QVERIFY(item("FormatofechaIngles1")->isChecked() && !item("Formatofechaespaol1")->isChecked());
        m_context.reset(); // closes the tables before the disk goes
    }

    void chosenColourIsStoredAndReadBack()
    {
        QVERIFY(kolvartest::writeSettings(folder(), acceptedSettings()));
        start();
        // Red 10, green 20 and blue F0 are stored in the order blue, green, red, which gives
        // "F02010".
        m_driver->colour = QColor(0x10, 0x20, 0xF0);
        item("Color1")->trigger();
        // The dialog's first custom colour must hold the window colour that was in use before the
        // choice.
        QCOMPARE(QColorDialog::customColor(0), QColor(0x83, 0xD1, 0x7E));
        QCOMPARE(m_context->Settings()->windowColor(), QStringLiteral("F02010"));
        QVERIFY(QFile::exists(kolvartest::settingsPath(folder())));
        QFile file(kolvartest::settingsPath(folder()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The raw text is read because the key is written in lower case here, while other tests
        // supply it as "Color1"; the restart below must find it in this spelling.
        QVERIFY(file.readAll().contains("color1=F02010"));

        // The old context has to go first, so that the second start takes the colour from the file
        // and not from memory.
        m_context.reset();
        m_driver->seen.clear();
        start();
        QCOMPARE(menu()->windowColorValue(), 0xF02010u);
        QCOMPARE(menu()->palette().color(QPalette::Window), QColor(0x10, 0x20, 0xF0));
    }

    void cancelledColourChangesNothing()
    {
        QVERIFY(kolvartest::writeSettings(folder(), acceptedSettings()));
        start();
        // The driver's colour was left empty, so it cancels the dialog.
        item("Color1")->trigger();
        QCOMPARE(m_driver->seen.last(), QStringLiteral("ColorDialog1"));
        QCOMPARE(menu()->windowColorValue(), 8311171u);
        QVERIFY(setting("Clau", "Color1").isEmpty());
    }

    void fullScaleValueReachesTheMainWindow()
    {
        QVERIFY(kolvartest::writeSettings(folder(), acceptedSettings("Val1=160\r\n")));
        start();
        // The file starts with 160, so finding 200 in the main window and in the file shows that
        // the typed value reached both.
        m_driver->scaleToConfirm = QStringLiteral("200");
        item("ValorTotalIndice1")->trigger();
        QCOMPARE(m_driver->seen.last(), QStringLiteral("ValorIndice"));
        QCOMPARE(menu()->readingScale(), QStringLiteral("200"));
        QCOMPARE(setting("Clau", "Val1"), QStringLiteral("200"));
    }

    void helpItemsOpenTheirPage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("page");
        QTest::newRow("Introducción") << "Introduccin1" << "KOL-0.htm";
        QTest::newRow("Instalación") << "Instalacinyconfiguracin1" << "KOL-1-a.htm";
        QTest::newRow("Consultante") << "Datoddelconsultanteylectura1" << "KOL-1-b.htm";
        QTest::newRow("Consulta") << "Consultadedatos1" << "KOL-1-c.htm";
        QTest::newRow("Puntos") << "Puntosdemedicin1" << "KOL-1-e.htm";
        QTest::newRow("Problemas") << "Deteccindeproblemas1" << "KOL-1-f.htm";
        QTest::newRow("Ryodoraku") << "Ryodoraku2" << "KOL.htm";
    }
    void helpItemsOpenTheirPage()
    {
        QFETCH(QString, name);
        QFETCH(QString, page);
        // The page is created in lower case, for example "kol-0.htm" for "KOL-0.htm". Where file
        // names differ by case, it is found only if the program looks it up regardless of case,
        // and startPage() must then return the name as it is on disk.
        QFile help(QDir(folder()).filePath("Kolvar/Ayuda/" + page.toLower()));
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.write("<html><body><p>Ayuda</p></body></html>");
        help.close();
        QVERIFY(kolvartest::writeSettings(folder(), acceptedSettings()));
        start();
        item(qPrintable(name))->trigger();
        QCOMPARE(m_driver->seen.last(), QStringLiteral("sWeb"));
        QCOMPARE(m_context->sWeb()->startPage(), help.fileName());
        QCOMPARE(m_driver->helpPages, QStringList({help.fileName()}));
    }

    void menuItemOpensItsWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("entryMode");
        // Only this item changes the entry mode, to "5"; the others must leave it at the "1" that
        // the start-up set.
        QTest::newRow("Insetar datos") << "Lectura2" << "Client" << "5";
        QTest::newRow("Datos del Centro") << "DatosCentro1" << "Centre1" << "1";
        QTest::newRow("Puntos acupuntura") << "Buscarinfopuntos1" << "PuntsAcu" << "1";
        QTest::newRow("Homeopatia") << "Homeopatia1" << "Vernal" << "1";
    }

    void menuItemOpensItsWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, entryMode);
        QVERIFY(kolvartest::writeSettings(folder(), acceptedSettings()));
        start();
        // The local text "item" hides the method of the same name, hence "this->".
        QAction *action = this->item(qPrintable(item));
        QVERIFY(action->isEnabled());
        action->trigger();
        QCOMPARE(m_driver->seen.last(), window);
        QCOMPARE(m_context->Settings()->entryMode(), entryMode);
    }

    void aboutBoxFromMenuAndScreenshots()
    {
        const QString logo = QDir(folder()).filePath("LOGO.JPG");
        QImage picture(400, 170, QImage::Format_RGB888);
        picture.fill(QColor(30, 90, 160));
        // savePicture() returns an error text, so an empty result means success. The logo has to
        // be in the folder before start(), which loads it.
        QVERIFY(platform::savePicture(picture, logo).isEmpty());
        QVERIFY(kolvartest::writeSettings(folder(), acceptedSettings()));
        start();
        QCOMPARE(menu()->logo().size(), QSize(400, 170));
        auto *image = menu()->findChild<QLabel *>("Image1");
        // The label shows the logo at half size with its proportions kept: 400×170 becomes 200×85.
        QCOMPARE(image->size(), QSize(200, 85));
        QVERIFY(!image->pixmap().isNull());
        // Anchored to the bottom right corner.
        const QRect inWindow(image->mapTo(menu(), QPoint(0, 0)), image->size());
        QVERIFY(menu()->width() - inWindow.right() < 40);
        QVERIFY(menu()->height() - inWindow.bottom() < 40);
        testsupport::saveShot(menu(), QStringLiteral("kolvar_menup"));

        // Has to be queued before the trigger, which returns only when the modal box has closed.
        // The timer then fires inside the box's own event loop, while it is on screen.
        QTimer::singleShot(0, m_context->AboutBox1(),
                           [this] { testsupport::saveShot(m_context->AboutBox1(), "kolvar_aboutbox"); });
        item("Acercade1")->trigger();
        // The same window serves as splash and as about box, so its name appears twice.
        QCOMPARE(m_driver->seen, QStringList({"AboutBox1", "AboutBox1"}));
    }

    void closingReleasesCentroAndDatabase()
    {
        QVERIFY(kolvartest::writeSettings(folder(), acceptedSettings()));
        start();
        QVERIFY(m_context->Bases()->Database1()->isConnected());
        item("Salir1")->trigger();
        QVERIFY(!menu()->isVisible());
        // The context still exists here, so the table and the connection must have been closed by
        // leaving the program and not by destroying the objects.
        QVERIFY(!m_context->Bases()->practice()->isActive());
        QVERIFY(!m_context->Bases()->Database1()->isConnected());
    }

    void startsOnTheShippedTree()
    {
        // Empties the folder first, so that the tables made by init() do not mix with the shipped
        // ones.
        QVERIFY(QDir(folder()).removeRecursively() && QDir().mkpath(folder()));
        if (!testsupport::copyProgramTree(folder())
            || !platform::pathExists(QDir(folder()).filePath("Kolvar/Dades/Centro.dbf")))
            QSKIP("no shipped program folder with Kolvar's tables");
        start();
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join('\n')));
        QCOMPARE(m_context->Settings()->entryMode(), QStringLiteral("1"));
        // No settings are written in this test, so the agreement is asked for as on a first start.
        QCOMPARE(m_driver->seen, QStringList({"Ins2", "AboutBox1"}));
        QCOMPARE(menu()->readingScale(), QStringLiteral("160"));
        QVERIFY(!menu()->logo().isNull());
        testsupport::saveShot(menu(), QStringLiteral("kolvar_menup_shipped"));

        // Has to be set before the trigger, because the help window is opened and answered while
        // the trigger is still running.
        m_driver->browserShot = QStringLiteral("kolvar_ayuda");
        item("Introduccin1")->trigger();
        QCOMPARE(m_driver->helpPages.size(), 1);
        QVERIFY(m_driver->helpPages.first().endsWith("/Kolvar/Ayuda/KOL-0.htm"));
    }
};

QTEST_MAIN(TestKolvarStartup)
#include "tst_kolvar_startup.moc"
