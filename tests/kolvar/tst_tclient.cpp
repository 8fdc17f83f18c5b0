/*
 * Works the client window TClient from end to end: its lists, labels, photo menu, keys, closing
 * and printing. Each test gets its own copy of the shipped program folder, seeds the table files
 * before the window opens, then clicks and types as a user and reads the files back. Messages are
 * answered by the MessageScript, other modal windows by the ModalDriver, so answers and files to
 * choose have to be set before the step that needs them. Tests that start a reading run the window
 * modally through fromMenu(), the others just show it.
 */
#include "tests/kolvar/ClientWindow.h"
#include "tests/kolvar/KolvarFixture.h"
#include "tests/support/ClientClosing.h"
#include "tests/support/DoubleClick.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"

#include "kolvar/ClientLabels.h"
#include "kolvar/KolvarTables.h"

#include "platform/launcher/Launcher.h"
#include "platform/messages/Messages.h"
#include "platform/pictures/Pictures.h"
#include "platform/printing/PrintJob.h"
#include "platform/settings/IniFile.h"
#include "shared/PictureBox.h"
#include "platform/table/Table.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kolvar;
using platform::MessageAnswer;
using platform::MessageScript;

namespace {

// Answers the windows the client window opens modally: notes which one
// came, keeps what it showed, and closes it (the picture dialog picks the
// queued file).
class ModalDriver : public testsupport::ModalDriver
{
public:
    QString pictureFile; // chosen in the picture dialog; empty cancels it
    // Taken from the zoom window before it is closed, so a test can check the picture size after
    // the window has gone.
    QSize zoomPicture;
    QString infoText;
    std::function<void(QWidget *)> onShown; // runs before the window is closed

private:
    // The client window is modal itself when fromMenu() runs it. Without this exception the driver
    // would close the window under test.
    bool passOver(QWidget *modal) const override { return qobject_cast<TClient *>(modal); }
    void answer(QWidget *modal) override
    {
        if (onShown)
            onShown(modal);
        // The kind of window decides the answer: a file dialog is cancelled or given pictureFile,
        // the zoom and text windows leave their content in the fields above, and whatever else
        // appears is simply closed.
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            if (pictureFile.isEmpty()) {
                dialog->reject();
            } else {
                // Typed into the name box: the dialog's file list may not
                // have caught up with a file made a moment ago.
                dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(pictureFile);
                // QFileDialog makes accept() protected while QDialog has it public. The cast
                // allows the call, and as accept() is virtual the file dialog's own version still
                // runs.
                static_cast<QDialog *>(dialog)->accept();
            }
        } else {
            if (auto *zoom = qobject_cast<shared::TZm1 *>(modal))
                zoomPicture = zoom->pictureSize();
            if (auto *info = qobject_cast<shared::Tinfo3 *>(modal))
                infoText = info->text();
            modal->close();
        }
    }
};

QImage testPhoto(QSize size)
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(QColor(180, 120, 60));
    // Draws a white line from corner to corner, one pixel for each column. For 40 by 30 the last
    // column is x = 39 and gives y = 39 * 30 / 40 = 29, so the row stays inside the picture.
    for (int x = 0; x < size.width(); ++x)
        image.setPixelColor(x, x * size.height() / size.width(), Qt::white);
    return image;
}

} // namespace

class TestTClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::ProgramFolder> m_dir;
    // Holds the window together with the tables and settings it works on. The tests act on those
    // same objects, so they see the window's cursor and its edits before anything is posted.
    std::unique_ptr<kolvartest::ClientWindow> m_window;
    std::unique_ptr<MessageScript> m_messages;
    std::unique_ptr<ModalDriver> m_driver;

    QString folder() const { return m_dir->path(); }
    QString dataFolder() const { return kolvartest::dataFolder(folder()); }
    QString photoFile(int code, const char *suffix) const
    {
        // The client code is the file name: code 4 with ".bmp" gives "Kolvar/Img_cli/4.bmp". This
        // is why a deleted client's photos must go before the code is used again.
        return QDir(folder()).filePath(QStringLiteral("Kolvar/Img_cli/%1%2").arg(code).arg(QLatin1String(suffix)));
    }
    QString reportFile(int code) const
    {
        // A report is stored under the bare client code, with no suffix.
        return QDir(folder()).filePath(QStringLiteral("Kolvar/Informes/%1").arg(code));
    }
    TClient *client() const { return m_window->client; }
    KolvarSettings &settings() const { return m_window->parts.settings; }
    template<typename T>
    T *control(const char *name) const
    {
        return testsupport::child<T>(client(), name);
    }
    QAction *photoItem(const char *name) const { return control<QAction>(name); }
    QTableView *grid() const { return control<QTableView>("DBGrid1"); }
    // This is the window's own table object, with its cursor and any open edit. To see what has
    // reached the file, use clientRows() instead.
    platform::Table *clientes() const { return m_window->parts.bases.clients(); }
    QString label(const char *name) const { return control<QLabel>(name)->text(); }
    // The header of the list's only checked column carries the number of clients listed, for
    // example "2 -NOMBRES", so one text shows both additions and limits.
    QString gridTitle() const { return grid()->model()->headerData(0, Qt::Horizontal).toString(); }

    void click(const char *button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
    // Clicks a check box on its box, as a user does.
    void tick(const char *name)
    {
        QCheckBox *flag = control<QCheckBox>(name);
        // A check box reacts on its box and label, not over its whole width, so a click in the
        // middle of a wide one could miss.
        QTest::mouseClick(flag, Qt::LeftButton, {}, QPoint(6, flag->height() / 2));
    }
    void setList(const char *name, const QString &text)
    {
        // Selecting the old text first makes the typed keys replace it. The keys pass through the
        // edit's own checks and completion, unlike the text set by setBirthDate().
        QLineEdit *edit = control<QComboBox>(name)->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void setBirthDate(const QString &day, const QString &month, const QString &year)
    {
        // setEditText() puts the text in directly and skips the check that applies to typed keys.
        // That lets tests enter a day such as "32".
        control<QComboBox>("CDia")->setEditText(day);
        control<QComboBox>("CMes")->setEditText(month);
        control<QComboBox>("cAny")->setEditText(year);
    }
    void selectRow(int row)
    {
        // The click goes where the row is drawn at this moment, so the row has to be scrolled into
        // view. Row numbers count in the list's present order, which is by name unless a new
        // client is being added.
        const QRect cell = grid()->visualRect(grid()->model()->index(row, 0));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Selects the client with this name through the search edit, as a user would.
    void selectByName(const QString &name)
    {
        QLineEdit *search = control<QLineEdit>("Edit1");
        search->setText(name);
        QTest::keyClick(search, Qt::Key_Return);
        // The search moves the shared table's cursor, and row() then gives the list row to click.
        // The click makes the selection complete in the way a user's would.
        selectRow(clientes()->row());
    }

    // Writes clients straight into the table file before the window opens.
    void seedClients(const QList<QVariantMap> &clients) const
    {
        QString error;
        // fillTable() writes to the file and not through the window's table, so this belongs
        // before the window is opened.
        QVERIFY2(testsupport::fillTable(dataFolder(), QStringLiteral("CLIENTES"), clients, &error), qPrintable(error));
    }
    void seedReadings(const QList<int> &codes) const
    {
        QList<QVariantMap> rows;
        // The "lect" values simply count up over the whole list: codes {1, 2, 1} are stored with
        // 1, 2 and 3, whichever client they belong to.
        for (int code : codes)
            rows << QVariantMap{{"Cod_cli", code}, {"lect", int(rows.size()) + 1}};
        QString error;
        QVERIFY2(testsupport::fillTable(dataFolder(), QStringLiteral("Tclient"), rows, &error), qPrintable(error));
    }
    // The rows of a table file as it is now, read by a separate cursor.
    static QList<QVariantMap> rowsOf(const QString &folder, const QString &name, const QStringList &fields)
    {
        return testsupport::tableRows(folder, name, fields);
    }
    QList<QVariantMap> clientRows(const QStringList &fields) const
    {
        return rowsOf(dataFolder(), QStringLiteral("CLIENTES"), fields);
    }

    QModelIndex rowShowing(const QString &name) const
    {
        const QAbstractItemModel *model = grid()->model();
        // Gives the first row with this name, or an invalid index if there is none, so names used
        // with it should be unique in the test.
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == name)
                return model->index(row, 0);
        }
        return {};
    }
    // Types a whole reading into the reading window and saves it.
    void enterReading(QWidget *window)
    {
        // The hook runs for each modal window the driver meets. One without the "Maxi" edit is not
        // the reading window and is left alone.
        auto *maxi = window->findChild<QLineEdit *>(QStringLiteral("Maxi"));
        if (!maxi)
            return;
        // The answer is queued before the typing, because the question whether to save comes up
        // inside the last Return, before the loop is left.
        m_messages->queue(MessageAnswer::Yes);
        for (int point = 0; point < ReadingPointCount; ++point) {
            // The points get rising values, 40, 41, 42 and so on, each entered with Return.
            QTest::keyClicks(maxi, QString::number(40 + point));
            QTest::keyClick(maxi, Qt::Key_Return);
        }
    }
    // The one reading saved went to this client.
    void checkReadingStoredFor(int code) const
    {
        QVERIFY(!m_messages->texts().isEmpty());
        QCOMPARE(m_messages->texts().last(), QStringLiteral("LECTURA TERMINADA. GRABAR?"));
        const QList<QVariantMap> rows = rowsOf(dataFolder(), QStringLiteral("Tclient"), {QStringLiteral("Cod_cli")});
        // A reading is stored as one row for each point. An exact count therefore shows both that
        // the reading is complete and that no second one was saved.
        QCOMPARE(rows.size(), ReadingPointCount);
        for (const QVariantMap &row : rows)
            QCOMPARE(row.value(QStringLiteral("Cod_cli")).toInt(), code);
    }

    void doubleClickRow(int row)
    {
        // The position is worked out once and used for both clicks. If the first click makes the
        // list sort anew, the second still lands on the same spot of the screen, as a real pointer
        // would.
        const QRect cell = grid()->visualRect(grid()->model()->index(row, 0));
        // The first press of a double click lands as a click.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Opens the client window as "Insetar datos" does, runs the steps in it
    // and closes it.
    void fromMenu(const std::function<void()> &steps)
    {
        // exec() does not return until the window closes, so the steps have to be handed over
        // beforehand. This driver runs them once the window is up and then closes it, which lets
        // exec() return.
        const testsupport::ModalDriver whileShown(client(), [this, &steps] {
            QVERIFY(QTest::qWaitForWindowExposed(client()));
            steps();
            client()->close();
        });
        // In entry mode "5" a double click on a client goes on to a reading; in the mode set at
        // the start it merely chooses the client. The mode has to be in place before the window
        // opens.
        settings().setEntryMode(QStringLiteral("5"));
        client()->exec();
    }

    void openWindow()
    {
        // Shown without exec(), so the window is not modal and the test function carries on with
        // its steps directly.
        client()->show();
        QVERIFY(QTest::qWaitForWindowExposed(client()));
    }

    static QVariantMap person(int code, const QString &name, const QString &town = QString(),
                              const QDate &birth = QDate(1970, 6, 15), const QString &sex = QStringLiteral("F"),
                              const QString &group = QStringLiteral("A"))
    {
        // The defaults give a birth date, a sex and a blood group, the three things a double click
        // asks for before a reading. An invalid date leaves DATA out of the row altogether, which
        // is how a client without a birth date is made.
        QVariantMap values{{"CODI", code}, {"NOM", name}, {"POB", town}, {"SEX", sex}, {"GRUPS", group}};
        if (birth.isValid())
            values.insert(QStringLiteral("DATA"), birth);
        return values;
    }

private slots:
    void initTestCase()
    {
        QApplication::setApplicationDisplayName(QStringLiteral("Programa Test de Ryodoraku"));
    }

    void init()
    {
        // A fresh copy for each test, since the tests add and delete clients, photos and settings
        // in it.
        m_dir = std::make_unique<testsupport::ProgramFolder>(testsupport::ProgramFolder::Contents::Shipped);
        QVERIFY2(m_dir->isReady(), qPrintable(m_dir->whyNot()));
        // Empty folders of the shipped tree are not copied.
        QVERIFY(QDir(folder()).mkpath(QStringLiteral("Kolvar/Img_cli")));
        QVERIFY(QDir(folder()).mkpath(QStringLiteral("Kolvar/Informes")));
        m_messages = std::make_unique<MessageScript>();
        m_driver = std::make_unique<ModalDriver>();
        m_window = std::make_unique<kolvartest::ClientWindow>(folder());
        QVERIFY(m_window->parts.connect());
        // The practice table is opened once here and has to stay open while the window comes and
        // goes. printedSheet() checks this at its end.
        QVERIFY(m_window->parts.bases.practice()->open());
    }

    void cleanup()
    {
        // The window may be missing if init() failed early. It is closed while the message script
        // and the driver still exist, so that a question at closing cannot wait for a real user.
        // The folder goes last, after the tables that have files open in it.
        if (m_window)
            client()->close();
        m_window.reset();
        m_driver.reset();
        m_messages.reset();
        m_dir.reset();
    }

    // ----- derived labels -----

    void zodiacSigns_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("sign");
        // Most rows stand on either side of a change of sign: 20/03 is still Piscis and 21/03 is
        // Aries. The days differ from month to month, so a limit changed in one month does not
        // follow from another.
        QTest::newRow("21/03") << 21 << 3 << "Aries";
        QTest::newRow("20/03") << 20 << 3 << "Piscis";
        QTest::newRow("19/02") << 19 << 2 << "Piscis";
        QTest::newRow("18/02") << 18 << 2 << "Acuario";
        QTest::newRow("22/12") << 22 << 12 << "Capricornio";
        QTest::newRow("21/12") << 21 << 12 << "Sagitario";
        QTest::newRow("20/01") << 20 << 1 << "Capricornio";
        QTest::newRow("21/01") << 21 << 1 << "Acuario";
        QTest::newRow("21/05") << 21 << 5 << "Tauro";
        QTest::newRow("22/05") << 22 << 5 << "Geminis";
        QTest::newRow("22/07") << 22 << 7 << "Cancer";
        QTest::newRow("23/08") << 23 << 8 << "Leo";
        QTest::newRow("24/08") << 24 << 8 << "Virgo";
        QTest::newRow("24/09") << 24 << 9 << "Libra";
        QTest::newRow("24/10") << 24 << 10 << "Escorpio";
        QTest::newRow("23/11") << 23 << 11 << "Sagitario";
        // A month outside 1 to 12 gives an empty sign, not an error or a neighbouring sign.
        QTest::newRow("month 13") << 5 << 13 << "";
        QTest::newRow("month 0") << 5 << 0 << "";
    }

    void zodiacSigns()
    {
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(QString, sign);
        QCOMPARE(zodiacSign(day, month), sign);
        // The file name is the sign in capitals with a small ".txt", so "Aries" gives "ARIES.txt".
        // An empty sign has no file and is left out.
        if (!sign.isEmpty())
            QCOMPARE(signFileName(sign), sign.toUpper() + QStringLiteral(".txt"));
    }

    void ages_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("age");
        QTest::newRow("on the birthday") << QDate(1980, 5, 10) << QDate(2020, 5, 10) << "40";
        // The age has a decimal comma and up to four decimals. The values fit days divided by
        // 365.25: 14609 days give 39.99726, shown as "39,9973", and 14610 days on the birthday
        // give exactly 40.
        QTest::newRow("day before") << QDate(1980, 5, 10) << QDate(2020, 5, 9) << "39,9973";
        // 183 days divided by 365.25 are 0.50103, which is 0,5010 to four decimals and is shown
        // without the last zero.
        QTest::newRow("trailing zero dropped") << QDate(2000, 1, 1) << QDate(2000, 7, 2) << "0,501";
        QTest::newRow("born today") << QDate(2020, 5, 10) << QDate(2020, 5, 10) << "0";
    }

    void ages()
    {
        QFETCH(QDate, birth);
        QFETCH(QDate, today);
        QFETCH(QString, age);
        QCOMPARE(ageText(birth, today), age);
    }

    void bloodGroupTypes_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("type");
        QTest::newRow("A") << "A" << "Tipo: Agricultor";
        QTest::newRow("AB") << "AB" << "Tipo: Agricultor+Pastor";
        QTest::newRow("B") << "B" << "Tipo: Pastor";
        QTest::newRow("O") << "O" << "Tipo: Cazador";
        // The digit zero counts as the letter O, since both turn up as the group's name. Case does
        // matter: a small "a" is no known group and leaves the label bare.
        QTest::newRow("zero") << "0" << "Tipo: Cazador";
        QTest::newRow("empty") << "" << "Tipo:";
        QTest::newRow("lower") << "a" << "Tipo:";
    }

    void bloodGroupTypes()
    {
        QFETCH(QString, group);
        QFETCH(QString, type);
        QCOMPARE(bloodGroupType(group), type);
    }

    // The labels as the window shows them for a selected client.
    void windowShowsDerivedLabels_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("type");
        QTest::newRow("aries, cazador") << QDate(1975, 3, 21) << "0" << "Aries" << "Tipo: Cazador";
        QTest::newRow("piscis, pastor") << QDate(1990, 3, 20) << "B" << "Piscis" << "Tipo: Pastor";
        QTest::newRow("no birth date") << QDate() << "AB" << "??" << "Tipo: Agricultor+Pastor";
    }

    void windowShowsDerivedLabels()
    {
        QFETCH(QDate, birth);
        QFETCH(QString, group);
        QFETCH(QString, sign);
        QFETCH(QString, type);
        seedClients({person(1, QStringLiteral("ANA"), QString(), birth, QStringLiteral("F"), group)});
        openWindow();
        selectRow(0);
        QCOMPARE(label("Label14"), sign);
        QCOMPARE(label("Label16"), type);
        // The expected age is computed at the time of the test, because the label changes from day
        // to day.
        QCOMPARE(label("Label17"), birth.isValid() ? QStringLiteral("Edad: ") + ageText(birth, QDate::currentDate())
                                                   : QStringLiteral("Edad:"));
        QCOMPARE(client()->birthDateText(), birth.isValid() ? birth.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        // Selecting a client also hands the sex over to the settings, which other windows read.
        QCOMPARE(settings().clientSex(), QStringLiteral("F"));
        // The stored group is shown as stored.
        QCOMPARE(control<QComboBox>("DBComboGRUPS")->currentText(), group);
        QVERIFY(m_messages->shown().isEmpty());
    }

    // A first client whose birth date cannot be read: the window says the
    // system is set up wrong and opens the troubleshooting page, and stays
    // usable.
    void unreadableBirthDateOpensTroubleshooting_data()
    {
        QTest::addColumn<bool>("pageBesideProgram");
        QTest::addColumn<QString>("page");
        QTest::newRow("ayuda beside the program") << true << "ayuda/KOL-1-f.htm";
        // The page is looked for in "ayuda" beside the program first. In this row that folder is
        // removed, so the one under Kolvar/Ayuda has to be used.
        QTest::newRow("help folder") << false << "Kolvar/Ayuda/KOL-1-f.htm";
    }

    void unreadableBirthDateOpensTroubleshooting()
    {
        QFETCH(bool, pageBesideProgram);
        QFETCH(QString, page);
        if (!pageBesideProgram)
            QVERIFY(QDir(QDir(folder()).filePath(QStringLiteral("ayuda"))).removeRecursively());
        // A client table written by another tool, its birth date as text.
        platform::FieldList fields = clientesFields();
        // DATA becomes a text field of 10 characters, the only way to store something like
        // "32/13/1980". A date field could not hold it.
        for (platform::FieldDef &field : fields) {
            if (field.name == QLatin1String("DATA"))
                field = platform::FieldDef{field.name, 'C', 10, 0, 0};
        }
        const QString table = QDir(dataFolder()).filePath(QStringLiteral("CLIENTES.DBF"));
        // The old table file is replaced by one with the changed field list and then seeded, all
        // before the window opens it.
        QVERIFY(QFile::remove(table));
        QVERIFY(platform::Table::create(table, fields));
        seedClients({{{"CODI", 1}, {"NOM", "ANA"}, {"DATA", "32/13/1980"}}});

        // Must exist before the window opens, as the help page is launched during the opening. The
        // request is then recorded for the checks below.
        platform::LaunchRecorder launches;
        openWindow();
        QCOMPARE(m_messages->texts(),
                 QStringList{QStringLiteral("Error de configuración de windows!! ver ayuda detección de problemas")});
        QCOMPARE(launches.requests().size(), 1);
        QCOMPARE(launches.requests().first().url.toLocalFile(), QDir(folder()).filePath(page));
        // The client's name is shown in spite of the date error, so the opening was not broken off
        // halfway.
        QCOMPARE(label("Label6"), QStringLiteral("ANA"));
        QVERIFY(client()->isVisible());
    }

    // The sign needs only day and month: a date that does not exist still
    // shows it, and the age stays empty.
    void signShowsForADateThatDoesNotExist()
    {
        seedClients({person(1, QStringLiteral("ANA"), QString(), QDate(1980, 1, 5))});
        openWindow();
        selectRow(0);
        // April has 30 days, so no QDate can be made of this. The sign is still found from day 31
        // and month 4, which falls in Tauro.
        setBirthDate(QStringLiteral("31"), QStringLiteral("04"), QStringLiteral("1970"));
        QString error;
        // Called directly to see the error text it hands back. It returns false for the bad date,
        // yet the sign label has already been set by then.
        QVERIFY(!client()->ShowSignAgeType(&error));
        QCOMPARE(error, QStringLiteral("'31/04/1970' no es una fecha válida"));
        QCOMPARE(label("Label14"), QStringLiteral("Tauro"));
        QCOMPARE(label("Label17"), QStringLiteral("Edad:"));
    }

    // A day typed past the lists' check gives the date error, not a date.
    void untypableDateIsRefused()
    {
        seedClients({person(1, QStringLiteral("ANA"), QString(), QDate(1980, 1, 5))});
        openWindow();
        selectRow(0);
        setBirthDate(QStringLiteral("32"), QStringLiteral("01"), QStringLiteral("1980"));
        click("Modificar");
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("'32/01/1980' no es una fecha válida")});
        // Drops any edit still open in the shared table before the stored date is compared.
        clientes()->cancel();
        QCOMPARE(clientRows({"DATA"}).first().value("DATA").toDate(), QDate(1980, 1, 5));
    }

    // ----- records -----

    void newClientIsPostedWithItsHistory()
    {
        // The codes leave a gap on purpose: the new client gets 58, one more than the highest
        // code, where counting the records would give 3.
        seedClients({person(1, QStringLiteral("ZOE")), person(57, QStringLiteral("LUIS"))});
        openWindow();
        QCOMPARE(gridTitle(), QStringLiteral("2 -NOMBRES"));
        click("Altas");
        // The code is settled as soon as "Altas" is clicked, before the record is posted, so
        // photos taken in the meantime already have their file name.
        QCOMPARE(client()->clientCode(), 58);
        QCOMPARE(client()->currentClientCode(), QStringLiteral("58"));
        QCOMPARE(label("Label14"), QStringLiteral("(Signo:)"));
        QVERIFY(control<QPushButton>("Confirmar")->isEnabled());

        QTest::keyClicks(control<QLineEdit>("EditNOM"), QStringLiteral("MARTA PUIG"));
        QTest::keyClicks(control<QLineEdit>("EditPOB"), QStringLiteral("Girona"));
        setList("DBComboSEX", QStringLiteral("F"));
        setList("DBComboGRUPS", QStringLiteral("AB"));
        setBirthDate(QStringLiteral("15"), QStringLiteral("03"), QStringLiteral("1980"));
        QTest::keyClicks(control<QPlainTextEdit>("DBMemoNOT"), QStringLiteral("Dolor de espalda"));
        // The history fields are on the second page. They have to be shown before they can take
        // clicks and keys.
        control<QTabWidget>("TabbedNotebook1")->setCurrentIndex(1);
        tick("DBCheckM_COR");
        tick("DBCheckA_CAF");
        QTest::keyClicks(control<QPlainTextEdit>("DBMemoENFERM1"), QStringLiteral("Asma"));
        setList("DBComboHIJOS", QStringLiteral("2"));
        testsupport::saveShot(client(), QStringLiteral("tclient-historial"));
        click("Confirmar");

        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(u'|')));
        QVERIFY(!control<QPushButton>("Confirmar")->isEnabled() || clientes()->state() == platform::Table::State::Browse);
        QCOMPARE(gridTitle(), QStringLiteral("3 -NOMBRES"));
        // The name order is back after the posting. While a client is being added the list runs by
        // code instead.
        QCOMPARE(clientes()->indexName(), QStringLiteral("NOM"));
        QCOMPARE(label("Label14"), QStringLiteral("Piscis"));
        QCOMPARE(label("Label16"), QStringLiteral("Tipo: Agricultor+Pastor"));

        const QList<QVariantMap> rows = clientRows({"CODI", "NOM", "POB", "SEX", "GRUPS", "DATA", "NOT", "M_COR",
                                                    "A_CAF", "M_ANA", "C_CIC", "M_REA", "ENFERM1", "HIJOS"});
        QCOMPARE(rows.size(), 3);
        // The rows come in the order they were stored, not by name: by name ZOE would be the last
        // one, whereas the new client is the one expected here.
        const QVariantMap added = rows.last();
        QCOMPARE(added.value("CODI").toInt(), 58);
        QCOMPARE(added.value("NOM").toString(), QStringLiteral("MARTA PUIG"));
        QCOMPARE(added.value("POB").toString(), QStringLiteral("Girona"));
        QCOMPARE(added.value("SEX").toString(), QStringLiteral("F"));
        QCOMPARE(added.value("GRUPS").toString(), QStringLiteral("AB"));
        QCOMPARE(added.value("DATA").toDate(), QDate(1980, 3, 15));
        QCOMPARE(added.value("NOT").toString(), QStringLiteral("Dolor de espalda"));
        QCOMPARE(added.value("ENFERM1").toString(), QStringLiteral("Asma"));
        QCOMPARE(added.value("HIJOS").toString(), QStringLiteral("2"));
        QCOMPARE(added.value("M_REA").toString(), QStringLiteral("F"));
        // Every flag is stored, the untouched ones as false.
        QCOMPARE(added.value("M_COR"), QVariant(true));
        QCOMPARE(added.value("A_CAF"), QVariant(true));
        QCOMPARE(added.value("M_ANA"), QVariant(false));
        QCOMPARE(added.value("C_CIC"), QVariant(false));
    }

    void firstClientOfAnEmptyTableGetsCodeOne()
    {
        openWindow();
        // Nothing was seeded, and the title confirms that the shipped client table has no records.
        // Other tests count on this when they expect exact totals.
        QCOMPARE(gridTitle(), QStringLiteral("0 -NOMBRES"));
        click("Altas");
        QTest::keyClicks(control<QLineEdit>("EditNOM"), QStringLiteral("PRIMERO"));
        click("Confirmar");
        QCOMPARE(clientRows({"CODI"}).value(0).value("CODI").toInt(), 1);
        // No date was chosen, so the stored one is what a new client starts with, the first of
        // January 1940.
        QCOMPARE(clientRows({"DATA"}).value(0).value("DATA").toDate(), QDate(1940, 1, 1));
    }

    // A client without a name is never written: the box asks for it and
    // the record waits, with what was typed, for the name.
    void clientWithoutNameIsRefused_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Confirmar") << "Confirmar";
        QTest::newRow("Modificar") << "Modificar";
    }
    void clientWithoutNameIsRefused()
    {
        QFETCH(QString, button);
        seedClients({person(1, QStringLiteral("ANA"))});
        openWindow();
        click("Altas");
        // Three blanks must count as no name at all, so a test for an empty text alone would not
        // do.
        QTest::keyClicks(control<QLineEdit>("EditNOM"), QStringLiteral("   "));
        QTest::keyClicks(control<QLineEdit>("EditPOB"), QStringLiteral("Vic"));
        click(qPrintable(button));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Introducir el nombre del consultante")});
        QCOMPARE(clientRows({"NOM"}).size(), 1);
        QVERIFY(control<QLineEdit>("EditNOM")->hasFocus());
        QCOMPARE(control<QLineEdit>("EditPOB")->text(), QStringLiteral("Vic"));

        // The keys are added after the three blanks typed before, which were kept with the rest of
        // the record. That is why the stored name is trimmed before it is compared.
        QTest::keyClicks(control<QLineEdit>("EditNOM"), QStringLiteral("BRUNO"));
        click(qPrintable(button));
        // Still the one message from the first try: the second click was accepted without a word.
        QCOMPARE(m_messages->shown().size(), 1);
        const QList<QVariantMap> rows = clientRows({"NOM", "POB"});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.value(1).value("NOM").toString().trimmed(), QStringLiteral("BRUNO"));
        QCOMPARE(rows.value(1).value("POB").toString(), QStringLiteral("Vic"));
    }

    void modifyWritesTheRecord()
    {
        seedClients({person(1, QStringLiteral("ANA")), person(2, QStringLiteral("BEA"))});
        openWindow();
        selectRow(1);
        QCOMPARE(label("Label6"), QStringLiteral("BEA"));
        QLineEdit *street = control<QLineEdit>("EditCARR");
        QTest::keyClicks(street, QStringLiteral("Mayor 3"));
        // 1960 was a leap year, so this is a real date and has to be taken.
        setBirthDate(QStringLiteral("29"), QStringLiteral("02"), QStringLiteral("1960"));
        click("Modificar");
        QVERIFY(m_messages->shown().isEmpty());
        const QVariantMap bea = clientRows({"NOM", "CARR", "DATA"}).value(1);
        QCOMPARE(bea.value("CARR").toString(), QStringLiteral("Mayor 3"));
        QCOMPARE(bea.value("DATA").toDate(), QDate(1960, 2, 29));
        // The other client's street must stay empty, which shows that the change went to the
        // selected record alone.
        QCOMPARE(clientRows({"CARR"}).value(0).value("CARR").toString(), QString());
    }

    // Typed as the user types them, then "&Modificar" takes the focus.
    void typedBirthDateIsStoredAsTyped_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QDate>("stored");
        // One-digit days and months are written without the leading zero that the lists show, and
        // must still be understood. Swapping day and month would show too, as 3/4 has to become 3
        // April.
        QTest::newRow("3 / 4 / 1961") << "3" << "4" << "1961" << QDate(1961, 4, 3);
        QTest::newRow("1 / 1 / 1961") << "1" << "1" << "1961" << QDate(1961, 1, 1);
        QTest::newRow("2 / 2 / 1970") << "2" << "2" << "1970" << QDate(1970, 2, 2);
        QTest::newRow("03 / 04 / 1961") << "03" << "04" << "1961" << QDate(1961, 4, 3);
        // Here the first key alone already matches an entry of the month list. The typed "10" must
        // end up as October and not stay at January.
        QTest::newRow("1 / 10 / 1999") << "1" << "10" << "1999" << QDate(1999, 10, 1);
        QTest::newRow("10 / 1 / 1950") << "10" << "1" << "1950" << QDate(1950, 1, 10);
        QTest::newRow("31 / 12 / 2000") << "31" << "12" << "2000" << QDate(2000, 12, 31);
    }

    void typedBirthDateIsStoredAsTyped()
    {
        QFETCH(QString, day);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QDate, stored);
        seedClients({person(1, QStringLiteral("ANA"))});
        openWindow();
        selectRow(0);
        setList("CDia", day);
        setList("CMes", month);
        setList("cAny", year);
        click("Modificar");
        QCOMPARE(m_messages->texts(), QStringList());
        QCOMPARE(clientRows({"DATA"}).value(0).value("DATA").toDate(), stored);
        // The lists stand on the entries of the typed values.
        QCOMPARE(control<QComboBox>("CDia")->currentIndex(), stored.day() - 1);
        QCOMPARE(control<QComboBox>("CDia")->currentText(), stored.toString(QStringLiteral("dd")));
        QCOMPARE(control<QComboBox>("CMes")->currentIndex(), stored.month() - 1);
        QCOMPARE(control<QComboBox>("CMes")->currentText(), stored.toString(QStringLiteral("MM")));
    }

    void wrongBirthDateWritesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QStringList>("messages");
        // "&Modificar" still works the labels out, and they fail on the date.
        QTest::newRow("29/02/1961 modify") << "Modificar" << "29" << "02" << "1961"
                                           << QStringList{"Fecha incorrecta", "'29/02/1961' no es una fecha válida"};
        QTest::newRow("31/04/1970 modify") << "Modificar" << "31" << "04" << "1970"
                                           << QStringList{"Fecha incorrecta", "'31/04/1970' no es una fecha válida"};
        // "Confirmar" stops at the first message, so there is one text here where "Modificar"
        // gives two.
        QTest::newRow("30/02/1960 confirm") << "Confirmar" << "30" << "02" << "1960" << QStringList{"Fecha incorrecta"};
        QTest::newRow("31/11/1990 confirm") << "Confirmar" << "31" << "11" << "1990" << QStringList{"Fecha incorrecta"};
    }

    void wrongBirthDateWritesNothing()
    {
        QFETCH(QString, button);
        QFETCH(QString, day);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QStringList, messages);
        seedClients({person(1, QStringLiteral("ANA"), QString(), QDate(1970, 6, 15))});
        openWindow();
        selectRow(0);
        click("Modificar"); // enables Confirmar
        setBirthDate(day, month, year);
        click(qPrintable(button));
        // The whole list is compared, so a message too many or in another order fails as well.
        QCOMPARE(m_messages->texts(), messages);
        QCOMPARE(clientRows({"DATA"}).first().value("DATA").toDate(), QDate(1970, 6, 15));
    }

    void discardingTheNewClientDeletesItsFiles_data()
    {
        QTest::addColumn<bool>("closeWindow");
        QTest::newRow("Cancelar") << false;
        QTest::newRow("window closed") << true;
    }
    void discardingTheNewClientDeletesItsFiles()
    {
        QFETCH(bool, closeWindow);
        seedClients({person(4, QStringLiteral("ANA"))});
        // The existing client has code 4, so the new one gets 5. The photo files of both are there
        // when the new client is dropped, and only number 5 may go.
        QVERIFY(platform::savePicture(testPhoto(QSize(40, 30)), photoFile(4, ".bmp")).isEmpty());
        openWindow();
        selectRow(0);
        click("Altas");
        QTest::keyClicks(control<QLineEdit>("EditNOM"), QStringLiteral("NUEVO"));
        // A photo taken for the new client before it was posted.
        QVERIFY(platform::savePicture(testPhoto(QSize(40, 30)), photoFile(5, ".bmp")).isEmpty());
        if (closeWindow) {
            // Leaves the window the way a dialog is rejected, without the Cancelar button. The
            // cleaning up has to happen on this path too.
            client()->reject();
        } else {
            click("Cancelar");
            // The client on which the photo actions work is the earlier one again, otherwise the
            // next photo would be filed under the dropped code 5.
            QCOMPARE(client()->currentClientCode(), QStringLiteral("4"));
            QCOMPARE(label("Label14"), QStringLiteral("(Signo:)"));
            QVERIFY(!control<QPushButton>("Confirmar")->isEnabled());
        }
        QCOMPARE(clientRows({"NOM"}).size(), 1);
        QVERIFY(!QFile::exists(photoFile(5, ".bmp")));
        QVERIFY(QFile::exists(photoFile(4, ".bmp")));
    }

    // "&Nuevo" makes the new client the one every photo action works on.
    void newClientOwnsThePhotoActions()
    {
        seedClients({person(1, QStringLiteral("ANA"))});
        const QString previous = photoFile(1, ".bmp");
        QVERIFY(platform::savePicture(testPhoto(QSize(40, 30)), previous).isEmpty());
        // The file's bytes are kept to show at the end that the earlier client's photo was not
        // rewritten, even with a picture of the same size.
        const QByteArray before = [&] { QFile f(previous); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        openWindow();
        selectRow(0);
        QVERIFY(!client()->photo().isNull());
        click("Altas");
        QVERIFY(client()->photo().isNull());

        // Even with Yes at hand, deleting must not reach the photo of the client selected before,
        // since the new client has none.
        m_messages->queue(MessageAnswer::Yes);
        photoItem("Borrar1")->trigger();
        QVERIFY(QFile::exists(previous));
        const QString chosen = QDir(folder()).filePath(QStringLiteral("elegida.bmp"));
        QVERIFY(platform::savePicture(testPhoto(QSize(64, 48)), chosen).isEmpty());
        m_driver->pictureFile = chosen;
        photoItem("AbrirficheroImagen1")->trigger();
        // The chosen picture is filed under 2, the code of the client being added, although that
        // record is not posted yet.
        QVERIFY(QFile::exists(photoFile(2, ".bmp")));
        QFile after(previous);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    void deleteRemovesReadingsPhotosAndReport()
    {
        seedClients({person(1, QStringLiteral("ANA")), person(2, QStringLiteral("BEA"))});
        // Three readings for client 1 and two for client 2, mixed, so that deleting has to pick
        // out rows and cannot just remove a block.
        seedReadings({1, 2, 1, 1, 2});
        for (int code : {1, 2}) {
            QVERIFY(platform::savePicture(testPhoto(QSize(40, 30)), photoFile(code, ".bmp")).isEmpty());
            QVERIFY(platform::savePicture(testPhoto(QSize(40, 30)), photoFile(code, ".jpg")).isEmpty());
            QVERIFY(testsupport::writeFile(reportFile(code), "{\\rtf1 informe}"));
        }
        openWindow();
        selectRow(1);

        // The first click is answered with No and must leave both clients in the file.
        m_messages->queue(MessageAnswer::No);
        click("Borrar");
        QCOMPARE(clientRows({"NOM"}).size(), 2);

        m_messages->queue(MessageAnswer::Yes);
        click("Borrar");
        const QList<platform::ShownMessage> shown = m_messages->shown();
        QCOMPARE(shown.last().text, QStringLiteral("Borrar BEA"));
        // The box is placed 90 left of the window's middle, with the half width rounded: a width
        // of 801 gives 401 - 90 = 311. It is always 250 down.
        QCOMPARE(shown.last().position, QPoint(int(std::lround(client()->width() / 2.0)) - 90, 250));
        // The name of the deleted client stays available from the window after the record has
        // gone.
        QCOMPARE(client()->clientName(), QStringLiteral("BEA"));

        const QList<QVariantMap> left = clientRows({"CODI"});
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().value("CODI").toInt(), 1);
        QList<int> readings;
        for (const QVariantMap &row : rowsOf(dataFolder(), QStringLiteral("Tclient"), {"Cod_cli"}))
            readings << row.value("Cod_cli").toInt();
        QCOMPARE(readings, (QList<int>{1, 1, 1}));
        for (const char *suffix : {".bmp", ".jpg"}) {
            QVERIFY(!QFile::exists(photoFile(2, suffix)));
            QVERIFY(QFile::exists(photoFile(1, suffix)));
        }
        QVERIFY(!QFile::exists(reportFile(2)));
        QVERIFY(QFile::exists(reportFile(1)));
        QCOMPARE(gridTitle(), QStringLiteral("1 -NOMBRES"));

        // The next client takes the freed code and starts without a photo.
        click("Altas");
        // With client 2 deleted, the highest code is 1 and the next one is 2 again. Any file left
        // over from BEA would now turn up as CARLA's, which the last check would notice.
        QCOMPARE(client()->clientCode(), 2);
        QTest::keyClicks(control<QLineEdit>("EditNOM"), QStringLiteral("CARLA"));
        click("Confirmar");
        selectByName(QStringLiteral("CARLA"));
        QVERIFY(client()->photo().isNull());
    }

    // ----- list, search and limits -----

    void nameSearchAndTypedJump()
    {
        // Stored out of order on purpose. By name they run ANA, LUIS, MARIA, PEDRO, SARA, and the
        // jumps below follow that order.
        seedClients({person(1, QStringLiteral("PEDRO")), person(2, QStringLiteral("ANA")),
                     person(3, QStringLiteral("MARIA")), person(4, QStringLiteral("LUIS")),
                     person(5, QStringLiteral("SARA"))});
        openWindow();
        QCOMPARE(label("Label6"), QStringLiteral("ANA")); // first by name
        QLineEdit *search = control<QLineEdit>("Edit1");
        QTest::keyClicks(search, QStringLiteral("MAR"));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(clientes()->asString(QStringLiteral("NOM")), QStringLiteral("MARIA"));
        // The client found is the one the photo and report actions use.
        QCOMPARE(label("Label6"), QStringLiteral("MARIA"));
        QCOMPARE(client()->currentClientCode(), QStringLiteral("3"));
        // No name starts with "N". The search then stops at the next name in order, which is
        // PEDRO.
        search->setText(QStringLiteral("N"));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(clientes()->asString(QStringLiteral("NOM")), QStringLiteral("PEDRO"));

        grid()->setFocus();
        QTest::keyClick(grid(), 'L');
        QCOMPARE(clientes()->asString(QStringLiteral("NOM")), QStringLiteral("LUIS"));
        QCOMPARE(label("Label6"), QStringLiteral("LUIS")); // the key's release selects it
        // Nothing comes after "Z", so the list stays at its last client and shows no message.
        QTest::keyClick(grid(), 'Z');
        QCOMPARE(clientes()->asString(QStringLiteral("NOM")), QStringLiteral("SARA"));
        QVERIFY(m_messages->shown().isEmpty());

        QTest::keyClick(grid(), Qt::Key_Escape);
        QVERIFY(!client()->isVisible());
        // Closing the window also closes the shared client table, so the tests take this as the
        // sign that it really ended.
        QVERIFY(!clientes()->isActive());
    }

    void townLimit()
    {
        seedClients({person(1, QStringLiteral("ANA"), QStringLiteral("Vic")),
                     person(2, QStringLiteral("BEA"), QStringLiteral("Girona")),
                     person(3, QStringLiteral("CARLA"), QStringLiteral("Vic")),
                     person(4, QStringLiteral("DANI"), QStringLiteral("Reus"))});
        openWindow();
        // The limit uses the town of the client selected at the click. CARLA lives in Vic, so ANA
        // and CARLA remain out of four.
        selectByName(QStringLiteral("CARLA"));
        click("SpeedButton1");
        QCOMPARE(gridTitle(), QStringLiteral("2 -NOMBRES"));
        QStringList shown;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            shown << grid()->model()->index(row, 0).data().toString();
        QCOMPARE(shown, (QStringList{"ANA", "CARLA"}));
        // The limit starts at the town's first client, and that one is shown.
        QCOMPARE(label("Label6"), QStringLiteral("ANA"));
        QCOMPARE(client()->currentClientCode(), QStringLiteral("1"));
        // The search edit lifts the limit.
        QTest::keyClick(control<QLineEdit>("Edit1"), Qt::Key_Return);
        QCOMPARE(gridTitle(), QStringLiteral("4 -NOMBRES"));
        QCOMPARE(grid()->model()->rowCount(), 4);
    }

    void gridHeightIsRemembered()
    {
        openWindow();
        QCOMPARE(grid()->height(), 40);
        control<QAction>("Vertodo1")->trigger();
        QCOMPARE(grid()->height(), 420);
        QVERIFY(settings().clientGridTall());
        const QString ini = QDir(folder()).filePath(QStringLiteral("Reg.INI"));
        // The choice is read from Reg.INI itself and not just from the settings object, so it
        // would survive a restart of the program.
        QCOMPARE(platform::IniFile(ini).readString(QStringLiteral("MenuP"), QStringLiteral("Client")),
                 QStringLiteral("1"));
        client()->close();
        // The same window object is shown again. It has to take the height from the stored choice
        // and not fall back to 40.
        openWindow();
        QCOMPARE(grid()->height(), 420);
        control<QAction>("Veruno1")->trigger();
        QCOMPARE(grid()->height(), 40);
        QCOMPARE(platform::IniFile(ini).readString(QStringLiteral("MenuP"), QStringLiteral("Client")),
                 QStringLiteral("0"));
    }

    // ----- starting a reading -----

    void doubleClickNeedsBirthDateSexAndGroup_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QStringList>("messages");
        // The three requests come one after another in a single double click, in the order date,
        // sex, group. The first missing value does not hide the others.
        QTest::newRow("all missing") << QVariantMap{{"CODI", 1}, {"NOM", "ANA"}}
                                     << QStringList{"Introducir Fecha Nacimiento !",
                                                    "Introducir Sexo (H=Hombre - M=Mujer) !",
                                                    "Introducir Grupo Sanguíneo !"};
        QTest::newRow("no group") << person(1, QStringLiteral("ANA"), QString(), QDate(1970, 1, 1),
                                            QStringLiteral("M"), QString())
                                  << QStringList{"Introducir Grupo Sanguíneo !"};
    }

    void doubleClickNeedsBirthDateSexAndGroup()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QStringList, messages);
        seedClients({values});
        fromMenu([this] { doubleClickRow(0); });
        QCOMPARE(m_messages->texts(), messages);
        // With anything missing, no reading window may have opened.
        QVERIFY(m_driver->seen.isEmpty());
    }

    void doubleClickStartsAReadingInEntryMode5()
    {
        seedClients({person(7, QStringLiteral("ANA"), QStringLiteral("Vic"), QDate(1970, 1, 1),
                            QStringLiteral("M"), QStringLiteral("O")),
                     person(8, QStringLiteral("BEA"), QStringLiteral("Reus"))});
        QStringList clientsSeen;
        // Notes the client the shared table stands on at the moment the reading window appears,
        // since that is the one the reading would belong to.
        m_driver->onShown = [this, &clientsSeen](QWidget *window) {
            if (qobject_cast<TComm5 *>(window))
                clientsSeen << clientes()->asString(QStringLiteral("NOM"));
        };
        // Entry mode "1": the client is chosen, no reading starts.
        openWindow();
        doubleClickRow(0);
        QVERIFY(m_driver->seen.isEmpty());
        client()->close();

        fromMenu([this] {
            // ANA is the only client in Vic, so the limit leaves one row. The double click has to
            // widen the list to both and still keep ANA.
            click("SpeedButton1"); // a town limit is lifted by the double click
            QCOMPARE(gridTitle(), QStringLiteral("1 -NOMBRES"));
            doubleClickRow(0);
            QCOMPARE(gridTitle(), QStringLiteral("2 -NOMBRES"));
        });
        QCOMPARE(settings().entryMode(), QStringLiteral("5"));
        // Exactly one entry: the double click must not open the reading window twice.
        QCOMPARE(m_driver->seen, QStringList{QStringLiteral("Comm5")});
        QCOMPARE(clientsSeen, QStringList{QStringLiteral("ANA")});
        QCOMPARE(client()->clientCode(), 7);
        QCOMPARE(client()->clientName(), QStringLiteral("ANA"));
        QCOMPARE(settings().clientSex(), QStringLiteral("M"));
    }

    // A name typed without "&Modificar" is posted by the next click; the
    // list re-sorts, and the reading still goes to the client clicked.
    void readingAfterAnUnpostedRenameGoesToTheClickedClient()
    {
        const QString renamed = QStringLiteral("GIL MARTINEZ ZZZ 1338");
        const QString clicked = QStringLiteral("GIL MARTINEZ ANTONIO 2");
        // By name the list runs "ANTONIO 1338", "ANTONIO 2", "FRANCISCO 277", as the names are
        // compared as text and '1' comes before '2'. So row 0 is the client to rename and row 1
        // the one to be clicked.
        seedClients({person(1338, QStringLiteral("GIL MARTINEZ ANTONIO 1338")), person(2, clicked),
                     person(277, QStringLiteral("GIL MARTINEZ FRANCISCO 277"))});
        m_driver->onShown = [this](QWidget *window) { enterReading(window); };
        settings().setReadingScale(QStringLiteral("160"));
        fromMenu([&] {
            selectRow(0);
            QTRY_COMPARE(label("Label6"), QStringLiteral("GIL MARTINEZ ANTONIO 1338"));
            QLineEdit *name = control<QLineEdit>("EditNOM");
            name->selectAll();
            QTest::keyClicks(name, renamed);

            // This click takes the focus from the name edit and posts the new name. The renamed
            // client moves to the end and client 2 goes from row 1 to row 0, so a selection kept
            // by row number would end up on the wrong client.
            selectRow(1);
            QCOMPARE(clientes()->asInteger(QStringLiteral("CODI")), 2);
            QTRY_COMPARE(label("Label6"), clicked);
            QCOMPARE(grid()->currentIndex().data().toString(), clicked);
            // The row is asked for again, because client 2 no longer has the row it was clicked
            // on.
            doubleClickRow(clientes()->row());
            QTRY_COMPARE(label("Label6"), clicked);
        });
        checkReadingStoredFor(2);
        const QList<QVariantMap> clients = clientRows({QStringLiteral("CODI"), QStringLiteral("NOM")});
        QCOMPARE(clients.size(), 3);
        // The first record in the file is still the first one seeded, whatever its name, because
        // the rows are read in stored order.
        QCOMPARE(clients.first().value(QStringLiteral("CODI")).toInt(), 1338);
        QCOMPARE(clients.first().value(QStringLiteral("NOM")).toString(), renamed);
    }

    // A double click on a client after an edit typed without "&Modificar":
    // its first click posts the edit and the list sorts anew, keeping the
    // client clicked under the pointer, so that the second click, whenever
    // it comes, opens the reading of the client the practitioner aimed at.
    void doubleClickAfterAnUnpostedEditOpensTheAimedClient_data()
    {
        QTest::addColumn<int>("edited");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("gap"); // milliseconds between the two clicks
        const struct
        {
            const char *name;
            int edited;
            const char *field;
            const char *value;
        } edits[] = {
            {"renamed far after", 1338, "NOM", "GIL MARTINEZ ZZZ 1338"},
            {"renamed before", 250, "NOM", "GIL MARTINEZ AAA 250"},
            {"new town", 1338, "POB", "Vic"},
        };
        for (const auto &edit : edits) {
            // Three edits with four gaps give twelve rows. The gap matters because the posting and
            // sorting set off by the first click may or may not be finished when the second
            // arrives.
            for (int gap : {30, 80, 150, 300})
                QTest::addRow("%s, %d ms", edit.name, gap) << edit.edited << QString::fromLatin1(edit.field)
                                                         << QString::fromLatin1(edit.value) << gap;
        }
    }

    void doubleClickAfterAnUnpostedEditOpensTheAimedClient()
    {
        QFETCH(int, edited);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, gap);
        // Enough clients for the list to scroll.
        const auto nameOf = [](int code) { return QStringLiteral("GIL MARTINEZ ANTONIO %1").arg(code); };
        // Client 1338 is added to the codes 1 to 300, which makes 301 clients.
        QList<QVariantMap> clients{person(1338, nameOf(1338))};
        for (int code = 1; code <= 300; ++code)
            clients << person(code, nameOf(code));
        seedClients(clients);
        const QString aimed = nameOf(2);
        m_driver->onShown = [this](QWidget *window) { enterReading(window); };
        settings().setReadingScale(QStringLiteral("160"));
        fromMenu([&] {
            // The tall list is used so that there are rows above and below the aimed one and its
            // place on the screen can be kept.
            control<QAction>("Vertodo1")->trigger();
            selectByName(nameOf(edited));
            QTRY_COMPARE(label("Label6"), nameOf(edited));
            // The edits are named after their fields, so "NOM" leads to EditNOM and "POB" to
            // EditPOB.
            QLineEdit *edit = control<QLineEdit>(qPrintable(QStringLiteral("Edit") + field));
            edit->selectAll();
            QTest::keyClicks(edit, value);

            // The practitioner scrolls to the client and double clicks it.
            const QModelIndex row = rowShowing(aimed);
            grid()->scrollTo(row, QAbstractItemView::PositionAtCenter);
            // The point is fixed before the first click and not worked out again. The check after
            // the double click uses the same point to see that the aimed client is still lying
            // under it.
            const QPoint at = grid()->visualRect(row).center();
            testsupport::doubleClickWithGap(grid(), at, gap);
            QCOMPARE(grid()->indexAt(at).data().toString(), aimed);
            QCOMPARE(grid()->currentIndex().data().toString(), aimed);
            QTRY_COMPARE(label("Label6"), aimed);
        });
        QCOMPARE(m_driver->seen, QStringList{QStringLiteral("Comm5")});
        // The decisive check: every stored row has code 2, whichever client was being edited and
        // however the list moved.
        checkReadingStoredFor(2);
        for (const QVariantMap &stored : clientRows({QStringLiteral("CODI"), field})) {
            // The edit typed without "Modificar" must not be lost either, so the edited client's
            // field is looked up by code.
            if (stored.value(QStringLiteral("CODI")).toInt() == edited)
                QCOMPARE(stored.value(field).toString(), value);
        }
    }

    // "Consultante:" names the client the list is on after every change.
    void shownClientFollowsTheList()
    {
        seedClients({person(1, QStringLiteral("ANA")), person(2, QStringLiteral("BEA"))});
        fromMenu([this] {
            selectRow(1);
            // The label may follow a moment after the click, so these checks keep trying until the
            // text is right.
            QTRY_COMPARE(label("Label6"), QStringLiteral("BEA"));
            // A new client shows once confirmed.
            click("Altas");
            // Between "Altas" and the confirmation there is no client to name, so the label is
            // empty and must not keep showing BEA.
            QTRY_COMPARE(label("Label6"), QString());
            QTest::keyClicks(control<QLineEdit>("EditNOM"), QStringLiteral("CARME"));
            click("Confirmar");
            QTRY_COMPARE(label("Label6"), QStringLiteral("CARME"));
            QTRY_COMPARE(client()->currentClientCode(), QStringLiteral("3"));
            // The search moves the list, and the window with it.
            QLineEdit *search = control<QLineEdit>("Edit1");
            search->setText(QStringLiteral("AN"));
            QTest::keyClick(search, Qt::Key_Return);
            QTRY_COMPARE(label("Label6"), QStringLiteral("ANA"));
            QTRY_COMPARE(client()->currentClientCode(), QStringLiteral("1"));
            // The Down key moves to the next client.
            grid()->setFocus();
            // From ANA the next client by name is BEA. CARME, who was added last, comes after her.
            QTest::keyClick(grid(), Qt::Key_Down);
            QTRY_COMPARE(label("Label6"), QStringLiteral("BEA"));
            QTRY_COMPARE(client()->currentClientCode(), QStringLiteral("2"));
        });
    }

    // ----- photo, texts and printing -----

    void photoMenu()
    {
        seedClients({person(3, QStringLiteral("ANA"))});
        openWindow();
        selectRow(0);
        QVERIFY(client()->photo().isNull());
        // The flags are passed along because setParent() with a parent alone would reset them and
        // turn the window into an embedded child.
        m_window->zm1->setParent(client(), m_window->zm1->windowFlags());

        photoItem("Copiaraportapapeles1")->trigger();
        // Nothing has been stored for the client yet, so there is nothing to copy and the user is
        // told so.
        QCOMPARE(m_messages->texts().last(), QStringLiteral("No hay ninguna imagen (BMP) para pegar al Portapapeles"));

        // A picture that is not a bitmap is shown but not stored.
        const QString jpeg = QDir(folder()).filePath(QStringLiteral("foto.jpg"));
        QVERIFY(platform::savePicture(testPhoto(QSize(64, 48)), jpeg).isEmpty());
        m_driver->pictureFile = jpeg;
        photoItem("AbrirficheroImagen1")->trigger();
        QCOMPARE(client()->photo().size(), QSize(64, 48));
        QVERIFY(!QFile::exists(photoFile(3, ".bmp")));

        // The suffix in capitals must count as a bitmap too.
        const QString bitmap = QDir(folder()).filePath(QStringLiteral("foto.BMP"));
        QVERIFY(platform::savePicture(testPhoto(QSize(800, 600)), bitmap).isEmpty());
        m_driver->pictureFile = bitmap;
        photoItem("AbrirficheroImagen1")->trigger();
        QVERIFY(QFile::exists(photoFile(3, ".bmp")));
        // The photo is stored in its full size and not in the size of the small picture in the
        // window.
        QCOMPARE(platform::loadPicture(photoFile(3, ".bmp")).image.size(), QSize(800, 600));

        const QString broken = QDir(folder()).filePath(QStringLiteral("rota.bmp"));
        // Starts with the letters of a bitmap but holds no picture, so neither the suffix nor the
        // first two bytes are enough to accept it.
        QVERIFY(testsupport::writeFile(broken, "BM no es una imagen"));
        m_driver->pictureFile = broken;
        photoItem("AbrirficheroImagen1")->trigger();
        QCOMPARE(m_messages->texts().last(), QStringLiteral("Error Fichero I/O"));
        // The unreadable file clears the picture on screen, but the photo stored earlier is
        // untouched and returns with the next selection.
        QVERIFY(client()->photo().isNull());
        selectRow(0); // the stored photo comes back

        photoItem("Copiaraportapapeles1")->trigger();
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(800, 600));

        m_driver->onShown = [](QWidget *window) {
            if (window->objectName() == QLatin1String("Zm1"))
                testsupport::saveShot(window, QStringLiteral("tclient-zoom"));
        };
        photoItem("Ampliarimagen1")->trigger();
        // 800 by 600 is shown at 0.94 of its size, 752 by 564, which keeps the proportions of 4 to
        // 3.
        QCOMPARE(m_driver->zoomPicture, QSize(752, 564));
        QTest::mouseClick(control<shared::PictureBox>("Image1"), Qt::LeftButton);
        // The menu item and a click on the photo both open the zoom window, hence two entries.
        QCOMPARE(m_driver->seen.count(QStringLiteral("Zm1")), 2);

        photoItem("CapturarImagen1")->trigger();
        QCOMPARE(m_driver->seen.last(), QStringLiteral("Video2"));

        QAction *hide = photoItem("OcultarFoto1");
        hide->trigger();
        QVERIFY(control<shared::PictureBox>("Image1")->isHidden());
        // The item's text always names what the next click will do, so it changes with each
        // trigger.
        QCOMPARE(hide->text(), QStringLiteral("Mostrar Foto"));
        hide->trigger();
        QCOMPARE(hide->text(), QStringLiteral("Ocultar Foto"));

        // Puts a ".jpg" beside the stored ".bmp", so that the order of deletion can be told apart.
        QVERIFY(platform::savePicture(testPhoto(QSize(40, 30)), photoFile(3, ".jpg")).isEmpty());
        m_messages->queue(MessageAnswer::No);
        photoItem("Borrar1")->trigger();
        QVERIFY(QFile::exists(photoFile(3, ".bmp")));
        QVERIFY(QFile::exists(photoFile(3, ".jpg")));
        // One file per deletion: the ".jpg" first, then the ".bmp".
        m_messages->queue(MessageAnswer::Yes);
        photoItem("Borrar1")->trigger();
        QCOMPARE(m_messages->shown().last().position, QPoint(150, 250));
        // The window shows no photo after the first deletion although the ".bmp" is still on disk.
        // It takes a second confirmed deletion to remove that one.
        QVERIFY(client()->photo().isNull());
        QVERIFY(QFile::exists(photoFile(3, ".bmp")));
        QVERIFY(!QFile::exists(photoFile(3, ".jpg")));
        m_messages->queue(MessageAnswer::Yes);
        photoItem("Borrar1")->trigger();
        QVERIFY(!QFile::exists(photoFile(3, ".bmp")));
    }

    void signTextAndMaritalStatusWords()
    {
        seedClients({person(1, QStringLiteral("ANA"), QString(), QDate(1970, 4, 2)),
                     person(2, QStringLiteral("BRUNO"), QString(), QDate(1970, 8, 30), QStringLiteral("M"))});
        openWindow();
        selectRow(0);
        QCOMPARE(label("Label14"), QStringLiteral("Aries"));
        QTest::mouseClick(control<QLabel>("Label14"), Qt::LeftButton);
        QCOMPARE(m_driver->seen, QStringList{QStringLiteral("info3")});
        // The text shown comes from the file of the client's sign, here Aries for 2 April.
        QVERIFY2(m_driver->infoText.contains(QStringLiteral("ARIES")), qPrintable(m_driver->infoText));

        auto *notebook = control<QTabWidget>("TabbedNotebook1");
        QComboBox *status = control<QComboBox>("DBComboECIVIL");
        QCOMPARE(status->itemText(0), QStringLiteral("SOLTERO"));
        notebook->setCurrentIndex(1);
        // The words take the selected client's gender when the history page is opened: they are
        // masculine before, and feminine now that ANA is selected.
        QCOMPARE(status->itemText(0), QStringLiteral("SOLTERA"));
        QCOMPARE(status->itemText(1), QStringLiteral("CASADA"));
        notebook->setCurrentIndex(0);
        // BRUNO is selected from the first page, and the words change back once the history page
        // is opened for him.
        selectRow(1);
        notebook->setCurrentIndex(1);
        QCOMPARE(status->itemText(1), QStringLiteral("CASADO"));

        // Without a sign nothing opens.
        m_driver->seen.clear();
        click("Altas");
        QTest::mouseClick(control<QLabel>("Label14"), Qt::LeftButton);
        QVERIFY(m_driver->seen.isEmpty());
        // Drops the new client, so that closing the window in cleanup() has no unsaved change to
        // ask about.
        click("Cancelar");
    }

    void reportNeedsAClient()
    {
        // No client was seeded, so the list is empty and there is none to report on.
        openWindow();
        click("SInforme");
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("SELECCIONAR CONSULTANTE")});
    }

    // ----- keys -----

    // Esc and Enter reach the window only through the list: a new client or
    // a change being typed is never dropped and the window stays open.
    void keys_data()
    {
        QTest::addColumn<QString>("state");  // new: "&Nuevo" and a name; edit: a street typed for BEA
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("stillShown");
        QTest::addColumn<QString>("focusAfter");
        const int esc = Qt::Key_Escape;
        const int enter = Qt::Key_Return;
        QTest::newRow("new, Esc in the name edit") << "new" << "EditNOM" << esc << true << "EditNOM";
        // Enter moves on through the edits, from the name to the street and from the street to the
        // town, and confirms nothing.
        QTest::newRow("new, Enter in the name edit") << "new" << "EditNOM" << enter << true << "EditCARR";
        QTest::newRow("new, Esc in the street edit") << "new" << "EditCARR" << esc << true << "EditCARR";
        QTest::newRow("new, Esc in the notes") << "new" << "DBMemoNOT" << esc << true << "DBMemoNOT";
        QTest::newRow("new, Esc on a button") << "new" << "SpeedButton4" << esc << true << "SpeedButton4";
        QTest::newRow("edit, Esc in the street edit") << "edit" << "EditCARR" << esc << true << "EditCARR";
        QTest::newRow("edit, Enter in the street edit") << "edit" << "EditCARR" << enter << true << "EditPOB";
        QTest::newRow("edit, Esc in the name edit") << "edit" << "EditNOM" << esc << true << "EditNOM";
        QTest::newRow("edit, Esc in the search edit") << "edit" << "Edit1" << esc << true << "Edit1";
        // In the list both keys leave the window, but only while no client is being added or
        // changed. An empty focusAfter goes with this, as that path returns before the focus is
        // compared.
        QTest::newRow("browse, Esc in the list") << "browse" << "DBGrid1" << esc << false << "";
        QTest::newRow("browse, Enter in the list") << "browse" << "DBGrid1" << enter << false << "";
        QTest::newRow("browse, Esc in the search edit") << "browse" << "Edit1" << esc << true << "Edit1";
    }

    void keys()
    {
        QFETCH(QString, state);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, stillShown);
        QFETCH(QString, focusAfter);
        seedClients({person(1, QStringLiteral("ANA")), person(2, QStringLiteral("BEA"))});
        openWindow();
        // "browse" needs no preparation, so it has no branch here.
        if (state == u"new") {
            click("Altas");
            QTest::keyClicks(control<QLineEdit>("EditNOM"), QStringLiteral("NUEVA"));
        } else if (state == u"edit") {
            selectRow(1);
            QTest::keyClicks(control<QLineEdit>("EditCARR"), QStringLiteral("Mayor 3"));
        }
        auto *target = control<QWidget>(focus.toLatin1().constData());
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(client()->isVisible(), stillShown);
        QVERIFY(m_messages->shown().isEmpty());
        // The window has closed: its table must be inactive and both clients still there. The
        // later checks need an open window, hence the return.
        if (!stillShown) {
            QVERIFY(!clientes()->isActive());
            QCOMPARE(clientRows({"NOM"}).size(), 2);
            return;
        }
        // focusWidget() is null when no control has the focus. An empty name then fails the
        // comparison with a message and not with a crash.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focusAfter);
        // What was typed is still there and is stored by the usual button.
        if (state == u"new") {
            QCOMPARE(control<QLineEdit>("EditNOM")->text(), QStringLiteral("NUEVA"));
            click("Confirmar");
            const QList<QVariantMap> rows = clientRows({"CODI", "NOM"});
            QCOMPARE(rows.size(), 3);
            QCOMPARE(rows.last().value("CODI").toInt(), 3);
            QCOMPARE(rows.last().value("NOM").toString(), QStringLiteral("NUEVA"));
        } else if (state == u"edit") {
            QCOMPARE(control<QLineEdit>("EditCARR")->text(), QStringLiteral("Mayor 3"));
            click("Modificar");
            QCOMPARE(clientRows({"CARR"}).value(1).value("CARR").toString(), QStringLiteral("Mayor 3"));
        } else {
            QCOMPARE(clientRows({"NOM"}).size(), 2);
        }
        QVERIFY(m_messages->shown().isEmpty());
    }

    // Closing with a client being added or changed asks; Sí stores it as
    // "Con&firmar" does, No drops it, Cancelar keeps the window and the text.
    void closingAsksAboutUnconfirmedChanges_data()
    {
        testsupport::addClientClosingRows();
        // Sí tries to store the client and runs into the missing name. Nothing is written and the
        // window stays open, although the answer was to save.
        QTest::newRow("new without a name, Si") << "unnamed" << "close box" << MessageAnswer::Yes
                                                << QStringList{QStringLiteral("ANA"), QStringLiteral("BEA")} << ""
                                                << false;
    }

    void closingAsksAboutUnconfirmedChanges()
    {
        const auto [state, how, answer, names, street, closed] = testsupport::clientClosingCase();
        seedClients({person(1, QStringLiteral("ANA")), person(2, QStringLiteral("BEA"))});
        openWindow();
        QString name;
        if (state == u"new" || state == u"unnamed") {
            click("Altas");
            // The name is typed and kept at the same time, because the question expected further
            // down has to contain it.
            if (state == u"new")
                QTest::keyClicks(control<QLineEdit>("EditNOM"), name = QStringLiteral("NUEVA"));
            else
                QTest::keyClicks(control<QLineEdit>("EditCARR"), QStringLiteral("Sin nombre 1"));
        } else if (state == u"edit") {
            selectRow(1);
            name = QStringLiteral("BEA");
            QTest::keyClicks(control<QLineEdit>("EditCARR"), QStringLiteral("Mayor 3"));
        }
        // Ok marks the rows in which no question is expected, so nothing is queued for them.
        if (answer != MessageAnswer::Ok)
            m_messages->queue(answer);
        // There are three ways out, the button, Esc in the list and the close box, and each must
        // lead to the same question.
        if (how == u"Salir") {
            click("SpeedButton4");
        } else if (how == u"Esc in the list") {
            grid()->setFocus();
            QTest::keyClick(grid(), Qt::Key_Escape);
        } else {
            client()->close();
        }

        QStringList asked;
        // The question names the client when there is a name, as in "Salvar Cambios BEA?", and is
        // the bare "Salvar Cambios?" without one. In the browse state nothing is asked.
        if (state != u"browse")
            asked << (name.isEmpty() ? QStringLiteral("Salvar Cambios?") : QStringLiteral("Salvar Cambios %1?").arg(name));
        if (state == u"unnamed")
            asked << QStringLiteral("Introducir el nombre del consultante");
        QCOMPARE(m_messages->texts(), asked);
        QCOMPARE(m_messages->unexpectedCount(), 0);
        QCOMPARE(client()->isVisible(), !closed);
        const QList<QVariantMap> rows = clientRows({"NOM", "CARR"});
        QCOMPARE(testsupport::fieldTexts(rows, QStringLiteral("NOM")), names);
        // Record 1 is BEA, the client whose street is typed in the edit state. Her street is
        // compared in the other states too and must be unchanged there.
        QCOMPARE(rows.value(1).value("CARR").toString(), street);
        if (closed) {
            QVERIFY(!clientes()->isActive());
            return;
        }
        // What was typed is still there: the usual button stores it.
        if (state == u"unnamed")
            QTest::keyClicks(control<QLineEdit>("EditNOM"), name = QStringLiteral("NUEVA"));
        // The question was answered with Cancelar or failed on the name, so the edit has to be
        // complete enough to be stored now. A changed client goes through "Modificar", a new one
        // through "Confirmar".
        click(state == u"edit" ? "Modificar" : "Confirmar");
        if (state == u"edit")
            QCOMPARE(clientRows({"CARR"}).value(1).value("CARR").toString(), QStringLiteral("Mayor 3"));
        else
            QCOMPARE(clientRows({"NOM"}).value(2).value("NOM").toString(), QStringLiteral("NUEVA"));
    }

    // Restoring the minimised window runs no showing steps: the client being
    // added keeps its typed name, the list its order by code.
    void restoredWindowKeepsTheNewClient()
    {
        seedClients({person(1, QStringLiteral("ANA")), person(2, QStringLiteral("BEA"))});
        openWindow();
        click("Altas");
        QTest::keyClicks(control<QLineEdit>("EditNOM"), QStringLiteral("NUEVA"));
        // A restored window gets a show event like a newly opened one. Taking it for a new showing
        // would reload the list and drop the client being added.
        testsupport::restoreAsTheWindowSystem(client());
        QVERIFY(client()->isVisible());
        QCOMPARE(control<QLineEdit>("EditNOM")->text(), QStringLiteral("NUEVA"));
        // Two clients were seeded, so the new one has code 3 and must keep it through the
        // restoring.
        QCOMPARE(client()->clientCode(), 3);
        QVERIFY(control<QPushButton>("Confirmar")->isEnabled());
        click("Confirmar");
        QCOMPARE(clientRows({"NOM"}).value(2).value("NOM").toString(), QStringLiteral("NUEVA"));
    }

    void printedSheet_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::newRow("with notes") << "Dolor lumbar\nDuerme mal";
        QTest::newRow("without notes") << "";
    }

    void printedSheet()
    {
        QFETCH(QString, notes);
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        platform::Table *centro = m_window->parts.bases.practice();
        // The practice's texts go into the shared Centro table, the same one the window prints
        // from.
        QVERIFY(centro->edit());
        const QVariantMap practice{{"NOMC", "Centro Salud"}, {"DESC1", "Terapias"}, {"DESC2", "Naturales"},
                                   {"NOMP", "Rosa Vidal"}, {"CALLE", "Pau 4"}, {"POB", "Vic"}, {"CP", "08500"},
                                   {"PROV", "Barcelona"}, {"NIF", "B1234"}, {"TELF", "938000000"}, {"FAX", ""},
                                   {"WEB", ""}, {"EMAIL", "info@centro.es"}};
        for (auto it = practice.cbegin(); it != practice.cend(); ++it)
            QVERIFY(centro->setValue(it.key(), it.value()));
        QVERIFY(centro->post());
        // The day and month of the birth date, 8 and 9, are different, so the check for
        // "08/09/1965" would also notice them swapped.
        QVariantMap values = person(12, QStringLiteral("JOAN SERRA"), QStringLiteral("Manlleu"), QDate(1965, 9, 8),
                                    QStringLiteral("M"), QStringLiteral("B"));
        values.insert(QStringLiteral("NOT"), notes);
        values.insert(QStringLiteral("TELF"), QStringLiteral("600111222"));
        seedClients({values});
        QVERIFY(platform::savePicture(testPhoto(QSize(320, 240)), photoFile(12, ".bmp")).isEmpty());

        const QString pdf = QDir(folder()).filePath(QStringLiteral("ficha.pdf"));
        platform::PrintJob::setForcedPdfFile(pdf);
        openWindow();
        selectRow(0);
        testsupport::saveShot(client(), QStringLiteral("tclient-cliente"));
        photoItem("Imprimir1")->trigger();
        // Cleared straight after the printing and before the first check, because a failing check
        // leaves the function.
        platform::PrintJob::setForcedPdfFile(QString());
        QVERIFY(QFile::exists(pdf));

        QProcess process;
        // The "-" sends the text to standard output, so there is no second file to read, and
        // "-layout" keeps words of one printed line together.
        process.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(30000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        // The text comes back with runs of blanks collapsed.
        const auto contains = [&text](const QString &part) {
            // Runs of blanks are collapsed on both sides, so the expected texts may keep the
            // double blanks of the printed lines. Where a text is not found, the whole page goes
            // into the log.
            const bool found = text.simplified().contains(part.simplified());
            if (!found)
                qWarning("missing %s in:\n%s", qPrintable(part), qPrintable(text));
            return found;
        };
        QVERIFY(contains(QStringLiteral("Centro Salud - Terapias  Naturales")));
        QVERIFY(contains(QStringLiteral("Rosa Vidal - c/. Pau 4 - Vic - 08500 - Barcelona")));
        // The number and "Telf." follow each other without a blank, just as the printout has them,
        // so a blank added there would fail this check.
        QVERIFY(contains(QStringLiteral(" - B1234Telf. 938000000   email:  info@centro.es")));
        QVERIFY(contains(QStringLiteral("Codi:  12")));
        QVERIFY(contains(QStringLiteral("JOAN SERRA")));
        QVERIFY(contains(QStringLiteral("Manlleu")));
        QVERIFY(contains(QStringLiteral("08/09/1965")));
        QVERIFY(contains(QStringLiteral("600111222")));
        // The fax field is empty, so its label has to be left out as well and not printed alone.
        QVERIFY(!text.contains(QStringLiteral("Fax.:")));
        // The heading appears exactly when there are notes. This one comparison serves both rows.
        QCOMPARE(text.contains(QStringLiteral("NOTAS:")), !notes.isEmpty());
        if (!notes.isEmpty()) {
            QVERIFY(contains(QStringLiteral("Dolor lumbar")));
            QVERIFY(contains(QStringLiteral("Duerme mal")));
            // The order is compared too, as both lines could be on the page with the second
            // printed above the first.
            QVERIFY(text.indexOf(QStringLiteral("Dolor lumbar")) < text.indexOf(QStringLiteral("Duerme mal")));
        }
        // Centro stays open for the rest of the program.
        QVERIFY(centro->isActive());
    }
};

QTEST_MAIN(TestTClient)
#include "tst_tclient.moc"
