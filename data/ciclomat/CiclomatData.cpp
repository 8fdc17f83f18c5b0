/*
 * Reads the help text first and ships it as reference data only when the content has no faults;
 * otherwise the faults go to the tree and nothing is written.
 */
#include "data/ciclomat/CiclomatData.h"

#include "ciclomat/HelpText.h"
#include "data/Content.h"
#include "data/ShippedTree.h"

namespace datagen {

void writeCiclomatData(ShippedTree &tree, ContentFolder &content)
{
    const QString text = content.readText(QStringLiteral("ciclomat/content/ayuda.txt"));
    if (!content.errors().isEmpty()) {
        for (const QString &error : content.errors())
            tree.addError(error);
        return;
    }
    tree.ensureFolder(QStringLiteral("Ciclomat\\"));
    tree.writeText(QString::fromLatin1(ciclomat::HelpTextFile), text, Ownership::Reference);
}

} // namespace datagen
