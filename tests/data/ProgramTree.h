#pragma once

// What the generator's tests share: one program's shipped data written the
// way the generator writes it, without drawing every other program's.
#include "data/Content.h"
#include "data/ShippedTree.h"

#include <QStringList>

namespace testsupport {

using ProgramWriter = void (*)(datagen::ShippedTree &, datagen::ContentFolder &);

// Writes the shipped data of one program (`write`, e.g. datagen::writeNivoData),
// made from `contentFolder`, into `folder`, then the checksum file; returns the
// faults, empty when all was written.
inline QStringList writeProgramTree(const QString &folder, ProgramWriter write,
                                    const QString &contentFolder = datagen::defaultContentFolder())
{
    datagen::ShippedTree tree(folder);
    datagen::ContentFolder content(contentFolder);
    write(tree, content);
    tree.commit();
    return tree.errors() + content.errors();
}

} // namespace testsupport
