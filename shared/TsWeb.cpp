/*
 * Shows local help pages in a text view and passes web and mail addresses to the desktop. The
 * address box, the history commands, the link buttons and the links inside pages lead to
 * navigate(), which normalises the address, records it, and then shows the page or launches it.
 * The history holds normalised local addresses without repeats, and Atras and Adelante rely on
 * that: they put a neighbouring address in the box and let the lookup move HistoryIndex.
 * AddToAddressList is raised by GoToAddress() and lowered once the next address has been recorded.
 */
#include "shared/TsWeb.h"

#include "platform/encoding/Cp1252.h"
#include "platform/launcher/Launcher.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "shared/SharedHost.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace shared {

namespace {

// Splits "page.htm#part" into the file and the anchor.
std::pair<QString, QString> splitAnchor(const QString &address)
{
    // The last "#" is the one that counts: "a#b.htm#part" gives "a#b.htm" and "part". A file that
    // exists under the whole name wins, so a name containing "#" is not cut.
    const qsizetype hash = address.lastIndexOf(u'#');
    if (hash < 0 || QFileInfo::exists(address))
        return {address, QString()};
    return {address.left(hash), address.mid(hash + 1)};
}

QString missingPage(const QString &file)
{
    // The name goes into HTML, so it is escaped; a "&" or "<" in it would otherwise be read as
    // markup.
    return QStringLiteral("<h3>No se puede mostrar la página</h3>"
                          "<p>No se encuentra el archivo <b>%1</b>.</p>")
        .arg(file.toHtmlEscaped());
}

} // namespace

