// Writes the shipped data of every program into the program folder given
// as the argument, from the content files of the source tree (or of the
// folder given second). Fails, writing nothing, when the content has a fault.
#include "data/Content.h"
#include "data/ShippedTree.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // pictures are drawn with QPainter and need fonts
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 2 && args.size() != 3) {
        err << "usage: suite_data <program folder> [content folder]\n";
        return 2;
    }
    datagen::ShippedTree tree(args.at(1));
    datagen::writeAll(tree, args.size() == 3 ? args.at(2) : datagen::defaultContentFolder());
    for (const QString &e : tree.errors())
        err << e << '\n';
    QTextStream(stdout) << tree.written().size() << " shipped files written\n";
    return tree.errors().isEmpty() ? 0 : 1;
}
