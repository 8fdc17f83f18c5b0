#pragma once

#include "nivo/MenuHost.h"
#include "nivo/NivoSettings.h"
#include "nivo/ProgramTables.h"

#include "shared/EditorHost.h"
#include "shared/SharedHost.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;

namespace shared {
class CentroMenu;
}

namespace nivo {

// The main window "NIVO-TEST": connects the database and keeps the practice
// record open, applies "Reg.INI", shows the user agreement and the splash at
// start-up, opens the catalogue and the diseases for the whole run, and
// carries the menu that opens every other window. It holds the program-wide
// state the other windows read, and is the host of the shared windows.
class TMenuP : public QMainWindow, public shared::SharedHost, public shared::EditorHost
{
    Q_OBJECT
public:
    TMenuP(MenuHost &host, NivoSettings &settings, QWidget *parent = nullptr);

    // shared::SharedHost
    QString programFolder() const override { return m_settings.programFolder(); }
    QString settingsFileName() const override { return NivoSettings::settingsFileName(); }
    QString readingScale() const override { return m_settings.readingScale(); }
    void setReadingScale(const QString &scale) override { m_settings.setReadingScale(scale); }
    // shared::EditorHost: captions read "<file> - Informe Korba".
    QString reportProductWord() const override { return QStringLiteral("Korba"); }
    QString reportFolder() const override { return folders().reportFolder; }

    const NivoFolders &folders() const { return m_settings.folders(); }
    QString windowColor() const { return m_settings.windowColor(); }
    quint32 windowColorValue() const { return m_colorValue; }
    bool serialMode() const { return m_settings.serialMode(); }
    // 1 while the atlas is to draw the reading chosen in the consultation.
    int atlasOverlay() const { return m_atlasOverlay; }
    void setAtlasOverlay(int overlay) { m_atlasOverlay = overlay; }
    // True once the start-up ran to its end.
    bool started() const { return m_started; }
    QImage logo() const;

    void FormShow();
    void Color1Click();
    void ComunicaciRS1Click();
    void Acercade1Click();
    void Salir1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormClose();
    void createMenu();
    void hideDeviceItems();
    void applySerialMode();
    void startUpError(const QString &text);
    // The rest of FormShow, once the window is drawn: the splash, the check
    // marks from Centro and the ear-point tables.
    void splashThenTables();
    void setColorValue(quint32 value);
    ProgramTables tables() const;

    MenuHost &m_host;
    NivoSettings &m_settings;
    bool m_shownOnce = false;
    bool m_started = false;

    quint32 m_colorValue = 0;
    int m_atlasOverlay = 0;

    shared::CentroMenu *m_centroMenu = nullptr;
    QList<QAction *> m_deviceItems; // hidden at every start
    QAction *Lectura1 = nullptr;
    QAction *ComunicaciRS1 = nullptr;
    QAction *Rs2321 = nullptr;
    QLabel *Image1 = nullptr;
};

} // namespace nivo
