/*
 * Checks that only one holder at a time gets the lock on a file, using a second run of this same
 * program as the other process. main() sends a run with the hold argument to holdLock(), which
 * tries the lock, reports the outcome on standard output and waits; any other run executes the
 * tests. The parent reads that report before it tries the lock itself, so the two cannot race.
 */
#include "platform/files/ProgramLock.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <unistd.h>

using namespace platform;

namespace {

const char kHoldArgument[] = "--hold";

// The child: takes the lock, says so and waits to be killed.
int holdLock(const char *path)
{
    const ProgramLock lock(QString::fromLocal8Bit(path));
    std::puts(lock.isHeld() ? "held" : "refused");
    // Output to a pipe is buffered and this process does not end by itself, so without the flush
    // the parent would wait in vain.
    std::fflush(stdout);
    for (;;)
        ::pause();
}

} // namespace

class TestProgramLock : public QObject
{
    Q_OBJECT

private slots:
    void refusedWhileAnotherProcessRuns()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kolvar.lck"));
        QProcess other;
        other.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kHoldArgument), path});
        QVERIFY(other.waitForReadyRead(30000));
        QCOMPARE(other.readAllStandardOutput().trimmed(), QByteArray("held"));

        {
            const ProgramLock second(path);
            QVERIFY(second.heldElsewhere());
            QVERIFY(!second.isHeld());
        }

        // A killed process runs no destructors, so the lock has to come free through the end of
        // the process alone.
        other.kill();
        QVERIFY(other.waitForFinished(30000));
        const ProgramLock afterwards(path);
        QVERIFY(afterwards.isHeld());
        QVERIFY(!afterwards.heldElsewhere());
    }

    void releasedWhenDropped()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kolvar.lck"));
        {
            const ProgramLock first(path);
            QVERIFY(first.isHeld());
            // Also a second open in the same process is refused.
            QVERIFY(ProgramLock(path).heldElsewhere());
        }
        QVERIFY(ProgramLock(path).isHeld());
    }

    // A folder the program cannot write to lets it start.
    void missingFolderDoesNotBlock()
    {
        QTemporaryDir dir;
        const ProgramLock lock(dir.filePath(QStringLiteral("no/Kolvar.lck")));
        // Failing to get the lock is not the same as finding it taken: only heldElsewhere() tells
        // that another holder is in the way.
        QVERIFY(!lock.isHeld());
        QVERIFY(!lock.heldElsewhere());
    }
};

int main(int argc, char **argv)
{
    // Decided before QTest sees the arguments, which would otherwise take them for its own
    // options.
    if (argc == 3 && qstrcmp(argv[1], kHoldArgument) == 0)
        return holdLock(argv[2]);
    QCoreApplication app(argc, argv);
    TestProgramLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programlock.moc"
