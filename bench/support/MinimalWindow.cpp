// The smallest Qt Widgets programs that show a main window and end at its
// first paint: the references the programs' start-up is measured against
// (bench_start).
//
//   minimal_window                 a bare QMainWindow, maximised
//   minimal_window --label         the same with one line of text: what a
//                                  program's first text costs (fonts,
//                                  glyphs) beside the bare window
//   minimal_window --menus <file>  one with the menus a program's window has
//                                  (written by bench_start), shown the way
//                                  that window is and at its size
#include "bench/support/FirstPaint.h"
#include "bench/support/MenuOutline.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    bool maximized = true;
    if (argc == 2 && QByteArray(argv[1]) == "--label") {
        window.setCentralWidget(new QLabel(QStringLiteral("Texto"), &window));
    } else if (argc == 3 && QByteArray(argv[1]) == "--menus") {
        const benchsupport::MenuOutline outline = benchsupport::MenuOutline::read(QString::fromLocal8Bit(argv[2]));
        outline.build(window.menuBar());
        maximized = outline.maximized;
        if (!maximized)
            window.resize(outline.size);
    }
    benchsupport::endAtFirstPaint(&window);
    if (maximized)
        window.showMaximized();
    else
        window.show();
    return app.exec();
}
