#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace benchprograms {

// A program's context, kept alive while its main window shows.
struct Started
{
    std::shared_ptr<void> context;
    QWidget *window = nullptr;
};

struct ProgramStart
{
    const char *lockName; // as in the program's main()
    const char *title;    // what its main() hands to startProgram()
    bool maximized;       // how its main() shows the window
    std::function<Started(const QString &folder)> start;
};

// The main() of one program's starter, run by bench_start:
//   start_<program> <folder> [menus]
// Does what the program's main() does on `folder`, ends at the first paint
// of the main window (printing the time) and writes the window's menus to
// the file `menus` when given.
int runProgram(int argc, char **argv, const ProgramStart &program);

} // namespace benchprograms
