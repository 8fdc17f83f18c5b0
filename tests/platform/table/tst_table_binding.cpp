/*
 * Drives dBASE-style tables on disk through a DataSource into a grid (TableModel with a
 * QTableView) and into single-field controls (FieldBinding), and checks that both sides agree. The
 * table holds the cursor and the pending edit: a move or change made through the table, the model,
 * the view or a widget has to show in the others. Each test declares the table first, then the
 * source, then whatever is attached to it, so that destruction in reverse order takes the
 * dependents down before what they point to.
 */
#include "tests/platform/table/TableFixture.h"

#include "tests/support/TestSupport.h"
#include "tests/support/Typing.h"
#include "platform/messages/Messages.h"
#include "platform/table/DataSource.h"
#include "platform/table/TableModel.h"
#include "platform/tablebinding/FieldBinding.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace platform;
using tablefixture::field;

// Qt Test runs the private slots as tests; a slot whose name ends in _data fills the rows for the
// test of the same name, which then runs once per row.
class TableBindingTest : public QObject
{
    Q_OBJECT

private:
    // Covers five field types plus gaps: record 2 has an empty memo, record 3 a null date and a
    // null logical. The tests rely on this record order and on the codes 1, 2 and 3. Callers share
    // one file name, so each keeps its table only for the length of its own slot.
    std::unique_ptr<Table> clients()
    {
        return tablefixture::make(m_dir.path(), QStringLiteral("clientes.dbf"),
                                  {field("CODI", 'F', 10), field("NOM", 'C', 20), field("DATA", 'D'),
                                   field("O_FUM", 'L'), field("NOT", 'M')},
                                  {{1, "Núria", QDate(1980, 3, 4), true, "alergia"},
                                   {2, "Íñigo", QDate(1975, 12, 1), false, QString()},
                                   {3, "Zoe", QVariant(), QVariant(), "dolor"}});
    }

