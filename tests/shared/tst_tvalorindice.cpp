/*
 * Works the value dialog through its widgets and checks the two places a value can end up: the
 * host's live `scale` and the settings text on disk. Showing the dialog reads `Val1` into the
 * scale, Enter in the edit field tries a number on the gauge and the scale only, Button1 also
 * stores it, and Button2 just closes. A `MessageScript` has to exist before the step that may
 * raise a message, because the checks read the messages back from it.
 */
#include "tests/shared/TestHost.h"
#include "tests/support/TestSupport.h"

#include "platform/chart/Gauge.h"
#include "platform/messages/Messages.h"
#include "shared/TValorIndice.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using shared::TValorIndice;

namespace {

// Compared byte for byte after each action, so the `Acord` line and the CRLF endings must survive
// a save too.
const QByteArray kStored("[Clau]\r\nAcord=oK\r\nVal1=160\r\n");

// The dialog shown over a host whose settings hold `Val1` = 160.
struct Fixture
{
    // The settings are written before `show()`, because showing is what reads `Val1`; constructing
    // the dialog earlier does no harm.
    Fixture()
        : host(folder.path())
        , dialog(host)
    {
        host.writeSettings(kStored);
        dialog.show();
    }
    template<typename T>
    T *child(const char *name) const
    {
        return testsupport::child<T>(&dialog, name);
    }
    // The field holds 100 once the dialog is shown, so it is cleared first. An empty `text` leaves
    // it empty, which the "empty" row needs.
    void type(const QString &text) const
    {
        QLineEdit *edit = child<QLineEdit>("Edit1");
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // Declaration order matters: the host needs the folder's path and the dialog needs the host.
    // Destruction runs backwards, so the folder is removed last.
    QTemporaryDir folder;
    TestHost host;
    TValorIndice dialog;
};

} // namespace

class TestTValorIndice : public QObject
{
    Q_OBJECT
private slots:
    void showReadsStoredValue();
    void showWithoutSettingsFile();
    void enterTriesValue();
    void enterRefusesValue_data();
    void enterRefusesValue();
    void confirmarRefusesValue_data();
    void confirmarRefusesValue();
    void confirmarStoresValue();
    void confirmarOnFullDiskIsReported();
    void cancelarKeepsTriedValue();
    void screenshot();
};

void TestTValorIndice::showReadsStoredValue()
{
    Fixture f;
    QCOMPARE(f.child<QLabel>("Label1")->text(), QStringLiteral("Valor anterior:160"));
    QCOMPARE(f.host.scale, QStringLiteral("160"));
    QCOMPARE(f.child<QLineEdit>("Edit1")->text(), QStringLiteral("100"));
    QCOMPARE(f.dialog.windowTitle(), QStringLiteral("Valor Total Indice"));
    QVERIFY(f.dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void TestTValorIndice::showWithoutSettingsFile()
{
    QTemporaryDir folder;
    TestHost host(folder.path());
    // Preset to 90 so that the empty scale below proves `show()` replaced it.
    host.scale = QStringLiteral("90");
    TValorIndice dialog(host);
    dialog.show();
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Valor anterior:"));
    QVERIFY(host.scale.isEmpty());
    QVERIFY(host.settingsText().isEmpty());
}

void TestTValorIndice::enterTriesValue()
{
    Fixture f;
    platform::MessageScript script;
    f.type(QStringLiteral("250"));
    QTest::keyClick(f.child<QLineEdit>("Edit1"), Qt::Key_Return);

    auto *gauge = f.child<platform::Gauge>("Gauge1");
    QCOMPARE(gauge->style(), platform::Gauge::Style::Needle);
    // The tried number becomes both the range and the reading, so 250 puts the needle at full
    // scale.
    QCOMPARE(gauge->maximum(), 250.0);
    QCOMPARE(gauge->value(), 250.0);
    QCOMPARE(gauge->foregroundColor(), QColor(Qt::red));
    QCOMPARE(f.host.scale, QStringLiteral("250"));
    QVERIFY(f.dialog.isVisible()); // Enter presses no button
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(f.host.settingsText(), kStored);
}

void TestTValorIndice::enterRefusesValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Text that is no whole number gets the short message; 0 and -20 do parse, and fail the
    // greater-than-zero rule with a message that repeats the number.
    QTest::newRow("text") << "abc" << "Error!";
    QTest::newRow("empty") << "" << "Error!";
    QTest::newRow("decimal") << "12,5" << "Error!";
    QTest::newRow("zero") << "0" << "El valor total debe ser un número entero mayor que 0 "
                                    "(con 0 no se puede calcular ninguna lectura).";
    QTest::newRow("negative") << "-20" << "El valor total debe ser un número entero mayor que 0 "
                                          "(con -20 no se puede calcular ninguna lectura).";
}

void TestTValorIndice::enterRefusesValue()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fixture f;
    platform::MessageScript script;
    f.type(typed);
    // The keypad key; `enterTriesValue()` covers the main Return key.
    QTest::keyClick(f.child<QLineEdit>("Edit1"), Qt::Key_Enter);

    QCOMPARE(script.texts(), QStringList{message});
    QCOMPARE(script.shown().first().kind, platform::MessageKind::Error);
    auto *gauge = f.child<platform::Gauge>("Gauge1");
    QCOMPARE(gauge->foregroundColor(), QColor(Qt::yellow));
    QCOMPARE(gauge->value(), 0.0);
    QCOMPARE(f.host.scale, QStringLiteral("160"));
    QVERIFY(f.dialog.isVisible());
}

void TestTValorIndice::confirmarRefusesValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("text") << "abc";
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-1";
}

