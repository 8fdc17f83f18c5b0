#pragma once

#include <QString>

class QObject;

namespace platform {
class Table;
}

namespace petalux {

// The data, picture and help folders of a reference window, each ending in
// a separator, under the program folder.
struct ReferenceFolders
{
    QString data;
    QString images;
    QString help;

    static ReferenceFolders under(const QString &programFolder, const char *data, const char *images, const char *help);
};

// A table of a reference folder, which the windows only read.
platform::Table *referenceTable(QObject *parent, const char *file);

} // namespace petalux
