#pragma once

#include "data/ShippedTree.h"
#include "platform/files/ProgramLock.h"
#include "platform/paths/Paths.h"
#include "platform/startup/ProgramStart.h"

#include <QApplication>
#include <QString>

namespace benchsupport {

// One start of the program in `folder`, ending once its main window is up.
using StartRun = int (*)(int argc, char **argv, const QString &folder);

// The main() of a start-up benchmark, from the process start to the main
// window shown, beside the minimal Qt program that shows one QMainWindow
// (minimal_window, built beside the benchmark). Both run offscreen, `runs`
// times in each of two alternating rounds, and the medians are compared.
//
//   <bench> [runs]          (default 15): writes the program's shipped data
//                           with the agreement accepted in `settingsFile`
//   <bench> --run <folder>  one start of the program in <folder>
// What a program's main() does with its context, ending once the main
// window is up.
template <typename Context>
int runProgram(int argc, char **argv, const QString &folder, const char *title, const char *lockFile)
{
    QApplication app(argc, argv);
    platform::startProgram(QString::fromUtf8(title));
    const platform::ProgramLock lock(platform::joinPath(folder, QString::fromLatin1(lockFile)));
    Context context(folder);
    context.MenuP()->showMaximized();
    QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    return app.exec();
}

int startBench(int argc, char **argv, const char *program, datagen::ProgramWriter writer, const char *settingsFile,
               StartRun run);

} // namespace benchsupport
