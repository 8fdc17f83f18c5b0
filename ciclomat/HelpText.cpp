/*
 * Loads the help file in one read, converts it from Windows-1252 and returns either success or a
 * message with the path. When the file cannot be opened, `text` is left as it was.
 */
#include "ciclomat/HelpText.h"

#include "platform/encoding/Cp1252.h"
#include "platform/paths/Paths.h"

#include <QDir>
#include <QFile>

namespace ciclomat {

shared::RecordResult readHelpText(const QString &programFolder, QString *text)
{
    const QString path = platform::resolvePath(platform::joinPath(programFolder, QString::fromLatin1(HelpTextFile)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return shared::RecordResult::failed(
            QStringLiteral("No se puede abrir el fichero %1").arg(QDir::toNativeSeparators(path)));
    *text = platform::decodeCp1252(file.readAll()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shared::RecordResult::done();
}

} // namespace ciclomat