// Unlike Enter, Button1 closes the dialog even when the value is refused, after one message and
// with file and scale unchanged.
void TestTValorIndice::confirmarRefusesValue()
{
    QFETCH(QString, typed);
    Fixture f;
    platform::MessageScript script;
    f.type(typed);
    QTest::mouseClick(f.child<QPushButton>("Button1"), Qt::LeftButton);

    QCOMPARE(script.shown().size(), 1);
    QVERIFY(!f.dialog.isVisible());
    QCOMPARE(f.host.settingsText(), kStored);
    QCOMPARE(f.host.scale, QStringLiteral("160"));
}

void TestTValorIndice::confirmarStoresValue()
{
    Fixture f;
    platform::MessageScript script;
    // The leading space is accepted and does not reach the file: `Val1=200`.
    f.type(QStringLiteral(" 200"));
    QTest::mouseClick(f.child<QPushButton>("Button1"), Qt::LeftButton);

    QVERIFY(script.shown().isEmpty());
    QVERIFY(!f.dialog.isVisible());
    QCOMPARE(f.host.settingsText(), QByteArray("[Clau]\r\nAcord=oK\r\nVal1=200\r\n"));
    QCOMPARE(f.host.scale, QStringLiteral("200"));

    // Shown again, the stored value is the previous one.
    f.dialog.show();
    QCOMPARE(f.child<QLabel>("Label1")->text(), QStringLiteral("Valor anterior:200"));
}

// The reason is shown and the stored value stays as it was.
void TestTValorIndice::confirmarOnFullDiskIsReported()
{
    testsupport::SmallDisk disk;
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.whyNot()));
    // A host of its own, since the settings must lie on the small disk and not in the fixture's
    // folder.
    TestHost host(disk.path());
    host.writeSettings(kStored);
    TValorIndice dialog(host);
    platform::MessageScript script;
    // One save attempt, returning its error text or an empty string. The message count is taken
    // first so that an older error is not reported again, and the dialog is shown each time
    // because Button1 closes it.
    testsupport::checkFullDiskSave(disk, host.settingsPath(), [&] {
        const qsizetype shown = script.shown().size();
        dialog.show();
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("250"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
        return script.shown().size() == shown ? QString() : script.shown().constLast().text;
    });
    // A failed check inside the helper leaves only the helper, so the test has to stop itself.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown().constFirst().kind, platform::MessageKind::Error);
    QCOMPARE(host.settingsText(), QByteArray("[Clau]\r\nAcord=oK\r\nVal1=250\r\n"));
}

void TestTValorIndice::cancelarKeepsTriedValue()
{
    Fixture f;
    f.type(QStringLiteral("120"));
    QTest::keyClick(f.child<QLineEdit>("Edit1"), Qt::Key_Return);
    // Closing does not undo the trial: the scale stays at 120 while the file still says 160.
    QTest::mouseClick(f.child<QPushButton>("Button2"), Qt::LeftButton);

    QVERIFY(!f.dialog.isVisible());
    QCOMPARE(f.host.scale, QStringLiteral("120"));
    QCOMPARE(f.host.settingsText(), kStored);
}

void TestTValorIndice::screenshot()
{
    Fixture f;
    f.type(QStringLiteral("160"));
    QTest::keyClick(f.child<QLineEdit>("Edit1"), Qt::Key_Return);
    QVERIFY(!testsupport::saveShot(&f.dialog, QStringLiteral("shared_TValorIndice")).isEmpty());
}

QTEST_MAIN(TestTValorIndice)
#include "tst_tvalorindice.moc"
