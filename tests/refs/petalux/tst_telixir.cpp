/*
 * Tests the main window alone, with a host that only notes which windows it is asked for. Nothing
 * modal opens, so the order of the requests can be compared as a plain list. The start tests show
 * the window and wait for its requests; the menu tests trigger an item on a window that is never
 * shown.
 */
#include "tests/support/TestSupport.h"

#include "refs/petalux/ElixirHost.h"
#include "refs/petalux/TElixir.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

using testsupport::child;

namespace {

// Petalux around its main window: the windows it would show are noted.
class NotingHost : public petalux::ElixirHost
{
public:
    bool acceptAgreement = true;
    QStringList shown;

    bool showAgreement() override
    {
        // The request is noted whatever the answer, so a refused agreement still appears in the
        // list.
        shown << QStringLiteral("agreement");
        return acceptAgreement;
    }
    void showAbout() override { shown << QStringLiteral("about"); }
    void showElixirs() override { shown << QStringLiteral("elixirs"); }
    void showBachFlowers() override { shown << QStringLiteral("flowers"); }
};

} // namespace

// The main window asks its program for the windows of its start and menu.
class TestTElixir : public QObject
{
    Q_OBJECT

private slots:
    void start_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QStringList>("shown");
        // A stored acceptance skips the agreement; without one it is asked first, and the about
        // box follows only when it is accepted.
        QTest::newRow("accepted before") << QByteArray("[Clau]\r\nAcord=oK\r\n") << true << QStringList{"about"};
        QTest::newRow("accepted now") << QByteArray() << true << QStringList{"agreement", "about"};
        QTest::newRow("refused") << QByteArray() << false << QStringList{"agreement"};
    }
    void start()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, accept);
        QFETCH(QStringList, shown);
        QTemporaryDir folder;
        if (!settings.isEmpty())
            QVERIFY(testsupport::writeFile(folder.filePath(QStringLiteral("Reg_Flors.INI")), settings));
        NotingHost host;
        host.acceptAgreement = accept;
        // The window keeps using the host, so the host is declared first and outlives it.
        petalux::TElixir window(host, folder.path());
        window.show();
        // The start windows are requested from the event loop after show(), so the comparison is
        // retried until they have come.
        QTRY_COMPARE(host.shown, shown);
    }

    void menuItems_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("shown");
        QTest::newRow("elixirs") << QByteArray("ElixiresTolcanas1") << "elixirs";
        QTest::newRow("flowers") << QByteArray("FloresdeBach1") << "flowers";
        QTest::newRow("about") << QByteArray("Acercade1") << "about";
    }
    void menuItems()
    {
        QFETCH(QByteArray, item);
        QFETCH(QString, shown);
        QTemporaryDir folder;
        NotingHost host;
        petalux::TElixir window(host, folder.path());
        // The window was not shown, so no start request mixes in and the list holds this item's
        // window alone.
        child<QAction>(&window, item.constData())->trigger();
        QCOMPARE(host.shown, QStringList{shown});
    }
};

QTEST_MAIN(TestTElixir)
#include "tst_telixir.moc"
