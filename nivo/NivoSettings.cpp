/*
 * Keeps the settings of one INI section both in memory and in the file. load() fills the members,
 * and each storing method for a key changes its member only when the write succeeded, so a failed
 * write leaves the value in use as it was. The ear map layout is not held here but read and
 * written through at each call.
 */
#include "nivo/NivoSettings.h"

#include "platform/paths/Paths.h"
#include "platform/settings/IniFile.h"

namespace nivo {

namespace {

const QString kClau = QStringLiteral("Clau");

} // namespace

NivoSettings::NivoSettings(const QString &programFolder)
    : m_folders(NivoFolders::under(programFolder))
{
}

QString NivoSettings::settingsPath() const
{
    return platform::resolvePath(platform::joinPath(m_folders.programFolder, settingsFileName()));
}

void NivoSettings::load()
{
    const platform::IniFile ini(settingsPath());
    // Any text at all counts as accepted, even 0; only an empty result does not.
    m_agreementAccepted = !ini.readString(kClau, QStringLiteral("Acord")).isEmpty();
    m_windowColor = ini.readString(kClau, QStringLiteral("Color1"));
    m_serialMode = ini.readBool(kClau, QStringLiteral("ComRS"));
    m_readingScale = ini.readString(kClau, QStringLiteral("Val1"));
}

bool NivoSettings::store(const QString &key, const QString &value)
{
    platform::IniFile ini(settingsPath());
    if (ini.writeString(kClau, key, value))
        return true;
    // Copied out because ini, and its error text with it, ends with this call.
    m_error = ini.errorString();
    return false;
}

bool NivoSettings::storeWindowColor(const QString &color)
{
    // Read back as Color1: keys are matched without regard to case.
    if (!store(QStringLiteral("color1"), color))
        return false;
    m_windowColor = color;
    return true;
}

bool NivoSettings::storeSerialMode(bool on)
{
    if (!store(QStringLiteral("ComRS"), on ? QStringLiteral("1") : QStringLiteral("0")))
        return false;
    m_serialMode = on;
    return true;
}

AtlasLayout NivoSettings::earMapLayout() const
{
    return AtlasLayout::read(settingsPath());
}

shared::RecordResult NivoSettings::storeEarMapLayout(const AtlasLayout &layout) const
{
    return layout.write(settingsPath());
}

} // namespace nivo
