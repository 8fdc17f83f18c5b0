/*
 * Drives the nivo client window through simulated clicks, keys and menu actions, then checks what
 * the user sees, what the tables and picture files hold, and what the printed sheet contains.
 * Before each test run init() builds a new folder tree, message script, host and window in that
 * order, and cleanup() destroys them with the window first. Most tests follow one path: seed the
 * client table, open the window, act on the grid or a button, then compare the recorded messages,
 * the host's counters and the stored rows. Rows must be seeded before the window opens.
 */
#include "tests/nivo/NivoFixture.h"
#include "tests/support/ClientClosing.h"
#include "tests/support/DoubleClick.h"
#include "tests/support/TestSupport.h"

#include "nivo/ClientHost.h"
#include "nivo/NivoSettings.h"
#include "nivo/NivoTables.h"
#include "nivo/TBases.h"
#include "nivo/TClient.h"

#include "platform/messages/Messages.h"
#include "platform/pictures/Pictures.h"
#include "platform/printing/PrintDesignPage.h"
#include "platform/printing/PrintJob.h"
#include "platform/table/Table.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace nivo;
using platform::MessageAnswer;

namespace {

// The client window's program: the data module on the test folder, and a
// count of the windows the client window asked for.
class FakeHost : public ClientHost
{
public:
    // The connection is made in the body because it needs both members: m_bases is declared first,
    // so it is constructed before m_settings can supply the data folder.
    explicit FakeHost(const QString &programFolder)
        : m_settings(programFolder)
    {
        // The result of connecting is dropped on purpose, so a failed connection shows up only
        // later, through the checks of the test that needed the data.
        static_cast<void>(m_bases.connectDatabase(m_settings.folders().dataFolder));
    }

    TBases &bases() const override { return m_bases; }
    const NivoFolders &folders() const override { return m_settings.folders(); }
    // Each show call only counts. A test can therefore tell that the window asked for a reading, a
    // capture or a zoom without another window opening and taking the focus.
    void showReading() override { ++readings; }
    void showCapture() override { ++captures; }
    void showZoom() override { ++zooms; }

    int readings = 0;
    int captures = 0;
    int zooms = 0;

private:
    // Mutable because bases() is const in the interface yet hands out a reference through which
    // the data module can be changed.
    mutable TBases m_bases;
    NivoSettings m_settings;
};

// Builds one row for the client table, keyed by field name. An invalid QVariant as birth, or an
// empty sex or group, makes a client with that piece of data missing, which is what the double
// click on the grid asks about. Other fields, such as POB or NOT, are left out unless the test
// inserts them.
QVariantMap person(int code, const QString &name, const QVariant &birth, const QString &sex, const QString &group)
{
    return {{"CODI", code}, {"NOM", name}, {"DATA", birth}, {"SEX", sex}, {"GRUPS", group}};
}

// A picture of one flat colour. Tests recognise it by its size once loaded, and by its colour when
// looking for it on a printed page, so changing the colour to red would confuse it with the logo
// in sheetKeepsItsSizeOnPaper().
QImage testPhoto(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    return image;
}

} // namespace

