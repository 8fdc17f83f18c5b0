/*
 * Runs the consultation window and the five-element analysis on a small program folder written
 * again for each test. `init` installs the message script before the context exists, then connects
 * the database and opens the practice table, because the main window's own start-up does not run
 * here. One test triggers the menu action and checks the window from inside its modal loop. The
 * other stores a reading, loads it into slot 2 and asks the context for the analysis.
 */
#include "tests/kolvar/KolvarFixture.h"
#include "tests/support/TestSupport.h"

#include "kolvar/KolvarContext.h"
#include "kolvar/KolvarSettings.h"
#include "kolvar/KolvarTables.h"
#include "kolvar/ReadingHistory.h"
#include "kolvar/TBases.h"
#include "kolvar/TMenuP.h"
#include "kolvar/Tconsulta5.h"
#include "kolvar/elements/TEle9.h"

#include "platform/messages/Messages.h"
#include "platform/table/Table.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kolvar;

// What the program does for the consultation window: the main window's menu
// opens it, and its "5 elementos" reaches the five-element analysis.
class TestConsultationContext : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<KolvarContext> m_context;
    std::unique_ptr<platform::MessageScript> m_messages;

    QString folder() const { return m_dir.path(); }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The temporary directory lives as long as the test object, so whatever an earlier test
        // wrote has to go before the tree is made.
        QDir(folder()).removeRecursively();
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(kolvartest::createTree(folder()));
        m_messages = std::make_unique<platform::MessageScript>();
        m_context = std::make_unique<KolvarContext>(folder());
        // What the main window's start-up leaves behind.
        QVERIFY(m_context->Bases()->connectDatabase(m_context->Settings()->dataFolder()));
        QVERIFY(m_context->Bases()->practice()->open());
    }

    void cleanup()
    {
        // The context goes first, so the message script is still in place while the windows are
        // destroyed.
        m_context.reset();
        m_messages.reset();
    }

    void menuOpensItMaximisedAndModal()
    {
        Tconsulta5 *window = m_context->consulta5();
        bool modal = false;
        // `trigger` does not return while the modal window is open, so the checks and the closing
        // click are queued beforehand and run in the window's own event loop. If they never ran,
        // `modal` would stay false and fail the test.
        QTimer::singleShot(0, window, [&] {
            modal = QApplication::activeModalWidget() == window;
            QVERIFY(window->windowState() & Qt::WindowMaximized);
            QTest::mouseClick(testsupport::child<QPushButton>(window, "Button1"), Qt::LeftButton);
        });
        m_context->MenuP()->findChild<QAction *>("Consulta3")->trigger();
        QVERIFY(modal);
        QVERIFY(!window->isVisible());
    }

    // The analysis takes the reading the consultation asks for. This small
    // tree has no pictures: the analysis names the one it misses and stays
    // closed.
    void fiveElementsTakesTheChosenReading()
    {
        QList<QVariantMap> rows;
        for (int row = 0; row < ReadingPointCount; ++row) {
            // Places count from 1 and the loop from 0: row 0 gives place 1 with value 50, row 3
            // gives place 4 with value 53.
            rows << QVariantMap{{Field::ClientCode, 1}, {Field::Reading, 5}, {Field::Place, row + 1},
                                {Field::Date, QDate(2024, 3, 15)}, {Field::Time, "10:15:00"},
                                {Field::Value, 50 + row}, {Field::Kind, int(ReadingKind::Ryodoraku)}};
        }
        QVERIFY(testsupport::fillTable(kolvartest::dataFolder(folder()), QLatin1String(TableName::Tclient), rows));
        ReadingHistory history(*m_context->Bases());
        QVERIFY(history.open().ok);
        // Reading 5 goes into slot 2; the 2 passed to `showFiveElements` below is that slot, not a
        // reading number.
        QVERIFY(history.load(2, 5).ok);

        m_context->showFiveElements(2);
        QCOMPARE(m_context->Ele9()->selectedReading(), 2);
        QCOMPARE(m_messages->shown().size(), 1);
        QVERIFY(m_messages->texts().last().contains("Organs2.bmp"));
        QVERIFY(!m_context->Ele9()->isVisible());
    }
};

QTEST_MAIN(TestConsultationContext)
#include "tst_kolvar_consultation_context.moc"
