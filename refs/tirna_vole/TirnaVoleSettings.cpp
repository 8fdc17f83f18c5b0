/*
 * Derives the program's folders from one base path and keeps the print dialog switch in step with
 * the settings file. The switch is false until load() has run.
 */
#include "refs/tirna_vole/TirnaVoleSettings.h"

#include "platform/paths/Paths.h"
#include "platform/settings/IniFile.h"
#include "refs/tirna_vole/TirnaVoleTables.h"

namespace tirnavole {

namespace {

const QString kMenuP = QStringLiteral("MenuP");
const QString kPrintDialog = QStringLiteral("Imp");

} // namespace

TirnaVoleSettings::TirnaVoleSettings(const QString &programFolder)
    : m_programFolder(programFolder),
      m_dataFolder(platform::joinPath(programFolder, QString::fromLatin1(DataFolder))),
      m_helpFolder(platform::joinPath(programFolder, QString::fromLatin1(HelpFolder)))
{
}

QString TirnaVoleSettings::settingsFileName()
{
    return QString::fromLatin1(SettingsFile);
}

QString TirnaVoleSettings::settingsPath() const
{
    // Resolved anew on each call, so reading and writing both look up the file as it is at that
    // moment.
    return platform::resolvePath(platform::joinPath(m_programFolder, settingsFileName()));
}

void TirnaVoleSettings::load()
{
    m_showPrintDialog = platform::IniFile(settingsPath()).readBool(kMenuP, kPrintDialog);
}

bool TirnaVoleSettings::storeShowPrintDialog(bool show)
{
    // Set before writing, so a failed write still leaves the new choice in force for this run.
    m_showPrintDialog = show;
    platform::IniFile ini(settingsPath());
    if (ini.writeBool(kMenuP, kPrintDialog, show))
        return true;
    m_error = ini.errorString();
    return false;
}

} // namespace tirnavole
