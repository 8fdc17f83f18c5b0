#pragma once

#include <QString>

namespace kolvar {

// The program folder with the folders under it, the settings file and the
// program-wide settings and state the windows read, without widgets. The
// program context makes it before any window; the main window loads it at
// start-up and its menu changes it.
class KolvarSettings
{
public:
    explicit KolvarSettings(const QString &programFolder);

    // The program folder and the folders under it, each ending in a
    // separator except textFolder().
    QString programFolder() const { return m_programFolder; }
    QString dataFolder() const { return m_dataFolder; }
    QString imageFolder() const { return m_imageFolder; }
    QString clientImageFolder() const { return m_clientImageFolder; }
    QString textFolder() const { return m_textFolder; }
    QString helpFolder() const { return m_helpFolder; }
    QString reportFolder() const { return m_reportFolder; }

    static QString settingsFileName() { return QStringLiteral("Reg_Kolvar.INI"); }
    // The settings file's full path, found without regard to case.
    QString settingsPath() const;
    // The program's second settings file, "Reg.INI", found likewise: the
    // client lists' height and the practice logo's source.
    QString listSettingsPath() const;

    // Reads the settings below from the settings file.
    void load();
    // Whether the user agreement was accepted on an earlier start.
    bool agreementAccepted() const { return m_agreementAccepted; }
    // The main window's colour as six hexadecimal digits; empty when unset.
    QString windowColor() const { return m_windowColor; }
    void setWindowColor(const QString &color) { m_windowColor = color; }
    // The full-scale value as text (empty when unset).
    QString readingScale() const { return m_readingScale; }
    void setReadingScale(const QString &scale) { m_readingScale = scale; }
    // "I" for the English date order, else the Spanish one.
    QString dateOrder() const { return m_dateOrder; }
    bool showPrintDialog() const { return m_showPrintDialog; }
    bool meridianScaling() const { return m_meridianScaling; }

    // Each stores one setting and only then applies it, so the program never
    // shows what the next start would not find; false, with errorString(),
    // when the settings file could not be written.
    [[nodiscard]] bool storeWindowColor(const QString &color);
    [[nodiscard]] bool storeDateOrder(const QString &order);
    [[nodiscard]] bool storeShowPrintDialog(bool show);
    [[nodiscard]] bool storeMeridianScaling(bool scale);
    QString errorString() const { return m_error; }

    // Read afresh at every call, as the windows read them when shown.
    // The command that starts the word processor; empty when none is set.
    QString wordProcessorCommand() const;
    // Whether the consultation shows the normal charts, not the left/right
    // ones (true when never chosen).
    bool readNormalCharts() const;
    [[nodiscard]] bool storeNormalCharts(bool normal);
    // Whether the client lists show many clients, from "Reg.INI".
    bool readClientGridTall() const;
    // Stores it there and applies it (clientGridTall()).
    [[nodiscard]] bool storeClientGridTall(bool tall);
    // The file the practice logo was last copied from, into "Reg.INI".
    [[nodiscard]] bool storeLogoSource(const QString &path);

    // "1" after start-up, "5" once "Insetar datos" was chosen.
    QString entryMode() const { return m_entryMode; }
    void setEntryMode(const QString &mode) { m_entryMode = mode; }
    // The sex of the client chosen last in the client or consultation window.
    QString clientSex() const { return m_clientSex; }
    void setClientSex(const QString &sex) { m_clientSex = sex; }
    // Whether the client lists show many clients or one.
    bool clientGridTall() const { return m_clientGridTall; }
    void setClientGridTall(bool tall) { m_clientGridTall = tall; }

private:
    bool store(const QString &section, const QString &key, const QString &value);
    bool storeIn(const QString &path, const QString &section, const QString &key, const QString &value);

    QString m_programFolder;
    QString m_dataFolder;
    QString m_imageFolder;
    QString m_clientImageFolder;
    QString m_textFolder;
    QString m_helpFolder;
    QString m_reportFolder;

    bool m_agreementAccepted = false;
    QString m_windowColor;
    QString m_readingScale;
    QString m_dateOrder;
    bool m_showPrintDialog = false;
    bool m_meridianScaling = false;
    QString m_error;

    QString m_entryMode;
    QString m_clientSex;
    bool m_clientGridTall = false;
};

} // namespace kolvar
