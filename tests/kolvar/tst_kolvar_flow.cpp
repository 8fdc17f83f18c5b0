/*
 * Drives the program through its own windows with simulated mouse and keyboard, and checks the
 * outcome in the tables on disk. The tests share one program folder, one message script and one
 * context, so they are steps of a single session and must run in the order they are declared. An
 * action that opens a modal window returns only when that window closes, so each step hands its
 * work to `whenShown` first and triggers the action afterwards. `m_clientCode`, read back from
 * disk in the second step, tells the later ones that there is a client to work on.
 */
#include "tests/kolvar/GridClicks.h"
#include "tests/kolvar/KolvarFixture.h"
#include "tests/support/TestSupport.h"

#include "kolvar/KolvarContext.h"
#include "kolvar/KolvarSettings.h"
#include "kolvar/KolvarTables.h"
#include "kolvar/TBases.h"
#include "kolvar/TClient.h"
#include "kolvar/elements/TEle9.h"
#include "kolvar/TComm5.h"
#include "kolvar/TMenuP.h"
#include "kolvar/Tconsulta5.h"

#include "platform/formats/Formats.h"
#include "platform/messages/Messages.h"
#include "platform/settings/IniFile.h"
#include "shared/TAboutBox1.h"
#include "shared/TIns2.h"
#include "platform/table/Database.h"
#include "platform/table/Table.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace kolvar;
using platform::MessageAnswer;

namespace {

const QString kClientName = QStringLiteral("ROSA MARTI VIDAL");
const QString kEndQuestion = QStringLiteral("LECTURA TERMINADA. GRABAR?");

// Once `dialog` is the modal window in front, runs the user's steps in it.
// The steps close it themselves; a failed step leaves it open, so it is
// closed here and the run goes on to report the failure.
void whenShown(QDialog *dialog, const std::function<void()> &steps,
               QDeadlineTimer deadline = QDeadlineTimer(10000))
{
    // Both conditions are needed because windows nest: while `Comm5` is open over the client
    // window, the client window is visible but is not the active modal one.
    if (QApplication::activeModalWidget() != dialog || !dialog->isVisible()) {
        // After the deadline the steps are dropped with no more than a warning, so a caller that
        // must know whether they ran needs a flag of its own, as `firstStart` has.
        if (deadline.hasExpired())
            return qWarning("%s never showed", qPrintable(dialog->objectName()));
        // Polls every 5 ms through the event loop, which lets the dialog appear in the meantime.
        // With `dialog` as context the retry is dropped if the dialog is destroyed, and passing
        // `deadline` on keeps the 10 seconds counted from the first call.
        QTimer::singleShot(5, dialog, [dialog, steps, deadline] { whenShown(dialog, steps, deadline); });
        return;
    }
    if (QTest::qWaitForWindowExposed(dialog))
        steps();
    // A dialog still open without a failure is left alone; the splash relies on this, since its
    // steps only set a flag and it closes by itself.
    if (dialog->isVisible() && QTest::currentTestFailed())
        dialog->reject();
}

// Picks an entry of a list from its drop-down, with the mouse.
void chooseFromList(QComboBox *list, const QString &entry)
{
    // A failed check here leaves this function only, so the caller has to look at
    // `currentTestFailed` before it goes on.
    const int index = list->findText(entry);
    QVERIFY2(index >= 0, qPrintable(entry));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F4);
    QAbstractItemView *view = list->view();
    // The popup opens and closes through the event loop, so both states are waited for instead of
    // being checked at once.
    QTRY_VERIFY(view->isVisible());
    kolvartest::clickRow(view, index);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(list->currentText(), entry);
}

