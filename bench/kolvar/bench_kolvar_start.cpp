// Start-up of Kolvar, from the process start to its main window shown, beside
// the minimal Qt program that shows one QMainWindow (minimal_window,
// built the same way beside this one). Both run offscreen; each is started
// `runs` times and the medians are compared.
//
//   bench_kolvar_start [runs]          (default 15)
//   bench_kolvar_start --run <folder>  one start of Kolvar in <folder>

#include "kolvar/KolvarContext.h"
#include "kolvar/TMenuP.h"

#include "bench/support/Figures.h"
#include "data/ShippedTree.h"
#include "data/kolvar/KolvarData.h"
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

// What Kolvar's main() does, ending once the main window is up.
int runKolvar(int argc, char **argv, const QString &folder)
{
    QApplication app(argc, argv);
    platform::startProgram(QStringLiteral("Programa Test de Ryodoraku"));
    const platform::ProgramLock lock(platform::joinPath(folder, QStringLiteral("Kolvar.lck")));
    kolvar::KolvarContext context(folder);
    context.MenuP()->showMaximized();
    QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--run")
        return runKolvar(argc, argv, QString::fromLocal8Bit(argv[2]));

    // The shipped pictures are drawn with fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = std::max(3, argc > 1 ? QByteArray(argv[1]).toInt() : 15);
    QTemporaryDir dir;
    if (const QStringList faults = datagen::writeProgram(dir.path(), datagen::writeKolvarData); !faults.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(faults.join(u'\n')));
        return 1;
    }
    // The agreement already accepted, as on every start after the first.
    QFile settings(QDir(dir.path()).filePath(QStringLiteral("Reg_Kolvar.INI")));
    if (!settings.open(QIODevice::WriteOnly) || settings.write("[Clau]\r\nAcord=oK\r\n") < 0)
        return 1;
    settings.close();

    const QString minimal = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("minimal_window"));
    const double reference = benchsupport::startMedianMs(minimal, {}, runs);
    const double kolvar = benchsupport::startMedianMs(QCoreApplication::applicationFilePath(), {QStringLiteral("--run"), dir.path()}, runs);
    std::printf("start to first window, median of %d runs (offscreen)\n", runs);
    std::printf("  minimal Qt program  %8.1f ms\n", reference);
    std::printf("  Kolvar              %8.1f ms  %.2fx\n", kolvar, kolvar / reference);
    return 0;
}
