/*
 * Checks the small text window that loads a file into a memo. Each test writes its own file into a
 * temporary folder, loads it with loadFile() and reads the memo back through text(). They cover
 * decoding, a failed load, and typed changes that must not reach the file.
 */
#include "tests/support/TestSupport.h"

#include "shared/Tinfo3.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using shared::Tinfo3;

class TestTinfo3 : public QObject
{
    Q_OBJECT
private slots:
    void loadsWindows1252Text();
    void failedLoadLeavesMemoEmpty();
    void typedChangesAreNotStored();
};

namespace {

// Writes the bytes unchanged, without line end translation. The path comes back even if opening
// fails; the load that follows would then show it.
QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return file.fileName();
}

} // namespace

void TestTinfo3::loadsWindows1252Text()
{
    QTemporaryDir folder;
    writeFile(folder, QStringLiteral("Aries.txt"), "Signo de fuego.\r\nEnerg\xEDo y decidido.\r\n");
    Tinfo3 box;
    QCOMPARE(box.windowTitle(), QStringLiteral("Info"));
    QVERIFY(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Found without regard to case, as the old file system did.
    QVERIFY(box.loadFile(folder.filePath(QStringLiteral("ARIES.TXT"))));
    // The memo holds bare line feeds, so the carriage returns are taken out of the expected text.
    QCOMPARE(box.text(), QStringLiteral("Signo de fuego.\r\nEnergío y decidido.\r\n").remove(u'\r'));
}

void TestTinfo3::failedLoadLeavesMemoEmpty()
{
    QTemporaryDir folder;
    const QString first = writeFile(folder, QStringLiteral("a.txt"), "texto");
    Tinfo3 box;
    QVERIFY(box.loadFile(first));
    // The earlier load matters: the memo must lose the old text, not merely start empty.
    QVERIFY(!box.loadFile(folder.filePath(QStringLiteral("falta.txt"))));
    QVERIFY(box.text().isEmpty());
}

void TestTinfo3::typedChangesAreNotStored()
{
    QTemporaryDir folder;
    const QString path = writeFile(folder, QStringLiteral("a.txt"), "original");
    Tinfo3 box;
    box.loadFile(path);
    box.show();
    auto *memo = box.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    // Typing goes in at the cursor, so it is moved behind "original" first.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral(" cambiado"));
    QCOMPARE(box.text(), QStringLiteral("original cambiado"));
    QTest::mouseClick(box.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    QVERIFY(!box.isVisible());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("original"));
}

QTEST_MAIN(TestTinfo3)
#include "tst_tinfo3.moc"
