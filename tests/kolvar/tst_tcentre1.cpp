/*
 * Works the practice data dialog TCentre1 with key and mouse events and checks what reaches the
 * Centro table, the logo files and Reg.INI. For each test init() empties the folder, creates a
 * small program tree and builds the window on the tables and settings held in m_parts. Messages go
 * to m_messages, where a test queues answers beforehand and reads the texts afterwards. Stored
 * values are read back through a table object of their own, so text that is merely typed or
 * pending does not pass for stored.
 */
#include "tests/kolvar/KolvarFixture.h"
#include "tests/kolvar/WindowParts.h"
#include "tests/support/TestSupport.h"

#include "kolvar/TCentre1.h"

#include "platform/messages/Messages.h"
#include "platform/pictures/Pictures.h"
#include "platform/placement/WindowPlacement.h"
#include "platform/settings/IniFile.h"
#include "platform/table/Table.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kolvar;

namespace {

QString centroText(const QString &programFolder, const QString &field)
{
    // A second, read-only table object opens the file for each call and therefore sees what was
    // posted, not an edit still open in the window's own table. If it does not open, the returned
    // marker matches no expected text and the comparison fails with a readable value.
    platform::Table centro;
    centro.setDatabaseName(kolvartest::dataFolder(programFolder));
    centro.setTableName(QStringLiteral("Centro"));
    centro.setReadOnly(true);
    return centro.open() ? centro.asString(field) : QStringLiteral("<no se abre>");
}

QImage testPicture(const QColor &colour)
{
    // The size of 200 by 85 is checked again on the stored logo files in chosenLogoIsStored(), so
    // the two must change together.
    QImage image(200, 85, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestTCentre1 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The window is built on the tables and settings in here, so this has to outlive it. The order
    // of the members ensures that on destruction, and build() and cleanup() drop the window first
    // for the same reason.
    std::unique_ptr<kolvartest::WindowParts> m_parts;
    std::unique_ptr<TCentre1> m_window;
    std::unique_ptr<platform::MessageScript> m_messages;

    QString folder() const { return m_dir.path(); }
    TCentre1 *window() const { return m_window.get(); }
    // Controls are found by object name. A renamed control gives a null pointer here, and the test
    // that uses it crashes instead of failing with a message.
    QLineEdit *edit(const char *name) const { return window()->findChild<QLineEdit *>(QLatin1String(name)); }
    QPushButton *button(const char *name) const
    {
        return window()->findChild<QPushButton *>(QLatin1String(name));
    }

    void open()
    {
        // A QVERIFY that fails in a helper leaves only the helper: the calling test is marked as
        // failed but runs on.
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    // Types into an edit as the user does: the old text selected and replaced.
    static void retype(QLineEdit *edit, const QString &text)
    {
        // With the old text selected, the first character replaces it and the others follow. Each
        // one travels as the text of a key event under Key_unknown, so letters such as 'Ñ' and 'ú'
        // get through without a key code of their own.
        edit->setFocus();
        edit->selectAll();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    QString programFile(const char *name) const { return QDir(folder()).filePath(QLatin1String(name)); }

    void build(const QString &programFolder)
    {
        // The old window goes before the parts it was built on are replaced. If connect() fails,
        // the function ends there and m_window stays null.
        m_window.reset();
        m_parts = std::make_unique<kolvartest::WindowParts>(programFolder);
        QVERIFY(m_parts->connect());
        m_window = std::make_unique<TCentre1>(m_parts->bases, m_parts->settings);
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The temporary folder belongs to the test object and is shared by its tests, so each one
        // empties it and makes it again. A logo or Reg.INI left by an earlier test would spoil the
        // checks that these files do not exist.
        QDir(folder()).removeRecursively();
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(kolvartest::createTree(folder(), {{"DESC1", "Acupuntura"}}));
        build(folder());
        // Created after the window is built, so the script holds only the messages that come up
        // during the test's own steps.
        m_messages = std::make_unique<platform::MessageScript>();
    }

    void cleanup()
    {
        m_window.reset();
        m_parts.reset();
        m_messages.reset();
    }

    void showsTheRecord()
    {
        open();
        QCOMPARE(window()->windowTitle(), QStringLiteral("DATOS DE LA EMPRESA"));
        QCOMPARE(edit("EditNOMC")->text(), QStringLiteral("Centro de prueba"));
        QCOMPARE(edit("EditDESC")->text(), QStringLiteral("Acupuntura"));
        // Showing the window leaves the shared practice table open, which the tests that post
        // through it later rely on.
        QVERIFY(m_parts->bases.practice()->isActive());
    }

    // A title bar without buttons, centred with its frame at every showing.
    void titleWithoutButtonsCentred()
    {
        // CustomizeWindowHint switches off Qt's default title bar set, so just the hints named
        // explicitly count. The title must be among them and the four buttons must not.
        const Qt::WindowFlags flags = window()->windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowTitleHint));
        for (const Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                            Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
            QVERIFY(!flags.testFlag(button));
        QRect first;
        // The second round proves that the window is placed anew at each showing: after the first
        // it is closed and moved to the corner, and it still has to come back to the same
        // rectangle.
        for (int showing = 0; showing < 2; ++showing) {
            open();
            const QRect centred = platform::centredGeometry(window()->screen()->availableGeometry(), window()->size(),
                                                            platform::expectedFrame(window()));
            // The window system may place the window a moment after it is exposed, so the
            // comparison is repeated until it holds or times out.
            QTRY_COMPARE(window()->geometry(), centred);
            if (showing == 0)
                first = centred;
            QCOMPARE(window()->geometry(), first);
            button("Cancelar")->click();
            window()->move(0, 0);
        }
    }

    // A folder where the logo should be: said once, naming the file.
    void logoFolderIsReported()
    {
        QVERIFY(QDir(folder()).mkdir(QStringLiteral("LOGO.JPG")));
        open();
        QCOMPARE(m_messages->shown().size(), 1);
        QVERIFY2(m_messages->texts().constFirst().contains(QStringLiteral("LOGO.JPG"))
                     && m_messages->texts().constFirst().contains(QStringLiteral("carpeta")),
                 qPrintable(m_messages->texts().constFirst()));
    }

    void confirmStoresTheEdits()
    {
        open();
        retype(edit("EditNOMC"), QStringLiteral("Consulta Ñandú"));
        retype(edit("EditTELF"), QStringLiteral("912 345 678"));
        QTest::mouseClick(button("Aceptar"), Qt::LeftButton);
        QVERIFY(!window()->isVisible());
        QCOMPARE(centroText(folder(), "NOMC"), QStringLiteral("Consulta Ñandú"));
        QCOMPARE(centroText(folder(), "TELF"), QStringLiteral("912 345 678"));
        // DESC1 was seeded in init() and not typed over, so confirming must leave it as it was.
        QCOMPARE(centroText(folder(), "DESC1"), QStringLiteral("Acupuntura"));
        QVERIFY(m_messages->shown().isEmpty());
    }

    void leavingDropsTheEdits_data()
    {
        QTest::addColumn<bool>("withEscape");
        QTest::newRow("Salir") << false;
        QTest::newRow("Escape, then Salir") << true;
    }

    // A settings item posts Centro after the window was left: what was
    // typed must not be stored with it.
    void leavingDropsTheEdits()
    {
        QFETCH(bool, withEscape);
        open();
        retype(edit("EditNOMC"), QStringLiteral("No guardar"));
        if (withEscape) {
            // Esc is no way out: the window stays with what was typed.
            QTest::keyClick(edit("EditNOMC"), Qt::Key_Escape);
            QVERIFY(window()->isVisible());
            QCOMPARE(edit("EditNOMC")->text(), QStringLiteral("No guardar"));
        }
        QTest::mouseClick(button("Cancelar"), Qt::LeftButton);
        QVERIFY(!window()->isVisible());
        // As the "Vertical" indicator item stores its choice.
        platform::Table *centro = m_parts->bases.practice();
        // The window and this step share one table object. Text left behind in the record buffer
        // would be written by this post along with the indicator, and the check of NOMC below
        // would find "No guardar".
        QVERIFY(centro->edit() && centro->setValue(QStringLiteral("Indicador"), 2) && centro->post());
        QCOMPARE(kolvartest::centroValue(folder(), "Indicador"), 2);
        QCOMPARE(centroText(folder(), "NOMC"), QStringLiteral("Centro de prueba"));
        open();
        QCOMPARE(edit("EditNOMC")->text(), QStringLiteral("Centro de prueba"));
    }

    // The close box asks about what was typed: Sí stores it, No drops it
    // (a later post of Centro stores nothing), Cancelar keeps the window.
    void closeBoxAsksAboutTheEdits_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<platform::MessageAnswer>("answer");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("closed");
        const QString before = QStringLiteral("Centro de prueba");
        const QString typed = QStringLiteral("Consulta Nueva");
        QTest::newRow("Si") << true << platform::MessageAnswer::Yes << typed << true;
        QTest::newRow("No") << true << platform::MessageAnswer::No << before << true;
        QTest::newRow("Cancelar") << true << platform::MessageAnswer::Cancel << before << false;
        // Ok stands for "no question expected" in this table: the test queues no answer for it and
        // expects an empty message list.
        QTest::newRow("nothing typed") << false << platform::MessageAnswer::Ok << before << true;
    }

    void closeBoxAsksAboutTheEdits()
    {
        QFETCH(bool, typed);
        QFETCH(platform::MessageAnswer, answer);
        QFETCH(QString, stored);
        QFETCH(bool, closed);
        open();
        if (typed)
            retype(edit("EditNOMC"), QStringLiteral("Consulta Nueva"));
        if (answer != platform::MessageAnswer::Ok)
            m_messages->queue(answer);
        window()->close();
        QCOMPARE(m_messages->texts(),
                 typed ? QStringList{QStringLiteral("Salvar Cambios Consulta Nueva?")} : QStringList());
        QCOMPARE(m_messages->unexpectedCount(), 0);
        QCOMPARE(window()->isVisible(), !closed);
        // After Cancelar the window is still open with the typed text, so it is left through its
        // own button before the table is posted. The stored name must be the old one in that case
        // too.
        if (!closed) {
            QCOMPARE(edit("EditNOMC")->text(), QStringLiteral("Consulta Nueva"));
            QTest::mouseClick(button("Cancelar"), Qt::LeftButton);
        }
        platform::Table *centro = m_parts->bases.practice();
        QVERIFY(centro->edit() && centro->setValue(QStringLiteral("Indicador"), 2) && centro->post());
        QCOMPARE(centroText(folder(), "NOMC"), stored);
    }

    void enterMovesToTheNextEdit_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        const char *const chain[] = {"EditNOMC", "EditDESC", "EditDESC2", "EditNOMP", "EditCALLE", "EditPOB",
                                     "EditCP",   "EditPROV", "EditNIF",   "EditTELF", "EditFAX"};
        // The eleven names give ten rows, each from one edit to the next. The last edit has no
        // successor and gets its own row, in which the focus stays put.
        for (size_t i = 0; i + 1 < std::size(chain); ++i)
            QTest::newRow(chain[i]) << QString::fromLatin1(chain[i]) << QString::fromLatin1(chain[i + 1]);
        QTest::newRow("EditFAX stays") << "EditFAX" << "EditFAX";
    }

    void enterMovesToTheNextEdit()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        open();
        QLineEdit *start = window()->findChild<QLineEdit *>(from);
        start->setFocus();
        // In a QDialog, a Return that no control consumes presses the default button, which could
        // close the window here.
        QTest::keyClick(start, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        QVERIFY(window()->isVisible()); // Enter pressed no button
    }

    void chosenLogoIsStored()
    {
        const QString chosen = QDir(folder()).filePath(QStringLiteral("mi logo.bmp"));
        QVERIFY(platform::savePicture(testPicture(QColor(200, 30, 30)), chosen).isEmpty());
        QString askedTitle;
        // Stands in for the file dialog. It answers only when the suggested start path is empty,
        // as it should be before any logo was chosen, and cancels otherwise. The lambda refers to
        // local variables, so it may run only while this test function does.
        window()->setPictureChooser([&](QWidget *, const QString &title, const QString &initial) {
            askedTitle = title;
            return initial.isEmpty() ? chosen : QString();
        });
        open();
        QTest::mouseClick(button("Copiar"), Qt::LeftButton);
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(u'\n')));
        QCOMPARE(askedTitle, QStringLiteral("Añadir imagen Logotipo formato BMP"));
        for (const char *name : {"LOGO.JPG", "logo.bmp"}) {
            const platform::PictureResult stored = platform::loadPicture(programFile(name));
            QVERIFY2(stored.ok(), name);
            QCOMPARE(stored.image.size(), QSize(200, 85));
            // JPEG does not keep colours exactly, so the stored files are tested for a clearly red
            // pixel, above 150 where the source has 200.
            QVERIFY(stored.image.pixelColor(100, 40).red() > 150);
        }
        // The picture in the window is compared exactly, which works because it still has the
        // colours of the chosen BMP.
        QCOMPARE(window()->logo().pixelColor(10, 10), QColor(200, 30, 30));
        QCOMPARE(platform::IniFile(programFile("Reg.INI")).readString("Logo", "path"), chosen);
        testsupport::saveShot(window(), QStringLiteral("kolvar_tcentre1_chosen_logo"));

