/*
 * Reads and writes the agreement and window colour entries of one INI file, opening it anew in
 * each call so that no values are kept here.
 */
#include "refs/petalux/PetaluxSettings.h"

#include "platform/settings/IniFile.h"

namespace petalux {

namespace {

const QString kClau = QStringLiteral("Clau");

} // namespace

PetaluxSettings::PetaluxSettings(QString path)
    : m_path(std::move(path))
{
}

QString PetaluxSettings::agreement() const
{
    return platform::IniFile(m_path).readString(kClau, QStringLiteral("Acord"));
}

QString PetaluxSettings::windowColor() const
{
    return platform::IniFile(m_path).readString(kClau, QStringLiteral("Color1"));
}

// A failed write comes back with the INI file's error text, which the caller can show.
shared::RecordResult PetaluxSettings::setWindowColor(const QString &text)
{
    platform::IniFile ini(m_path);
    // Written in the old program's spelling; keys are read without regard to case.
    if (!ini.writeString(kClau, QStringLiteral("color1"), text))
        return shared::RecordResult::failed(ini.errorString());
    return shared::RecordResult::done();
}

} // namespace petalux
