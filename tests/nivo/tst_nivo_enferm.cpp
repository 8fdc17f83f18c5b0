/*
 * Drives the disease window with simulated clicks and keys and checks its labels, edits, mode and
 * the rows that end up in the table. Every test starts from a rebuilt data folder, on which one
 * TBases is connected and the window is built, so window and test share the same open tables and
 * their cursors. A test calls open(), picks a disease in the grid or presses "Altas", and queues
 * the answer to a question before the click that raises it. What was stored is then read back from
 * the folder, apart from what the window shows.
 */
#include "tests/nivo/NivoFixture.h"
#include "tests/support/TestSupport.h"

#include "nivo/NivoTables.h"
#include "nivo/RadioGroup.h"
#include "nivo/TBases.h"
#include "nivo/Tenferm2.h"

#include "platform/messages/Messages.h"
#include "platform/table/Table.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace nivo;

namespace {

// Fills the first point of each kind and leaves the other point columns out; those read back as
// empty strings, which is why the expected rows carry values such as PS7 "".
QVariantMap diseaseRow(int number, int group, const char *groupName, const char *name, const char *firstPoint)
{
    return {{"CD", number}, {"COD", group}, {"ESP", groupName}, {"ENF", name}, {"DESC", "Texto"},
            {"PP1", firstPoint}, {"PS1", "081.F1"}};
}

QVariantMap point(const char *code, const char *name)
{
    return {{"NUM", code}, {"PUNT", name}};
}

} // namespace

