#pragma once

#include <QString>

namespace tirnavole {

// The program folder with the folders under it and the settings of
// "Reg_Homeo.INI" the main window reads and writes, without widgets.
class TirnaVoleSettings
{
public:
    // `programFolder` ends in a separator.
    explicit TirnaVoleSettings(const QString &programFolder);

    QString programFolder() const { return m_programFolder; }
    // "DatosH\" and "ayuda\" under the program folder, ending in "/".
    QString dataFolder() const { return m_dataFolder; }
    QString helpFolder() const { return m_helpFolder; }

    static QString settingsFileName();
    // The settings file's full path, found without regard to case.
    QString settingsPath() const;

    // Reads the settings below from the settings file.
    void load();
    // Whether printing shows the print dialog first ([MenuP] Imp).
    bool showPrintDialog() const { return m_showPrintDialog; }
    // Takes the switch for this run and stores it; false, with
    // errorString(), when the settings file could not be written.
    [[nodiscard]] bool storeShowPrintDialog(bool show);
    QString errorString() const { return m_error; }

private:
    QString m_programFolder;
    QString m_dataFolder;
    QString m_helpFolder;
    bool m_showPrintDialog = false;
    QString m_error;
};

} // namespace tirnavole
