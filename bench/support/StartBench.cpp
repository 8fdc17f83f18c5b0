/*
 * Plays two roles from one executable. With `--run` it makes a single start in the given folder
 * through `run`; otherwise it fills a temporary folder, starts itself and the reference program in
 * turn and prints both times with their ratio.
 */
#include "bench/support/StartBench.h"

#include "bench/support/Figures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace benchsupport {

int startBench(int argc, char **argv, const char *program, datagen::ProgramWriter writer, const char *settingsFile,
               StartRun run)
{
    // This role has to return before the QGuiApplication below exists, because runProgram()
    // creates its own QApplication and a process may hold only one.
    if (argc == 3 && QByteArray(argv[1]) == "--run")
        return run(argc, argv, QString::fromLocal8Bit(argv[2]));

    // The shipped pictures are drawn with fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // At least three runs; an argument that is not a number reads as 0 and so also gives 3.
    const int runs = std::max(3, argc > 1 ? QByteArray(argv[1]).toInt() : 15);
    QTemporaryDir dir;
    if (const QStringList faults = datagen::writeProgram(dir.path(), writer); !faults.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(faults.join(u'\n')));
        return 1;
    }
    // The agreement already accepted, as on every start after the first.
    QFile settings(QDir(dir.path()).filePath(QString::fromLatin1(settingsFile)));
    if (!settings.open(QIODevice::WriteOnly) || settings.write("[Clau]\r\nAcord=oK\r\n") < 0)
        return 1;
    settings.close();

    const QString minimal = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("minimal_window"));
    const QStringList arguments{QStringLiteral("--run"), dir.path()};
    // Alternated, so that a change of the machine's load falls on both.
    double reference = 0, measured = 0;
    for (int round = 0; round < 2; ++round) {
        // Half of each round's median adds up to their mean: 40 ms and 44 ms give 20 + 22 = 42 ms.
        reference += startMedianMs(minimal, {}, runs) / 2;
        measured += startMedianMs(QCoreApplication::applicationFilePath(), arguments, runs) / 2;
    }
    std::printf("start to first window, median of %d runs in two rounds (offscreen); load average %s\n", runs,
                loadAverage().constData());
    std::printf("  minimal Qt program  %8.1f ms\n", reference);
    std::printf("  %-18s  %8.1f ms  %.2fx\n", program, measured, measured / reference);
    return 0;
}

} // namespace benchsupport
