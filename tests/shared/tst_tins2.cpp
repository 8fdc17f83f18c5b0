/*
 * Checks the agreement dialog that has to be accepted before the program goes on. Pressing "Si"
 * writes Acord=oK to the host's settings file, which isAccepted() later reads, while "No" or
 * closing the window leaves the file alone and asks the host to quit. TestHost merely counts those
 * quit requests, so most tests can go on after a refusal. The last test uses a host that really
 * quits, to see the running event loops end.
 */
#include "tests/shared/TestHost.h"
#include "tests/support/TestSupport.h"

#include "platform/messages/Messages.h"
#include "shared/TIns2.h"

#include <QDir>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using shared::TIns2;

namespace {

// A host that keeps the default way of ending the program.
class QuittingHost : public shared::SharedHost
{
public:
    explicit QuittingHost(const QString &folder) : m_folder(folder + u'/') {}
    QString programFolder() const override { return m_folder; }
    QString settingsFileName() const override { return QStringLiteral("Reg.INI"); }

private:
    // Ends in a slash, which the constructor adds.
    QString m_folder;
};

QPushButton *button(const TIns2 &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

class TestTIns2 : public QObject
{
    Q_OBJECT
private slots:
    void siRecordsAcceptance_data();
    void siRecordsAcceptance();
    void siKeepsDialogOpenWhenFileCannotBeWritten();
    void noEndsProgramWithoutWriting();
    void closeBoxDeclines();
    void screenshot();
    // Last: ending the program's loops keeps later nested loops from running.
    void noLeavesRunningEventLoops();
};

void TestTIns2::siRecordsAcceptance_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("existingName");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // Without a file, both the section and the key are created, with Windows line ends.
    QTest::newRow("Kolvar, no file yet") << "Reg_Kolvar.INI" << QString() << QByteArray()
                                         << QByteArray("[Clau]\r\nAcord=oK\r\n");
    // The key goes after those already in the section, and their order and text stay as they were.
    QTest::newRow("NIVO, other keys kept")
        << "Reg.INI" << "Reg.INI" << QByteArray("[Clau]\r\nColor1=7ED183\r\nVal1=160\r\n")
        << QByteArray("[Clau]\r\nColor1=7ED183\r\nVal1=160\r\nAcord=oK\r\n");
    // Section and key are found whatever their case and keep the spelling they have in the file.
    // An empty value counts as not accepted, which the check before the click relies on.
    QTest::newRow("Silvarium, file in other case")
        << "Reg_Plantas.INI" << "reg_plantas.ini" << QByteArray("[clau]\r\nacord=\r\n")
        << QByteArray("[clau]\r\nacord=oK\r\n");
}

void TestTIns2::siRecordsAcceptance()
{
    QFETCH(QString, fileName);
    QFETCH(QString, existingName);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QTemporaryDir folder;
    // A temporary host with the other file name writes the starting file. An empty name means the
    // row starts without one.
    if (!existingName.isEmpty())
        TestHost(folder.path(), existingName).writeSettings(before);
    TestHost host(folder.path(), fileName);
    QVERIFY(!TIns2::isAccepted(host));

    TIns2 dialog(host);
    dialog.show();
    QTest::mouseClick(button(dialog, "Si"), Qt::LeftButton);

    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(host.settingsText(), after);
    QVERIFY(TIns2::isAccepted(host));
    QCOMPARE(host.quitCalls, 0);
    // On a file system that tells case apart, writing "Reg_Plantas.INI" beside "reg_plantas.ini"
    // would leave two files.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

void TestTIns2::siKeepsDialogOpenWhenFileCannotBeWritten()
{
    QTemporaryDir folder;
    // The folder is never created, so saving must fail.
    TestHost host(folder.filePath(QStringLiteral("no-such-folder")));
    // Has to exist before the click, so that the error message lands in its list for the checks
    // below.
    platform::MessageScript script;
    TIns2 dialog(host);
    dialog.show();
    QTest::mouseClick(button(dialog, "Si"), Qt::LeftButton);

    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown().first().kind, platform::MessageKind::Error);
    QCOMPARE(script.shown().first().text,
             QStringLiteral("No se ha podido guardar %1: la carpeta no existe").arg(host.settingsPath()));
    // A failed save is neither acceptance nor refusal: the dialog stays open and the program keeps
    // running.
    QVERIFY(dialog.isVisible());
    QCOMPARE(host.quitCalls, 0);
}

void TestTIns2::noEndsProgramWithoutWriting()
{
    QTemporaryDir folder;
    TestHost host(folder.path());
    TIns2 dialog(host);
    dialog.show();
    dialog.activateWindow();
    // Mnemonics work only in the active window, so the key must wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The mnemonic presses the button as the user would see it pressed.
    QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
    // Qt animates a button pressed by its mnemonic and delivers the click a moment later, so the
    // count is polled while events run.
    QTRY_COMPARE(host.quitCalls, 1);
    QVERIFY(dialog.refused());
    QVERIFY(!dialog.isVisible());
    QVERIFY(host.settingsText().isEmpty());
    QVERIFY(!TIns2::isAccepted(host));
}

// Closing the agreement is no acceptance: the program ends as on "No".
void TestTIns2::closeBoxDeclines()
{
    QTemporaryDir folder;
    TestHost host(folder.path());
    TIns2 dialog(host);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.close());
    // Exactly one request: closing must not both refuse and then refuse again as the dialog
    // finishes.
    QCOMPARE(host.quitCalls, 1);
    QVERIFY(dialog.refused());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(host.settingsText().isEmpty());
    QVERIFY(!TIns2::isAccepted(host));
}

void TestTIns2::noLeavesRunningEventLoops()
{
    // The program's loop runs the start-up that shows the agreement modally;
    // "No" must end both.
    QTemporaryDir folder;
    QuittingHost host(folder.path());
    TIns2 dialog(host);
    QEventLoop program;
    // Neither Accepted (1) nor Rejected (0), so an exec() that never returned cannot be mistaken
    // for a refusal.
    int dialogResult = -1;
    // The outer shot fires in the program's loop and blocks in the dialog's exec(). The inner one,
    // queued just before, fires inside that nested loop, so both loops are running when "No" is
    // clicked.
    QTimer::singleShot(0, &dialog, [&] {
        QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(button(dialog, "No"), Qt::LeftButton); });
        dialogResult = dialog.exec();
    });
    // Guards against a hang should the loop not end.
    QTimer::singleShot(20000, &program, [&] { program.exit(99); });
    // A return of 0 shows that the refusal ended the loop, since the guard would give 99.
    QCOMPARE(program.exec(), 0);
    QCOMPARE(dialogResult, int(QDialog::Rejected));
    QVERIFY(dialog.refused());
}

void TestTIns2::screenshot()
{
    QTemporaryDir folder;
    TestHost host(folder.path());
    TIns2 dialog(host);
    dialog.show();
    QVERIFY(!testsupport::saveShot(&dialog, QStringLiteral("shared_TIns2")).isEmpty());
}

QTEST_MAIN(TestTIns2)
#include "tst_tins2.moc"