// Members are initialised in the order the header declares them, so CoolBar1 and StatusBar1 must
// stay declared before the widgets that take them as parent.
TsWeb::TsWeb(const SharedHost &host, QWidget *parent)
    : Form(parent, Qt::Window)
    , m_host(host)
    , CoolBar1(new QWidget(this))
    , ToolBar1(new QToolBar(CoolBar1))
    , URLs(new QComboBox(CoolBar1))
    , WebBrowser1(new QTextBrowser(this))
    , StatusBar1(new QStatusBar(this))
    , m_statusPanel(new QLabel(StatusBar1))
{
    setWindowTitle(QStringLiteral("Web Browser"));
    resize(900, 640);
    setWindowState(Qt::WindowMaximized);

    Atras = addCommand(QStringLiteral("Atras"));
    Atras->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    Atras->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    Adelante = addCommand(QStringLiteral("Adelante"));
    Adelante->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    Adelante->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    Detener = addCommand(QStringLiteral("Detener"));
    Detener->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    Actualizar = addCommand(QStringLiteral("Actualizar"));
    Actualizar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    connect(Atras, &QAction::triggered, this, &TsWeb::AtrasClick);
    connect(Adelante, &QAction::triggered, this, &TsWeb::AdelanteClick);
    connect(Detener, &QAction::triggered, this, &TsWeb::DetenerClick);
    connect(Actualizar, &QAction::triggered, this, &TsWeb::GoToAddress);

    // The cool bar: the commands, the address band and, in Kolvar, the links.
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->addActions({Atras, Adelante, Detener, Actualizar});
    URLs->setObjectName(QStringLiteral("URLs"));
    // Must come before the lineEdit() calls below, since a combo box that is not editable has no
    // line edit.
    URLs->setEditable(true);
    // The list is kept by WebBrowser1BeforeNavigate2(), which stores normalised addresses; the
    // combo box must not add the raw typed text as well.
    URLs->setInsertPolicy(QComboBox::NoInsert);
    URLs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    URLs->installEventFilter(this);
    URLs->lineEdit()->installEventFilter(this);
    // Only a pick from the list goes to the address: the combo box would
    // also report typed text that matches an item when it loses the focus.
    disconnect(URLs->lineEdit(), &QLineEdit::editingFinished, URLs, nullptr);
    // activated() reports only the user's choice, so the items moved about during a navigation do
    // not start another one.
    connect(URLs, &QComboBox::activated, this, &TsWeb::GoToAddress);
    auto *commands = new QHBoxLayout;
    commands->addWidget(ToolBar1);
    commands->addStretch(1);
    if (host.hasLinkButtons()) {
        auto *links = new QToolBar(CoolBar1);
        links->setObjectName(QStringLiteral("ToolBar2"));
        int number = 1;
        for (const QString &caption : {QStringLiteral("Información"), QStringLiteral("Programas"),
                                       QStringLiteral("Productos"), QStringLiteral("Velmora")}) {
            auto *button = new QToolButton(links);
            button->setObjectName(QStringLiteral("Link%1").arg(number++));
            button->setText(caption);
            // The tooltip is also the button's target: LinkClick() reads the address back from it,
            // so changing this text changes where the button goes.
            button->setToolTip(host.makerWebAddress());
            connect(button, &QToolButton::clicked, this, &TsWeb::LinkClick);
            links->addWidget(button);
        }
        commands->addWidget(links);
    }
    auto *addressBand = new QHBoxLayout;
    addressBand->setContentsMargins(6, 0, 6, 4);
    addressBand->addWidget(new QLabel(QStringLiteral("Dirección"), CoolBar1));
    addressBand->addWidget(URLs, 1);
    auto *coolLayout = new QVBoxLayout(CoolBar1);
    coolLayout->setContentsMargins(0, 0, 0, 0);
    coolLayout->setSpacing(0);
    coolLayout->addLayout(commands);
    coolLayout->addLayout(addressBand);

    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // The view must not follow links itself, or they would bypass the history and the external
    // launch; anchorClicked is still emitted.
    WebBrowser1->setOpenLinks(false);
    connect(WebBrowser1, &QTextBrowser::anchorClicked, this, &TsWeb::WebBrowser1LinkClicked);

    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->addWidget(m_statusPanel, 1);

    auto *menu = new QMenuBar(this);
    QMenu *fichero = menu->addMenu(QStringLiteral("&Fichero"));
    connect(fichero->addAction(QStringLiteral("&Salir")), &QAction::triggered, this, &QDialog::close);
    QMenu *ver = menu->addMenu(QStringLiteral("&Ver"));
    QAction *barraHerramientas = ver->addAction(QStringLiteral("&Barra herramientas"));
    barraHerramientas->setObjectName(QStringLiteral("Barraherramientas1"));
    barraHerramientas->setCheckable(true);
    barraHerramientas->setChecked(true);
    connect(barraHerramientas, &QAction::triggered, this, &TsWeb::BarraHerramientasClick);
    QAction *barraEstado = ver->addAction(QStringLiteral("Barra de estado"));
    barraEstado->setObjectName(QStringLiteral("Barradeestado1"));
    barraEstado->setCheckable(true);
    barraEstado->setChecked(true);
    connect(barraEstado, &QAction::triggered, this, &TsWeb::BarraEstadoClick);
    ver->addSeparator();
    // These are the same action objects as on the tool bar, so enabling or disabling one shows in
    // both places.
    ver->addActions({Detener, Actualizar});
    QMenu *ir = menu->addMenu(QStringLiteral("&Ir"));
    ir->addActions({Atras, Adelante});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menu);
    layout->addWidget(CoolBar1);
    layout->addWidget(WebBrowser1, 1);
    layout->addWidget(StatusBar1);

    // With no history yet, this starts Atras and Adelante disabled.
    updateCommands();
}

QAction *TsWeb::addCommand(const QString &caption)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(caption);
    addAction(action); // keeps its shortcut alive while the menus are closed
    return action;
}

QStringList TsWeb::addressList() const
{
    QStringList list;
    for (int i = 0; i < URLs->count(); ++i)
        list.append(URLs->itemText(i));
    return list;
}

