/*
 * Works out the data, image, capture and report paths from one program folder, so that they all
 * follow from a single value.
 */
#include "nivo/NivoFolders.h"

#include "platform/paths/Paths.h"

namespace nivo {

NivoFolders NivoFolders::under(const QString &programFolder)
{
    NivoFolders folders;
    folders.programFolder = programFolder;
    // Either separator is accepted at the end: C:/Nivo becomes C:/Nivo/, without which the plain
    // concatenation for reportFolder would give C:/NivoInformes.
    if (!folders.programFolder.endsWith(u'/') && !folders.programFolder.endsWith(u'\\'))
        folders.programFolder += u'/';
    const auto under = [&folders](const char *relative) {
        return platform::resolvePath(platform::joinPath(folders.programFolder, QString::fromLatin1(relative)));
    };
    folders.dataFolder = under("Dades");
    folders.imageFolder = under("Imatges\\");
    folders.clientImageFolder = under("Img_cli\\");
    // The folder is found without regard to case; the prefix is a name part.
    folders.capturePrefix = platform::joinPath(under("usuari\\"), QStringLiteral("ali"));
    folders.reportFolder = folders.programFolder + QStringLiteral("Informes");
    return folders;
}

} // namespace nivo
