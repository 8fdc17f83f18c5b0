/*
 * Checks that a save either replaces a file whole or leaves the old one intact. The tests work in
 * a temporary folder or on a small disk of their own, save, and then compare the file's bytes, the
 * error text or the folder listing. The listing is what shows whether a save left a temporary file
 * behind or removed one it should have kept.
 */
#include "tests/support/TestSupport.h"
#include "platform/files/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {

// Gives an empty array for a file that cannot be opened as well as for an empty one, so a
// comparison proves something only against non-empty bytes.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestAtomicFile : public QObject
{
    Q_OBJECT

private slots:
    void writesAndReplaces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Reg.INI"));
        // Starts non-empty to show that a successful save clears the message.
        QString error = QStringLiteral("old");
        QVERIFY(writeFileAtomically(path, "[Clau]\r\n", &error));
        QVERIFY(error.isEmpty());
        QCOMPARE(contents(path), QByteArray("[Clau]\r\n"));

        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(writeFileAtomically(path, "[Clau]\r\nAcord=oK\r\n"));
        QCOMPARE(contents(path), QByteArray("[Clau]\r\nAcord=oK\r\n"));
        // Owner, group and others as before (the "user" bits repeat the owner's).
        QCOMPARE(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Reg.INI")});
    }

    // A save removes what an interrupted save of the same file left: the
    // temporary files of processes that ended, not those of a running one
    // nor files that only look alike.
    void staleTemporariesAreRemoved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("CLIENTES.DBT"));
        // Only the first name may vanish: no process has that number, whereas process 1 is
        // running, ".backup" carries no number and the last name belongs to another file.
        // left.mid(1) below depends on this order.
        const QStringList left{QStringLiteral("CLIENTES.DBT.~2147483647.a1B2c3"), QStringLiteral("CLIENTES.DBT.~1.a1B2c3"),
                               QStringLiteral("CLIENTES.DBT.backup"), QStringLiteral("OTRA.DBT.~2147483647.a1B2c3")};
        for (const QString &name : left)
            QVERIFY(testsupport::writeFile(dir.filePath(name), "medio"));
        QVERIFY(writeFileAtomically(path, "memos"));
        QStringList expected = left.mid(1) << QStringLiteral("CLIENTES.DBT");
        expected.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
        // The number of the running test itself counts as stale, unlike that of another live
        // process such as 1.
        QVERIFY(isStaleTemporary(QStringLiteral("x.~%1.abcdef").arg(QCoreApplication::applicationPid())));
        QVERIFY(!isStaleTemporary(QStringLiteral("x.~1.abcdef")));
    }

    void missingFolderIsReported()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!writeFileAtomically(dir.filePath(QStringLiteral("no/x.dbf")), "x", &error));
        QVERIFY2(error.startsWith(QStringLiteral("No se ha podido guardar ")), qPrintable(error));
        QVERIFY2(error.endsWith(QStringLiteral(": la carpeta no existe")), qPrintable(error));
    }

    void fullDiskKeepsTheOriginal()
    {
        testsupport::SmallDisk disk(256 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        const QString path = QDir(disk.path()).filePath(QStringLiteral("CLIENTES.DBF"));
        const QByteArray original(20000, 'a');
        QVERIFY(writeFileAtomically(path, original));
        // Filled only after the original is stored, so that the next save runs out of space with
        // an existing file at stake.
        QVERIFY(disk.fill());

        QString error;
        QVERIFY(!writeFileAtomically(path, QByteArray(30000, 'b'), &error));
        QCOMPARE(error, QStringLiteral("No se ha podido guardar %1: disco lleno").arg(path));
        QCOMPARE(contents(path), original);
        disk.release();
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files), QStringList{QStringLiteral("CLIENTES.DBF")});

        // With the filling released, the 262144 bytes have room for the old 20000 and the new
        // 30000 side by side, so the same save now succeeds.
        QVERIFY(writeFileAtomically(path, QByteArray(30000, 'b')));
        QCOMPARE(contents(path), QByteArray(30000, 'b'));
    }
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
