/*
 * Checks that a program refuses to run twice in one program folder while different programs share
 * that folder undisturbed. It places each executable in a temporary folder, starts it and waits
 * for its lock file, and only when all are running starts a second copy of each. The second copy's
 * exit code and logged message are compared, and the first copy must still be running.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

struct Program
{
    const char *name;    // the lock's and the message's name
    const char *caption; // the caption of its message boxes
    const char *executable;
};

// The test pairs entry i with executables[i] and firstCopies[i], so all three must keep the same
// order.
const Program kPrograms[] = {
    {"Kolvar", "Programa Test de Ryodoraku", KOLVAR_EXECUTABLE},
    {"NIVO", "Programa Test de Auriculoterapia", NIVO_EXECUTABLE},
    {"Silvarium", "Silvarium", SILVARIUM_EXECUTABLE},
    {"TIRNA_VOLE", "TIRNA_VOLE", TIRNA_VOLE_EXECUTABLE},
    {"Petalux", "Petalux", PETALUX_EXECUTABLE},
    {"Ciclomat", "Ciclomat", CICLOMAT_EXECUTABLE},
};

// In milliseconds, and applied to each wait separately, not to the whole test.
constexpr int kLimit = 60000;

// A program takes the folder of its executable as its program folder, so
// each is placed in the test's folder: linked where the disk allows it.
bool placeExecutable(const QString &executable, const QString &folder, QString *placed)
{
    *placed = QDir(folder).filePath(QFileInfo(executable).fileName());
    // With an error code the call does not throw, so a failed link falls through to the copy.
    std::error_code error;
    std::filesystem::create_hard_link(QFile::encodeName(executable).toStdString(),
                                      QFile::encodeName(*placed).toStdString(), error);
    return !error || QFile::copy(executable, *placed);
}

std::unique_ptr<QProcess> start(const QString &executable, const QString &messageLog = QString())
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets the programs run on machines without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Only second copies are given a log, which is where their message is read from.
    if (!messageLog.isEmpty())
        environment.insert(QStringLiteral("SUITE_MESSAGE_LOG"), messageLog);
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(executable, {});
    return process;
}

} // namespace

class TestOneCopy : public QObject
{
    Q_OBJECT

private slots:
    // The six programs run side by side on one program folder; a second
    // copy of any of them says so and ends, and its first copy runs on.
    void secondCopyIsRefused()
    {
        // Lies beside the test executable, as hard links work only within one volume.
        QTemporaryDir folder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("onecopy-XXXXXX")));
        QVERIFY(folder.isValid());
        std::vector<std::unique_ptr<QProcess>> firstCopies;
        // Checks that fail return early, so the cleanup sits in a guard. Declared last, it runs
        // first, ending the processes before the folder is removed.
        const auto endFirstCopies = qScopeGuard([&firstCopies] {
            for (const auto &process : firstCopies) {
                process->kill();
                process->waitForFinished(kLimit);
            }
        });

        QStringList executables;
        for (const Program &program : kPrograms) {
            QString placed;
            QVERIFY2(placeExecutable(QString::fromUtf8(program.executable), folder.path(), &placed), program.name);
            executables << placed;
            // Stored before it is checked, so the guard covers it too.
            firstCopies.push_back(start(placed));
            QVERIFY2(firstCopies.back()->waitForStarted(kLimit), program.name);
            // Its lock is made the moment it is taken.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder.filePath(QString::fromUtf8(program.name) + ".lck")), kLimit);
        }

        for (qsizetype i = 0; i < executables.size(); ++i) {
            const Program &program = kPrograms[i];
            const QString log = folder.filePath(QString::fromUtf8(program.name) + ".log");
            const std::unique_ptr<QProcess> second = start(executables.at(i), log);
            QVERIFY2(second->waitForFinished(kLimit), program.name);
            // The exit code means something only after a normal exit, so a crash is ruled out
            // first.
            QCOMPARE(second->exitStatus(), QProcess::NormalExit);
            QCOMPARE(second->exitCode(), 1);
            QFile shown(log);
            QVERIFY2(shown.open(QIODevice::ReadOnly), program.name);
            // For the first entry this gives "Programa Test de Ryodoraku: Kolvar ya está abierto
            // en esta carpeta de programa."
            QCOMPARE(QString::fromUtf8(shown.readAll()),
                     QStringLiteral("%1: %2 ya está abierto en esta carpeta de programa.\n")
                         .arg(QString::fromUtf8(program.caption), QString::fromUtf8(program.name)));
            QCOMPARE(firstCopies.at(i)->state(), QProcess::Running);
        }
        // Checked again at the end, in case a later program's second copy ended an earlier first
        // copy.
        for (const auto &process : firstCopies)
            QCOMPARE(process->state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(TestOneCopy)
#include "tst_onecopy.moc"
