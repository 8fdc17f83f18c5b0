/*
 * Builds the folder paths of a reference window and the table objects it reads from.
 */
#include "refs/reference/ReferenceFolders.h"

#include "platform/paths/Paths.h"
#include "platform/table/Table.h"

namespace petalux {

ReferenceFolders ReferenceFolders::under(const QString &programFolder, const char *data, const char *images,
                                         const char *help)
{
    return {platform::joinPath(programFolder, QString::fromLatin1(data)),
            platform::joinPath(programFolder, QString::fromLatin1(images)),
            platform::joinPath(programFolder, QString::fromLatin1(help))};
}

// The table comes back named and read-only but not yet opened; the caller does that. `parent` is
// handed to its constructor.
platform::Table *referenceTable(QObject *parent, const char *file)
{
    auto *table = new platform::Table(parent);
    table->setTableName(QString::fromLatin1(file));
    table->setReadOnly(true);
    return table;
}

} // namespace petalux
