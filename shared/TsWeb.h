#pragma once

#include "platform/forms/Form.h"

#include <QStringList>

class QAction;
class QComboBox;
class QLabel;
class QStatusBar;
class QTextBrowser;
class QToolBar;
class QUrl;

namespace shared {

class SharedHost;

// The help-page browser. The host sets the page to open with setStartPage()
// and shows the window modally. Local pages show inside; web and mail
// addresses go to the desktop's own programs. The window keeps its own
// history: the addresses visited, in order, without repeats.
class TsWeb : public platform::Form
{
    Q_OBJECT
public:
    explicit TsWeb(const SharedHost &host, QWidget *parent = nullptr);

    QString startPage() const { return m_startPage; }
    void setStartPage(const QString &page) { m_startPage = page; }

    QStringList history() const { return History; }
    int historyIndex() const { return HistoryIndex; }
    // The address box's drop-down list, most recent first.
    QStringList addressList() const;
    QString address() const;
    QString statusText() const;
    // The address of the page the view shows (empty before the first).
    QString currentPage() const { return m_currentPage; }

    // Goes to `address` as if it had been typed into the address box.
    void openAddress(const QString &address);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void FormShow() override;
    void GoToAddress();
    void AtrasClick();
    void AdelanteClick();
    void DetenerClick();
    void BarraHerramientasClick(bool checked);
    void BarraEstadoClick(bool checked);
    void LinkClick();
    void WebBrowser1LinkClicked(const QUrl &link);

private:
    // Local paths and file: addresses become absolute paths with "/",
    // found without regard to case; web and mail addresses are kept.
    QString normalizedAddress(const QString &text) const;
    static bool isExternal(const QString &address);
    void navigate(const QString &target);
    void WebBrowser1BeforeNavigate2(const QString &address);
    void showPage(const QString &address);
    void updateCommands();
    QAction *addCommand(const QString &caption);

    const SharedHost &m_host;
    QString m_startPage;
    QStringList History;
    int HistoryIndex = -1;
    bool AddToAddressList = false;
    QString m_currentPage;

    QWidget *CoolBar1 = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QComboBox *URLs = nullptr;
    QTextBrowser *WebBrowser1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *m_statusPanel = nullptr;
    QAction *Atras = nullptr;
    QAction *Adelante = nullptr;
    QAction *Detener = nullptr;
    QAction *Actualizar = nullptr;
};

} // namespace shared