class TestNivoEnferm : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The window is built on a reference to this object, so it has to outlive m_window. The order
    // of the members gives that too, as they are destroyed from last to first.
    std::unique_ptr<TBases> m_bases;
    std::unique_ptr<Tenferm2> m_window;
    // Supplies the queued answers to the window's questions and keeps the texts shown, so no test
    // waits for a person to answer.
    std::unique_ptr<platform::MessageScript> m_messages;

    QString data() const { return nivotest::dataFolder(m_dir.path()); }
    Tenferm2 *window() const { return m_window.get(); }
    template <typename T>
    T *child(const char *name) const
    {
        return testsupport::child<T>(window(), name);
    }
    void click(const char *button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    QString label(const char *name) const { return child<QLabel>(name)->text(); }
    // Reads seven columns. An expected row passed to contains() has to name exactly these, because
    // whole maps are compared: a key left out or added makes the match fail.
    QList<QVariantMap> stored() const
    {
        return testsupport::tableRows(data(), "enferm2", {"CD", "COD", "ESP", "ENF", "PP1", "PP2", "PS7"});
    }
    // Gives an empty string when nothing was shown, so that a missing message fails the comparison
    // instead of reading the last element of an empty list.
    QString lastMessage() const { return m_messages->shown().isEmpty() ? QString() : m_messages->shown().last().text; }

    // Mouse and key events need a window that is shown and active, so tests call this before
    // anything else. A failed check returns from this helper alone; the calling test goes on with
    // the failure already recorded.
    void open()
    {
        window()->show();
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }

    // Moves the catalogue as the user does: order, typed text, Enter.
    void searchPoint(int order, const QString &text)
    {
        // The order goes first because it decides how the text is looked up: 0 searches by code,
        // as in "023.C1", and 1 by name, as in "Sh" for Shenmen.
        child<RadioGroup>("RadioGroup1")->setItemIndex(order);
        auto *edit = child<QLineEdit>("Edit1");
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Clicks the disease grid on the row of disease `number`.
    void viewDisease(int number)
    {
        // Finds the row by the number in column 0, not by position, since the grid lists diseases
        // in group order. The click also moves the shared disease table to that row, which later
        // calls to edit() and remove() in these tests depend on.
        auto *grid = child<QTableView>("DBGrid2");
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QModelIndex index = grid->model()->index(row, 0);
            if (grid->model()->data(index).toInt() == number) {
                // visualRect() gives a usable place only for a row inside the viewport, so the row
                // is scrolled into view before its centre is clicked.
                grid->scrollTo(index);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
                QCOMPARE(label("Label7"), QString::number(number));
                return;
            }
        }
        QFAIL("la enfermedad no está en la lista");
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The temporary folder lasts for the whole test object, so it is emptied and made again
        // here; otherwise rows stored by one test would reach the next.
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
        QVERIFY(nivotest::createTree(m_dir.path()));
        QString error;
        // The groups are stored as 3, 7, 1, 9 so that a list in group order cannot come from the
        // order of storage. The highest number is 57, which makes 58 the next one the tests
        // expect.
        QVERIFY2(testsupport::fillTable(data(), "enferm2",
                                        {diseaseRow(12, 3, "RESPIRATORIO", "ASMA", "028.C"),
                                         diseaseRow(57, 7, "OIDO", "ZUMBIDOS", "000.0"),
                                         diseaseRow(5, 1, "PIEL", "ACNE", "010.F4"),
                                         diseaseRow(30, 9, "SIN GRUPO", "RARA", "028.C")},
                                        &error),
                 qPrintable(error));
        QVERIFY(testsupport::fillTable(data(), "punts2",
                                       {point("028.C", "Shenmen"), point("081.F1", "Riñón"),
                                        point("023.C1", "Corazón"), point("000.0", "Punto cero"),
                                        point("010.F4", "Hígado")},
                                       &error));
        // Set up before the window exists, so that a message from any later step is already
        // captured.
        m_messages = std::make_unique<platform::MessageScript>();
        m_bases = std::make_unique<TBases>();
        // What the main window's start-up leaves behind.
        QVERIFY(m_bases->connectDatabase(data()));
        QVERIFY(m_bases->catalogue()->open());
        QVERIFY(m_bases->diseases()->open());
        m_window = std::make_unique<Tenferm2>(*m_bases);
    }

    void cleanup()
    {
        // Goes before the bases, to which the window holds a reference.
        m_window.reset();
        m_bases.reset();
        m_messages.reset();
    }

    // The combo box lists the groups by number, 1, 3, 7, 9, and starts on the first, whose number
    // is in Label8. The catalogue starts in name order, seen both in the radio group and in the
    // index of the table. Label7 is empty because no disease has been picked.
    void showingListsTheGroups()
    {
        open();
        auto *groups = child<QComboBox>("ComboBox1");
        QStringList names;
        for (int i = 0; i < groups->count(); ++i)
            names << groups->itemText(i);
        QCOMPARE(names, QStringList({"PIEL", "RESPIRATORIO", "OIDO", "SIN GRUPO"}));
        QCOMPARE(label("Label8"), QStringLiteral("1"));
        QCOMPARE(child<RadioGroup>("RadioGroup1")->itemIndex(), 1);
        QCOMPARE(m_bases->catalogue()->indexName(), QStringLiteral("PUNT"));
        QVERIFY(label("Label7").isEmpty());
        testsupport::saveShot(window(), "nivo_enferm2");
    }

    void addsANewDisease()
    {
        open();
        click("Altas");
        QCOMPARE(label("Label7"), QStringLiteral("58"));
        // A second press proposes 58 again: the number is one above the highest stored, 57, and
        // nothing is stored until "Confirmar".
        click("Altas");
        QCOMPARE(label("Label7"), QStringLiteral("58"));
        QCOMPARE(window()->diseaseEditMode(), QStringLiteral("A"));
        QTest::keyClicks(child<QLineEdit>("EDES_ENF"), "OTITIS");
        // Choosing the group keeps the typed name.
        auto *groups = child<QComboBox>("ComboBox1");
        groups->setCurrentIndex(2);
        // setCurrentIndex() from code does not raise activated(), which Qt keeps for a choice by
        // the user, so the test emits it. Index 2 is OIDO, group 7.
        emit groups->activated(2);
        QCOMPARE(label("Label8"), QStringLiteral("7"));
        QCOMPARE(child<QLineEdit>("EDES_ENF")->text(), QStringLiteral("OTITIS"));

        searchPoint(1, "Sh");
        // Clicking a point edit puts the current catalogue code into it. The search for "Sh"
        // stopped at Shenmen, so the edit receives 028.C. The first argument selects the PP
        // columns when true and PS when false, and the second is the column number from 1.
        QTest::mouseClick(window()->pointEdit(true, 1), Qt::LeftButton);
        QCOMPARE(window()->pointEdit(true, 1)->text(), QStringLiteral("028.C"));
        searchPoint(0, "023.C1");
        QTest::mouseClick(window()->pointEdit(false, 7), Qt::LeftButton);
        QCOMPARE(window()->pointEdit(false, 7)->text(), QStringLiteral("023.C1"));
        // Focus returns to the search box after the click, so the next point can be searched at
        // once.
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>("Edit1"));
        QTest::keyClicks(child<QPlainTextEdit>("Memo1"), "Oido medio");
        testsupport::saveShot(window(), "nivo_enferm2_alta");

        click("Confirmar");
        QVERIFY(stored().contains(QVariantMap({{"CD", 58}, {"COD", 7}, {"ESP", "OIDO"}, {"ENF", "OTITIS"},
                                               {"PP1", "028.C"}, {"PP2", ""}, {"PS7", "023.C1"}})));
        QVERIFY(label("Label7").isEmpty());
        QVERIFY(child<QLineEdit>("EDES_ENF")->text().isEmpty());
        QVERIFY(window()->pointEdit(true, 1)->text().isEmpty());
        // The description stays after an addition while the name and points are emptied. A
        // confirmed change empties it as well, as modifyAsksBeforeOverwriting() checks.
        QCOMPARE(child<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("Oido medio"));
        QVERIFY(window()->diseaseEditMode().isEmpty());
        QVERIFY(m_messages->shown().isEmpty());
    }

    // Refused input keeps what was typed: codes not in the catalogue, and a
    // number taken meanwhile.
    void refusedAdditions_data()
    {
        QTest::addColumn<QString>("typedPoint");
        QTest::addColumn<bool>("numberTaken");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("modeAfter");
        // An unknown point leaves the window in mode "A", so the entry can be corrected and
        // confirmed again. A repeated number ends the mode, though the typed name stays.
        QTest::newRow("unknown point") << "999.X" << false << "Estos puntos no están en el catálogo: 999.X" << "A";
        QTest::newRow("repeated code") << "028.C" << true << "EL CODIGO ESTÁ REPETIDO" << "";
    }

    void refusedAdditions()
    {
        QFETCH(QString, typedPoint);
        QFETCH(bool, numberTaken);
        QFETCH(QString, message);
        QFETCH(QString, modeAfter);
        open();
        click("Altas");
        QTest::keyClicks(child<QLineEdit>("EDES_ENF"), "OTITIS");
        QTest::keyClicks(window()->pointEdit(true, 2), typedPoint);
        if (numberTaken) {
            platform::Table *diseases = m_bases->diseases();
            // Takes number 58 behind the window's back, after "Altas" has already proposed it. The
            // row goes in through the shared table, so the later addition has to find the clash
            // when it is confirmed.
            QVERIFY(diseases->append() && diseases->setValue("CD", 58) && diseases->post());
        }
        // Taken after the row above was added, so the comparison covers only what "Confirmar"
        // does.
        const QList<QVariantMap> before = stored();
        click("Confirmar");
        QCOMPARE(lastMessage(), message);
        QCOMPARE(stored(), before);
        QCOMPARE(child<QLineEdit>("EDES_ENF")->text(), QStringLiteral("OTITIS"));
        QCOMPARE(window()->diseaseEditMode(), modeAfter);
    }

    // Covers both answers to the overwrite question. No leaves the table as it was and the edited
    // point on screen; Yes writes over row 12, so the number of rows does not change.
    void modifyAsksBeforeOverwriting()
    {
        open();
        viewDisease(12);
        click("Modificar");
        QCOMPARE(window()->diseaseEditMode(), QStringLiteral("C"));
        QCOMPARE(child<QComboBox>("ComboBox1")->currentText(), QStringLiteral("RESPIRATORIO"));
        QCOMPARE(label("Label8"), QStringLiteral("3"));
        QCOMPARE(child<QLineEdit>("EDES_ENF")->text(), QStringLiteral("ASMA"));
        QCOMPARE(window()->pointEdit(true, 1)->text(), QStringLiteral("028.C"));
        QCOMPARE(child<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("Texto"));

        window()->pointEdit(true, 2)->setText("000.0");
        const QList<QVariantMap> before = stored();
        // Queued ahead of the click because the question comes up while the click is still being
        // handled, before the test gets control back.
        m_messages->queue(platform::MessageAnswer::No);
        click("Confirmar");
        QCOMPARE(lastMessage(), QStringLiteral("12 SOBREESCRIBIR?"));
        QCOMPARE(stored(), before);
        QCOMPARE(window()->pointEdit(true, 2)->text(), QStringLiteral("000.0"));

        // The second round enters the mode again and sets the point again, so the row stored after
        // Yes does not depend on what the refused round left behind.
        click("Modificar");
        window()->pointEdit(true, 2)->setText("000.0");
        m_messages->queue(platform::MessageAnswer::Yes);
        click("Confirmar");
        QVERIFY(stored().contains(QVariantMap({{"CD", 12}, {"COD", 3}, {"ESP", "RESPIRATORIO"}, {"ENF", "ASMA"},
                                               {"PP1", "028.C"}, {"PP2", "000.0"}, {"PS7", ""}})));
        QCOMPARE(stored().size(), before.size());
        QVERIFY(label("Label7").isEmpty());
        QVERIFY(child<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    }

    // Closing with a disease typed after "Altas" or "Modificar" and not
    // confirmed asks: Sí stores it (without asking to overwrite again), No
    // drops it, Cancelar keeps the window and the entry.
    void closingAsksAboutAnUnconfirmedDisease_data()
    {
        QTest::addColumn<QString>("entry"); // new, change, untouched (Altas only)
        QTest::addColumn<bool>("salir");    // else the close box
        QTest::addColumn<platform::MessageAnswer>("answer");
        QTest::addColumn<bool>("closed");
        using platform::MessageAnswer;
        QTest::newRow("new, Si") << "new" << false << MessageAnswer::Yes << true;
        QTest::newRow("new, No") << "new" << false << MessageAnswer::No << true;
        QTest::newRow("new, Cancelar") << "new" << false << MessageAnswer::Cancel << false;
        QTest::newRow("new, Salir, Si") << "new" << true << MessageAnswer::Yes << true;
        QTest::newRow("change, Si") << "change" << false << MessageAnswer::Yes << true;
        QTest::newRow("change, No") << "change" << false << MessageAnswer::No << true;
        QTest::newRow("change, Cancelar") << "change" << false << MessageAnswer::Cancel << false;
        // Ok stands for "no question expected": the test queues no answer for it and requires the
        // list of shown texts to be empty.
        QTest::newRow("Altas, nothing typed") << "untouched" << false << MessageAnswer::Ok << true;
    }

    void closingAsksAboutAnUnconfirmedDisease()
    {
        QFETCH(QString, entry);
        QFETCH(bool, salir);
        QFETCH(platform::MessageAnswer, answer);
        QFETCH(bool, closed);
        open();
        const QList<QVariantMap> before = stored();
        QString name;
        if (entry == u"change") {
            viewDisease(12);
            click("Modificar");
            name = QStringLiteral("ASMA");
            QTest::keyClicks(window()->pointEdit(true, 2), "000.0");
        } else {
            click("Altas");
            if (entry == u"new") {
                // The assignment inside the call types the name and keeps it for the expected
                // question, "Salvar Cambios OTITIS?".
                QTest::keyClicks(child<QLineEdit>("EDES_ENF"), name = QStringLiteral("OTITIS"));
                QTest::keyClicks(window()->pointEdit(true, 1), "028.C");
            }
        }
        if (answer != platform::MessageAnswer::Ok)
            m_messages->queue(answer);
        if (salir)
            click("Salir");
        else
            window()->close();

        // Comparing the whole list also proves that a single question was asked, so a change saved
        // on closing does not bring up "12 SOBREESCRIBIR?" as well.
        QCOMPARE(m_messages->texts(),
                 entry == u"untouched" ? QStringList() : QStringList{QStringLiteral("Salvar Cambios %1?").arg(name)});
        QCOMPARE(m_messages->unexpectedCount(), 0);
        QCOMPARE(window()->isVisible(), !closed);
        if (answer != platform::MessageAnswer::Yes) {
            QCOMPARE(stored(), before);
        } else if (entry == u"new") {
            // No group was chosen after "Altas", so the disease is stored under the first one
            // listed, PIEL with number 1.
            QVERIFY(stored().contains(QVariantMap({{"CD", 58}, {"COD", 1}, {"ESP", "PIEL"}, {"ENF", "OTITIS"},
                                                   {"PP1", "028.C"}, {"PP2", ""}, {"PS7", ""}})));
        } else {
            QVERIFY(stored().contains(QVariantMap({{"CD", 12}, {"COD", 3}, {"ESP", "RESPIRATORIO"}, {"ENF", "ASMA"},
                                                   {"PP1", "028.C"}, {"PP2", "000.0"}, {"PS7", ""}})));
            QCOMPARE(stored().size(), before.size());
        }
        if (!closed) {
            QCOMPARE(child<QLineEdit>("EDES_ENF")->text(), name);
            QCOMPARE(window()->diseaseEditMode(), entry == u"change" ? QStringLiteral("C") : QStringLiteral("A"));
        }
        // Shown again, the window holds nothing to ask about.
        if (closed) {
            open();
            window()->close();
            QVERIFY(!window()->isVisible());
            QCOMPARE(m_messages->texts().size(), entry == u"untouched" ? 0 : 1);
        }
    }

    void modifyOfAVanishedDisease()
    {
        open();
        viewDisease(57);
        click("Modificar");
        // remove() deletes the row at the cursor, which viewDisease() left on 57. The window still
        // holds that disease for editing and learns that it is gone only on "Confirmar".
        QVERIFY(m_bases->diseases()->remove()); // gone meanwhile
        click("Confirmar");
        QCOMPARE(lastMessage(), QStringLiteral("La enfermedad número 57 ya no existe"));
        QCOMPARE(stored().size(), 3);
        QVERIFY(window()->diseaseEditMode().isEmpty());
    }

    // Viewing a disease starts no mode, so "Confirmar" has nothing to store and asks for one of
    // the two keys instead.
    void confirmWithoutAMode()
    {
        open();
        viewDisease(5);
        QVERIFY(window()->diseaseEditMode().isEmpty());
        click("Confirmar");
        QCOMPARE(lastMessage(), QStringLiteral("Seleccione la tecla ALTAS O MODIFICAR!"));
    }

    // Moving through the grid by keys views each disease, out of any mode.
    void gridKeysViewTheDisease()
    {
        open();
        viewDisease(12);
        click("Modificar");
        auto *grid = child<QTableView>("DBGrid2");
        grid->setFocus();
        // In group order the rows are 5, 12, 57, 30, so one step down from 12 reaches 57. Leaving
        // the row also ends the change begun with "Modificar", without a question.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(label("Label7"), QStringLiteral("57")); // grid in group order
        QCOMPARE(child<QLineEdit>("EDES_ENF")->text(), QStringLiteral("ZUMBIDOS"));
        QCOMPARE(label("Label8"), QStringLiteral("7"));
        QVERIFY(window()->diseaseEditMode().isEmpty());
    }

    // RARA belongs to the fourth group, so index 3 is selected. Once its group name is changed to
    // one outside the list, the selection falls back to index 0 and Label8 follows the selected
    // group, showing 1, although the edit touched only ESP.
    void unlistedGroupShowsTheFirst()
    {
        open();
        viewDisease(30);
        QCOMPARE(child<QComboBox>("ComboBox1")->currentIndex(), 3);
        // A group name no longer listed: the first group.
        QVERIFY(m_bases->diseases()->edit() && m_bases->diseases()->setValue("ESP", "OTRO")
                && m_bases->diseases()->post());
        viewDisease(30);
        QCOMPARE(child<QComboBox>("ComboBox1")->currentIndex(), 0);
        QCOMPARE(label("Label8"), QStringLiteral("1"));
    }

    // The question names the disease, not its number. After No the disease stays selected, so the
    // second "Borrar" works without another click in the grid; after Yes row 12 is gone and the
    // selection is cleared.
    void deletesTheNamedDisease()
    {
        open();
        viewDisease(12);
        m_messages->queue(platform::MessageAnswer::No);
        click("Borrar");
        QCOMPARE(lastMessage(), QStringLiteral("Borrar ASMA"));
        QCOMPARE(stored().size(), 4);
        m_messages->queue(platform::MessageAnswer::Yes);
        click("Borrar");
        const QList<QVariantMap> rows = stored();
        QCOMPARE(rows.size(), 3);
        for (const QVariantMap &row : rows)
            QVERIFY(row.value("CD").toInt() != 12);
        QVERIFY(label("Label7").isEmpty());
    }
};

// Creates the QApplication that widgets need. The moc output is included below because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestNivoEnferm)
#include "tst_nivo_enferm.moc"