    // Lives as long as the test object, so one directory serves all the tests and is removed at
    // the end, after the tables local to each slot are gone.
    QTemporaryDir m_dir;

private slots:
    void gridFollowsCursorBothWays()
    {
        auto table = clients();
        DataSource source(table.get());
        TableModel model(&source);
        // The first field name is in lower case although the table defines NOM, so the checks
        // below also prove that lookup ignores case. With two of the five fields listed, model
        // column 1 is DATA.
        model.setColumns({{QStringLiteral("nom"), QStringLiteral("Nombre")}, {QStringLiteral("DATA"), QStringLiteral("Fecha")}});
        QTableView view;
        linkCurrentRow(&view, &model);
        view.resize(320, 160);
        view.show();
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nombre"));
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("Íñigo"));
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("04/03/1980"));
        // A null date must give empty text, not a formatted placeholder.
        QCOMPARE(model.index(2, 1).data().toString(), QString());

        // From table to view first: the last of three records is row 2. Then from view to table:
        // selecting row 1 has to move the cursor to Íñigo.
        table->last();
        QCOMPARE(view.currentIndex().row(), 2);
        view.setCurrentIndex(model.index(1, 0));
        QCOMPARE(table->asString("NOM"), QStringLiteral("Íñigo"));

        // New rows show up; the index order reorders the grid.
        QVERIFY(table->append());
        QVERIFY(table->setValue("NOM", "Ana"));
        QVERIFY(table->post());
        QCOMPARE(model.rowCount(), 4);
        QVERIFY(table->setIndexName(QStringLiteral("NOM")));
        // Ana was appended last, yet sorts ahead of the other names, so she is at row 0 once the
        // NOM index is active.
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Ana"));
        testsupport::saveShot(&view, QStringLiteral("table_grid"));

        // Disabling the source empties the model without touching the table; enabling it brings
        // back all four rows, the appended one included.
        source.setEnabled(false);
        QCOMPARE(model.rowCount(), 0);
        source.setEnabled(true);
        QCOMPARE(model.rowCount(), 4);
    }

    // A move by row after an unposted change lands on the record the row
    // showed before the move, even when posting re-sorts the view.
    void rowMovesAfterAnUnpostedEdit_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("how");
        // The rows start as A, B, C and the target is always B at row 1. A changed to D gives B,
        // C, D, so B slips to row 0; C changed to 0 gives 0, A, B, so B ends at row 2; a change to
        // POB leaves B where it was.
        const struct
        {
            const char *name, *edited, *field, *value;
        } edits[] = {
            {"key sorts after the last", "A", "NOM", "D"},
            {"key sorts before the first", "C", "NOM", "0"},
            {"other field", "A", "POB", "Vic"},
        };
        for (const auto &edit : edits) {
            // Crossing three edits with four ways of moving gives twelve rows, so each route is
            // tried against each direction of re-sorting.
            for (const char *how : {"table", "model", "view", "click"}) {
                QTest::addRow("%s, %s", edit.name, how)
                    << QString::fromLatin1(edit.edited) << QString::fromLatin1(edit.field)
                    << QString::fromLatin1(edit.value) << QString::fromLatin1(how);
            }
        }
    }

    void rowMovesAfterAnUnpostedEdit()
    {
        QFETCH(QString, edited);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, how);
        // Records are stored as C, A, B so that index order differs from stored order; a move by
        // record position instead of row would land elsewhere.
        auto table = tablefixture::make(m_dir.path(), QStringLiteral("orden.dbf"),
                                        {tablefixture::field("NOM", 'C', 10), tablefixture::field("POB", 'C', 10)},
                                        {{"C", ""}, {"A", ""}, {"B", ""}});
        QVERIFY(table->setIndexName(QStringLiteral("NOM")));
        DataSource source(table.get());
        TableModel model(&source);
        QTableView view;
        linkCurrentRow(&view, &model);
        view.resize(200, 160);
        view.show();
        // The click variant aims at a row's rectangle, so the window has to be on screen before
        // the mouse is used.
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QVERIFY(table->findKey(edited));
        QVERIFY(table->edit());
        QVERIFY(table->setValue(field, value));
        // Guards the premise: while the edit is unposted, row 1 still shows B. Otherwise the
        // checks after the move would prove nothing.
        QCOMPARE(table->valueAt(1, 0).toString(), QStringLiteral("B"));
        if (how == QLatin1String("table"))
            QVERIFY(table->setRow(1));
        else if (how == QLatin1String("model"))
            model.setCurrentRow(1);
        else if (how == QLatin1String("view"))
            view.setCurrentIndex(model.index(1, 0));
        else
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(1, 0)).center());

        QCOMPARE(table->state(), Table::State::Browse);
        QCOMPARE(table->asString("NOM"), QStringLiteral("B"));
        // Compared with the table's own row instead of a constant, because B finishes at row 0, 2
        // or 1 depending on the edit.
        QCOMPARE(view.currentIndex().row(), table->row());
        QCOMPARE(model.index(table->row(), 0).data().toString(), QStringLiteral("B"));
        // The change was posted to the record it was made on.
        QVERIFY(table->findKey(field == QLatin1String("NOM") ? value : edited));
        QCOMPARE(table->asString(field), value);
    }

    // The first press of a double click posts an edit that sorts its record
    // past the one pressed, in a list too short to scroll that one back
    // under the pointer: the rest of the double click, as the window system
    // sends it, still goes to the record pressed; a click there later goes
    // to the record the row shows by then.
    void doubleClickStaysOnThePressedRecord()
    {
        auto table = tablefixture::make(m_dir.path(), QStringLiteral("dobles.dbf"), {field("NOM", 'C', 10)},
                                        {{"A"}, {"M"}});
        QVERIFY(table->setIndexName(QStringLiteral("NOM")));
        DataSource source(table.get());
        TableModel model(&source);
        QTableView view;
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::SingleSelection);
        linkCurrentRow(&view, &model);
        view.resize(200, 160);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy clicks(&view, &QAbstractItemView::clicked);
        QSignalSpy doubleClicks(&view, &QAbstractItemView::doubleClicked);
        // The edit is made on A at row 0. Posting it as Z turns the order A, M into M, Z, so M
        // moves up to row 0 and row 1 shows Z.
        QVERIFY(table->edit());
        QVERIFY(table->setValue(QStringLiteral("NOM"), QStringLiteral("Z")));

        QWidget *viewport = view.viewport();
        // Taken once, before anything is posted, and reused for every event: the pointer stays
        // still while the rows move beneath it.
        const QPoint at = view.visualRect(model.index(1, 0)).center();
        const auto send = [viewport, at](QEvent::Type type, quint64 time) {
            // A mouse event carries the buttons held after it happens, so a release reports none
            // while a press or double click reports the left one.
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, held, {});
            event.setTimestamp(time);
            QApplication::sendEvent(viewport, &event);
        };
        // Half the double click interval after the first press, so the two presses count as one
        // double click whatever the platform's setting.
        const quint64 second = 1000 + QGuiApplication::styleHints()->mouseDoubleClickInterval() / 2;
        send(QEvent::MouseButtonPress, 1000);
        send(QEvent::MouseButtonRelease, 1010);
        // The second press is delivered twice with one timestamp, first as a plain press and then
        // as a double click.
        send(QEvent::MouseButtonPress, second);
        send(QEvent::MouseButtonDblClick, second);
        send(QEvent::MouseButtonRelease, second + 10);
        // The spy keeps model indexes, and their text is read when this runs, not when the signal
        // fired. After the re-sort an index at row 0 reads M and one at row 1 reads Z.
        const auto names = [](const QSignalSpy &spy) {
            QStringList shown;
            for (const QList<QVariant> &signal : spy)
                shown << signal.first().toModelIndex().data().toString();
            return shown;
        };
        const QStringList clicked = names(clicks);
        QVERIFY(!clicked.isEmpty());
        // The number of clicked signals is left open; what matters is that there is at least one
        // and that each names M.
        QCOMPARE(clicked, QStringList(clicked.size(), QStringLiteral("M")));
        QCOMPARE(names(doubleClicks), QStringList{"M"});
        QCOMPARE(table->asString("NOM"), QStringLiteral("M"));
        QCOMPARE(view.currentIndex().data().toString(), QStringLiteral("M"));
        QCOMPARE(view.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(view.selectionModel()->selectedRows().first().data().toString(), QStringLiteral("M"));
        // The same point now lies over Z, which shows that the clicks above followed the pressed
        // record and not the position.
        QCOMPARE(view.indexAt(at).data().toString(), QStringLiteral("Z"));

        // Five seconds later the press is no longer part of the double click, so it must go to the
        // row now under the pointer.
        send(QEvent::MouseButtonPress, second + 5000);
        send(QEvent::MouseButtonRelease, second + 5010);
        QCOMPARE(names(clicks).last(), QStringLiteral("Z"));
        QCOMPARE(table->asString("NOM"), QStringLiteral("Z"));
    }

    void controlsShowAndEditFields()
    {
        auto table = clients();
        DataSource source(table.get());
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *name = new QLineEdit;
        auto *smokes = new QCheckBox(QStringLiteral("Fuma"));
        auto *label = new QLabel;
        auto *notes = new QPlainTextEdit;
        // The casts give the list a single element type. Adding the widgets to the layout makes
        // the window their owner; the bindings, declared after it, are destroyed before the
        // widgets are.
        for (QWidget *w : {static_cast<QWidget *>(name), static_cast<QWidget *>(smokes), static_cast<QWidget *>(label),
                           static_cast<QWidget *>(notes)})
            layout->addWidget(w);
        FieldBinding nameBinding(&source, QStringLiteral("NOM"), name);
        FieldBinding smokesBinding(&source, QStringLiteral("o_fum"), smokes);
        FieldBinding labelBinding(&source, QStringLiteral("CODI"), label);
        FieldBinding notesBinding(&source, QStringLiteral("NOT"), notes);
        window.show();

        QCOMPARE(name->text(), QStringLiteral("Núria"));
        QVERIFY(smokes->isChecked());
        QCOMPARE(label->text(), QStringLiteral("1"));
        QCOMPARE(notes->toPlainText(), QStringLiteral("alergia"));
        table->next();
        QCOMPARE(name->text(), QStringLiteral("Íñigo"));
        // The cursor goes to the start after a record change, so a long value shows its beginning.
        QCOMPARE(name->cursorPosition(), 0);
        QVERIFY(!smokes->isChecked());
        QCOMPARE(notes->toPlainText(), QString());

        // Typing edits the table; moving on posts it.
        name->selectAll();
        // No explicit edit() is called: the first keystroke has to put the table into Edit state
        // by itself.
        QTest::keyClicks(name, QStringLiteral("Inaki"));
        QCOMPARE(table->state(), Table::State::Edit);
        smokes->click();
        notes->setPlainText(QStringLiteral("nota nueva"));
        testsupport::saveShot(&window, QStringLiteral("table_fields"));
        table->next();
        QCOMPARE(table->state(), Table::State::Browse);
        // Going back re-reads the record from the table, which proves that next() posted all three
        // changes, not just the typed one.
        table->prior();
        QCOMPARE(table->asString("NOM"), QStringLiteral("Inaki"));
        QVERIFY(table->asBool("O_FUM"));
        QCOMPARE(table->asString("NOT"), QStringLiteral("nota nueva"));

        // Switched off: blank controls, and typing does not reach the table.
        source.setEnabled(false);
        QVERIFY(name->text().isEmpty());
        QVERIFY(notes->toPlainText().isEmpty());
        QTest::keyClicks(name, QStringLiteral("x"));
        QCOMPARE(table->state(), Table::State::Browse);
        source.setEnabled(true);
        // The x typed while disabled is gone, since the control is filled again from the table.
        QCOMPARE(name->text(), QStringLiteral("Inaki"));

        nameBinding.setReadOnly(true);
        QVERIFY(name->isReadOnly());
    }

    // A bound edit takes what its field can hold and nothing more: typing
    // stops at the field's width, and a character the table's code page
    // lacks is taken back at once with a message naming it.
    void editsTakeOnlyWhatTheFieldHolds()
    {
        auto table = clients();
        DataSource source(table.get());
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *name = new QLineEdit;
        auto *notes = new QPlainTextEdit;
        layout->addWidget(name);
        layout->addWidget(notes);
        FieldBinding nameBinding(&source, QStringLiteral("NOM"), name);
        FieldBinding notesBinding(&source, QStringLiteral("NOT"), notes);
        window.show();
        // Set up before any typing, so that texts() covers every message the checks below count.
        MessageScript messages;

        QCOMPARE(name->maxLength(), 20);
        name->selectAll();
        // The field is 20 wide, so the last five of 25 characters are dropped, and without a
        // message: only one text is expected further down.
        QTest::keyClicks(name, QString(25, u'a'));
        QCOMPARE(name->text(), QString(20, u'a'));
        // Frees one place. With the field full, the width limit would stop the new characters
        // before the code page mattered. Of αb only b stays, giving b plus 19 a's with the cursor
        // at 1.
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClick(name, Qt::Key_Home);
        testsupport::typeText(name, QString::fromUtf8("αb"));
        QCOMPARE(name->text(), QStringLiteral("b") + QString(19, u'a'));
        QCOMPARE(name->cursorPosition(), 1);
        QCOMPARE(messages.texts(), QStringList{QString::fromUtf8("El carácter \"α\" no se puede guardar en el campo NOM")});

        notes->moveCursor(QTextCursor::End);
        testsupport::typeText(notes, QString::fromUtf8(" ✓ sí"));
        // Only the ✓ is taken back: the spaces on either side of it remain, hence two in a row,
        // and the í is accepted.
        QCOMPARE(notes->toPlainText(), QStringLiteral("alergia  sí"));
        QCOMPARE(messages.texts().size(), 2);
        QVERIFY(messages.texts().last().contains(QString::fromUtf8("\"✓\"")));

        table->next();
        table->prior();
        QCOMPARE(table->asString("NOM"), QStringLiteral("b") + QString(19, u'a'));
        QCOMPARE(table->asString("NOT"), QStringLiteral("alergia  sí"));
        // A stored value that fills the field is shown whole.
        QVERIFY(table->edit());
        QVERIFY(table->setValue("NOM", QString(20, u'z')));
        QVERIFY(table->post());
        QCOMPARE(name->text(), QString(20, u'z'));
        QCOMPARE(messages.texts().size(), 2);
    }

    void firstRecordOfAnEmptyTableIsShownWhileInserted()
    {
        auto table = tablefixture::make(m_dir.path(), QStringLiteral("vacia.dbf"),
                                        {field("NOM", 'C', 20), field("POB", 'C', 20)}, {});
        DataSource source(table.get());
        auto *name = new QLineEdit;
        auto *town = new QLineEdit;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(name);
        layout->addWidget(town);
        FieldBinding nameBinding(&source, QStringLiteral("NOM"), name);
        FieldBinding townBinding(&source, QStringLiteral("POB"), town);
        // With no records there is nothing to show. insert() ends the blank state at once, before
        // anything is posted, so the controls can take typing.
        QVERIFY(source.isBlank());
        QVERIFY(table->insert());
        QVERIFY(!source.isBlank());
        QTest::keyClicks(name, QStringLiteral("Ana"));
        QTest::keyClicks(town, QStringLiteral("Vic"));
        // Typing in the second field must not blank the first.
        QCOMPARE(name->text(), QStringLiteral("Ana"));
        QVERIFY(table->post());
        QCOMPARE(table->recordCount(), 1);
        QCOMPARE(table->asString("NOM"), QStringLiteral("Ana"));
        QCOMPARE(table->asString("POB"), QStringLiteral("Vic"));
    }

    void loopWithControlsDisabled()
    {
        auto table = clients();
        DataSource source(table.get());
        TableModel model(&source);
        // Both spies are attached before the controls are disabled, so they would also catch
        // signals leaking out during the loop.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy moves(&model, &TableModel::currentRowChanged);
        table->disableControls();
        int sum = 0;
        for (table->first(); !table->eof(); table->next())
            sum += table->asInteger("CODI");
        // The loop leaves the cursor at the end, so it is put back while the controls are still
        // disabled. After enableControls() the whole run is reported as one reset and one row
        // change, ending at row 0.
        table->first();
        table->enableControls();
        QCOMPARE(sum, 6);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(moves.count(), 1);
        QCOMPARE(model.currentRow(), 0);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TableBindingTest)
#include "tst_table_binding.moc"
