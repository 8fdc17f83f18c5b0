#pragma once

#include "data/Content.h"
#include "data/ShippedTree.h"
#include "data/petalux/PetaluxData.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace petaluxtest {

// Writes the Bach-flower and elixir folders, as shipped, into `folder`;
// the generator's faults, none when it worked.
inline QStringList writeShippedFolders(const QString &folder)
{
    datagen::ShippedTree tree(folder);
    datagen::ContentFolder content(datagen::defaultContentFolder());
    datagen::writePetaluxData(tree, content);
    tree.commit();
    return tree.errors();
}

// Copies the folder `from` with everything under it into `to`.
inline bool copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir() ? !copyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

} // namespace petaluxtest