        // The next showing loads the stored logo again.
        QTest::mouseClick(button("Cancelar"), Qt::LeftButton);
        // The file is exchanged while the window is closed. A blue logo at the next showing can
        // come only from reading LOGO.JPG again, not from the red picture kept in memory.
        QVERIFY(platform::savePicture(testPicture(Qt::blue), programFile("LOGO.JPG")).isEmpty());
        open();
        QVERIFY(window()->logo().pixelColor(10, 10).blue() > 200);
    }

    void cancelledChoiceChangesNothing()
    {
        // An empty path is how the chooser reports a cancelled dialog. Neither the logo file nor
        // the remembered path may then appear.
        window()->setPictureChooser([](QWidget *, const QString &, const QString &) { return QString(); });
        open();
        QTest::mouseClick(button("Copiar"), Qt::LeftButton);
        QVERIFY(!QFile::exists(programFile("LOGO.JPG")));
        QVERIFY(!QFile::exists(programFile("Reg.INI")));
        QVERIFY(window()->logo().isNull());
    }

    void unreadablePictureIsReported()
    {
        const QString chosen = programFile("nota.jpg");
        // The name ends in ".jpg" but the content is plain text, so the failure has to be noticed
        // on loading, before anything is copied or written to Reg.INI.
        QVERIFY(testsupport::writeFile(chosen, "no es una imagen"));
        window()->setPictureChooser([&](QWidget *, const QString &, const QString &) { return chosen; });
        open();
        QTest::mouseClick(button("Copiar"), Qt::LeftButton);
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().kind, platform::MessageKind::Error);
        QVERIFY(!QFile::exists(programFile("LOGO.JPG")));
        QVERIFY(!QFile::exists(programFile("Reg.INI")));
    }

    // "LOGO.JPG" cannot be written (a folder has its name): the user is
    // told, and nothing claims the logo was stored.
    void logoThatCannotBeStoredIsReported()
    {
        const QString chosen = programFile("logo-nuevo.bmp");
        QVERIFY(platform::savePicture(testPicture(Qt::green), chosen).isEmpty());
        QVERIFY(QDir(folder()).mkdir(QStringLiteral("LOGO.JPG")));
        window()->setPictureChooser([&](QWidget *, const QString &, const QString &) { return chosen; });
        open();
        QCOMPARE(m_messages->shown().size(), 1); // the folder, said at the showing
        QTest::mouseClick(button("Copiar"), Qt::LeftButton);
        // The count goes from one to two: the first message came at the showing, the second from
        // the failed copy. The chosen picture itself is readable, yet the window must not show it,
        // since it was not stored.
        QCOMPARE(m_messages->shown().size(), 2);
        QCOMPARE(m_messages->texts().last(),
                 QStringLiteral("No se ha podido guardar %1: hay una carpeta con ese nombre").arg(programFile("LOGO.JPG")));
        QVERIFY(window()->logo().isNull());
        QVERIFY(!QFile::exists(programFile("Reg.INI")));
    }

    void shippedRecordAndLogoShow()
    {
        const QString shipped = folder() + QStringLiteral("/shipped");
        QVERIFY(testsupport::copyProgramTree(shipped));
        // Replaces the window and parts that init() made with ones for the copied tree. The copy
        // lies inside the temporary folder and goes away with it.
        build(shipped);
        open();
        QVERIFY(!edit("EditNOMC")->text().isEmpty());
        QVERIFY(!window()->logo().isNull());
        QVERIFY(m_messages->shown().isEmpty());
        testsupport::saveShot(window(), QStringLiteral("kolvar_tcentre1"));
    }

    // The main window stands in a corner: the dialog still opens in the
    // middle of the screen.
    void opensCentredOnTheScreen()
    {
        // Declared before the dialog so that it is destroyed after it. In the other order the
        // parent would delete a dialog that also lives on the stack.
        QWidget mainWindow;
        mainWindow.setGeometry(0, 0, 200, 150);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        TCentre1 dialog(m_parts->bases, m_parts->settings, &mainWindow);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QPoint offset = dialog.frameGeometry().center() - dialog.screen()->availableGeometry().center();
        // The sum of both offsets may be 2 pixels, which absorbs rounding of odd sizes: (1,1)
        // passes and (2,1) does not. A dialog centred over its parent in the corner would be far
        // outside this.
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    }
};

QTEST_MAIN(TestTCentre1)
#include "tst_tcentre1.moc"
