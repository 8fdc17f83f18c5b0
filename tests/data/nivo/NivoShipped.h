#pragma once

#include "data/Content.h"
#include "data/ShippedTree.h"
#include "data/nivo/NivoData.h"

#include <QStringList>

namespace testsupport {

// Writes NIVO's shipped data, made from the source tree's content, into
// `folder`; returns the faults, empty when all was written.
inline QStringList writeNivoTree(const QString &folder)
{
    datagen::ShippedTree tree(folder);
    datagen::ContentFolder content(datagen::defaultContentFolder());
    datagen::writeNivoData(tree, content);
    tree.saveManifest();
    return tree.errors();
}

} // namespace testsupport