QString TsWeb::address() const
{
    return URLs->currentText();
}

QString TsWeb::statusText() const
{
    return m_statusPanel->text();
}

void TsWeb::openAddress(const QString &address)
{
    // GoToAddress() takes its target from the box, so the text has to be there first.
    URLs->setEditText(address);
    GoToAddress();
}

// Tests the prefix only, without regard to case. Anything else, including "file:" addresses, is
// treated as a local page.
bool TsWeb::isExternal(const QString &address)
{
    for (const char *scheme : {"http://", "https://", "mailto:"}) {
        if (address.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The result is the key used in the history and the drop-down list, so different spellings of one
// page should end up the same. With the program folder "/app", "help/a.htm#top" splits into
// "help/a.htm" and "top" and becomes "/app/help/a.htm#top", in the letter case resolvePath()
// finds. Empty text stays empty, which navigate() takes as nothing to do.
QString TsWeb::normalizedAddress(const QString &text) const
{
    const QString address = text.trimmed();
    if (address.isEmpty() || isExternal(address))
        return address;
    if (address.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QStringLiteral("http://") + address;
    QString path = address;
    QString anchor;
    if (address.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        // QUrl undoes percent escapes, such as "%20" for a space, and separates the fragment
        // itself, so splitAnchor() is not used here.
        const QUrl url(address);
        path = url.toLocalFile();
        anchor = url.fragment();
    } else {
        std::tie(path, anchor) = splitAnchor(address);
    }
    // Relative paths count from the program folder, not from the current directory of the process.
    path = platform::resolvePath(QDir(m_host.programFolder()).absoluteFilePath(path));
    return anchor.isEmpty() ? path : path + u'#' + anchor;
}

bool TsWeb::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the address box goes there once; the combo box must not also
    // take it as a pick from its list.
    if ((watched == URLs || watched == URLs->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GoToAddress();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The start page must be set before the window is shown. The history and the address list are not
// cleared here, so a window shown again keeps them.
void TsWeb::FormShow()
{
    URLs->setEditText(m_startPage);
    GoToAddress();
}

void TsWeb::GoToAddress()
{
    // Raised before navigate(), because the address is recorded there. Atras and Adelante also
    // come through here, so a revisited page moves to the top of the drop-down list.
    AddToAddressList = true;
    navigate(URLs->currentText());
}

void TsWeb::AtrasClick()
{
    // Covers both the empty history (-1) and its first page (0).
    if (HistoryIndex <= 0)
        return;
    // HistoryIndex is not changed here. With A, B, C and index 2, the box gets B, and the lookup
    // in WebBrowser1BeforeNavigate2() then finds it at 1. A repeated address would make that
    // lookup stop at the wrong entry.
    URLs->setEditText(History.at(HistoryIndex - 1));
    GoToAddress();
}

void TsWeb::AdelanteClick()
{
    if (HistoryIndex < 0 || HistoryIndex >= History.size() - 1)
        return;
    URLs->setEditText(History.at(HistoryIndex + 1));
    GoToAddress();
}

void TsWeb::DetenerClick()
{
    // Pages are read from disk at once and web addresses are handed to the
    // desktop's browser, so no load is ever left running to stop.
}

void TsWeb::BarraHerramientasClick(bool checked)
{
    CoolBar1->setVisible(checked);
}

void TsWeb::BarraEstadoClick(bool checked)
{
    StatusBar1->setVisible(checked);
}

void TsWeb::LinkClick()
{
    // sender() is null when this is called directly rather than by a button's signal; nothing
    // happens then.
    const auto *button = qobject_cast<QToolButton *>(sender());
    if (!button || button->toolTip().isEmpty())
        return;
    openAddress(button->toolTip());
}

void TsWeb::WebBrowser1LinkClicked(const QUrl &link)
{
    // The view is given HTML text, not a source address, so relative links are resolved here
    // against the current page without its anchor. From "/h/a.htm#x", the link "b.htm#y" leads to
    // "/h/b.htm#y" and "#y" to "/h/a.htm#y".
    if (link.isRelative() && !m_currentPage.isEmpty()) {
        const auto [file, anchor] = splitAnchor(m_currentPage);
        const QUrl resolved = QUrl::fromLocalFile(file).resolved(link);
        const QString target = resolved.toLocalFile();
        navigate(resolved.hasFragment() ? target + u'#' + resolved.fragment() : target);
        return;
    }
    navigate(link.toString());
}

void TsWeb::navigate(const QString &target)
{
    const QString address = normalizedAddress(target);
    if (address.isEmpty())
        return;
    // Recorded before the outcome is known: a missing local page still enters the history, and a
    // web address still appears in the box and status bar if its launch fails.
    WebBrowser1BeforeNavigate2(address);
    if (!isExternal(address)) {
        showPage(address);
        return;
    }
    const QString error = platform::Launcher::openWebAddress(address);
    if (!error.isEmpty())
        platform::Messages::error(error, this);
}

void TsWeb::WebBrowser1BeforeNavigate2(const QString &address)
{
    // Web addresses leave the window, so they never become its pages.
    if (!isExternal(address)) {
        // A known address only moves the index and drops nothing: with A, B, C at index 2, a link
        // to A sets it to 0, and Adelante then leads to B.
        const qsizetype known = History.indexOf(address);
        if (known >= 0) {
            HistoryIndex = int(known);
        } else {
            // Going somewhere new from an earlier page drops that page and
            // every page after it.
            if (HistoryIndex >= 0 && HistoryIndex < History.size() - 1)
                History.erase(History.begin() + HistoryIndex, History.end());
            // With A, B, C at index 1, going to D leaves A, D at index 1. From the last page,
            // index 2, nothing is dropped and D lands at index 3.
            History.append(address);
            HistoryIndex = int(History.size()) - 1;
        }
    }
    if (AddToAddressList) {
        AddToAddressList = false;
        // MatchFixedString ignores case unless told otherwise, and paths that differ only in case
        // may be different files. Removing the old entry before inserting at 0 moves the address
        // to the top without a duplicate.
        const int listed = URLs->findText(address, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (listed >= 0)
            URLs->removeItem(listed);
        URLs->insertItem(0, address);
    }
    // Set after the list changes, since removing the current item can alter the edit text. It also
    // replaces what was typed with the normalised address.
    URLs->setEditText(address);
    m_statusPanel->setText(address);
    updateCommands();
}

void TsWeb::showPage(const QString &address)
{
    const auto [file, anchor] = splitAnchor(address);
    QFile page(file);
    if (page.open(QIODevice::ReadOnly)) {
        // Pictures and style sheets named relative to the page are looked up
        // beside it.
        WebBrowser1->setSearchPaths({QFileInfo(file).absolutePath()});
        // Follows setSearchPaths(), because style sheets are already looked up while the HTML is
        // being parsed.
        WebBrowser1->setHtml(platform::decodeHelpPage(page.readAll()));
    } else {
        WebBrowser1->setHtml(missingPage(file));
    }
    // The anchor can be found only once the new document is in place.
    if (!anchor.isEmpty())
        WebBrowser1->scrollToAnchor(anchor);
    // Kept with its anchor, and set for a missing page too, so it matches what the view shows.
    // External addresses do not reach this point and leave it unchanged.
    m_currentPage = address;
}

// Must run after each change to History or HistoryIndex. With three pages, index 0 enables only
// Adelante, 1 enables both and 2 only Atras; a single page enables neither.
void TsWeb::updateCommands()
{
    Atras->setEnabled(!History.isEmpty() && HistoryIndex > 0);
    Adelante->setEnabled(!History.isEmpty() && HistoryIndex < History.size() - 1);
}

} // namespace shared
