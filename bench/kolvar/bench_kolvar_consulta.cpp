// Kolvar's consultation window ("Consultar datos") opened the first time
// after the start (the splash closed), as the practitioner opens it from the
// main menu: from the click to the maximised window painted, its building
// included. Each open
// is one start of Kolvar, offscreen, on the shipped data and on a folder
// with a small history (40 clients, 400 readings); the two alternate, and
// the medians, their ratio and the machine's load are printed.
//
//   bench_kolvar_consulta [runs]            (default 15)
//   bench_kolvar_consulta --run <folder>    one start and open; prints the time

#include "kolvar/KolvarContext.h"
#include "kolvar/TMenuP.h"

#include "bench/kolvar/PracticeHistory.h"
#include "bench/support/Figures.h"
#include "bench/support/FirstPaint.h"
#include "bench/support/ScaleData.h"
#include "platform/files/ProgramLock.h"
#include "platform/paths/Paths.h"
#include "platform/settings/IniFile.h"
#include "platform/startup/ProgramStart.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <vector>

namespace {

[[noreturn]] void stop(const QString &why)
{
    std::fprintf(stderr, "bench_kolvar_consulta: %s\n", qPrintable(why));
    std::exit(1);
}

// What Kolvar's main() does. Once the main window is painted, the splash
// is closed as a click closes it; once the start-up is over, the menu item
// is chosen and the time to the consultation window's first paint printed.
int openConsultation(int argc, char **argv, const QString &folder)
{
    platform::ProgramApplication app(argc, argv);
    platform::startProgram(QStringLiteral("Programa Test de Ryodoraku"));
    const platform::ProgramLock lock(platform::joinPath(folder, QStringLiteral("Kolvar.lck")));
    kolvar::KolvarContext context(folder);
    kolvar::TMenuP *menu = context.MenuP();
    auto open = [menu] {
        const qint64 asked = benchsupport::monotonicNs();
        benchsupport::afterFirstPaint(
            [](QWidget *widget) { return widget->isWindow() && widget->objectName() == QLatin1String("consulta5"); },
            [asked] {
                std::printf("opened %lld\n", static_cast<long long>(benchsupport::monotonicNs() - asked));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        menu->findChild<QAction *>(QStringLiteral("Consulta3"))->trigger();
    };
    benchsupport::afterFirstPaint([menu](QWidget *widget) { return widget == menu; },
                                  [menu, open] {
                                      if (QWidget *splash = QApplication::activeModalWidget())
                                          splash->close();
                                      QTimer::singleShot(100, menu, open);
                                  });
    menu->showMaximized();
    return app.exec();
}

double openMs(const QString &folder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--run"), folder});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        stop(QStringLiteral("Kolvar did not end well:\n%1").arg(QString::fromLocal8Bit(process.readAllStandardError())));
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("opened "))
            return line.mid(7).toDouble() / 1e6;
    }
    stop(QStringLiteral("the consultation was not painted"));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--run")
        return openConsultation(argc, argv, QString::fromLocal8Bit(argv[2]));

    // The shipped pictures are drawn with fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = std::max(3, argc > 1 ? QByteArray(argv[1]).toInt() : 15);
    QTemporaryDir dir;
    const QString shipped = dir.filePath(QStringLiteral("shipped"));
    benchkolvar::writeShippedData(shipped);
    // The agreement already accepted, as on every start after the first.
    platform::IniFile settings(QDir(shipped).filePath(QStringLiteral("Reg_Kolvar.INI")));
    if (!settings.writeString(QStringLiteral("Clau"), QStringLiteral("Acord"), QStringLiteral("oK")))
        stop(settings.errorString());
    const QString small = dir.filePath(QStringLiteral("small"));
    benchsupport::copyTree(shipped, small);
    benchkolvar::writeClients(benchkolvar::dataFolderOf(small), 40);
    benchkolvar::writeHistory(benchkolvar::dataFolderOf(small), {40, 400, 1, 12});
    // A first open of each, so that both are timed as a later start finds them.
    openMs(shipped);
    openMs(small);

    const QByteArray loadBefore = benchsupport::loadAverage();
    std::vector<double> shippedMs, smallMs;
    for (int run = 0; run < runs; ++run) {
        shippedMs.push_back(openMs(shipped));
        smallMs.push_back(openMs(small));
    }
    const double a = benchsupport::median(shippedMs);
    const double b = benchsupport::median(smallMs);
    std::printf("consultation window, first open after start to first paint, median of %d alternating runs "
                "(offscreen, maximised)\n",
                runs);
    std::printf("load average before %s, after %s\n", loadBefore.constData(), benchsupport::loadAverage().constData());
    std::printf("  shipped data                     %8.1f ms\n", a);
    std::printf("  40 clients, 400 readings         %8.1f ms  %.2fx\n", b, b / a);
    return 0;
}
