/*
 * Loads and stores the three numbers of an AtlasLayout as integers in one section of a settings
 * file.
 */
#include "nivo/AtlasLayout.h"

#include "platform/settings/IniFile.h"

namespace nivo {

namespace {

const QString kSection = QStringLiteral("Test1");
const QString kSide = QStringLiteral("Con1");
const QString kPictures = QStringLiteral("Con2");
const QString kPage = QStringLiteral("Con3");

} // namespace

AtlasLayout AtlasLayout::read(const QString &settingsFile)
{
    const platform::IniFile ini(settingsFile);
    // The values must follow the order in which the struct declares its fields: side, pictures,
    // page.
    return {ini.readInteger(kSection, kSide), ini.readInteger(kSection, kPictures), ini.readInteger(kSection, kPage)};
}

shared::RecordResult AtlasLayout::write(const QString &settingsFile) const
{
    platform::IniFile ini(settingsFile);
    // The chain stops at the first failed write, so the keys after it are not written.
    if (ini.writeInteger(kSection, kSide, side) && ini.writeInteger(kSection, kPictures, pictures)
        && ini.writeInteger(kSection, kPage, page))
        return shared::RecordResult::done();
    return shared::RecordResult::failed(ini.errorString());
}

} // namespace nivo
