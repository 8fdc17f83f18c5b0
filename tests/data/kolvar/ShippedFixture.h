#pragma once

// What the tests of Kolvar's shipped data share: the shipped tree written
// into a folder (its tables are read with testsupport::DbfRead).
#include "data/ShippedTree.h"

#include <QString>

namespace shippedfixture {

// Writes every program's shipped data into `folder`; the faults, if any.
inline QStringList writeShippedTree(const QString &folder)
{
    datagen::ShippedTree tree(folder);
    datagen::writeAll(tree);
    return tree.errors();
}

} // namespace shippedfixture
