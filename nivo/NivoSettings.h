#pragma once

#include "nivo/AtlasLayout.h"
#include "nivo/NivoFolders.h"

#include "shared/records/RecordResult.h"

#include <QString>

namespace nivo {

// The program folder with the folders under it, the settings file "Reg.INI"
// and every setting NIVO keeps there, without widgets. The program context
// makes it before any window; the main window loads section Clau at
// start-up and its menu changes it; the ear windows and the consultation
// read and write their own sections through it.
class NivoSettings
{
public:
    explicit NivoSettings(const QString &programFolder);

    const NivoFolders &folders() const { return m_folders; }
    QString programFolder() const { return m_folders.programFolder; }

    static QString settingsFileName() { return QStringLiteral("Reg.INI"); }
    // The settings file's full path, found without regard to case.
    QString settingsPath() const;

    // Reads section Clau: the agreement, the window colour, the serial
    // switch and the full-scale value; a missing key reads as empty or off.
    void load();
    bool agreementAccepted() const { return m_agreementAccepted; }
    // The main window's colour as six hexadecimal digits; empty when unset.
    QString windowColor() const { return m_windowColor; }
    void setWindowColor(const QString &color) { m_windowColor = color; }
    bool serialMode() const { return m_serialMode; }
    // The full-scale value `Val1` as text (empty when unset); the full-scale
    // dialog writes it and hands it over.
    QString readingScale() const { return m_readingScale; }
    void setReadingScale(const QString &scale) { m_readingScale = scale; }

    // Each stores one setting and only then takes it, so the program never
    // shows what the next start would not find; false, with errorString(),
    // when the settings file could not be written.
    [[nodiscard]] bool storeWindowColor(const QString &color);
    [[nodiscard]] bool storeSerialMode(bool on);
    QString errorString() const { return m_error; }

    // The ear map's side, picture set and selection page, shared by the
    // reading window and the atlas (section Test1).
    AtlasLayout earMapLayout() const;
    [[nodiscard]] shared::RecordResult storeEarMapLayout(const AtlasLayout &layout) const;

    // The sections of the chart controls: the reading window's and the
    // consultation's.
    static QString readingChartSection() { return QStringLiteral("Gray1"); }
    static QString consultationChartSection() { return QStringLiteral("Graf3"); }

private:
    bool store(const QString &key, const QString &value);

    NivoFolders m_folders;
    bool m_agreementAccepted = false;
    QString m_windowColor;
    bool m_serialMode = false;
    QString m_readingScale;
    QString m_error;
};

} // namespace nivo