// The rows of a data-folder table as it is now on disk, by a cursor of
// its own: "lect Val2" texts, and the client codes.
QStringList readingRows(const QString &programFolder, const QString &name, QList<int> *clients = nullptr)
{
    platform::Table table;
    table.setDatabaseName(kolvartest::dataFolder(programFolder));
    table.setTableName(name);
    table.setReadOnly(true);
    // A table that does not open gives one line that matches no expected row, so the caller's
    // comparison fails and shows which table it was.
    if (!table.open())
        return {QStringLiteral("no se abre %1").arg(name)};
    QStringList rows;
    // `clients` receives one code per row, in step with the returned texts; it is appended to, not
    // cleared first.
    for (table.first(); !table.eof(); table.next()) {
        rows << QStringLiteral("%1 %2").arg(table.asInteger(QStringLiteral("lect"))).arg(table.asInteger(QStringLiteral("Val2")));
        if (clients)
            *clients << table.asInteger(QStringLiteral("Cod_cli"));
    }
    return rows;
}

// What a reading's table and its left/right table should hold: each
// meridian's left point beside its right one (hands, then feet).
QStringList expectedRows(int reading, const QList<int> &stored, bool bySide)
{
    QStringList rows;
    for (int i = 0; i < ReadingPointCount; ++i) {
        int row = i;
        if (bySide) {
            const int meridian = i / 2;
            // The stored points lie in blocks of six: left hand 0 to 5, right hand 6 to 11, left
            // foot 12 to 17, right foot 18 to 23. So i = 0 and 1 give rows 0 and 6, i = 12 and 13
            // (meridian 6) give rows 12 and 18, and i = 23 (meridian 11) gives 17 + 6 = 23.
            row = (meridian < 6 ? meridian : meridian + 6) + (i % 2) * 6;
        }
        rows << QStringLiteral("%1 %2").arg(reading).arg(stored[row]);
    }
    return rows;
}

} // namespace

// A practitioner's first session on the shipped program: the agreement,
// a new client, two readings, both looked at together, the client deleted,
// and the program closed.
class TestKolvarFlow : public QObject
{
    Q_OBJECT

    testsupport::ProgramFolder m_dir{testsupport::ProgramFolder::Contents::Shipped};
    // Declared before the context, so that it also outlives the context when the members are
    // destroyed.
    std::unique_ptr<platform::MessageScript> m_messages;
    std::unique_ptr<KolvarContext> m_context;

    QString folder() const { return m_dir.path(); }
    TMenuP *menu() const { return m_context->MenuP(); }
    TClient *client() const { return m_context->Client(); }
    void triggerItem(const char *name) { testsupport::child<QAction>(menu(), name)->trigger(); }
    void click(QWidget *window, const char *button)
    {
        QTest::mouseClick(testsupport::child<QPushButton>(window, button), Qt::LeftButton);
    }
    // The grids are clicked at the row of this shared cursor, so `search` has to move it there
    // first.
    int currentClientRow() const { return m_context->Bases()->clients()->row(); }

    // Finds the client by name in a window's search box.
    void search(QWidget *window)
    {
        auto *edit = testsupport::child<QLineEdit>(window, "Edit1");
        edit->setFocus();
        // Selects what the box already holds, so that the typed name replaces it instead of being
        // added to it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, kClientName);
        QTest::keyClick(edit, Qt::Key_Return);
        // Judged by where the shared client cursor ended up, since the following clicks depend on
        // it.
        QCOMPARE(m_context->Bases()->clients()->asString(QStringLiteral("NOM")).trimmed(), kClientName);
    }

