// Start-up of NIVO, from the process start to its main window shown, beside
// the minimal Qt program that shows one QMainWindow (minimal_window, built
// the same way beside this one). Both run offscreen; each is started `runs`
// times and the medians are compared.
//
//   bench_nivo_start [runs]          (default 15)
//   bench_nivo_start --run <folder>  one start of NIVO in <folder>

#include "nivo/NivoContext.h"
#include "nivo/TMenuP.h"

#include "bench/support/Figures.h"
#include "data/ShippedTree.h"
#include "data/nivo/NivoData.h"
#include "platform/files/ProgramLock.h"
#include "platform/paths/Paths.h"
#include "platform/startup/ProgramStart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// What NIVO's main() does, ending once the main window is up.
int runNivo(int argc, char **argv, const QString &folder)
{
    QApplication app(argc, argv);
    platform::startProgram(QStringLiteral("Programa Test de Auriculoterapia"));
    const platform::ProgramLock lock(platform::joinPath(folder, QStringLiteral("NIVO.lck")));
    nivo::NivoContext context(folder);
    context.MenuP()->showMaximized();
    QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--run")
        return runNivo(argc, argv, QString::fromLocal8Bit(argv[2]));

    // The shipped pictures are drawn with fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = std::max(3, argc > 1 ? QByteArray(argv[1]).toInt() : 15);
    QTemporaryDir dir;
    if (const QStringList faults = datagen::writeProgram(dir.path(), datagen::writeNivoData); !faults.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(faults.join(u'\n')));
        return 1;
    }
    // The agreement already accepted, as on every start after the first.
    QFile settings(QDir(dir.path()).filePath(QStringLiteral("Reg.INI")));
    if (!settings.open(QIODevice::WriteOnly) || settings.write("[Clau]\r\nAcord=oK\r\n") < 0)
        return 1;
    settings.close();

    const QString minimal = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("minimal_window"));
    // Alternated, so that a change of the machine's load falls on both.
    double reference = 0, nivo = 0;
    for (int round = 0; round < 2; ++round) {
        reference += benchsupport::startMedianMs(minimal, {}, runs) / 2;
        nivo += benchsupport::startMedianMs(QCoreApplication::applicationFilePath(), {QStringLiteral("--run"), dir.path()},
                                            runs) / 2;
    }
    std::printf("start to first window, median of %d runs in two rounds (offscreen); load average %s\n", runs,
                benchsupport::loadAverage().constData());
    std::printf("  minimal Qt program  %8.1f ms\n", reference);
    std::printf("  NIVO                %8.1f ms  %.2fx\n", nivo, nivo / reference);
    return 0;
}