// One object runs all the tests, so the temporary folder is shared and its path stays the same,
// while the host, the window and the message script are replaced for each run. Pointers to
// controls are good only until cleanup().
class TestNivoTClient : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<FakeHost> m_host;
    std::unique_ptr<TClient> m_client;
    std::unique_ptr<platform::MessageScript> m_messages;

    QString folder() const { return m_dir.path(); }
    QString data() const { return nivotest::dataFolder(folder()); }
    template<typename T>
    T *control(const char *name) const
    {
        return testsupport::child<T>(m_client.get(), name);
    }
    // Menu actions are looked up inside PopupMenu1 and triggered directly by the tests, so the
    // popup never has to be shown, which would wait for input.
    QAction *photoItem(const char *name) const { return control<QMenu>("PopupMenu1")->findChild<QAction *>(name); }
    void click(const char *name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }

    // The check returns from this helper only: after a failure the test is marked as failed, but
    // the calling function carries on with its next line. The same holds for the checks in
    // openWindow() and setPractice().
    void seed(const QList<QVariantMap> &clients)
    {
        QString error;
        QVERIFY2(testsupport::fillTable(data(), TableName::Clientes, clients, &error), qPrintable(error));
    }

    // Waits until the window is really on screen. The mouse helpers work from the rectangles of
    // the grid cells, which depend on a finished layout.
    void openWindow()
    {
        m_client->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_client.get()));
    }

    // Chooses a client as a user would, with a click in the middle of the first column. The point
    // is in viewport coordinates, so the event goes to the viewport and not to the grid itself.
    // The row is the position in the displayed order, not the client's code.
    void selectRow(int row)
    {
        auto *grid = control<QTableView>("DBGrid1");
        const QModelIndex cell = grid->model()->index(row, 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    }

    // The point is worked out once, before the first click, and used for both. If the first click
    // made the list change its order, the second would still land on the same spot, as with a real
    // mouse.
    void doubleClickRow(int row)
    {
        auto *grid = control<QTableView>("DBGrid1");
        const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    QLineEdit *EditNOM() const { return control<QLineEdit>("EditNOM"); }
    // With the whole text selected, the first key replaces it and the rest are added. Sending keys
    // instead of calling setText() runs the same input handling as a user's typing, and the change
    // is left unposted.
    static void retype(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // A client without a birth date, "&Modificar", and the date typed from
    // the box's start.
    QLineEdit *typeBirthDateOfANewClient(const QString &typed)
    {
        seed({person(3, "ANA", QVariant(), "M", "A")});
        openWindow();
        selectRow(0);
        click("Modificar");
        auto *date = control<QLineEdit>("MaskEdit1");
        date->setFocus();
        // The cursor goes to the start without selecting anything, since the input mask fills its
        // positions from the cursor onwards.
        date->home(false);
        QTest::keyClicks(date, typed);
        return date;
    }

    QList<QVariantMap> clientRows(const QStringList &fields) const
    {
        return testsupport::tableRows(data(), TableName::Clientes, fields);
    }

private slots:
    // Runs before every test function and before every row of a data-driven one, so rows cannot
    // see each other's files or records.
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The folder is removed and made again at the same path, because m_dir lives as long as
        // the test object.
        QVERIFY(QDir(folder()).removeRecursively() && QDir().mkpath(folder()));
        QVERIFY(nivotest::createTree(folder()));
        // The order matters: the tree has to exist before the host connects to its data folder,
        // the message script is in place before any window can show a message, and the window
        // takes a reference to the host.
        m_messages = std::make_unique<platform::MessageScript>();
        m_host = std::make_unique<FakeHost>(folder());
        m_client = std::make_unique<TClient>(*m_host);
    }

    // Reverse order of init(): the window holds a reference to the host, so it goes first, and the
    // message script is still there for anything shown while the two are being destroyed.
    void cleanup()
    {
        m_client.reset();
        m_host.reset();
        m_messages.reset();
    }

    // One double click brings up all three messages instead of stopping at the first gap. No
    // reading is opened, yet the client's name has already been taken over from the row.
    void missingDataIsAskedInOrder()
    {
        seed({person(5, "ANA", QVariant(), "", "")});
        openWindow();
        doubleClickRow(0);
        QCOMPARE(m_messages->texts(),
                 (QStringList{"Introducir Fecha Nacimiento !", "Introducir Sexo (H=Hombre - M=Mujer) !",
                              "Introducir Grupo Sanguíneo !"}));
        QCOMPARE(m_host->readings, 0);
        QCOMPARE(m_client->clientName(), QStringLiteral("ANA"));
    }

    void completeClientOpensTheReading()
    {
        seed({person(5, "ANA", QDate(1980, 1, 2), "M", "A"), person(9, "BEA", QVariant(), "M", "O")});
        openWindow();
        doubleClickRow(0);
        QVERIFY(m_messages->texts().isEmpty());
        QCOMPARE(m_host->readings, 1);
        QCOMPARE(m_client->clientCode(), 5);
        // The second client lacks only the birth date, so a single message appears, and the
        // counter staying at 1 shows that no second reading was opened.
        doubleClickRow(1);
        QCOMPARE(m_messages->texts(), QStringList{"Introducir Fecha Nacimiento !"});
        QCOMPARE(m_host->readings, 1);
    }

    // A name typed without "Modificar" that sorts the client past the one
    // chosen next: the click or key that chooses it posts the name, and the
    // click, the key, or both clicks of a double click whenever the second
    // comes, still go to the client the row showed; the list, the fields,
    // the photo and the reading follow it.
    void clickAfterAnUnpostedRenameGoesToTheClickedClient_data()
    {
        QTest::addColumn<bool>("complete"); // birth date, sex and blood group known
        QTest::addColumn<int>("gap");       // milliseconds to the second click; 0: one click, -1: the Down key
        // Gives twelve rows: for each kind of client the Down key, a single click and four double
        // clicks. The gaps vary so that the second click comes at different moments relative to
        // the re-sorting of the list after the first.
        for (const bool complete : {false, true}) {
            const char *client = complete ? "complete" : "missing data";
            QTest::addRow("%s, Down key", client) << complete << -1;
            QTest::addRow("%s, one click", client) << complete << 0;
            for (const int gap : {30, 80, 150, 300})
                QTest::addRow("%s, double click, %d ms", client, gap) << complete << gap;
        }
    }

    void clickAfterAnUnpostedRenameGoesToTheClickedClient()
    {
        QFETCH(bool, complete);
        QFETCH(int, gap);
        const QString clicked = QStringLiteral("MARTIN SOLER EVA");
        // The first client sorts before the clicked one at the start and after it once renamed.
        // Client 3 thus moves from row 1 to row 0, and the renamed client comes to lie under the
        // mouse.
        seed({person(1, "AAA GARCIA", QDate(1970, 1, 2), "M", "A"),
              complete ? person(3, clicked, QDate(1981, 5, 6), "F", "O") : person(3, clicked, QVariant(), "", "")});
        // Only client 3 has a picture, so a photo of 64 x 48 proves that the photo followed the
        // clicked client.
        QVERIFY(platform::savePicture(testPhoto(QSize(64, 48)), QDir(folder()).filePath("Img_cli/3.bmp")).isEmpty());
        openWindow();
        selectRow(0);
        retype(EditNOM(), QStringLiteral("ZZZ GARCIA LOPEZ ANA"));

        auto *grid = control<QTableView>("DBGrid1");
        // Taken before any click, while row 1 still shows client 3. After the rename is posted,
        // the same point belongs to the other client, which is exactly the situation being tested.
        const QPoint at = grid->visualRect(grid->model()->index(1, 0)).center();
        if (gap < 0) {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Down);
        } else if (gap == 0) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        } else {
            testsupport::doubleClickWithGap(grid, at, gap);
        }
        const QModelIndexList highlighted = grid->selectionModel()->selectedRows();
        // The selection, the current index, the name box, the code and the photo are checked
        // separately, since after a re-sort each could be left pointing at a different client.
        QCOMPARE(highlighted.size(), 1);
        QCOMPARE(highlighted.first().data().toString(), clicked);
        QCOMPARE(grid->currentIndex().data().toString(), clicked);
        QCOMPARE(EditNOM()->text(), clicked);
        QCOMPARE(m_client->currentClientCode(), QStringLiteral("3"));
        QCOMPARE(m_client->photo().size(), QSize(64, 48));
        const QStringList questions{"Introducir Fecha Nacimiento !", "Introducir Sexo (H=Hombre - M=Mujer) !",
                                    "Introducir Grupo Sanguíneo !"};
        // A key or a single click only chooses the client, so it neither asks nor opens anything.
        // A double click either opens one reading, when the data is complete, or asks the three
        // questions and opens none.
        QCOMPARE(m_messages->texts(), gap <= 0 || complete ? QStringList() : questions);
        QCOMPARE(m_host->readings, gap > 0 && complete ? 1 : 0);
        if (gap > 0) {
            QCOMPARE(m_client->clientCode(), 3);
            QCOMPARE(m_client->clientName(), clicked);
        }
        const QList<QVariantMap> stored = clientRows({QStringLiteral("CODI"), QStringLiteral("NOM")});
        QCOMPARE(stored.size(), 2);
        // The stored rows come back in the order they were added, not sorted by name, so the
        // renamed client is still the first one.
        QCOMPARE(stored.first().value(QStringLiteral("NOM")).toString(), QStringLiteral("ZZZ GARCIA LOPEZ ANA"));
    }

    // A new client gets the highest code plus one, and 1 in an empty table. In the second row the
    // highest code, 41, is added before 7, so taking the last record's code plus one would give 8
    // instead of 42.
    void newCodes_data()
    {
        QTest::addColumn<QList<QVariantMap>>("clients");
        QTest::addColumn<int>("code");
        QTest::newRow("empty") << QList<QVariantMap>{} << 1;
        QTest::newRow("highest 41") << QList<QVariantMap>{person(41, "ANA", QVariant(), "", ""),
                                                         person(7, "ZOE", QVariant(), "", "")}
                                    << 42;
    }

    void newCodes()
    {
        QFETCH(QList<QVariantMap>, clients);
        QFETCH(int, code);
        seed(clients);
        openWindow();
        click("Altas");
        QVERIFY(control<QPushButton>("Confirmar")->isEnabled());
        retype(control<QLineEdit>("EditNOM"), QStringLiteral("NUEVA"));
        // A lower-case letter typed in the sex box has to appear, and later be stored, in upper
        // case.
        retype(control<QLineEdit>("DBEdit1"), QStringLiteral("h"));
        QCOMPARE(control<QLineEdit>("DBEdit1")->text(), QStringLiteral("H"));
        click("Confirmar");
        QVERIFY(!control<QPushButton>("Confirmar")->isEnabled());
        const QList<QVariantMap> rows = clientRows({"CODI", "NOM", "SEX"});
        QCOMPARE(rows.size(), clients.size() + 1);
        QCOMPARE(rows.last().value("CODI").toInt(), code);
        QCOMPARE(rows.last().value("NOM").toString(), QStringLiteral("NUEVA"));
        QCOMPARE(rows.last().value("SEX").toString(), QStringLiteral("H"));
    }

    // As in Kolvar's client window: closing with a client being added or
    // changed asks (Sí stores, No drops, Cancelar keeps the window), and
    // moving to another client in the list stores the change.
    void unconfirmedChangesAreAskedAbout_data()
    {
        testsupport::addClientClosingRows();
        QTest::newRow("new, Esc in the list, No") << "new" << "Esc in the list" << MessageAnswer::No
                                                  << QStringList{QStringLiteral("ANA"), QStringLiteral("BEA")} << ""
                                                  << true;
        QTest::newRow("edit, row move") << "edit" << "row move" << MessageAnswer::Ok
                                        << QStringList{QStringLiteral("ANA"), QStringLiteral("BEA")}
                                        << QStringLiteral("Mayor 3") << false;
    }

    void unconfirmedChangesAreAskedAbout()
    {
        const auto [state, how, answer, names, street, closed] = testsupport::clientClosingCase();
        seed({person(1, "ANA", QDate(1980, 1, 2), "M", "A"), person(2, "BEA", QDate(1981, 2, 3), "M", "O")});
        openWindow();
        QString name;
        if (state == u"new") {
            click("Altas");
            retype(control<QLineEdit>("EditNOM"), name = QStringLiteral("NUEVA"));
        } else if (state == u"edit") {
            selectRow(1);
            name = QStringLiteral("BEA");
            retype(control<QLineEdit>("EditCARR"), QStringLiteral("Mayor 3"));
        }
        // Ok stands for a case where no question is expected, so no answer is queued for it.
        if (answer != MessageAnswer::Ok)
            m_messages->queue(answer);
        auto *grid = control<QTableView>("DBGrid1");
        if (how == u"Salir") {
            click("Salir");
        } else if (how == u"Esc in the list") {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Escape);
        } else if (how == u"row move") {
            selectRow(0);
        } else {
            // Any other way of leaving closes the window directly, without going through one of
            // its controls.
            m_client->close();
        }

        // Only a pending change together with an attempt to close leads to the question. Moving to
        // another row stores the change silently, and plain browsing has nothing to store.
        const bool asked = state != u"browse" && how != u"row move";
        QCOMPARE(m_messages->texts(),
                 asked ? QStringList{QStringLiteral("Salvar Cambios %1?").arg(name)} : QStringList());
        QCOMPARE(m_messages->unexpectedCount(), 0);
        QCOMPARE(m_client->isVisible(), !closed);
        const QList<QVariantMap> rows = clientRows({"NOM", "CARR"});
        QCOMPARE(testsupport::fieldTexts(rows, QStringLiteral("NOM")), names);
        // Row 1 is the second client seeded, the one being edited. If it is missing or its street
        // is empty, the value reads as an empty text.
        QCOMPARE(rows.value(1).value("CARR").toString(), street);
        if (closed || how == u"row move")
            return;
        // What was typed is still there: the usual button stores it.
        click(state == u"edit" ? "Modificar" : "Confirmar");
        if (state == u"edit")
            QCOMPARE(clientRows({"CARR"}).value(1).value("CARR").toString(), QStringLiteral("Mayor 3"));
        else
            QCOMPARE(clientRows({"NOM"}).value(2).value("NOM").toString(), QStringLiteral("NUEVA"));
    }

    // The digits 07032001 are read as day, month and year, so the stored date is 7 March 2001.
    // Storing disables the confirm button again.
    void birthDateTypedAfterModificarIsStored()
    {
        typeBirthDateOfANewClient(QStringLiteral("07032001"));
        QVERIFY(control<QPushButton>("Confirmar")->isEnabled());
        click("Confirmar");
        QCOMPARE(clientRows({"DATA"}).value(0).value("DATA").toDate(), QDate(2001, 3, 7));
        QVERIFY(!control<QPushButton>("Confirmar")->isEnabled());
        // With nothing changed, "Con&firmar" stays as it is.
        click("Modificar");
        click("Confirmar");
        QVERIFY(control<QPushButton>("Confirmar")->isEnabled());
        QVERIFY(m_messages->texts().isEmpty());
    }

    // The box takes the program's date mask: day and month of one or two
    // digits, the year in full.
    void typedBirthDates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QDate>("stored");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("digits only") << "15061970" << "15/06/1970" << QDate(1970, 6, 15) << QStringList();
        QTest::newRow("separators") << "15/06/1970" << "15/06/1970" << QDate(1970, 6, 15) << QStringList();
        QTest::newRow("one-digit day and month") << "3/4/1961" << "3_/4_/1961" << QDate(1961, 4, 3) << QStringList();
        QTest::newRow("two-digit year") << "12/03/61" << "12/03/61__" << QDate()
                                        << QStringList{"'12/03/61' no es una fecha válida"};
        QTest::newRow("no such day") << "31022001" << "31/02/2001" << QDate()
                                     << QStringList{"'31/02/2001' no es una fecha válida"};
        QTest::newRow("letters leave it blank") << "ab/cd/efgh" << "__/__/____" << QDate() << QStringList();
    }

    void typedBirthDates()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QDate, stored);
        QFETCH(QStringList, messages);
        // Compares displayText() because it includes the mask's blanks and separators as the user
        // sees them.
        QCOMPARE(typeBirthDateOfANewClient(typed)->displayText(), shown);
        click("Confirmar");
        QCOMPARE(m_messages->texts(), messages);
        // A date that was never stored converts to an invalid QDate, which equals the QDate()
        // given in the rows.
        QCOMPARE(clientRows({"DATA"}).value(0).value("DATA").toDate(), stored);
    }

    // The labels agree with days divided by 365.25, to four decimals, with trailing zeros dropped
    // and a decimal comma: 8766 gives exactly 24, 8949 gives 24.5010 and so 24,501, and 15974
    // gives 43.7344.
    void ages_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("label");
        QTest::newRow("whole years") << 8766 << "Edad: 24";
        QTest::newRow("three decimals") << 8949 << "Edad: 24,501";
        QTest::newRow("four decimals") << 15974 << "Edad: 43,7344";
    }

    void ages()
    {
        QFETCH(int, days);
        QFETCH(QString, label);
        const QDate today(2024, 3, 15);
        // The clock stays fixed while this object is in scope, so the age depends only on the
        // number of days and not on the day the test is run.
        const testsupport::FixedClock clock(QDateTime(today, QTime(10, 0)));
        seed({person(3, "ANA", today.addDays(-days), "M", "A")});
        openWindow();
        selectRow(0);
        auto *age = control<QLabel>("Label17");
        // The label holds just its caption until it is clicked; the age is worked out on the
        // click.
        QCOMPARE(age->text(), QStringLiteral("Edad"));
        QTest::mouseClick(age, Qt::LeftButton);
        QCOMPARE(age->text(), label);
    }

    // Deleting a client must also take its history, its photo record and its files, and leave
    // those of client 13 alone. The window then moves on to the client that remains.
    void deletionTakesItsFiles()
    {
        seed({person(12, "ANA", QVariant(), "", ""), person(13, "BEA", QVariant(), "", "")});
        QVERIFY(testsupport::fillTable(data(), TableName::History,
                                       {{{"Codi_cli", 12}, {"lect", 1}}, {{"Codi_cli", 13}, {"lect", 2}}}));
        QVERIFY(testsupport::fillTable(data(), TableName::Photos, {{{"Codi", 12}, {"Or_D", "12D.bmp"}}}));
        const QDir root(folder());
        // Three pictures named after the code, plain and with the endings D and I, and a file
        // without an extension. What the files contain does not matter for the deletion, so all
        // four get the same small bitmap.
        const QStringList files{"Img_cli/12.bmp", "Img_cli/12D.bmp", "Img_cli/12I.bmp", "Informes12"};
        for (const QString &name : files)
            QVERIFY(testsupport::writeFile(root.filePath(name), platform::encodeBmp(testPhoto(QSize(8, 8)))));
        openWindow();
        selectRow(0);
        QVERIFY(!m_client->photo().isNull());
        // The answer has to be queued before the click, because the question comes up while the
        // click is being handled.
        m_messages->queue(platform::MessageAnswer::Yes);
        click("Borrar");
        QCOMPARE(m_messages->shown().value(0).text, QStringLiteral("Borrar ANA"));
        QCOMPARE(m_messages->shown().value(0).position, std::optional<QPoint>(QPoint(150, 250)));
        for (const QString &name : files)
            QVERIFY2(!QFile::exists(root.filePath(name)), qPrintable(name));
        QCOMPARE(clientRows({"NOM"}), (QList<QVariantMap>{{{"NOM", "BEA"}}}));
        QCOMPARE(testsupport::tableRows(data(), TableName::History, {"Codi_cli"}),
                 (QList<QVariantMap>{{{"Codi_cli", 13}}}));
        QVERIFY(testsupport::tableRows(data(), TableName::Photos, {"Codi"}).isEmpty());
        QCOMPARE(m_client->currentClientCode(), QStringLiteral("13"));
    }

    void photoFromFile()
    {
        seed({person(4, "ANA", QVariant(), "", "")});
        const QString source = QDir(folder()).filePath("elegida.bmp");
        QVERIFY(platform::savePicture(testPhoto(QSize(64, 48)), source).isEmpty());
        // Stands in for the file dialog. It returns the picture only for the expected title, so a
        // request with a different title yields no file and the check on 4.bmp fails.
        m_client->setPictureChooser([source](QWidget *, const QString &title) {
            return title == QLatin1String("Abrir Fichero para Imagen Derecha (formato BMP)") ? source : QString();
        });
        openWindow();
        selectRow(0);
        photoItem("AbrirficheroImagen1")->trigger();
        QVERIFY(QFile::exists(QDir(folder()).filePath("Img_cli/4.bmp")));
        QCOMPARE(m_client->photo().size(), QSize(64, 48));
        photoItem("Ampliar1")->trigger();
        QCOMPARE(m_host->zooms, 1);
        photoItem("CapturarImagen1")->trigger();
        QCOMPARE(m_host->captures, 1);
        m_messages->queue(platform::MessageAnswer::Yes);
        photoItem("Borrar1")->trigger();
        QVERIFY(!QFile::exists(QDir(folder()).filePath("Img_cli/4.bmp")));
        QVERIFY(m_client->photo().isNull());
        photoItem("Copiaraportapapeles1")->trigger();
        // Only the last message is compared, since the deletion before it has also asked its
        // question.
        QCOMPARE(m_messages->texts().last(), QStringLiteral("No hay ninguna imagen (BMP) para pegar al Portapapeles"));
    }

    // The practice record the sheet prints: it reads the first record of
    // Centro, so the fixture's goes.
    void setPractice(const QVariantMap &values)
    {
        QVERIFY(testsupport::fillTable(data(), TableName::Centro, {values}));
        // Opening the table leaves it on its first record, so remove() needs no search. The record
        // just added is then the only one the sheet can read.
        platform::Table centro;
        centro.setDatabaseName(data());
        centro.setTableName(QStringLiteral("Centro"));
        QVERIFY(centro.open());
        QVERIFY(centro.remove());
    }

    // Prints the sheet of the first client in the grid to `name` in the
    // test folder, drawn at `dpi` (0: the printer's own resolution).
    QString printSheet(const QString &name, int dpi)
    {
        const QString pdf = QDir(folder()).filePath(name);
        // The forced file belongs to PrintJob as a whole and not to one job, so it has to be set
        // before the menu action and is withdrawn once the sheet is printed.
        platform::PrintJob::setForcedPdfFile(pdf, dpi);
        if (!m_client->isVisible())
            openWindow();
        selectRow(0);
        testsupport::saveShot(m_client.get(), QStringLiteral("nivo-tclient"));
        photoItem("Imprimir1")->trigger();
        platform::PrintJob::setForcedPdfFile(QString());
        return pdf;
    }

    // Design units are scaled separately for width and height. The expected points fit a width of
    // 2400 units, where 750 * 4960 / 2400 = 1550 and 2050 gives 4236.67, rounded to 4237, and a
    // height of about 3280 units, where 550 * 7015 / 3280 = 1176.3 gives 1176.
    void designPageOfThePrinter()
    {
        const platform::PrintDesignPage page(QSize(4960, 7015));
        QCOMPARE(page.point(750, 250), QPoint(1550, 535));
        QCOMPARE(page.point(1650, 550), QPoint(3410, 1176));
        QCOMPARE(page.point(2050, 40), QPoint(4237, 86));
    }

    void printedSheet()
    {
        setPractice({{"NOMC", "Centro Oido"}, {"DESC1", "Auriculoterapia"}, {"DESC2", "Nogier"},
                     {"NOMP", "Rosa Vidal"}, {"CALLE", "Pau 4"}, {"POB", "Vic"}, {"CP", "08500"},
                     {"PROV", "Barcelona"}, {"NIF", "B1234"}, {"TELF", "938000000"}});
        QVariantMap values = person(12, "JOAN SERRA", QDate(1965, 9, 8), "H", "B");
        values.insert("NOT", "Acufenos\nDuerme mal\nEstres");
        values.insert("POB", "Manlleu");
        seed({values});
        QVERIFY(platform::savePicture(testPhoto(QSize(320, 240)), QDir(folder()).filePath("Img_cli/12.bmp")).isEmpty());

        const QString pdf = printSheet(QStringLiteral("ficha.pdf"), 0);
        QVERIFY(QFile::exists(pdf));
        QString whyNot;
        QSizeF pageSize;
        const QList<testsupport::PdfWord> words = testsupport::pdfWords(pdf, &pageSize, &whyNot);
        // Reading the PDF back depends on a tool that may not be installed, so the test is skipped
        // with the reason given instead of failing.
        if (!whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
        QHash<QString, QPointF> at; // first place of each word
        for (const testsupport::PdfWord &word : words) {
            // Only the first occurrence on the first page is kept, because a word can come up
            // again further down and would otherwise overwrite the place of the label.
            if (word.page == 0 && !at.contains(word.text))
                at.insert(word.text, word.box.topLeft());
        }
        for (const char *expected : {"Centro", "Oido", "Auriculoterapia", "Nogier", "Rosa", "Codi:", "12", "Nom:",
                                     "JOAN", "Pob.:", "Manlleu", "Fecha", "08/09/1965", "Sexo:", "H", "Grupo",
                                     "NOTAS:", "Acufenos", "Duerme", "Estres"})
            QVERIFY2(at.contains(QLatin1String(expected)), expected);
        // The client has no street, telephone, fax or e-mail, so the labels for them must not be
        // printed. The town is filled in, which is why its label is expected above.
        for (const char *absent : {"Calle:", "Telf.:", "Fax.:", "email:"})
            QVERIFY2(!at.contains(QLatin1String(absent)), absent);
        // Placed by design units: x 110, 750, 1650; y 250 (Codi), 300 (Nom), 630 (NOTAS), 680 and on.
        const double unitX = (at["Fecha"].x() - at["Codi:"].x()) / (1650 - 750);
        QVERIFY(unitX > 0);
        QVERIFY(qAbs((at["Codi:"].x() - at["NOTAS:"].x()) / unitX - (750 - 110)) < 3);
        QVERIFY(qAbs(at["Nom:"].x() - at["Codi:"].x()) < 0.5);
        // The vertical scale comes from the 380 units between Codi and NOTAS. Lines of the notes
        // are then 50 units apart, and Fecha stands 200 units below Codi.
        const double unitY = (at["NOTAS:"].y() - at["Codi:"].y()) / (630 - 250);
        QVERIFY(unitY > 0);
        QVERIFY(qAbs((at["Nom:"].y() - at["Codi:"].y()) / unitY - 50) < 3);
        QVERIFY(qAbs((at["Acufenos"].y() - at["NOTAS:"].y()) / unitY - 50) < 3);
        QVERIFY(qAbs((at["Duerme"].y() - at["Acufenos"].y()) / unitY - 50) < 3);
        QVERIFY(qAbs((at["Fecha"].y() - at["Codi:"].y()) / unitY - 200) < 3);
        // Printing must leave the practice table open for the rest of the program.
        QVERIFY(m_host->bases().practice()->isActive());
    }

    // The logo and the photo keep their size on paper at any printer
    // resolution, and a header long enough to reach the logo ends before it.
    void sheetKeepsItsSizeOnPaper()
    {
        setPractice({{"NOMC", "Consulta con cita previa"}, {"DESC1", "Auriculoterapia, acupuntura y masaje"},
                     {"DESC2", "Horario de mañana y tarde, sábados incluidos"}, {"NOMP", "Rosa Vidal"},
                     {"CALLE", "Passeig de la Generalitat 114"}, {"POB", "Sant Quirze de Besora"},
                     {"CP", "08580"}, {"PROV", "Barcelona"}, {"NIF", "B12345678"}, {"TELF", "938000000"},
                     {"FAX", "938000001"}, {"WEB", "www.centro-oido.example"}, {"EMAIL", "cita@centro-oido.example"}});
        seed({person(12, "JOAN SERRA", QDate(1965, 9, 8), "H", "B")});
        QVERIFY(platform::savePicture(testPhoto(QSize(320, 240)), QDir(folder()).filePath("Img_cli/12.bmp")).isEmpty());
        // The logo's own proportions, 200 x 85, differ from the printed 250 x 150, so the check
        // shows that it is fitted to a fixed area. Red keeps it apart from the photo's blue.
        QImage logo(200, 85, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(platform::savePicture(logo, QDir(folder()).filePath("logo.bmp")).isEmpty());

        // Drawn at 72 dpi a pixel is a point, the unit of pdftotext's boxes.
        constexpr double kPointsPer300Dots = 72.0 / 300;
        // A size fixed in printer dots would come out four times smaller at 1200 dpi than at 300,
        // so running both resolutions reveals it.
        for (const int dpi : {300, 1200}) {
            const QString pdf = printSheet(QStringLiteral("ficha%1.pdf").arg(dpi), dpi);
            QVERIFY(QFile::exists(pdf));
            QString whyNot;
            const QImage page = testsupport::pdfPage(pdf, 72, &whyNot);
            QSizeF pageSize;
            const QList<testsupport::PdfWord> words = testsupport::pdfWords(pdf, &pageSize, &whyNot);
            if (!whyNot.isEmpty())
                QSKIP(qPrintable(whyNot));
            const QRect photo = testsupport::colourArea(page, testPhoto(QSize(1, 1)).pixelColor(0, 0));
            const QRect logoBox = testsupport::redArea(page);
            const QString sizes = QStringLiteral("%1 dpi: photo %2 x %3, logo %4 x %5 points")
                                      .arg(dpi)
                                      .arg(photo.width())
                                      .arg(photo.height())
                                      .arg(logoBox.width())
                                      .arg(logoBox.height());
            // Sizes are given in dots at 300 per inch, each 0.24 points: the photo is 465 x 350,
            // or 111.6 x 84 points, and the logo 250 x 150, or 60 x 36 points. Two points are
            // allowed for the rounding to whole pixels.
            QVERIFY2(qAbs(photo.width() - 465 * kPointsPer300Dots) <= 2, qPrintable(sizes));
            QVERIFY2(qAbs(photo.height() - 350 * kPointsPer300Dots) <= 2, qPrintable(sizes));
            QVERIFY2(qAbs(logoBox.width() - 250 * kPointsPer300Dots) <= 2, qPrintable(sizes));
            QVERIFY2(qAbs(logoBox.height() - 150 * kPointsPer300Dots) <= 2, qPrintable(sizes));

            QStringList header;
            for (const testsupport::PdfWord &word : words) {
                if (word.page != 0)
                    continue;
                // The word boxes and the logo's rectangle can be compared directly, as both are in
                // points.
                QVERIFY2(!word.box.intersects(QRectF(logoBox)), qPrintable(word.text + QStringLiteral(" under the logo")));
                if (word.box.top() < logoBox.bottom())
                    header.append(word.text);
            }
            QVERIFY2(header.join(u' ').startsWith(QStringLiteral("Consulta con cita previa - Auriculoterapia")),
                     qPrintable(header.join(u' ')));
            // The header has to wrap before the logo and not be cut short: the e-mail must still
            // be there, whole, as a single word.
            QVERIFY2(header.contains(QStringLiteral("cita@centro-oido.example")), qPrintable(header.join(u' ')));
        }
    }
};

// Supplies main() for the test class. The moc output is included after it because the class with
// Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestNivoTClient)
#include "tst_nivo_tclient.moc"