    // Double clicks the client and types the 24 values of a reading, one
    // Enter each; the question at the end is answered Yes.
    void takeReading(const QList<int> &typed)
    {
        // Set up before the double click below, which does not return until the reading window has
        // closed. The steps start later from a timer, so they hold their own copy of `typed`.
        whenShown(m_context->Comm5(), [this, typed] {
            auto *maxi = testsupport::child<QLineEdit>(m_context->Comm5(), "Maxi");
            // Queued before the first value, because the question comes up while the steps are
            // still running and its answer has to be waiting.
            m_messages->queue(MessageAnswer::Yes);
            for (int value : typed) {
                QTest::keyClick(maxi, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(maxi, QString::number(value));
                QTest::keyClick(maxi, Qt::Key_Return);
            }
            // The window must close by itself after the last value; no step here closes it.
            QTRY_VERIFY(!m_context->Comm5()->isVisible());
        });
        search(client());
        kolvartest::doubleClickRow(testsupport::child<QTableView>(client(), "DBGrid1"), currentClientRow());
        QVERIFY(!m_context->Comm5()->isVisible());
        QCOMPARE(m_messages->texts().last(), kEndQuestion);
    }

    // Double clicks the list line of a reading in the consultation window.
    void loadReading(int number)
    {
        auto *list = testsupport::child<QListWidget>(m_context->consulta5(), "ListBox1");
        for (int i = 0; i < list->count(); ++i) {
            // The space after the number keeps reading 1 from matching the line of a reading 10.
            if (list->item(i)->text().startsWith(QString::number(number) + u' '))
                return kolvartest::doubleClickRow(list, i);
        }
        QFAIL(qPrintable(QStringLiteral("lectura %1 no está en la lista").arg(number)));
    }

private slots:
    void initTestCase()
    {
        QApplication::setApplicationDisplayName(QStringLiteral("Programa Test de Ryodoraku"));
        // A skip in `initTestCase` skips the whole class, so the session does not run where the
        // shipped program folder is not ready.
        if (!m_dir.isReady())
            QSKIP(qPrintable(m_dir.whyNot()));
        // One script serves the whole session, so `shown` and `texts` keep growing: two questions
        // after the readings, a third text after the deletion.
        m_messages = std::make_unique<platform::MessageScript>();
    }

    void cleanupTestCase()
    {
        m_context.reset();
        m_messages.reset();
    }

    void firstStart()
    {
        m_context = std::make_unique<KolvarContext>(folder());
        bool agreementShown = false;
        // The agreement and the splash are both watched for before the menu is shown, since
        // showing it is what brings them up.
        whenShown(m_context->Ins2(), [this, &agreementShown] {
            agreementShown = true;
            click(m_context->Ins2(), "Si");
        });
        bool splashShown = false;
        whenShown(m_context->AboutBox1(), [&splashShown] { splashShown = true; });
        menu()->show();
        QVERIFY(QTest::qWaitForWindowExposed(menu()));
        // The splash goes away on its own.
        QTRY_COMPARE_WITH_TIMEOUT(m_context->Settings()->entryMode(), QStringLiteral("1"), 15000);
        // By now the entry mode has become 1, so both windows must have come and gone; the flags
        // catch a `whenShown` that only ran out of time.
        QVERIFY(agreementShown && splashShown);
        QVERIFY(!m_context->AboutBox1()->isVisible());
        // Read from the settings file itself, which shows that the accepted agreement was written
        // and not merely kept in memory.
        QCOMPARE(platform::IniFile(kolvartest::settingsPath(folder())).readString("Clau", "Acord"),
                 QStringLiteral("oK"));
        QCOMPARE(menu()->readingScale(), QStringLiteral("160"));
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(u'|')));
    }

    void newClientAndTwoReadings()
    {
        QVERIFY(m_context);
        // The whole visit to the client window is queued here and runs inside `triggerItem`
        // further down. The readings nest a second modal window in it, each with a `whenShown` of
        // its own.
        whenShown(client(), [this] {
            click(client(), "Altas");
            QTest::keyClicks(testsupport::child<QLineEdit>(client(), "EditNOM"), kClientName);
            chooseFromList(testsupport::child<QComboBox>(client(), "CDia"), QStringLiteral("15"));
            chooseFromList(testsupport::child<QComboBox>(client(), "CMes"), QStringLiteral("03"));
            chooseFromList(testsupport::child<QComboBox>(client(), "cAny"), QStringLiteral("1980"));
            chooseFromList(testsupport::child<QComboBox>(client(), "DBComboSEX"), QStringLiteral("F"));
            chooseFromList(testsupport::child<QComboBox>(client(), "DBComboGRUPS"), QStringLiteral("AB"));
            // Failed checks inside `chooseFromList` do not end this function, so it stops here
            // before confirming a half-filled client; `whenShown` then closes the window.
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(testsupport::child<QLineEdit>(client(), "EditNOM")->text(), kClientName);
            click(client(), "Confirmar");
            QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(u'|')));

            takeReading(m_firstTyped);
            takeReading(m_secondTyped);
            click(client(), "SpeedButton4");
        });
        triggerItem("Lectura2");
        QVERIFY(!client()->isVisible());

        // A separate read-only table on the same file, so the checks see what was written to disk
        // and not the program's own cursor.
        platform::Table clientes;
        clientes.setDatabaseName(kolvartest::dataFolder(folder()));
        clientes.setTableName(QString::fromLatin1(TableName::Clientes));
        clientes.setReadOnly(true);
        QVERIFY(clientes.open());
        QCOMPARE(clientes.recordCount(), 1);
        clientes.first();
        QCOMPARE(clientes.asString(QStringLiteral("NOM")).trimmed(), kClientName);
        // Put together from the three lists chosen above: day 15, month 03, year 1980.
        QCOMPARE(clientes.asDate(QStringLiteral("DATA")), QDate(1980, 3, 15));
        QCOMPARE(clientes.asString(QStringLiteral("SEX")).trimmed(), QStringLiteral("F"));
        QCOMPARE(clientes.asString(QStringLiteral("GRUPS")).trimmed(), QStringLiteral("AB"));
        m_clientCode = clientes.asInteger(QStringLiteral("CODI"));
        QVERIFY(m_clientCode > 0);

        QList<int> owners;
        const QStringList history = readingRows(folder(), QString::fromLatin1(TableName::Tclient), &owners);
        // The history keeps the order of typing, reading 1 before reading 2, with each value
        // converted by `stored`.
        QCOMPARE(history, expectedRows(1, stored(m_firstTyped), false) + expectedRows(2, stored(m_secondTyped), false));
        // Two readings of 24 points make 48 rows, and each must carry the new client's code.
        QCOMPARE(owners, QList<int>(2 * ReadingPointCount, m_clientCode));
        QCOMPARE(m_messages->texts(), QStringList(2, kEndQuestion));
    }

    void bothReadingsSideBySide()
    {
        // Still 0 if the previous step failed before it read the code, so this step stops here
        // instead of failing in the window.
        QVERIFY(m_clientCode > 0);
        Tconsulta5 *consulta = m_context->consulta5();
        whenShown(consulta, [this, consulta] {
            search(consulta);
            kolvartest::clickRow(testsupport::child<QTableView>(consulta, "DBGrid1"), currentClientRow());
            const QString today = platform::formatDate(QDate::currentDate());
            auto *list = testsupport::child<QListWidget>(consulta, "ListBox1");
            QCOMPARE(list->count(), 2);
            for (int number : {1, 2}) {
                QCOMPARE(list->item(number - 1)->text(),
                         QStringLiteral("%1     - %2 - Puntos Ryodoraku").arg(number).arg(today));
            }
            // The order of the two loads decides which pair of tables each reading lands in, and
            // so what the comparisons below expect.
            loadReading(1);
            loadReading(2);
            QCOMPARE(consulta->currentReading(), 2);

            // The first load fills the first pair of tables, the second the other.
            QCOMPARE(readingRows(folder(), QString::fromLatin1(TableName::Tpunt2)),
                     expectedRows(1, stored(m_firstTyped), false));
            QCOMPARE(readingRows(folder(), QString::fromLatin1(TableName::Tpunt3)),
                     expectedRows(1, stored(m_firstTyped), true));
            QCOMPARE(readingRows(folder(), QString::fromLatin1(TableName::Tpunt1)),
                     expectedRows(2, stored(m_secondTyped), false));
            QCOMPARE(readingRows(folder(), QString::fromLatin1(TableName::Tpunt4)),
                     expectedRows(2, stored(m_secondTyped), true));
            testsupport::saveShot(consulta, QStringLiteral("kolvar_flow_consulta"));

            // The five-element analysis opens on the reading loaded last.
            elements::TEle9 *ele9 = m_context->Ele9();
            // Queued before the click on `Button4`, because the analysis is modal over the
            // consultation window and the click waits until it is accepted.
            whenShown(ele9, [ele9] { ele9->accept(); });
            click(consulta, "Button4");
            QCOMPARE(consulta->selectedReading(), 2);
            QCOMPARE(ele9->selectedReading(), 2);
            click(consulta, "Button1");
        });
        triggerItem("Consulta3");
        QVERIFY(!consulta->isVisible());
        // Still the two questions from taking the readings: consulting and analysing them raised
        // no message.
        QCOMPARE(m_messages->shown().size(), 2);
    }

    void clientDeletedWithItsReadings()
    {
        QVERIFY(m_clientCode > 0);
        whenShown(client(), [this] {
            search(client());
            kolvartest::clickRow(testsupport::child<QTableView>(client(), "DBGrid1"), currentClientRow());
            // The answer has to be queued before the click, since the confirmation is asked while
            // the click is being handled.
            m_messages->queue(MessageAnswer::Yes);
            click(client(), "Borrar");
            QCOMPARE(m_messages->texts().last(), QStringLiteral("Borrar ") + kClientName);
            click(client(), "SpeedButton4");
        });
        triggerItem("Lectura2");
        QVERIFY(!client()->isVisible());
        // This client owned the only readings in the history, so none at all may be left.
        QCOMPARE(readingRows(folder(), QString::fromLatin1(TableName::Tclient)), QStringList());
        platform::Table clientes;
        clientes.setDatabaseName(kolvartest::dataFolder(folder()));
        clientes.setTableName(QString::fromLatin1(TableName::Clientes));
        clientes.setReadOnly(true);
        QVERIFY(clientes.open());
        QVERIFY(clientes.isEmpty());
    }

    void closingEndsTheProgram()
    {
        QVERIFY(m_context);
        triggerItem("Salir1");
        QVERIFY(!menu()->isVisible());
        // Checked while the context still exists, so it is the menu action that closed the table
        // and the database, not the destructor.
        QVERIFY(!m_context->Bases()->practice()->isActive());
        QVERIFY(!m_context->Bases()->Database1()->isConnected());
        QVERIFY(!QApplication::activeModalWidget());
        // Destroyed before the messages are counted, so that one raised during destruction would
        // be noticed too.
        m_context.reset();
        QCOMPARE(m_messages->texts(), (QStringList{kEndQuestion, kEndQuestion, QStringLiteral("Borrar ") + kClientName}));
        // No message came without a queued answer where it needed one, and no queued answer was
        // left over.
        QCOMPARE(m_messages->unexpectedCount(), 0);
        QCOMPARE(m_messages->pendingAnswers(), 0);
    }

private:
    static QList<int> stored(const QList<int> &typed)
    {
        QList<int> values;
        // The 160 matches the scale that `firstStart` reads from the menu.
        for (int value : typed)
            values << int(scaleToFullScale(value, 160));
        return values;
    }
    static QList<int> typedValues(int first, int step)
    {
        QList<int> values;
        for (int row = 0; row < ReadingPointCount; ++row)
            values << first + step * row;
        return values;
    }

    // The first reading rises from 40 to 40 + 3 * 23 = 109 and the second falls from 130 to 130 -
    // 4 * 23 = 38. Both stay below 160, and within a reading no value repeats, so two swapped
    // points would show.
    const QList<int> m_firstTyped = typedValues(40, 3);
    const QList<int> m_secondTyped = typedValues(130, -4);
    int m_clientCode = 0;
};

QTEST_MAIN(TestKolvarFlow)
#include "tst_kolvar_flow.moc"
