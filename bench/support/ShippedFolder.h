#pragma once

#include "data/Content.h"
#include "data/ShippedTree.h"
#include "data/kolvar/KolvarData.h"

#include <QString>
#include <QStringList>

namespace benchsupport {

// Writes Kolvar's shipped folder tree into `programFolder`; false, with the
// faults in `error`, when the content has any.
inline bool writeShippedKolvar(const QString &programFolder, QString *error)
{
    datagen::ShippedTree tree(programFolder);
    datagen::ContentFolder content(datagen::defaultContentFolder());
    datagen::writeKolvarData(tree, content);
    *error = (tree.errors() + content.errors()).join(u'\n');
    return error->isEmpty();
}

} // namespace benchsupport
