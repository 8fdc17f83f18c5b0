// Writes the shipped data of every program into the program folder given
// as the argument, leaving existing files alone.
#include "ShippedTree.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // pictures are drawn with QPainter and need fonts
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: suite_data <program folder>\n";
        return 2;
    }
    datagen::ShippedTree tree(args.at(1));
    datagen::writeAll(tree);
    for (const QString &e : tree.errors())
        err << e << '\n';
    QTextStream(stdout) << tree.written().size() << " shipped files written\n";
    return tree.errors().isEmpty() ? 0 : 1;
}
