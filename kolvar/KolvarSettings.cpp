#include "kolvar/KolvarSettings.h"

#include "platform/paths/Paths.h"
#include "platform/settings/IniFile.h"

namespace kolvar {

namespace {

const QString kClau = QStringLiteral("Clau");
const QString kMenuP = QStringLiteral("MenuP");

QString folderUnder(const QString &programFolder, const char *relative)
{
    return platform::resolvePath(platform::joinPath(programFolder, QString::fromLatin1(relative)));
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

KolvarSettings::KolvarSettings(const QString &programFolder)
    : m_programFolder(programFolder)
{
    if (!m_programFolder.endsWith(u'/') && !m_programFolder.endsWith(u'\\'))
        m_programFolder += u'/';
    m_dataFolder = folderUnder(m_programFolder, "Kolvar\\Dades\\");
    m_imageFolder = folderUnder(m_programFolder, "Kolvar\\Imatges\\");
    m_clientImageFolder = folderUnder(m_programFolder, "Kolvar\\Img_cli\\");
    m_textFolder = folderUnder(m_programFolder, "Kolvar\\Odades");
    m_helpFolder = folderUnder(m_programFolder, "Kolvar\\Ayuda\\");
    m_reportFolder = folderUnder(m_programFolder, "Kolvar\\Informes\\");
}

QString KolvarSettings::settingsPath() const
{
    return platform::resolvePath(platform::joinPath(m_programFolder, settingsFileName()));
}

void KolvarSettings::load()
{
    const platform::IniFile ini(settingsPath());
    m_agreementAccepted = !ini.readString(kClau, QStringLiteral("Acord")).isEmpty();
    m_windowColor = ini.readString(kClau, QStringLiteral("Color1"));
    m_readingScale = ini.readString(kClau, QStringLiteral("Val1"));
    m_dateOrder = ini.readString(kClau, QStringLiteral("Fecha"));
    m_showPrintDialog = ini.readBool(kMenuP, QStringLiteral("Imp"));
    m_meridianScaling = ini.readBool(kClau, QStringLiteral("PuntoR"));
}

bool KolvarSettings::store(const QString &section, const QString &key, const QString &value)
{
    platform::IniFile ini(settingsPath());
    if (ini.writeString(section, key, value))
        return true;
    m_error = ini.errorString();
    return false;
}

bool KolvarSettings::storeWindowColor(const QString &color)
{
    if (!store(kClau, QStringLiteral("color1"), color))
        return false;
    m_windowColor = color;
    return true;
}

bool KolvarSettings::storeDateOrder(const QString &order)
{
    if (!store(kClau, QStringLiteral("Fecha"), order))
        return false;
    m_dateOrder = order;
    return true;
}

bool KolvarSettings::storeShowPrintDialog(bool show)
{
    if (!store(kMenuP, QStringLiteral("Imp"), flag(show)))
        return false;
    m_showPrintDialog = show;
    return true;
}

bool KolvarSettings::storeMeridianScaling(bool scale)
{
    if (!store(kClau, QStringLiteral("PuntoR"), flag(scale)))
        return false;
    m_meridianScaling = scale;
    return true;
}

} // namespace kolvar
