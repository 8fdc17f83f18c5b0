#pragma once

#include "table/FieldDef.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace datagen {
class ShippedTree;
}

namespace datagen::kolvar {

// Kolvar's tables in "Kolvar\Dades\": the empty client, reading and loaded
// reading tables, the practice record, the reading template and the point
// reference. A table whose file exists is left alone, memo file included.
void writeTables(ShippedTree &tree);

// Ships one table with its records into `folder` (relative, ending in a
// separator) under `fileName`, memo file included; left alone when it exists.
void shipTableFile(ShippedTree &tree, const QString &folder, const QString &fileName,
                   const platform::FieldList &fields, const QList<QVariantMap> &records = {});

} // namespace datagen::kolvar
