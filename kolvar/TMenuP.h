#pragma once

#include "shared/EditorHost.h"
#include "shared/SharedHost.h"

#include <QMainWindow>
#include <QPixmap>

class QAction;
class QLabel;
class QMenu;

namespace kolvar {

class KolvarContext;

// The main window: works out the folder tree and formats, connects the
// database and keeps the practice record `Centro` open, applies
// "Reg_Kolvar.INI", shows the user agreement and the splash at start-up and
// carries the menu that opens every other window. It holds the program-wide
// state the other windows read, and is the host of the shared windows.
class TMenuP : public QMainWindow, public shared::SharedHost, public shared::EditorHost
{
    Q_OBJECT
public:
    TMenuP(KolvarContext &context, const QString &programFolder, QWidget *parent = nullptr);

    // shared::SharedHost
    QString programFolder() const override { return m_programFolder; }
    QString settingsFileName() const override;
    QString readingScale() const override { return m_readingScale; }
    void setReadingScale(const QString &scale) override { m_readingScale = scale; }
    bool hasLinkButtons() const override { return true; }

    // Folders, each ending in a separator except textFolder().
    QString dataFolder() const { return m_dataFolder; }
    QString imageFolder() const { return m_imageFolder; }
    QString clientImageFolder() const { return m_clientImageFolder; }
    QString textFolder() const { return m_textFolder; }
    QString helpFolder() const { return m_helpFolder; }
    QString reportFolder() const override { return m_reportFolder; }
    // shared::EditorHost: captions read "<file> - Informe KOLVAR".
    QString reportProductWord() const override { return QStringLiteral("KOLVAR"); }

    // The window colour as six hexadecimal digits, and as a colour value.
    QString windowColor() const { return m_windowColor; }
    quint32 windowColorValue() const { return m_colorValue; }
    QString dateOrder() const { return m_dateOrder; }
    bool showPrintDialog() const { return m_showPrintDialog; }
    bool meridianScaling() const { return m_meridianScaling; }
    // "1" after start-up, "5" once "Insetar datos" was chosen.
    QString entryMode() const { return m_entryMode; }
    QString clientSex() const { return m_clientSex; }
    void setClientSex(const QString &sex) { m_clientSex = sex; }
    bool clientGridTall() const { return m_clientGridTall; }
    void setClientGridTall(bool tall) { m_clientGridTall = tall; }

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
    void Buscarinfopuntos1Click();
    void ValorTotalIndice1Click();
    void Acercade1Click();
    void Salir1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct CentroItem
    {
        QAction *action;
        int value;
    };
    // The items of one settings field of `Centro`, of which one is checked.
    struct CentroGroup
    {
        QString field;
        QList<CentroItem> items;
    };

    void FormCreate();
    void FormClose();
    void createMenu();
    QMenu *addSubmenu(QMenu *parent, const char *name, const QString &caption);
    QAction *addItem(QMenu *menu, const char *name, const QString &caption);
    struct ItemSpec
    {
        const char *name;
        const char *caption;
        int value;
    };
    QMenu *addCentroGroup(QMenu *parent, const char *name, const QString &caption,
                          const QString &hint, const char *field, std::initializer_list<ItemSpec> items);
    QAction *addCentroToggle(QMenu *menu, const char *name, const QString &caption, const char *field);

    void CentroItemClick(const CentroGroup &group, int value);
    void CentroToggleClick(QAction *item, const QString &field);
    bool writeCentro(const QString &field, int value);
    void checkGroup(const CentroGroup &group, int value);
    void hideDeviceItems();
    void showDateOrder();
    bool writeSetting(const QString &section, const QString &key, const QString &value);
    void startUpError(const QString &text);
    void helpClick(const QString &page);
    void setColorValue(quint32 value);
    void showLogo();

    KolvarContext &m_context;
    bool m_shownOnce = false;

    QString m_programFolder;
    QString m_dataFolder;
    QString m_imageFolder;
    QString m_clientImageFolder;
    QString m_textFolder;
    QString m_helpFolder;
    QString m_reportFolder;
    QString m_windowColor;
    quint32 m_colorValue = 0;
    QString m_readingScale;
    QString m_dateOrder;
    bool m_showPrintDialog = false;
    bool m_meridianScaling = false;
    QString m_entryMode;
    QString m_clientSex;
    bool m_clientGridTall = false;
    QPixmap m_logo;

    QList<CentroGroup> m_centroGroups;
    QList<QAction *> m_deviceItems; // hidden at every start
    QAction *PiePie1 = nullptr;
    QAction *ConversinaRyodoraku1 = nullptr;
    QAction *Impresora1 = nullptr;
    QAction *Formatofechaespaol1 = nullptr;
    QAction *FormatofechaIngles1 = nullptr;
    QLabel *Image1 = nullptr;
};

} // namespace kolvar
