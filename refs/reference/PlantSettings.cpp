/*
 * Keeps one yes/no choice in an INI file under the program folder, building a new IniFile on the
 * stored path for each read or write, so this class holds no copy of the value.
 */
#include "refs/reference/PlantSettings.h"

#include "platform/paths/Paths.h"
#include "platform/settings/IniFile.h"

namespace silvarium {

namespace {

const QString kMenu = QStringLiteral("MenuP");
const QString kPrintDialog = QStringLiteral("Imp");

} // namespace

// Folder and file name are joined as plain text before the path is resolved.
PlantSettings::PlantSettings(const QString &programFolder)
    : m_path(platform::resolvePath(programFolder + QString::fromLatin1(FileName)))
{
}

bool PlantSettings::showPrintDialog() const
{
    return platform::IniFile(m_path).readBool(kMenu, kPrintDialog);
}

shared::RecordResult PlantSettings::setShowPrintDialog(bool shown)
{
    platform::IniFile settings(m_path);
    if (!settings.writeBool(kMenu, kPrintDialog, shown))
        return shared::RecordResult::failed(settings.errorString());
    return shared::RecordResult::done();
}

} // namespace silvarium
