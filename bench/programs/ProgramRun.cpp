/*
 * Starts one program on a data folder, shows its main window and ends at the first paint. The
 * paint callback is set before the window is shown, and it reports a failed menu write through a
 * local flag that is read once the event loop has ended.
 */
#include "bench/programs/ProgramRun.h"

#include "bench/support/FirstPaint.h"
#include "bench/support/MenuOutline.h"
#include "platform/files/ProgramLock.h"
#include "platform/paths/Paths.h"
#include "platform/startup/ProgramStart.h"

#include <QWidget>

#include <cstdio>

namespace benchprograms {

int runProgram(int argc, char **argv, const ProgramStart &program)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <program folder> [menus file]\n", argv[0]);
        return 2;
    }
    platform::ProgramApplication app(argc, argv);
    platform::startProgram(QString::fromLatin1(program.title));
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString menus = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    const platform::ProgramLock lock(
        platform::joinPath(folder, QString::fromLatin1(program.lockName) + QStringLiteral(".lck")));
    // Declared after the application and the lock, so this hold on the context is released before
    // either is destroyed.
    const Started started = program.start(folder);
    bool written = true;
    benchsupport::endAtFirstPaint(started.window, [&] {
        if (!menus.isEmpty())
            written = benchsupport::MenuOutline::of(started.window).write(menus);
    });
    if (program.maximized)
        started.window->showMaximized();
    else
        started.window->show();
    const int result = app.exec();
    // A failed menu write gives 1, which bench_start takes as a failed start.
    return written ? result : 1;
}

} // namespace benchprograms
