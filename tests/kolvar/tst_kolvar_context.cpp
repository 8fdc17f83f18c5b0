/*
 * Checks how the context builds the program's windows on demand and keeps them. Each test starts
 * with a new context, and `windows` lists the dialogs directly under the main window, so its size
 * tells what has been built so far. `ask` turns a name from the data table into the matching
 * accessor call; the first test calls it twice, to see one window built and the same pointer
 * returned. The second test asks for the zoom and checks that its hosts were built along with it.
 */
#include "tests/kolvar/KolvarFixture.h"

#include "kolvar/KolvarContext.h"
#include "kolvar/TClient.h"
#include "kolvar/TMenuP.h"
#include "kolvar/Tconsulta5.h"
#include "refs/reference/TTolcan01.h"
#include "refs/reference/TflorsBach.h"
#include "refs/reference/TPlantes.h"
#include "shared/TAboutBox1.h"
#include "shared/TIns2.h"
#include "shared/TValorIndice.h"
#include "shared/TZm1.h"
#include "shared/Tinfo3.h"
#include "shared/TsWeb.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace kolvar;

// The program's windows are built the first time they are asked for, once,
// as children of the main window and under their instance names.
class TestKolvarContext : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<KolvarContext> m_context;

    QList<QDialog *> windows() const
    {
        // Direct children only, so a dialog owned by another window would not be counted.
        return m_context->MenuP()->findChildren<QDialog *>(Qt::FindDirectChildrenOnly);
    }
    QWidget *ask(const QString &name) const
    {
        KolvarContext &c = *m_context;
        const std::pair<const char *, std::function<QWidget *()>> accessors[] = {
            {"Client", [&c] { return c.Client(); }},       {"consulta5", [&c] { return c.consulta5(); }},
            {"ValorIndice", [&c] { return c.ValorIndice(); }}, {"sWeb", [&c] { return c.sWeb(); }},
            {"Ins2", [&c] { return c.Ins2(); }},           {"AboutBox1", [&c] { return c.AboutBox1(); }},
            {"info3", [&c] { return c.info3(); }}};
        for (const auto &[accessor, window] : accessors) {
            if (name == QLatin1String(accessor))
                return window();
        }
        // `qFatal` does not return, which is why no value follows it; a name missing from the
        // table above ends the run.
        qFatal("no window %s", qPrintable(name));
    }

private slots:
    void init()
    {
        QVERIFY(kolvartest::createTree(m_dir.path()));
        m_context = std::make_unique<KolvarContext>(m_dir.path());
    }
    void cleanup() { m_context.reset(); }

    void builtWhenAskedFor_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"Client", "consulta5", "ValorIndice", "sWeb", "Ins2", "AboutBox1", "info3"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void builtWhenAskedFor()
    {
        QFETCH(QString, name);
        // Without this check a window built together with the context would pass the rest of the
        // test.
        QVERIFY(windows().isEmpty());
        QWidget *window = ask(name);
        QCOMPARE(window->objectName(), name);
        // The cast gives null for a widget that is not a `QDialog`, and the comparison then fails.
        QCOMPARE(windows(), QList<QDialog *>{qobject_cast<QDialog *>(window)});
        QCOMPARE(ask(name), window);
        QCOMPARE(windows().size(), 1);
    }

    // The zoom finds the photo of whichever host is in view, the later host
    // winning: all of them exist, in their order, once the zoom does.
    void zoomComesWithItsHosts()
    {
        TClient *client = m_context->Client();
        shared::TZm1 *zoom = m_context->Zm1();
        QCOMPARE(zoom->hostCount(), 5);
        QCOMPARE(m_context->Client(), client);
        // Taken before the hosts are asked for, so each must already be in the list; the equal
        // count at the end shows that asking for them built nothing more.
        const QList<QDialog *> built = windows();
        for (QDialog *host : std::initializer_list<QDialog *>{m_context->consulta5(), m_context->florsBach(),
                                                            m_context->Plantes(), m_context->Tolcan01(), zoom})
            QVERIFY(built.contains(host));
        QCOMPARE(windows().size(), built.size());
    }
};

QTEST_MAIN(TestKolvarContext)
#include "tst_kolvar_context.moc"
