#pragma once

#include "kolvar/PracticeRecord.h"
#include "shared/CentroMenu.h"
#include "shared/EditorHost.h"
#include "shared/SharedHost.h"

#include <QMainWindow>
#include <QPixmap>

class QAction;
class QLabel;
class QMenu;

namespace kolvar {

class KolvarSettings;
class MenuHost;
class TBases;

// The main window: works out the folder tree and formats, connects the
// database and keeps the practice record `Centro` open, applies
// "Reg_Kolvar.INI", shows the user agreement and the splash at start-up and
// carries the menu that opens every other window. It loads and changes the
// program-wide settings the other windows read, and is the host of the
// shared windows.
class TMenuP : public QMainWindow, public shared::SharedHost, public shared::EditorHost
{
    Q_OBJECT
public:
    TMenuP(TBases &bases, KolvarSettings &settings, MenuHost &host, QWidget *parent = nullptr);

    // shared::SharedHost
    QString programFolder() const override;
    QString settingsFileName() const override;
    QString readingScale() const override;
    void setReadingScale(const QString &scale) override;
    bool hasLinkButtons() const override { return true; }
    QString reportFolder() const override;
    // shared::EditorHost: captions read "<file> - Informe KOLVAR".
    QString reportProductWord() const override { return QStringLiteral("KOLVAR"); }

    // The window colour as a colour value.
    quint32 windowColorValue() const { return m_colorValue; }

    // The logo as loaded from "LOGO.JPG" (null when there is none).
    QPixmap logo() const { return m_logo; }

    void FormShow();
    void Color1Click();
    void ConversinaRyodoraku1Click();
    void Impresora1Click();
    void FormatofechaIngles1Click();
    void Formatofechaespaol1Click();
    void Lectura2Click();
    void Consulta3Click();
    void DatosCentro1Click();
    void Homeopatia1Click();
    void PlantasMedicinales1Click();
    void Buscarinfopuntos1Click();
    void ValorTotalIndice1Click();
    void Acercade1Click();
    void Salir1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormClose();
    void createMenu();
    QMenu *addSubmenu(QMenu *parent, const char *name, const QString &caption);
    QAction *addCentroToggle(QMenu *menu, const char *name, const QString &caption, const char *field);
    void CentroToggleClick(QAction *item, const QString &field);
    void hideDeviceItems();
    void showDateOrder();
    bool stored(bool done);
    void startUpError(const QString &text);
    // The rest of FormShow, once the window is drawn: the splash, then the
    // check marks from Centro.
    void splashThenMenuMarks();
    void helpClick(const QString &page);
    void setColorValue(quint32 value);
    void showLogo();

    TBases &m_bases;
    PracticeRecord m_practice;
    KolvarSettings &m_settings;
    MenuHost &m_host;
    bool m_shownOnce = false;

    quint32 m_colorValue = 0;
    QPixmap m_logo;

    shared::CentroMenu *m_centroMenu = nullptr;
    QList<QAction *> m_deviceItems; // hidden at every start
    QAction *PiePie1 = nullptr;
    QAction *ConversinaRyodoraku1 = nullptr;
    QAction *Impresora1 = nullptr;
    QAction *Formatofechaespaol1 = nullptr;
    QAction *FormatofechaIngles1 = nullptr;
    QLabel *Image1 = nullptr;
};

} // namespace kolvar
