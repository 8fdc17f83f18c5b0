/*
 * Drives the main window with mouse, keyboard and menu actions and compares its widgets, tables
 * and files with known texts. Before each test init() builds a fresh program folder, then the
 * tables, settings and host, then the form over them; cleanup() takes the form down before the
 * tables and settings it was given. The helpers find widgets by object name and send them events,
 * while a MessageScript in scope collects the messages for comparison. Tests that need other
 * starting data drop the form and its tables and build them again.
 */
#include "tests/refs/tirna_vole/TirnaVoleFixture.h"

#include "platform/launcher/Launcher.h"
#include "platform/messages/Messages.h"
#include "platform/settings/IniFile.h"
#include "platform/table/Table.h"
#include "refs/tirna_vole/RemedyTables.h"
#include "refs/tirna_vole/TForm2.h"
#include "refs/tirna_vole/TForm2Host.h"
#include "refs/tirna_vole/TirnaVoleSettings.h"
#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

using namespace tirnavole;
using platform::MessageScript;
using testsupport::child;

namespace {

// Stands in for the dialogs the form asks its host to show. It agrees at once, so no test blocks
// on a question, and its counters tell how often the form asked.
class FakeHost : public TForm2Host
{
public:
    bool askAgreement() override
    {
        ++agreements;
        return true;
    }
    void showAbout() override { ++aboutBoxes; }
    int agreements = 0;
    int aboutBoxes = 0;
};

// The grids put their record count into the header text, as in "5 Descripciones", so many tests
// read the header to learn how many rows a search or filter left.
QString header(QTableView *grid, int section = 0)
{
    return grid->model()->headerData(section, Qt::Horizontal).toString();
}

QStringList items(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The click goes to the viewport because visualRect() gives viewport coordinates and an item view
// takes its mouse events there. The row has to be in sight, or the point falls outside the visible
// area.
void clickRow(QTableView *grid, int row)
{
    const QModelIndex index = grid->model()->index(row, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// The plain click comes first and makes the row current, as a user's first click would. The
// rectangle is asked for again afterwards, in case that click scrolled the grid.
void doubleClickRow(QTableView *grid, int row)
{
    clickRow(grid, row);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
}

void trigger(QWidget *window, const char *action)
{
    child<QAction>(window, action)->trigger();
}

// Clearing first keeps an earlier search text from being joined to the new one. The tests expect
// results only after Return.
void typeAndEnter(QLineEdit *edit, const QString &text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment
{
public:
    // The initialisers read the old state before the body changes it. A null value removes the
    // variable, while an empty but non-null array sets it to an empty text. The name is kept as a
    // pointer, so it must outlive the object; string literals do.
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        // m_had separates a variable that was set but empty from one that was not set at all; the
        // saved bytes alone would look empty in both cases.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

// The main window driven as the practitioner does, on a small materia medica.
class TForm2Test : public QObject
{
    Q_OBJECT

private:
    // The order of the members matters when the test object goes: members are destroyed in
    // reverse, so the form goes first and the folder last, the same direction as in cleanup().
    std::unique_ptr<testsupport::ProgramFolder> m_folder;
    std::unique_ptr<RemedyTables> m_tables;
    std::unique_ptr<TirnaVoleSettings> m_settings;
    std::unique_ptr<FakeHost> m_host;
    std::unique_ptr<TForm2> m_form;

    QString dataFolder() const { return m_folder->filePath("DatosH"); }

private slots:
    // Qt Test calls this before each test function and each data row. The data is written before
    // RemedyTables and the form exist, so the first thing they open is the complete fixture.
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        QVERIFY(QDir(m_folder->path()).mkpath("DatosH"));
        QVERIFY(QDir(m_folder->path()).mkpath("ayuda"));
        tirnavolefixture::make(dataFolder());
        m_tables = std::make_unique<RemedyTables>();
        m_settings = std::make_unique<TirnaVoleSettings>(m_folder->path() + "/");
        m_host = std::make_unique<FakeHost>();
        m_form = std::make_unique<TForm2>(*m_tables, *m_settings, *m_host);
        m_form->show();
        // QTRY_COMPARE keeps the event loop running until the host has been asked for the about
        // box. Tests therefore begin after that step of start-up, not in the middle of it.
        QTRY_COMPARE(m_host->aboutBoxes, 1);
    }
    // The form was constructed with references to the tables, settings and host, so it is
    // destroyed first. The folder goes last, once the tables that work in it are gone. The host
    // stays until the next init() replaces it, when no form is left to call it.
    void cleanup()
    {
        m_form.reset();
        m_tables.reset();
        m_settings.reset();
        m_folder.reset();
    }

    void startUp()
    {
        QCOMPARE(m_host->agreements, 1);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("TIRNA-VOLE"));
        // The number in front is the count of remedies in the fixture.
        QCOMPARE(header(child<QTableView>(m_form.get(), "DBGrid1")), QStringLiteral("4 - ELEMENTOS"));
        QCOMPARE(child<QLineEdit>(m_form.get(), "DBEdit1")->text(), QStringLiteral("Aconitum napellus"));
        QCOMPARE(child<QAction>(m_form.get(), "Contador01")->text(), QStringLiteral("(Elementos sumados = 0)"));
        QVERIFY(!child<QAction>(m_form.get(), "Impresora1")->isChecked());
        // The fixture wrote one tally row, so zero here means the row was removed by the time the
        // window is up.
        QCOMPARE(m_tables->tally()->recordCount(), 0);
        QVERIFY(!child<QWidget>(m_form.get(), "Panel5")->isVisible());
        // The form's folder ends in a slash, unlike dataFolder() of this test.
        QCOMPARE(m_form->dataFolder(), m_folder->path() + "/DatosH/");
    }

    // The first remedy's texts show at the start with a scroll bar only
    // where the text is longer than its memo, wrapped at the width left.
    void startShowsScrollBarsAsNeeded()
    {
        // The form and tables go before make() rewrites the files they were using. The settings
        // object can stay, since the program folder is the same.
        m_form.reset();
        m_tables.reset();
        QList<tirnavolefixture::Remedy> rows = tirnavolefixture::remedies();
        QStringList lines;
        for (int i = 1; i <= 80; ++i)
            lines << QStringLiteral("Síntoma mental número %1 con una frase larga que ocupa la línea").arg(i);
        rows[1].memos[0] = lines.join(u'\n'); // Aconitum napellus, the first by name
        tirnavolefixture::make(dataFolder(), rows);
        m_tables = std::make_unique<RemedyTables>();
        m_host = std::make_unique<FakeHost>();
        m_form = std::make_unique<TForm2>(*m_tables, *m_settings, *m_host);
        m_form->show();
        QTRY_COMPARE(m_host->aboutBoxes, 1);
        auto *longText = child<QTextEdit>(m_form.get(), "DBMemo1");
        auto *shortText = child<QTextEdit>(m_form.get(), "DBMemo2");
        QCOMPARE(longText->toPlainText(), lines.join(u'\n'));
        QCOMPARE(shortText->toPlainText(), QStringLiteral("Fiebre brusca"));
        // Eighty long lines cannot fit the memo, while "Fiebre brusca" is a single short line, so
        // both outcomes are seen in one window.
        QVERIFY(longText->verticalScrollBar()->isVisible());
        QVERIFY(!shortText->verticalScrollBar()->isVisible());
        for (const char *name : {"DBMemo1", "DBMemo2", "DBMemo3", "DBMemo4"}) {
            auto *memo = child<QTextEdit>(m_form.get(), name);
            QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
            // The text has to wrap at the viewport width, which is what remains after a visible
            // scroll bar takes its share. A layout computed before the bar appeared would still
            // have the wider value. textWidth() is a floating-point number, hence the rounding.
            QCOMPARE(qRound(memo->document()->textWidth()), memo->viewport()->width());
        }
    }

    // At its own size on a laptop screen the menu bar shows every item; none
    // goes into the bar's overflow.
    void everyMenuItemInTheBar()
    {
        // The geometry check means something only on this screen size, which the main macro at the
        // end of the file requests. Another size stops the test here with a clear mismatch.
        QCOMPARE(m_form->screen()->availableGeometry().size(), QSize(1366, 768));
        // The menu bar lays out its items for the real window width, so positions are read only
        // after the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QMenuBar *bar = m_form->menuBar();
        const QList<QAction *> actions = bar->actions();
        QCOMPARE(actions.size(), 10);
        for (QAction *action : actions) {
            const QRect place = bar->actionGeometry(action);
            // An item counts as shown when its rectangle is not empty and lies wholly inside the
            // bar; a failure prints the item's text.
            QVERIFY2(!place.isEmpty() && bar->rect().contains(place), qPrintable(action->text()));
        }
        testsupport::saveShot(m_form.get(), QStringLiteral("tirnavole-menubar"));
    }

    void remedySearch()
    {
        typeAndEnter(child<QLineEdit>(m_form.get(), "Edit2"), "Nat");
        // The count stays at 4: the name search moves to the remedy that begins with "Nat" and
        // does not narrow the list.
        QCOMPARE(header(child<QTableView>(m_form.get(), "DBGrid1")), QStringLiteral("4 -NOMBRES HOMEOPATICOS"));
        QCOMPARE(child<QLineEdit>(m_form.get(), "DBEdit1")->text(), QStringLiteral("Natrum muriaticum"));
        // The memo widgets follow the fixture's array with an offset of one, so DBMemo3 shows
        // memos[2].
        QCOMPARE(child<QTextEdit>(m_form.get(), "DBMemo3")->toPlainText(), QStringLiteral("Deseo de sal"));
    }

    void textSearchAndLineFinder()
    {
        auto *edit = child<QLineEdit>(m_form.get(), "Edit1");
        {
            // Each MessageScript lives in its own block, so every step starts with an empty list
            // of messages.
            MessageScript script;
            typeAndEnter(edit, "dolor");
            // Only Natrum muriaticum and Sulphur have a memo with "Dolor" in it, in the fourth
            // memo of each. The typed "dolor" finds them, so this search ignores case.
            QCOMPARE(script.texts(), QStringList{"Fin de busqueda. 2 encontrados"});
        }
        auto *list = child<QListWidget>(m_form.get(), "ListBox1");
        QCOMPARE(items(list), (QStringList{"Natrum muriaticum", "Sulphur"}));
        QCOMPARE(m_form->foundCount(), 2);
        QCOMPARE(child<QLabel>(m_form.get(), "Label1")->text(), QStringLiteral("ENCONTRADOS: 2"));
        // After the search the window rests on the last hit, which is why the next step clicks the
        // first list item and expects the remedy to change.
        QCOMPARE(child<QLineEdit>(m_form.get(), "DBEdit1")->text(), QStringLiteral("Sulphur"));
        QCOMPARE(child<QTextEdit>(m_form.get(), "DBMemo3")->toPlainText(), QStringLiteral("Deseo de dulces"));
        QVERIFY(child<QTableView>(m_form.get(), "DBGrid1")->isVisible());
        testsupport::saveShot(m_form.get(), "tirnavole-search");
        {
            MessageScript script;
            const QRect first = list->visualItemRect(list->item(0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
            // Choosing a found remedy reports each matching line with its section title, counting
            // lines from 1. A click on the section label below reports the same two lines without
            // the title and counts from 0.
            QCOMPARE(script.texts(),
                     (QStringList{"La palabra está en la línea de SINTOMAS PARTICULARES: 1 Dolor de cabeza como martillos",
                                  "La palabra está en la línea de SINTOMAS PARTICULARES: 2 Dolores en el CORAZÓN"}));
        }
        QCOMPARE(child<QLineEdit>(m_form.get(), "DBEdit1")->text(), QStringLiteral("Natrum muriaticum"));
        {
            MessageScript script;
            QTest::mouseClick(child<QLabel>(m_form.get(), "Label6"), Qt::LeftButton);
            QCOMPARE(script.texts(), (QStringList{"La palabra está en la línea: 0 Dolor de cabeza como martillos",
                                                  "La palabra está en la línea: 1 Dolores en el CORAZÓN"}));
        }
        {
            MessageScript script;
            QTest::mouseClick(child<QLabel>(m_form.get(), "Label7"), Qt::LeftButton);
            // No message at all is expected when the section behind the label has no line with the
            // word.
            QVERIFY(script.texts().isEmpty());
        }
        {
            MessageScript script;
            typeAndEnter(edit, "DESEOS");
            // No memo of the fixture contains "DESEOS", and Sepia has an almost empty set of
            // memos, yet all four remedies are found. This hit therefore comes from something
            // other than the memo texts.
            QCOMPARE(script.texts(), QStringList{"Fin de busqueda. 4 encontrados"});
            typeAndEnter(edit, "nadaparecido");
            // The same script still holds the message of the previous search, so only the last one
            // is compared.
            QCOMPARE(script.texts().last(), QStringLiteral("Fin de busqueda. 0 encontrados"));
            QCOMPARE(list->count(), 0);
        }
    }

    void descriptionsFilterAndTally()
    {
        trigger(m_form.get(), "Sintomasgenerales1");
        QVERIFY(child<QWidget>(m_form.get(), "Panel5")->isVisible());
        QCOMPARE(child<QLabel>(m_form.get(), "Panel1Text")->text(), QStringLiteral("SINTOMAS GENERALES"));
        auto *grid = child<QTableView>(m_form.get(), "DBGrid2");
        QCOMPARE(header(grid), QStringLiteral("5 Descripciones"));

        auto *filter = child<QLineEdit>(m_form.get(), "Edit3");
        // The description filter respects case, unlike the remedy search. "dolor" matches only
        // "dolores que empeoran al sol", and "Dolor" only "Dolor de cabeza los domingos", one row
        // each out of five.
        typeAndEnter(filter, "dolor");
        QCOMPARE(header(grid), QStringLiteral("1 Descripciones"));
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("dolores que empeoran al sol"));
        typeAndEnter(filter, "Dolor");
        QCOMPARE(header(grid), QStringLiteral("1 Descripciones"));
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("Dolor de cabeza los domingos"));
        testsupport::saveShot(m_form.get(), "tirnavole-filter");
        // A quotation mark typed as the filter must be taken as plain text and find the one
        // description that contains it.
        typeAndEnter(filter, "\"");
        QCOMPARE(header(grid), QStringLiteral("1 Descripciones"));
        typeAndEnter(filter, "nunca");
        QCOMPARE(header(grid), QStringLiteral("0 Descripciones"));
        QTest::mouseClick(child<QPushButton>(m_form.get(), "Button9"), Qt::LeftButton);
        QVERIFY(filter->text().isEmpty());
        QCOMPARE(header(grid), QStringLiteral("5 Descripciones"));

        // Sulphur's description three times, Aconitum's once.
        grid->setFocus();
        // The grid lists descriptions in the order the fixture wrote them, so row 0 belongs to
        // Sulphur and row 1, "Fiebre brusca", to Aconitum napellus.
        const int sulphurRow = 0; // "Dolor de cabeza los domingos"
        for (int i = 0; i < 3; ++i)
            doubleClickRow(grid, sulphurRow);
        QCOMPARE(child<QLabel>(m_form.get(), "Label10")->text(), QStringLiteral("Dolor de cabeza los domingos"));
        // The caption counts different elements, not additions: three double clicks on one
        // description give one element.
        QCOMPARE(child<QAction>(m_form.get(), "Contador01")->text(), QStringLiteral("(Elementos sumados = 1)"));
        clickRow(grid, 1);
        QTest::keyClick(grid, Qt::Key_Return);
        // Enter adds Aconitum napellus as a second element, but the caption is expected to read 1
        // until the next double click brings it to 2. The table file is read next to show that
        // both rows are already there.
        QCOMPARE(child<QAction>(m_form.get(), "Contador01")->text(), QStringLiteral("(Elementos sumados = 1)"));
        const auto tally = testsupport::tableRows(dataFolder(), "element", {"ELEMENTO", "CODI"});
        QCOMPARE(tally.size(), 2);
        // Three double clicks give exactly 3, so the single clicks that doubleClickRow() sends
        // first add nothing. The rows read from the file come in the order they were added,
        // Sulphur before Aconitum napellus.
        QCOMPARE(tally[0].value("CODI").toInt(), 3);
        QCOMPARE(tally[1].value("ELEMENTO").toString(), QStringLiteral("Aconitum napellus"));
        auto *tallyGrid = child<QTableView>(m_form.get(), "DBGrid3");
        QCOMPARE(header(tallyGrid, 0), QStringLiteral("Suman"));
        // After Enter the tally stays in name order.
        QCOMPARE(tallyGrid->model()->index(0, 1).data().toString(), QStringLiteral("Aconitum napellus"));
        doubleClickRow(grid, sulphurRow);
        QCOMPARE(child<QAction>(m_form.get(), "Contador01")->text(), QStringLiteral("(Elementos sumados = 2)"));
        // Sulphur is now the second row by name, and its count has gone from 3 to 4.
        QCOMPARE(tallyGrid->model()->index(1, 0).data().toString(), QStringLiteral("4"));
        // Moving with the arrow key only changes the description shown in the label; it is a way
        // to see the text without a click.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(child<QLabel>(m_form.get(), "Label10")->text(), QStringLiteral("Fiebre brusca"));
        testsupport::saveShot(m_form.get(), "tirnavole-tally");

        QTest::mouseClick(child<QPushButton>(m_form.get(), "Button8"), Qt::LeftButton);
        QVERIFY(!child<QWidget>(m_form.get(), "Panel5")->isVisible());
        QCOMPARE(child<QLabel>(m_form.get(), "Panel1Text")->text(), QString());
        // Triggering the counter's menu item empties the tally, both in the caption and in the
        // file.
        trigger(m_form.get(), "Contador01");
        QCOMPARE(child<QAction>(m_form.get(), "Contador01")->text(), QStringLiteral("(Elementos sumados = 0)"));
        QCOMPARE(testsupport::tableRows(dataFolder(), "element", {"ELEMENTO"}).size(), 0);
    }

    void navigatorNumbersTheRemedy()
    {
        // The search first leaves the window on a remedy that is neither first nor last by name,
        // so the jump to the end is a real move.
        typeAndEnter(child<QLineEdit>(m_form.get(), "Edit2"), "Sep");
        trigger(m_form.get(), "Deseos1");
        QTest::mouseClick(child<QToolButton>(m_form.get(), "nbLast"), Qt::LeftButton);
        QCOMPARE(m_form->windowTitle(), QStringLiteral("4"));
        // The title and the COD field of the current remedy must agree on 4, the number of
        // remedies in the fixture.
        QCOMPARE(m_tables->remedies()->asInteger("COD"), 4);
    }

    void packKeepsTheWindowUsable()
    {
        typeAndEnter(child<QLineEdit>(m_form.get(), "Edit2"), "Sul");
        {
            MessageScript script;
            trigger(m_form.get(), "Compactartablas1");
            QCOMPARE(script.texts(), QStringList{"Pack correcto!!"});
        }
        QVERIFY(!child<QProgressBar>(m_form.get(), "ProgressBar1")->isVisible());
        // A null override cursor shows that the busy cursor was taken back; the same check follows
        // the failing packs, where an early exit could leave it on.
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(child<QLineEdit>(m_form.get(), "DBEdit1")->text(), QStringLiteral("Sulphur"));

        // A second open handle on the deseos table stays alive to the end of the test, so the next
        // pack meets a table that is in use. The message must name that file.
        platform::Table other;
        other.setDatabaseName(dataFolder());
        other.setTableName("deseos");
        QVERIFY(other.open());
        {
            MessageScript script;
            trigger(m_form.get(), "Compactartablas1");
            QCOMPARE(script.texts().size(), 1);
            QVERIFY2(script.texts()[0].contains("deseos.dbf"), qPrintable(script.texts()[0]));
        }
        QVERIFY(!QApplication::overrideCursor());
        // Even after the failed pack the window is back on the same remedy and can read its
        // symptom texts, so the tables are open again.
        QCOMPARE(child<QLineEdit>(m_form.get(), "DBEdit1")->text(), QStringLiteral("Sulphur"));
        QCOMPARE(child<QTextEdit>(m_form.get(), "DBMemo2")->toPlainText(), QStringLiteral("Calor en las plantas de los pies"));
    }

    // A description table that cannot be opened again after the pack is
    // reported where the practitioner packed, not as a pack that went well.
    void packReportsATableItCannotReopen()
    {
        // Opening the desires first makes deseos.dbf the description table in use, the one the
        // window has to reopen after packing.
        trigger(m_form.get(), "Deseos1");
        auto *progress = child<QProgressBar>(m_form.get(), "ProgressBar1");
        // deseos.dbf is packed first; it goes while the last table is packed.
        connect(progress, &QProgressBar::valueChanged, progress, [&](int value) {
            // The progress bar serves as the clock: its signal runs this code at once, when the
            // value reaches the maximum. By then the pack of deseos.dbf is over, so the loss is
            // met only on reopening.
            if (value == progress->maximum())
                QFile::remove(dataFolder() + "/deseos.dbf");
        });
        MessageScript script;
        trigger(m_form.get(), "Compactartablas1");
        // Exactly one message is allowed, so the error may not be followed by the success text.
        QCOMPARE(script.texts().size(), 1);
        QVERIFY2(script.texts()[0].startsWith("No se pudieron abrir de nuevo las tablas: "),
                 qPrintable(script.texts()[0]));
        QVERIFY(!progress->isVisible());
        QVERIFY(!QApplication::overrideCursor());
        // The remedies stay available with their count of 4, while the lost description table
        // leaves a grid with no rows.
        QCOMPARE(header(child<QTableView>(m_form.get(), "DBGrid1")), QStringLiteral("4 - ELEMENTOS"));
        QCOMPARE(header(child<QTableView>(m_form.get(), "DBGrid2")), QStringLiteral("0 Descripciones"));
    }

    // In a folder without tables there is nothing to pack, and the window
    // says so instead of reporting success.
    void packWithoutTables()
    {
        // Starts over from an empty data folder: init() has already built a window over the
        // fixture, which has to go first.
        cleanup();
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        QVERIFY(QDir(m_folder->path()).mkpath("DatosH"));
        m_tables = std::make_unique<RemedyTables>();
        m_settings = std::make_unique<TirnaVoleSettings>(m_folder->path() + "/");
        m_host = std::make_unique<FakeHost>();
        // The script must exist before the form does, because opening the tables already produces
        // a message during start-up.
        MessageScript script;
        m_form = std::make_unique<TForm2>(*m_tables, *m_settings, *m_host);
        m_form->show();
        QTRY_COMPARE(script.texts().size(), 1); // the tables could not be opened
        trigger(m_form.get(), "Compactartablas1");
        // mid(1) skips the start-up message, which stays in the same script.
        QCOMPARE(script.texts().mid(1), QStringList{"No hay ninguna tabla que compactar en la carpeta "
                                                    + QDir::toNativeSeparators(dataFolder())});
        QVERIFY(!child<QProgressBar>(m_form.get(), "ProgressBar1")->isVisible());
        QVERIFY(!QApplication::overrideCursor());
        // An empty folder afterwards shows that neither the failed opening nor the pack created a
        // file.
        QVERIFY(QDir(dataFolder()).isEmpty());
    }

    // With the print dialog switched on, cancelling it prints nothing: no
    // page goes to a printer or a PDF, and nothing is said.
    void cancelledPrintDialogPrintsNothing_data()
    {
        QTest::addColumn<QString>("action");
        // The rows hold the object names of the menu actions, so both printouts go through the
        // same test body.
        QTest::newRow("list") << "ListadoElementoshomeopaticos1";
        QTest::newRow("card") << "FichaElemento1";
    }
    void cancelledPrintDialogPrintsNothing()
    {
        QFETCH(QString, action);
        // Without a forced PDF file the dialog shows; a printout that got
        // through would land in the documents folder under this home.
        const ScopedEnvironment noForcedPdf("SUITE_PRINT_PDF", QByteArray());
        const ScopedEnvironment home("HOME", QFile::encodeName(m_folder->path()));
        const ScopedEnvironment config("XDG_CONFIG_HOME", QFile::encodeName(m_folder->filePath("config")));
        // The first trigger switches the dialog on, since start-up leaves the switch off.
        trigger(m_form.get(), "Impresora1");
        QVERIFY(m_form->showPrintDialog());

        MessageScript script;
        // The printing action waits inside the dialog, so the helper has to cancel it while the
        // action is still running. It returns the class names of the dialogs it met, and one print
        // dialog is the only accepted result.
        const QStringList dialogs = testsupport::cancelDialogsDuring(
            [&] { child<QAction>(m_form.get(), qPrintable(action))->trigger(); });
        QCOMPARE(dialogs, QStringList{"QPrintDialog"});
        QVERIFY(script.texts().isEmpty());
        // The search goes through the whole program folder with its subfolders, and so also
        // through the home directory set above. The path of a stray file becomes the failure text.
        QDirIterator pdfs(m_folder->path(), {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY2(!pdfs.hasNext(), qPrintable(pdfs.hasNext() ? pdfs.next() : QString()));
    }

    void printerSwitchAndPrintouts()
    {
        trigger(m_form.get(), "Impresora1");
        QVERIFY(m_form->showPrintDialog());
        // A new IniFile is read after each switch, so the value comes from the file on disk and
        // not from the form's memory.
        QCOMPARE(platform::IniFile(m_folder->filePath("Reg_Homeo.INI")).readString("MenuP", "Imp"), QStringLiteral("1"));
        trigger(m_form.get(), "Impresora1");
        QCOMPARE(platform::IniFile(m_folder->filePath("Reg_Homeo.INI")).readString("MenuP", "Imp"), QStringLiteral("0"));

        // The variable must already name a file when this test runs. With the dialog switched off
        // again, both printouts go to that file without a question.
        const QString pdf = qEnvironmentVariable("SUITE_PRINT_PDF");
        // The old file is removed before each printout, so a size above zero can only come from
        // the printout that follows.
        QFile::remove(pdf);
        {
            MessageScript script;
            trigger(m_form.get(), "ListadoElementoshomeopaticos1");
        }
        QVERIFY(QFileInfo(pdf).size() > 0);
        // Printing the list leaves the window on the last remedy by name.
        QCOMPARE(child<QLineEdit>(m_form.get(), "DBEdit1")->text(), QStringLiteral("Sulphur"));
        QFile::remove(pdf);
        {
            MessageScript script;
            trigger(m_form.get(), "FichaElemento1");
        }
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    void documentsOpenFromTheHelpFolder()
    {
        {
            // A missing page is named; nothing is opened.
            platform::LaunchRecorder recorder;
            MessageScript script;
            trigger(m_form.get(), "TIRNAVOLE1");
            QCOMPARE(script.texts().size(), 1);
            QVERIFY(script.texts()[0].contains("Homeopatia-1.htm"));
            QVERIFY(recorder.requests().isEmpty());
        }
        // The page is stored as "homeopatia-1.htm" although the message above names it with a
        // capital H. The path asked for below carries the spelling on disk, so the lookup has to
        // ignore case.
        for (const char *name : {"Homeopatia-0.htm", "homeopatia-1.htm", "LISTADO DE ELEMENTOS DE HOMEOPATIA.pdf"})
            QVERIFY(testsupport::writeFile(m_folder->filePath("ayuda/") + name, "x"));
        // This recorder catches the requests in place of opening the documents, and keeps them in
        // the order of the three triggers.
        platform::LaunchRecorder recorder;
        MessageScript script;
        trigger(m_form.get(), "TIRNAVOLE1");
        trigger(m_form.get(), "IntroduccinHomeopatia1");
        trigger(m_form.get(), "ListadoElementoshomeopticos21");
        QCOMPARE(recorder.requests().size(), 3);
        const QString help = QDir(m_folder->filePath("ayuda")).absolutePath();
        QCOMPARE(recorder.requests()[0].url.toLocalFile(), help + "/homeopatia-1.htm");
        QCOMPARE(recorder.requests()[1].url.toLocalFile(), help + "/Homeopatia-0.htm");
        QCOMPARE(recorder.requests()[2].url.toLocalFile(), help + "/LISTADO DE ELEMENTOS DE HOMEOPATIA.pdf");
        QVERIFY(script.texts().isEmpty());
    }
};

// The macro fixes the screen at the size that everyMenuItemInTheBar() checks. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
SUITE_TEST_MAIN_ON_SCREEN(TForm2Test, 1366, 768)
#include "tst_tform2.moc"
