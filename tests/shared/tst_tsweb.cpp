/*
 * Checks the help browser window, which shows local pages itself and hands web and mail addresses
 * to the desktop. Each test builds a Fixture with its own folder of pages, host and window,
 * navigates through openAddress(), the commands or the address box, and reads the result back at
 * once. Two records are followed side by side: the history with its index, which drives Atras and
 * Adelante, and the address list, which keeps the latest address on top. Launches and messages are
 * caught by recorders set up before the action.
 */
#include "tests/shared/TestHost.h"
#include "tests/support/TestSupport.h"

#include "platform/launcher/Launcher.h"
#include "platform/messages/Messages.h"
#include "shared/TsWeb.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

using shared::TsWeb;

namespace {

// A program folder with help pages A to D in "Ayuda", each linking to the next.
struct Fixture
{
    // Members are built in the order they are declared: folder, host, window. Destruction runs the
    // other way, so the window goes before the host it was given, and the folder last.
    explicit Fixture(bool links = false)
        : host(folder.path())
    {
        // Must be set before the window is built, because the link bar is already looked for on a
        // window that was never shown.
        host.links = links;
        QDir(folder.path()).mkdir(QStringLiteral("Ayuda"));
        // The accents are single bytes as in Windows-1252 and the pages name no charset. The link
        // takes the next letter, so A points to B.htm and D to E.htm, which is not written. The
        // cast is needed because adding 1 to a char gives an int.
        for (const char *name : {"A", "B", "C", "D"})
            writePage(name, QByteArray("<html><body><h1>P\xE1gina ") + name
                                + "</h1><p>Introducci\xF3n.</p><a href=\"" + char(name[0] + 1)
                                + ".htm\">siguiente</a></body></html>");
        window.reset(new TsWeb(host));
    }
    // The spelling the window is expected to report, with forward slashes and the names as they
    // are on disk.
    QString page(const char *name) const
    {
        return folder.filePath(QStringLiteral("Ayuda/%1.htm").arg(QLatin1String(name)));
    }
    // Opening for writing empties the file first, so a second call replaces the page.
    void writePage(const char *name, const QByteArray &html) const
    {
        QFile file(page(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(html);
    }
    QStringList pages(std::initializer_list<const char *> names) const
    {
        QStringList list;
        for (const char *name : names)
            list.append(page(name));
        return list;
    }
    // Opens the pages in turn through the window's own entry point, as separate navigations.
    void visit(std::initializer_list<const char *> names) const
    {
        for (const char *name : names)
            window->openAddress(page(name));
    }
    // Null if no action has that name; callers use the result unchecked.
    QAction *action(const char *name) const
    {
        return window->findChild<QAction *>(QLatin1String(name));
    }
    QString shownText() const
    {
        return window->findChild<QTextBrowser *>(QStringLiteral("WebBrowser1"))->toPlainText();
    }
    QComboBox *urls() const { return window->findChild<QComboBox *>(QStringLiteral("URLs")); }

    QTemporaryDir folder;
    TestHost host;
    std::unique_ptr<TsWeb> window;
};

} // namespace

class TestTsWeb : public QObject
{
    Q_OBJECT
private slots:
    void showOpensStartPage();
    void newAddressAfterGoingBackDropsCurrentAndLater();
    void knownAddressOnlyMovesIndex();
    void addressListedOnceMostRecentFirst();
    void linkInsidePageIsRecordedButNotListed();
    void altArrowsFollowCommands();
    void typedTextWaitsForEnter();
    void pickFromListGoesThere();
    void webAddressGoesToDesktopBrowser_data();
    void webAddressGoesToDesktopBrowser();
    void failedHandOffIsReported();
    void linkButtonsOnlyWhenHostHasThem();
    void missingPageShownInside();
    void actualizarReadsPageAgain();
    void pictureBesidePageLoads();
    void barsToggle();
    void screenshot();
};

void TestTsWeb::showOpensStartPage()
{
    Fixture f;
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Web Browser"));
    QVERIFY(f.window->windowState().testFlag(Qt::WindowMaximized));
    // Hosts build the path with "\" and the old spelling of the names.
    f.window->setStartPage(f.folder.path() + QStringLiteral("\\AYUDA\\a.HTM"));
    f.window->show();

    // The address was given with backslashes and in another case, yet the history, address and
    // list hold the path as spelled on disk. Otherwise one page could be recorded under two names.
    QCOMPARE(f.window->history(), f.pages({"A"}));
    QCOMPARE(f.window->historyIndex(), 0);
    QCOMPARE(f.window->address(), f.page("A"));
    QCOMPARE(f.window->statusText(), f.page("A"));
    QCOMPARE(f.window->addressList(), f.pages({"A"}));
    QVERIFY(f.shownText().contains(QStringLiteral("Página A")));
    QVERIFY(f.shownText().contains(QStringLiteral("Introducción.")));
    // A single entry at index 0 has nothing before or after it.
    QVERIFY(!f.action("Atras")->isEnabled());
    QVERIFY(!f.action("Adelante")->isEnabled());
}

void TestTsWeb::newAddressAfterGoingBackDropsCurrentAndLater()
{
    Fixture f;
    f.visit({"A", "B", "C"});
    f.action("Atras")->trigger();
    // Going back only moves the index from 2 to 1 and leaves the entries alone.
    QCOMPARE(f.window->history(), f.pages({"A", "B", "C"}));
    QCOMPARE(f.window->historyIndex(), 1);
    QVERIFY(f.shownText().contains(QStringLiteral("Página B")));

    // At index 1 of A, B, C a new address removes B, the page on show, as well as C, and D takes
    // index 1. Going back from D therefore leads to A, not B.
    f.visit({"D"});
    QCOMPARE(f.window->history(), f.pages({"A", "D"}));
    QCOMPARE(f.window->historyIndex(), 1);
    QVERIFY(f.action("Atras")->isEnabled());
    QVERIFY(!f.action("Adelante")->isEnabled());
}

void TestTsWeb::knownAddressOnlyMovesIndex()
{
    Fixture f;
    // The second A is already at index 0, so the index moves there and nothing is added or cut. B
    // and C stay reachable with Adelante.
    f.visit({"A", "B", "C", "A"});
    QCOMPARE(f.window->history(), f.pages({"A", "B", "C"}));
    QCOMPARE(f.window->historyIndex(), 0);
    QVERIFY(!f.action("Atras")->isEnabled());
    QVERIFY(f.action("Adelante")->isEnabled());

    f.action("Adelante")->trigger();
    QCOMPARE(f.window->historyIndex(), 1);
    QCOMPARE(f.window->currentPage(), f.page("B"));
}

void TestTsWeb::addressListedOnceMostRecentFirst()
{
    Fixture f;
    // The list grows as A, then B A, then A B: a repeated address moves to the top instead of
    // appearing twice. The history stays A, B with the index at 0, which leaves Adelante a page to
    // go to.
    f.visit({"A", "B", "A"});
    QCOMPARE(f.window->addressList(), f.pages({"A", "B"}));
    QCOMPARE(f.window->address(), f.page("A"));

    // Going back is a navigation of the window's own: B comes to the top.
    f.action("Adelante")->trigger();
    QCOMPARE(f.window->addressList(), f.pages({"B", "A"}));
}

void TestTsWeb::linkInsidePageIsRecordedButNotListed()
{
    Fixture f;
    f.visit({"A"});
    auto *view = f.window->findChild<QTextBrowser *>(QStringLiteral("WebBrowser1"));
    // Emitting the signal stands for a click on a link, with no need to find its place in the
    // layout. The relative address has to be resolved against page A.
    emit view->anchorClicked(QUrl(QStringLiteral("B.htm#final")));

    // The fragment is kept, so the history entry differs from plain B.htm. The address box shows
    // this target although it is not added to the list.
    const QString target = f.page("B") + QStringLiteral("#final");
    QCOMPARE(f.window->history(), QStringList({f.page("A"), target}));
    QCOMPARE(f.window->addressList(), f.pages({"A"}));
    QCOMPARE(f.window->address(), target);
    QCOMPARE(f.window->statusText(), target);
    QVERIFY(f.shownText().contains(QStringLiteral("Página B")));
}

void TestTsWeb::altArrowsFollowCommands()
{
    Fixture f;
    f.window->setStartPage(f.page("A"));
    f.window->show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // QTextBrowser has Alt+Left and Alt+Right keys of its own, so they are sent to the view to
    // prove that the window's history is what moves.
    auto *view = f.window->findChild<QTextBrowser *>(QStringLiteral("WebBrowser1"));

    // With one page there is nothing to go back to, so the key must change nothing.
    QTest::keyClick(view, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(f.window->historyIndex(), 0);
    QCOMPARE(f.window->currentPage(), f.page("A"));

    f.visit({"B"});
    QTest::keyClick(view, Qt::Key_Left); // no Alt: nothing
    QCOMPARE(f.window->historyIndex(), 1);
    QTest::keyClick(view, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(f.window->currentPage(), f.page("A"));
    QTest::keyClick(view, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(f.window->currentPage(), f.page("B"));
    // The same at the other end: already on the last page, so B stays.
    QTest::keyClick(view, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(f.window->currentPage(), f.page("B"));
    QCOMPARE(f.window->history(), f.pages({"A", "B"}));
}

void TestTsWeb::typedTextWaitsForEnter()
{
    Fixture f;
    f.window->show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.visit({"A", "B", "C"});
    // Typing a listed address and leaving the box goes nowhere.
    QLineEdit *edit = f.urls()->lineEdit();
    auto *view = f.window->findChild<QTextBrowser *>(QStringLiteral("WebBrowser1"));
    // A line edit reports the end of editing on loss of focus as well as on Enter, and these texts
    // match listed entries. Neither may count as a pick, so the view stays on C at index 2.
    for (const char *name : {"A", "B", "C"}) {
        f.urls()->setFocus();
        edit->clear();
        QTest::keyClicks(edit, f.page(name));
        view->setFocus();
        QCOMPARE(f.window->currentPage(), f.page("C"));
        QCOMPARE(f.window->historyIndex(), 2);
    }
}

void TestTsWeb::pickFromListGoesThere()
{
    Fixture f;
    f.visit({"A", "B"});
    QComboBox *urls = f.urls();
    // The list is B, A after the two visits, so entry 1 is A. Setting the index from code does not
    // emit activated(), hence the explicit signal; A then moves to the top.
    urls->setCurrentIndex(1);
    emit urls->activated(1); // as a pick from the drop-down list reports it
    QCOMPARE(f.window->currentPage(), f.page("A"));
    QCOMPARE(f.window->addressList(), f.pages({"A", "B"}));
}

void TestTsWeb::webAddressGoesToDesktopBrowser_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("opened");
    QTest::newRow("https") << "https://www.example.org/libros" << "https://www.example.org/libros";
    // The scheme is recognised in capitals too, and the address is listed as typed.
    QTest::newRow("http") << "HTTP://example.org" << "HTTP://example.org";
    QTest::newRow("mailto") << "mailto:consulta@example.org" << "mailto:consulta@example.org";
    QTest::newRow("www") << "www.example.org" << "http://www.example.org";
}

void TestTsWeb::webAddressGoesToDesktopBrowser()
{
    QFETCH(QString, typed);
    QFETCH(QString, opened);
    Fixture f;
    // Has to exist before Enter is pressed, so that the request lands in its list.
    platform::LaunchRecorder launches;
    f.visit({"A"});
    QLineEdit *edit = f.urls()->lineEdit();
    edit->clear();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(launches.requests().size(), 1);
    QCOMPARE(launches.requests().first().url, QUrl::fromUserInput(opened));
    // The view stays on its page, which stays the only one in the history.
    QCOMPARE(f.window->history(), f.pages({"A"}));
    QCOMPARE(f.window->currentPage(), f.page("A"));
    QVERIFY(f.shownText().contains(QStringLiteral("Página A")));
    // The address goes to the top of the list although the history leaves it out, so it can be
    // picked again.
    QCOMPARE(f.window->addressList(), QStringList({opened, f.page("A")}));
}

void TestTsWeb::failedHandOffIsReported()
{
    Fixture f;
    platform::LaunchRecorder launches;
    // Makes the next launch fail with this text, which the window must pass on as its one message.
    launches.setError(QStringLiteral("No se pudo abrir la dirección"));
    platform::MessageScript script;
    f.window->openAddress(QStringLiteral("https://www.example.org"));
    QCOMPARE(script.texts(), QStringList{QStringLiteral("No se pudo abrir la dirección")});
}

void TestTsWeb::linkButtonsOnlyWhenHostHasThem()
{
    // The temporary fixture lives until the end of this statement, long enough for the search.
    QVERIFY(!Fixture().window->findChild<QToolBar *>(QStringLiteral("ToolBar2")));

    Fixture f(true);
    platform::LaunchRecorder launches;
    auto *links = f.window->findChild<QToolBar *>(QStringLiteral("ToolBar2"));
    QVERIFY(links);
    QStringList captions;
    // Picks the buttons by the start of their object names, so other tool buttons on the bar are
    // left out. The captions below also fix their order.
    const QList<QToolButton *> buttons = links->findChildren<QToolButton *>(QRegularExpression(QStringLiteral("^Link")));
    for (QToolButton *button : buttons)
        captions.append(button->text());
    QCOMPARE(captions, QStringList({QStringLiteral("Información"), QStringLiteral("Programas"),
                                    QStringLiteral("Productos"), QStringLiteral("Velmora")}));
    f.window->show();
    // The last button leads to the address the host supplies.
    QTest::mouseClick(buttons.last(), Qt::LeftButton);
    QCOMPARE(launches.requests().size(), 1);
    QCOMPARE(launches.requests().first().url, QUrl(f.host.makerWebAddress()));
}

void TestTsWeb::missingPageShownInside()
{
    Fixture f;
    platform::MessageScript script;
    f.window->openAddress(f.folder.filePath(QStringLiteral("Ayuda/falta.htm")));
    // The notice takes the place of the page text, and no message box may appear as well.
    QVERIFY(f.shownText().contains(QStringLiteral("No se encuentra el archivo")));
    QVERIFY(script.shown().isEmpty());
}

void TestTsWeb::actualizarReadsPageAgain()
{
    Fixture f;
    f.visit({"A"});
    // The file changes while the old text is on show, so only a fresh read from disk can bring up
    // the new one.
    f.writePage("A", "<html><body><p>Nueva versi\xF3n</p></body></html>");
    f.action("Actualizar")->trigger();
    QVERIFY(f.shownText().contains(QStringLiteral("Nueva versión")));
    // Reading the page again is not a navigation and adds no entry.
    QCOMPARE(f.window->history(), f.pages({"A"}));
}

void TestTsWeb::pictureBesidePageLoads()
{
    Fixture f;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(f.folder.filePath(QStringLiteral("Ayuda/punto.png"))));
    f.visit({"A"});
    auto *view = f.window->findChild<QTextBrowser *>(QStringLiteral("WebBrowser1"));
    // Asks for the picture by its bare name, as an img tag in the page would, so it is found only
    // if names are resolved against the folder of the page on show.
    QVERIFY(!view->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("punto.png"))).isNull());
}

void TestTsWeb::barsToggle()
{
    Fixture f;
    // isVisible() is false for parts of a window that is not shown, so the bars can be checked
    // only after this.
    f.window->show();
    auto *coolBar = f.window->findChild<QWidget *>(QStringLiteral("CoolBar1"));
    auto *statusBar = f.window->findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
    QAction *tools = f.action("Barraherramientas1");
    QAction *status = f.action("Barradeestado1");
    QVERIFY(tools->isChecked() && status->isChecked());

    tools->trigger();
    QVERIFY(!tools->isChecked());
    // Hiding the tool bars must leave the status bar alone, as each command governs its own bar.
    QVERIFY(!coolBar->isVisible());
    QVERIFY(statusBar->isVisible());
    status->trigger();
    QVERIFY(!statusBar->isVisible());
    tools->trigger();
    QVERIFY(coolBar->isVisible());
}

void TestTsWeb::screenshot()
{
    Fixture f(true);
    f.window->setStartPage(f.page("A"));
    // The window starts maximized. Clearing that before it is shown keeps the size of the picture
    // independent of the screen.
    f.window->setWindowState(Qt::WindowNoState);
    f.window->show();
    QVERIFY(!testsupport::saveShot(f.window.get(), QStringLiteral("shared_TsWeb")).isEmpty());
}

QTEST_MAIN(TestTsWeb)
#include "tst_tsweb.moc"
