/*
 * Works out the program's folders once, at construction, and reads and writes its two INI files.
 * load() fills members that the getters then serve from memory, while the read functions go back
 * to the file. Every write passes through storeIn(), and a setting that has a member changes it
 * only after the write succeeded. Each access opens its own IniFile on a path resolved at that
 * moment, so no file object is shared between calls.
 */
#include "kolvar/KolvarSettings.h"

#include "platform/paths/Paths.h"
#include "platform/settings/IniFile.h"

namespace kolvar {

namespace {

// Names that a reader and a writer both use, so the two cannot drift apart. MenuP is a section in
// both INI files.
const QString kClau = QStringLiteral("Clau");
const QString kMenuP = QStringLiteral("MenuP");
const QString kGraf = QStringLiteral("Graf");
const QString kNormalCharts = QStringLiteral("Grafic");
const QString kClientGrid = QStringLiteral("Client");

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
    // Either kind of separator counts: "D:/Prog" becomes "D:/Prog/", while "D:\Prog\" stays as it
    // is. This has to come before the folders below are derived.
    if (!m_programFolder.endsWith(u'/') && !m_programFolder.endsWith(u'\\'))
        m_programFolder += u'/';
    m_dataFolder = folderUnder(m_programFolder, "Kolvar\\Dades\\");
    m_imageFolder = folderUnder(m_programFolder, "Kolvar\\Imatges\\");
    m_clientImageFolder = folderUnder(m_programFolder, "Kolvar\\Img_cli\\");
    // Has no final separator, so a file name cannot simply be appended to it as with the other
    // folders.
    m_textFolder = folderUnder(m_programFolder, "Kolvar\\Odades");
    m_helpFolder = folderUnder(m_programFolder, "Kolvar\\Ayuda\\");
    m_reportFolder = folderUnder(m_programFolder, "Kolvar\\Informes\\");
}

QString KolvarSettings::settingsPath() const
{
    return platform::resolvePath(platform::joinPath(m_programFolder, settingsFileName()));
}

QString KolvarSettings::listSettingsPath() const
{
    return platform::resolvePath(platform::joinPath(m_programFolder, QStringLiteral("Reg.INI")));
}

void KolvarSettings::load()
{
    const platform::IniFile ini(settingsPath());
    // Any text at all counts as accepted, even "0"; only an empty value means the agreement is
    // still to be asked for.
    m_agreementAccepted = !ini.readString(kClau, QStringLiteral("Acord")).isEmpty();
    m_windowColor = ini.readString(kClau, QStringLiteral("Color1"));
    m_readingScale = ini.readString(kClau, QStringLiteral("Val1"));
    m_dateOrder = ini.readString(kClau, QStringLiteral("Fecha"));
    m_showPrintDialog = ini.readBool(kMenuP, QStringLiteral("Imp"));
    m_meridianScaling = ini.readBool(kClau, QStringLiteral("PuntoR"));
}

bool KolvarSettings::store(const QString &section, const QString &key, const QString &value)
{
    return storeIn(settingsPath(), section, key, value);
}

bool KolvarSettings::storeIn(const QString &path, const QString &section, const QString &key, const QString &value)
{
    platform::IniFile ini(path);
    if (ini.writeString(section, key, value))
        return true;
    // Kept until the next failure and not cleared by a success, so the text is meaningful only
    // right after a call that returned false.
    m_error = ini.errorString();
    return false;
}

QString KolvarSettings::wordProcessorCommand() const
{
    return platform::IniFile(settingsPath()).readString(kMenuP, QStringLiteral("Word"));
}

bool KolvarSettings::readNormalCharts() const
{
    return platform::IniFile(settingsPath()).readBool(kGraf, kNormalCharts, true);
}

bool KolvarSettings::storeNormalCharts(bool normal)
{
    // There is no member to update here: readNormalCharts() takes the value from the file at its
    // next call.
    return store(kGraf, kNormalCharts, flag(normal));
}

bool KolvarSettings::readClientGridTall() const
{
    // Only returns the stored value. clientGridTall() stays as it was until the caller passes the
    // result to setClientGridTall(), and load() does not set it either.
    return platform::IniFile(listSettingsPath()).readBool(kMenuP, kClientGrid);
}

bool KolvarSettings::storeClientGridTall(bool tall)
{
    if (!storeIn(listSettingsPath(), kMenuP, kClientGrid, flag(tall)))
        return false;
    m_clientGridTall = tall;
    return true;
}

bool KolvarSettings::storeLogoSource(const QString &path)
{
    return storeIn(listSettingsPath(), QStringLiteral("Logo"), QStringLiteral("path"), path);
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
