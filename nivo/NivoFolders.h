#pragma once

#include <QString>

namespace nivo {

// The program's folder tree, worked out once from the program folder: the
// windows read these paths, the main window keeps them.
struct NivoFolders
{
    QString programFolder;     // ends in a separator
    QString dataFolder;        // "Dades", no trailing separator
    QString imageFolder;       // "Imatges" + separator
    QString clientImageFolder; // "Img_cli" + separator
    QString capturePrefix;     // "usuari" + separator + "ali": the capture files' prefix
    QString reportFolder;      // "Informes", no separator: a client's report is this + code

    static NivoFolders under(const QString &programFolder);
};

} // namespace nivo
