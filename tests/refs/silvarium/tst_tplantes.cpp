/*
 * Drives the plant window TPlantes in its Silvarium and Kolvar variants, through mouse and keys,
 * and checks both what the window shows and what ends up in the tables and the image folder. init
 * writes a fresh small fixture for every data row, open builds the window on it with a FakeHost,
 * and cleanup destroys the window and fails the test if an unexpected message came. Answers to
 * message boxes have to be queued before the click that raises them. Stored results are read back
 * from the table files, not from the window.
 */
#include "tests/kolvar/GridClicks.h"
#include "tests/refs/silvarium/PlantFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Typing.h"

#include "refs/reference/PlantData.h"
#include "refs/reference/PlantStore.h"
#include "refs/reference/TPlantes.h"
#include "refs/silvarium/PlantPrinting.h"

#include "platform/launcher/Launcher.h"
#include "platform/messages/Messages.h"
#include "platform/printing/PrintJob.h"
#include "platform/settings/IniFile.h"
#include "platform/table/Table.h"
#include "shared/PictureBox.h"

#include <QAction>
#include <QClipboard>
#include <QDirIterator>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace silvarium;
using platform::MessageAnswer;
using testsupport::child;

namespace {

QString text(const char *utf8) { return QString::fromUtf8(utf8); }

// Silvarium's printing, with the other windows counted instead of shown.
class FakeHost : public PrintingPlantHost
{
public:
    // Set from the fixture in init, before a window is built on the host.
    QString folder;
    int zooms = 0;
    int abouts = 0;
    int greetings = 0;

    QString programFolder() const override { return folder; }
    void showZoom() override { ++zooms; }
    void showAbout() override { ++abouts; }
    void greet() override { ++greetings; }
};

// The bars' colours are compared for equality, so these have to be the exact values: full green
// and full red with no other part.
const QColor lime(0, 255, 0);
const QColor red(255, 0, 0);

} // namespace

// Makes the enum usable in addColumn and QFETCH. It has to stand outside any namespace and ahead
// of its first use as a column type.
Q_DECLARE_METATYPE(TPlantes::Variant)

class TestTPlantes : public QObject
{
    Q_OBJECT

private:
    // Kept for the life of the class, but emptied by init, so no test sees the files of another.
    QTemporaryDir m_dir;
    planttest::Fixture m_fixture;
    // Declared ahead of m_window and therefore destroyed after it: the window is built on this
    // host and must not outlive it.
    FakeHost m_host;
    std::unique_ptr<TPlantes> m_window;
    // Answers and records the message boxes. It has to be there before a window opens, because a
    // missing table or a damaged photo raises a message with no question asked by the test.
    std::unique_ptr<platform::MessageScript> m_messages;
    // What the picture chooser returns. It is read when "B_foto" is clicked, so a test may change
    // it while the window is open.
    QString m_chosenPicture;

    TPlantes *window() const { return m_window.get(); }
    template<typename T>
    T *control(const char *name) const { return child<T>(window(), name); }
    QTableView *grid(const char *name) const { return control<QTableView>(name); }
    // The number of rows stands in the heading of the first column, as in "5 PLANTAS", so
    // comparing it also checks that the window refreshed its count.
    static QString title(QTableView *grid) { return grid->model()->headerData(0, Qt::Horizontal).toString(); }
    // Finds a row by its shown text, trimmed because fixed-width table fields may come with blanks
    // at the end. Gives -1 if the name is not in the grid.
    static int rowOf(QTableView *grid, const QString &name)
    {
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            if (grid->model()->index(row, 0).data().toString().trimmed() == name)
                return row;
        }
        return -1;
    }
    // Keeps the order and the duplicates of the list, since both differ between the variants and
    // are part of what the tests check.
    QStringList listed() const
    {
        QStringList names;
        auto *list = control<QListWidget>("ListBox1");
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    // Reads three neighbouring bars: bars(1) is Shape1 to Shape3 of the browse page, bars(4) is
    // Shape4 to Shape6 of the editing page.
    QList<QColor> bars(int first) const
    {
        QList<QColor> colours;
        for (int i = first; i < first + 3; ++i)
            colours << control<QFrame>(qPrintable(QStringLiteral("Shape%1").arg(i)))->palette().color(QPalette::Window);
        return colours;
    }
    // Sends a real mouse click, so callers bring the button's page to the front first with page().
    void click(const char *button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
    // Types key by key instead of calling setText, so that the length limit and the refusal of
    // characters act as they do for a user. An empty value just clears the box.
    void type(const char *box, const QString &value)
    {
        auto *edit = control<QLineEdit>(box);
        edit->clear();
        testsupport::typeText(edit, value);
    }
    void clickListed(const QString &name)
    {
        // Takes the first match where a plant is listed twice. The item is scrolled into view
        // first, because the click goes to its place inside the viewport.
        auto *list = control<QListWidget>("ListBox1");
        const QList<QListWidgetItem *> items = list->findItems(name, Qt::MatchExactly);
        // A check that fails in a helper returns from the helper alone; the test that called it
        // goes on and ends up marked as failed.
        QVERIFY(!items.isEmpty());
        list->scrollToItem(items.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
    }
    // The indications grid is in text order: Digestión pesada, Insomnio, Sin plantas.
    void chooseIndication(int row) { kolvartest::clickRow(grid("DBGrid2"), row); }
    // The new window is built before the assignment destroys the old one. A test that needs the
    // old window gone first, as printDialogSwitch does, resets m_window itself.
    void open(TPlantes::Variant variant)
    {
        m_window = std::make_unique<TPlantes>(variant, m_host);
        // Stands in for the file dialog, which would otherwise wait for a user. The lambda reads
        // m_chosenPicture at the time of the call and ignores the parent and both texts.
        window()->setPictureChooser([this](QWidget *, const QString &, const QString &) { return m_chosenPicture; });
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    // Page 0 is for browsing, 1 for editing plants and 2 for editing indications and their links.
    void page(int index) { control<QTabWidget>("PageControl1")->setCurrentIndex(index); }
    // "Añadir", the name, "Guardar" and Yes, on the "Editar Plantas" page.
    void addPlant(const QString &name)
    {
        // The order matters: "BAltas" starts a new plant, so the name has to be typed after it.
        // The Yes is queued ahead of "BModifica" because the question is asked while that click is
        // being handled.
        click("BAltas");
        type("E_castel", name);
        m_messages->queue(MessageAnswer::Yes);
        click("BModifica");
    }
    // Reads Alter1.DBF from the disk, so the result shows what is stored even when the window's
    // lists say something else. The fixture starts with 6 links: 3 for Digestión pesada and 3 for
    // Insomnio.
    QList<QVariantMap> links() const
    {
        return testsupport::tableRows(m_fixture.data, QStringLiteral("Alter1.DBF"),
                                      {QStringLiteral("PL_ACCION"), QStringLiteral("PL_CODIGO")});
    }
    static void addVariants()
    {
        QTest::addColumn<TPlantes::Variant>("variant");
        QTest::newRow("Silvarium") << TPlantes::Variant::Silvarium;
        QTest::newRow("Kolvar") << TPlantes::Variant::Kolvar;
    }

private slots:
    // Runs before each data row, not just once for each test. removeRecursively deletes the folder
    // itself too, so writeFixture has to make it again.
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(planttest::writeFixture(m_dir.path(), &m_fixture));
        // A new host brings the counters back to 0. No window is using the old one, as cleanup has
        // destroyed it.
        m_host = FakeHost();
        m_host.folder = m_fixture.program;
        m_messages = std::make_unique<platform::MessageScript>();
        m_chosenPicture.clear();
    }
    void cleanup()
    {
        // The window goes first, while the message script is still there to catch what it might
        // say. Destroying a widget sends no close event, so changes a test left unsaved raise no
        // question here.
        m_window.reset();
        // Holds for every test in the class: a message that came without being provided for fails
        // the test even if the test itself never looked at the messages.
        QCOMPARE(m_messages->unexpectedCount(), 0);
        m_messages.reset();
    }

    void startShowsTheCounts_data() { addVariants(); }
    void startShowsTheCounts()
    {
        QFETCH(TPlantes::Variant, variant);
        open(variant);
        const bool silvarium = variant == TPlantes::Variant::Silvarium;
        QCOMPARE(window()->windowTitle(), text("PLANTAS MEDICINALES"));
        // The three plant grids, on the different pages, must all show the same count from the
        // start.
        for (const char *name : {"DBGrid1", "DBGrid3", "DBGrid4"})
            QCOMPARE(title(grid(name)), text("5 PLANTAS"));
        QCOMPARE(title(grid("DBGrid2")), text("3 INDICACIONES"));
        QCOMPARE(control<QLabel>("Label6")->text(), text("0 Plantas"));
        QCOMPARE(control<QLabel>("Label2")->text(), text("Grado"));
        // The greeting comes after the window is shown, so it is waited for. Kolvar's variant
        // expects none.
        QTRY_COMPARE(m_host.greetings, silvarium ? 1 : 0);
        // Comparing "found" with the variant covers both directions: the boxes must be there in
        // Silvarium and must not even exist in Kolvar. "Button1" just below is the reverse case.
        for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4", "Memo1"})
            QCOMPARE(window()->findChild<QWidget *>(QLatin1String(name)) != nullptr, silvarium);
        QCOMPARE(window()->findChild<QPushButton *>(QStringLiteral("Button1")) != nullptr, !silvarium);
        QCOMPARE(control<QLineEdit>("EPlanta")->isReadOnly(), silvarium);
        QStringList menus;
        for (QAction *action : control<QMenuBar>("MainMenu1")->actions()) {
            // Items of the other variant may be in the menu bar but hidden, so the list takes the
            // visible ones.
            if (action->isVisible())
                menus << action->text();
        }
        const QStringList expected = silvarium ? QStringList{"Plantas prohibidas", "Libros", "Imprimir", "Ayuda",
                                                             "Acerca de...", "Cerrar"}
                                               : QStringList{"Ayuda", "Cerrar"};
        QCOMPARE(menus, expected);
    }

    void missingTableStopsTheStart()
    {
        // One of the detail tables is enough: the window must then leave all of its tables closed
        // instead of working with the rest.
        QVERIFY(QFile::remove(m_fixture.data + QStringLiteral("Alter6.DBF")));
        open(TPlantes::Variant::Silvarium);
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().kind, platform::MessageKind::Error);
        QVERIFY(!window()->data().isOpen());
        QCOMPARE(m_host.greetings, 0);
        // Nothing acts on closed tables.
        page(1);
        // These clicks would add a plant, delete a photo and list plants. The count of messages
        // staying at 1 shows that they neither act nor complain.
        click("BAltas");
        click("Button6");
        chooseIndication(0);
        QCOMPARE(m_messages->shown().size(), 1);
    }

    // Bars turn red from the left as the grade rises: grade 1 gives red, lime, lime and grade 2
    // red, red, lime. The photo column is empty both for a plant with no photo and for one whose
    // file is missing, while the placeholder counts as a photo.
    void showPlant_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<QColor>>("colours");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("photo");
        QTest::newRow("0") << 0 << 7 << QList<QColor>{lime, lime, lime} << text("Sin toxicidad") << text("Manzanilla.jpg");
        QTest::newRow("1") << 1 << 3 << QList<QColor>{red, lime, lime} << text("Puede presentar toxicidad") << QString();
        QTest::newRow("2, photo missing") << 2 << 5 << QList<QColor>{red, red, lime} << text("Toxicidad. Precaución") << QString();
        QTest::newRow("3, placeholder") << 3 << 2 << QList<QColor>{red, red, red}
                                        << text("Toxicidad elevada. Margen terapéutico estrecho") << text("nodisp.jpg");
        // Grade 5 leaves what the plant before it (grade 3) showed.
        QTest::newRow("5") << 4 << 4 << QList<QColor>{red, red, red}
                           << text("Toxicidad elevada. Margen terapéutico estrecho") << QString();
    }
    void showPlant()
    {
        QFETCH(int, row);
        QFETCH(int, code);
        QFETCH(QList<QColor>, colours);
        QFETCH(QString, label);
        QFETCH(QString, photo);
        open(TPlantes::Variant::Silvarium);
        // Ruda, the plant with grade 3, is shown first so that each row starts from three red
        // bars. That makes the last data row meaningful: its grade 5 changes nothing, so Ruda's
        // bars and label must still be there. The other rows show that the bars do go back to
        // lime.
        kolvartest::clickRow(grid("DBGrid1"), 3);
        kolvartest::clickRow(grid("DBGrid1"), row);
        QCOMPARE(window()->currentPlantCode(), code);
        QCOMPARE(window()->currentPhoto(), photo);
        QCOMPARE(window()->photo().isNull(), photo.isEmpty());
        // The format is fixed whatever the file held, so code that takes the photo over can rely
        // on three bytes for each pixel.
        if (!photo.isEmpty())
            QCOMPARE(window()->photo().format(), QImage::Format_RGB888);
        // One click fills the browse page and the editing page alike, so bars, labels, names and
        // memos are checked in pairs.
        QCOMPARE(bars(1), colours);
        QCOMPARE(bars(4), colours);
        QCOMPARE(control<QLabel>("Label2")->text(), label);
        QCOMPARE(control<QLabel>("Label3")->text(), label);
        QCOMPARE(control<QLineEdit>("E_castel")->text(), control<QLineEdit>("PL_CASTEL")->text());
        QCOMPARE(control<QPlainTextEdit>("M_preca")->toPlainText(), planttest::detailText(Detail::Precautions, code));
        QCOMPARE(control<QPlainTextEdit>("PL_PRECA")->toPlainText(), planttest::detailText(Detail::Precautions, code));
        // Keys move through the grid as clicks do.
        kolvartest::clickRow(grid("DBGrid1"), 0);
        // From row 0 the key leads to row 1, which is Ajo with code 3, so moving by keys must run
        // the same steps as a click.
        QTest::keyClick(grid("DBGrid1"), Qt::Key_Down);
        QCOMPARE(window()->currentPlantCode(), 3);
    }

    // A photo that cannot be read is said once, naming the file; the plant
    // still shows, without a photo.
    void damagedPhotoIsReported()
    {
        // The file is there and begins as a JPEG does, but what follows is plain text. So it is
        // found and opened, and fails at the decoding, which is a different case from a missing
        // photo.
        QFile damaged(m_fixture.images + QStringLiteral("Manzanilla.jpg"));
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("\xFF\xD8\xFF\xE0 no es una foto");
        damaged.close();
        open(TPlantes::Variant::Silvarium);
        // A plant with a readable photo first: with no message up to here, the one counted below
        // must come from Manzanilla.
        kolvartest::clickRow(grid("DBGrid1"), 3);
        QVERIFY(m_messages->shown().isEmpty());
        kolvartest::clickRow(grid("DBGrid1"), 0);
        QCOMPARE(window()->currentPlantCode(), 7);
        QVERIFY(window()->photo().isNull());
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().constFirst().kind, platform::MessageKind::Error);
        QVERIFY2(m_messages->texts().constFirst().contains(QStringLiteral("Manzanilla.jpg")),
                 qPrintable(m_messages->texts().constFirst()));
    }

    // The label counts links, the list shows plants. Digestión pesada has 3 links, one of them to
    // a plant that does not exist, so the label says 3 and the list has 2 names. Silvarium lists
    // by name, Kolvar in the order of the links: Manzanilla, Ñame, Manzanilla for Insomnio. A
    // plant linked twice is listed twice.
    void plantsOfAnIndication_data()
    {
        QTest::addColumn<TPlantes::Variant>("variant");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Silvarium, broken link") << TPlantes::Variant::Silvarium << 0 << text("3 Plantas Digestión pesada")
                                                << QStringList{text("Ajo"), text("Manzanilla")};
        QTest::newRow("Kolvar, broken link") << TPlantes::Variant::Kolvar << 0 << text("3 Plantas")
                                             << QStringList{text("Manzanilla"), text("Ajo")};
        QTest::newRow("Silvarium, duplicate") << TPlantes::Variant::Silvarium << 1 << text("3 Plantas Insomnio")
                                              << QStringList{text("Manzanilla"), text("Manzanilla"), text("Ñame")};
        QTest::newRow("Kolvar, duplicate") << TPlantes::Variant::Kolvar << 1 << text("3 Plantas")
                                           << QStringList{text("Manzanilla"), text("Ñame"), text("Manzanilla")};
        QTest::newRow("without links") << TPlantes::Variant::Silvarium << 2 << text("0 Plantas Sin plantas") << QStringList{};
    }
    void plantsOfAnIndication()
    {
        QFETCH(TPlantes::Variant, variant);
        QFETCH(int, row);
        QFETCH(QString, label);
        QFETCH(QStringList, names);
        open(variant);
        // Puts Manzanilla, code 7, on the editing page, so that the checks below can tell whether
        // choosing an indication disturbs it.
        kolvartest::clickRow(grid("DBGrid1"), 0);
        chooseIndication(row);
        QCOMPARE(control<QLabel>("Label6")->text(), label);
        QCOMPARE(listed(), names);
        // Choosing an indication empties the browse page's look: the bars go to lime and the photo
        // is dropped until a plant is picked from the list.
        QCOMPARE(bars(1), (QList<QColor>{lime, lime, lime}));
        QVERIFY(window()->photo().isNull());
        QCOMPARE(control<QLineEdit>("E_indica1")->text(), grid("DBGrid2")->model()->index(row, 0).data().toString().trimmed());
        QCOMPARE(window()->currentPlantCode(), 7); // the editing page keeps its plant
        if (names.isEmpty())
            return;
        // The detail memos follow the plant found last.
        const int last = row == 0 ? 3 : 7;
        QCOMPARE(control<QPlainTextEdit>("PL_CONTR")->toPlainText(), planttest::detailText(Detail::Contraindications, last));
        QCOMPARE(control<QPlainTextEdit>("PL_PRINC")->toPlainText(), planttest::detailText(Detail::ActivePrinciples, last));

        // Picks a plant with a grade other than Manzanilla's 0: Ñame (grade 2) for Insomnio and
        // Ajo (grade 1) for Digestión pesada. The bars of the browse page must then change while
        // those of the editing page stay.
        const bool name = names.contains(text("Ñame"));
        clickListed(name ? text("Ñame") : text("Ajo"));
        QCOMPARE(control<QLineEdit>("PL_CASTEL")->text(), name ? text("Ñame") : text("Ajo"));
        QCOMPARE(bars(1), name ? (QList<QColor>{red, red, lime}) : (QList<QColor>{red, lime, lime}));
        QCOMPARE(bars(4), (QList<QColor>{lime, lime, lime})); // the editing page keeps Manzanilla's
        QCOMPARE(window()->currentPlantCode(), 7);
    }

    void searches_data()
    {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // All three boxes search plants, each on its own page. "ñame" is there because turning ñ
        // into Ñ needs more than ASCII case rules.
        for (const char *box : {"Edit2", "Edit3", "Edit4"}) {
            QTest::addRow("%s manzanilla", box) << QByteArray(box) << text("manzanilla") << text("Manzanilla");
            QTest::addRow("%s ñame", box) << QByteArray(box) << text("ñame") << text("Ñame");
        }
    }
    void searches()
    {
        QFETCH(QByteArray, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        open(TPlantes::Variant::Silvarium);
        // Each search box belongs to one page, and the keys must go to a box that is in front.
        page(box == "Edit2" ? 0 : box == "Edit3" ? 1 : 2);
        type(box.constData(), typed);
        QTest::keyClick(control<QLineEdit>(box.constData()), Qt::Key_Return);
        // After Return the box holds the name as it is stored, not as it was typed.
        QCOMPARE(control<QLineEdit>(box.constData())->text(), shown);
        QCOMPARE(control<QLineEdit>("PL_CASTEL")->text(), shown);
        // No plant was clicked since the window opened, so the code is still its starting value 0,
        // although the name box already shows the plant found.
        QCOMPARE(window()->currentPlantCode(), 0); // the show-plant steps do not run

        // The start of a word is enough: "Ins" leads to Insomnio, which is row 1 in text order.
        type("Edit1", text("Ins"));
        QTest::keyClick(control<QLineEdit>("Edit1"), Qt::Key_Return);
        QCOMPARE(grid("DBGrid2")->currentIndex().row(), 1);
    }

    // The two variants store photos in different formats, .jpg for Silvarium and .bmp for Kolvar,
    // so each gets a picture of its own kind.
    void addPlantWithPhoto_data()
    {
        QTest::addColumn<TPlantes::Variant>("variant");
        QTest::addColumn<QString>("photo");
        QTest::newRow("Silvarium") << TPlantes::Variant::Silvarium << text("Tila.jpg");
        QTest::newRow("Kolvar") << TPlantes::Variant::Kolvar << text("Tila.bmp");
    }
    void addPlantWithPhoto()
    {
        QFETCH(TPlantes::Variant, variant);
        QFETCH(QString, photo);
        m_chosenPicture = m_dir.filePath(photo);
        // savePicture returns the error as text, so an empty result means that the picture was
        // written.
        QVERIFY(platform::savePicture(planttest::testPicture(Qt::yellow), m_chosenPicture).isEmpty());
        open(variant);
        page(1);
        click("BAltas");
        QVERIFY(window()->addMode());
        // One above the highest code in use, which is 7, and not the number of plants plus one,
        // which would be 6. The code is shown as soon as adding starts, before anything is stored.
        QCOMPARE(window()->currentPlantCode(), 8);
        type("E_castel", text("Tila"));
        type("E_latin", text("Tilia platyphyllos"));
        // The label of the editing page follows the chosen grade at once, with nothing saved yet.
        control<QComboBox>("C_Tox")->setCurrentIndex(1);
        QCOMPARE(control<QLabel>("Label3")->text(), text("Puede presentar toxicidad"));
        click("B_foto");
        // Choosing a photo marks it as pending; the mark goes with the save below, where the file
        // is put into the image folder.
        QVERIFY(window()->photoChanged());
        m_messages->queue(MessageAnswer::Yes);
        click("BModifica");
        QCOMPARE(m_messages->texts().last(), text("Guardar Tila?"));
        QVERIFY(!window()->addMode());
        QVERIFY(!window()->photoChanged());
        // plantNames is keyed by code and may hold several names for one, so values(8) also shows
        // that the code was given out once.
        QCOMPARE(planttest::plantNames(m_fixture).values(8), QStringList{text("Tila")});
        QCOMPARE(title(grid("DBGrid1")), text("6 PLANTAS"));
        const QList<QVariantMap> rows = testsupport::tableRows(m_fixture.data, QStringLiteral("Plantes.DBF"),
                                                               {QStringLiteral("Pl_Codigo"), QStringLiteral("Pl_Foto"), QStringLiteral("Pl_Tox")});
        // A new plant is added at the end of the table, so its fields are read from the last
        // record.
        QCOMPARE(rows.last().value(QStringLiteral("Pl_Foto")).toString().trimmed(), photo);
        QCOMPARE(rows.last().value(QStringLiteral("Pl_Tox")).toInt(), 1);
        QVERIFY(QFile::exists(m_fixture.images + photo));
        // A plant has a row in each of these detail tables even if no text was typed for it, so
        // all of them must end with code 8.
        for (const char *table : {"Alter3.DBF", "Alter4.DBF", "Alter5.DBF", "Alter6.DBF", "Alter8.DBF"})
            QCOMPARE(testsupport::tableRows(m_fixture.data, QLatin1String(table), {QStringLiteral("PL_CODIGO")})
                         .last().value(QStringLiteral("PL_CODIGO")).toInt(), 8);
    }

    // "Without" is meant for the variant: Ajo has no photo at all, while Manzanilla has
    // Manzanilla.jpg but no .bmp, which is the kind Kolvar stores.
    void photoOfAPlantWithout_data()
    {
        QTest::addColumn<TPlantes::Variant>("variant");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("photo");
        QTest::newRow("Silvarium, Ajo") << TPlantes::Variant::Silvarium << 1 << text("Ajo.jpg");
        QTest::newRow("Kolvar, Manzanilla") << TPlantes::Variant::Kolvar << 0 << text("Manzanilla.bmp");
    }
    void photoOfAPlantWithout()
    {
        QFETCH(TPlantes::Variant, variant);
        QFETCH(int, row);
        QFETCH(QString, photo);
        // The chosen file has a name of its own, elegida.jpg or elegida.bmp, the ending being the
        // last four characters of the expected name. So the photo stored as Ajo.jpg must take its
        // name from the plant and not from the file picked.
        m_chosenPicture = m_dir.filePath(QStringLiteral("elegida") + photo.right(4));
        QVERIFY(platform::savePicture(planttest::testPicture(Qt::blue), m_chosenPicture).isEmpty());
        open(variant);
        page(1);
        kolvartest::clickRow(grid("DBGrid4"), row);
        click("B_foto");
        m_messages->queue(MessageAnswer::Yes);
        click("BModifica");
        QVERIFY(QFile::exists(m_fixture.images + photo));
        QCOMPARE(window()->currentPhoto(), photo);
        // A picture that cannot be read: "Error", nothing changes.
        m_chosenPicture = m_dir.filePath(QStringLiteral("rota.jpg"));
        QVERIFY(testsupport::writeFile(m_chosenPicture, "no es una foto"));
        // Calls the button's handler directly. The text file fails to load as a picture, and the
        // photo saved just before must not become pending again.
        window()->B_fotoClick();
        QCOMPARE(m_messages->texts().last(), text("Error"));
        QVERIFY(!window()->photoChanged());
    }

    // The editing boxes hold Ajo while the plant list made Ñame current:
    // "Guardar" writes Ajo.
    void saveWritesThePlantOfTheBoxes()
    {
        open(TPlantes::Variant::Kolvar);
        page(1);
        // Loads Ajo, code 3, into the editing boxes. The two clicks that follow move the browse
        // side to Ñame, code 5, without touching these boxes.
        kolvartest::clickRow(grid("DBGrid4"), 1);
        QCOMPARE(window()->currentPlantCode(), 3);
        chooseIndication(1);
        clickListed(text("Ñame"));
        type("E_latin", text("Allium sativum L."));
        m_messages->queue(MessageAnswer::Yes);
        click("BModifica");
        QCOMPARE(m_messages->texts().last(), text("Guardar Ajo?"));
        const QList<QVariantMap> rows = testsupport::tableRows(m_fixture.data, QStringLiteral("Plantes.DBF"),
                                                               {QStringLiteral("Pl_Codigo"), QStringLiteral("Pl_castel"), QStringLiteral("Pl_latin")});
        QCOMPARE(rows.size(), 5);
        // Both plants are looked at: Ajo must have the new Latin name, and Ñame must have kept its
        // own name and Latin name, which a save to the wrong record would overwrite.
        for (const QVariantMap &plant : rows) {
            const int code = plant.value(QStringLiteral("Pl_Codigo")).toInt();
            if (code == 3)
                QCOMPARE(plant.value(QStringLiteral("Pl_latin")).toString().trimmed(), text("Allium sativum L."));
            if (code == 5) {
                QCOMPARE(plant.value(QStringLiteral("Pl_castel")).toString().trimmed(), text("Ñame"));
                QCOMPARE(plant.value(QStringLiteral("Pl_latin")).toString().trimmed(), text("Dioscorea alata"));
            }
        }
    }

    // Silvarium is open on the plant tables Kolvar's plant window shares:
    // Kolvar adds a plant, then Silvarium adds one and edits it, then Kolvar
    // edits its own. Each plant keeps its code, its details and its texts.
    void kolvarAndSilvariumAddPlants()
    {
        PlantData silvariumData;
        // Opened before Kolvar's window, so both hold the same tables open during the whole test
        // and neither can rely on what it read at the start.
        QVERIFY(silvariumData.open(m_fixture.data).ok);
        PlantStore silvarium(silvariumData, m_fixture.images, PhotoFormat::Jpeg);
        open(TPlantes::Variant::Kolvar);
        page(1);
        addPlant(text("PlantaDeKolvar"));
        QCOMPARE(window()->currentPlantCode(), 8);

        PlantRecord plant;
        plant.code = silvarium.newCode(); // what Silvarium's "Añadir" shows
        plant.name = text("PlantaDeSilvarium");
        // save reports here the code under which the plant was stored. Kolvar has just taken 8, so
        // it must be 9 even though this side opened the tables before that plant existed.
        int saved = 0;
        QVERIFY(silvarium.save(plant, true, QImage(), &saved).ok);
        QCOMPARE(saved, 9);
        // Goes on from the record as stored, with its final code. The false in the next save means
        // that an existing plant is changed and none is added.
        plant = silvarium.current();
        plant.latin = text("Latinus silvarii");
        QVERIFY(silvarium.save(plant, false, QImage()).ok);

        // Kolvar's boxes still hold plant 8, while the last record added and changed in the table
        // is 9. The save has to find its record by the code and not by position.
        type("E_latin", text("Latinus kolvaris"));
        m_messages->queue(MessageAnswer::Yes);
        click("BModifica");
        QCOMPARE(m_messages->texts().last(), text("Guardar PlantaDeKolvar?"));

        QMap<int, QString> latin;
        for (const QVariantMap &row : testsupport::tableRows(m_fixture.data, QStringLiteral("Plantes.DBF"),
                                                             {QStringLiteral("Pl_Codigo"), QStringLiteral("Pl_latin")}))
            latin.insert(row.value(QStringLiteral("Pl_Codigo")).toInt(), row.value(QStringLiteral("Pl_latin")).toString().trimmed());
        QCOMPARE(planttest::plantNames(m_fixture).values(8), QStringList{text("PlantaDeKolvar")});
        QCOMPARE(planttest::plantNames(m_fixture).values(9), QStringList{text("PlantaDeSilvarium")});
        QCOMPARE(latin.value(8), text("Latinus kolvaris"));
        QCOMPARE(latin.value(9), text("Latinus silvarii"));
        for (const char *table : {"Alter3.DBF", "Alter4.DBF", "Alter5.DBF", "Alter6.DBF", "Alter8.DBF"}) {
            QList<int> codes;
            for (const QVariantMap &row : testsupport::tableRows(m_fixture.data, QLatin1String(table), {QStringLiteral("PL_CODIGO")}))
                codes << row.value(QStringLiteral("PL_CODIGO")).toInt();
            // Exactly one row for each code: 0 would mean lost details, and 2 that both programs
            // wrote under the same code.
            QCOMPARE(codes.count(8), 1);
            QCOMPARE(codes.count(9), 1);
        }
    }

    // Silvarium deletes the plant Kolvar's window is editing: "Guardar"
    // writes nothing, says so, and the window's lists show the plants as
    // stored.
    void saveOfAPlantAnotherProgramDeleted()
    {
        open(TPlantes::Variant::Kolvar);
        page(1);
        kolvartest::clickRow(grid("DBGrid4"), 1);
        QCOMPARE(window()->currentPlantCode(), 3);
        {
            // The block ends Silvarium's hold on the tables before Kolvar saves, so what Kolvar
            // meets is a finished deletion and not a table in use.
            PlantData silvariumData;
            QVERIFY(silvariumData.open(m_fixture.data).ok);
            PlantStore silvarium(silvariumData, m_fixture.images, PhotoFormat::Jpeg);
            QVERIFY(silvarium.remove(3).ok);
        }
        type("E_latin", text("Allium sativum L."));
        // The question is still asked and answered with Yes, since the loss of the plant is
        // noticed while saving. The message about the other program comes after it.
        m_messages->queue(MessageAnswer::Yes);
        click("BModifica");
        QVERIFY(m_messages->texts().last().startsWith(text("Otro programa ha modificado o borrado")));
        QVERIFY(!planttest::plantNames(m_fixture).contains(3));
        // 5 plants less the deleted one. Had the save added Ajo again, there would be 5, so this
        // also shows that nothing was written.
        QCOMPARE(planttest::plantNames(m_fixture).size(), 4);
        QCOMPARE(grid("DBGrid4")->model()->rowCount(), 4);
    }

    // Names identify plants and indications: a second "Tila" or a second
    // "Insomnio" is refused with a message and nothing is stored.
    void namesInUseAreRefused()
    {
        open(TPlantes::Variant::Silvarium);
        page(1);
        addPlant(text("Manzanilla"));
        QCOMPARE(m_messages->texts().last(), text("Ya existe una planta llamada Manzanilla"));
        // A refused name does not end the adding: the window stays in add mode, with the user's
        // entries there to be corrected.
        QVERIFY(window()->addMode());
        QCOMPARE(planttest::plantNames(m_fixture).size(), 5);

        page(2);
        click("Button4");
        type("E_indica1", text("Insomnio"));
        m_messages->queue(MessageAnswer::Yes);
        click("Button5");
        QCOMPARE(m_messages->texts().last(), text("Ya existe la indicación Insomnio"));
        QCOMPARE(title(grid("DBGrid2")), text("3 INDICACIONES"));
        // The heading, the indications table and the links are all checked, since a refused name
        // must leave neither a second Insomnio nor changed links behind.
        QCOMPARE(testsupport::tableRows(m_fixture.data, QStringLiteral("Alter2.DBF"), {QStringLiteral("PL_ACCION")}).size(), 3);
        QCOMPARE(links().size(), 6);
    }

    // The name box takes what the name field holds, so the plant is stored
    // under the name shown and its photo file is found by the stored name.
    void typedNameIsStoredWhole_data()
    {
        QTest::addColumn<TPlantes::Variant>("variant");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("messages");
        // Cut at 50 characters it reads "Hierba de los cuatro caminos del valle alto, varie". The
        // cut falls inside a word, so no blank is lost when the stored name is trimmed.
        const QString longName = text("Hierba de los cuatro caminos del valle alto, variedad de hoja ancha y flor");
        QTest::newRow("Silvarium, 85 characters") << TPlantes::Variant::Silvarium << longName + QString(10, u'z')
                                                  << longName.left(50) << QStringList();
        QTest::newRow("Kolvar, fits exactly") << TPlantes::Variant::Kolvar << longName.left(50) << longName.left(50)
                                              << QStringList();
        // The Greek letters do not fit the field's character set and are refused as they are
        // typed, one message for each. What remains is "Hierba" with a blank behind it, which the
        // trimming removes.
        QTest::newRow("Silvarium, Greek letters")
            << TPlantes::Variant::Silvarium << text("Hierba αβ") << text("Hierba")
            << QStringList{text("El carácter \"α\" no se puede guardar en el campo PL_CASTEL"),
                           text("El carácter \"β\" no se puede guardar en el campo PL_CASTEL")};
    }
    void typedNameIsStoredWhole()
    {
        QFETCH(TPlantes::Variant, variant);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QStringList, messages);
        // The photo file is named after the stored name plus the variant's ending, so the checks
        // below need both parts.
        const QString suffix = variant == TPlantes::Variant::Silvarium ? text(".jpg") : text(".bmp");
        m_chosenPicture = m_dir.filePath(QStringLiteral("elegida") + suffix);
        QVERIFY(platform::savePicture(planttest::testPicture(Qt::green), m_chosenPicture).isEmpty());
        open(variant);
        page(1);
        QCOMPARE(control<QLineEdit>("E_castel")->maxLength(), 50);
        click("BAltas");
        type("E_castel", typed);
        QCOMPARE(control<QLineEdit>("E_castel")->text().trimmed(), stored);
        // Compared before anything is saved, so the messages come from the typing alone.
        QCOMPARE(m_messages->texts(), messages);
        click("B_foto");
        m_messages->queue(MessageAnswer::Yes);
        click("BModifica");
        const QList<QVariantMap> rows = testsupport::tableRows(m_fixture.data, QStringLiteral("Plantes.DBF"),
                                                               {QStringLiteral("Pl_castel"), QStringLiteral("Pl_Foto")});
        QCOMPARE(rows.last().value(QStringLiteral("Pl_castel")).toString().trimmed(), stored);
        QCOMPARE(rows.last().value(QStringLiteral("Pl_Foto")).toString().trimmed(), stored + suffix);
        QVERIFY(QFile::exists(m_fixture.images + stored + suffix));
        QCOMPARE(window()->currentPhoto(), stored + suffix);

        // The photo is the plant's own: shown again, and "Eliminar foto" removes its file.
        kolvartest::clickRow(grid("DBGrid4"), rowOf(grid("DBGrid4"), stored));
        QVERIFY(!control<shared::PictureBox>("Image1")->isEmpty());
        click("Button6");
        // The one message more is the question of "BModifica". With the Greek letters that makes 2
        // + 1 = 3, so removing the photo has neither asked nor said anything.
        QCOMPARE(m_messages->texts().size(), messages.size() + 1);
        QVERIFY(!QFile::exists(m_fixture.images + stored + suffix));
    }

    // The indication box takes what the indication field holds, so the
    // indication and its links keep one text and a plant links to it once.
    void longIndicationLinksOnce()
    {
        open(TPlantes::Variant::Kolvar);
        page(2);
        QCOMPARE(control<QLineEdit>("E_indica1")->maxLength(), 60);
        click("Button4");
        // 71 characters, cut after 60 to "... al cambiar el ti". If the box held the whole text,
        // it would not match the 60 characters stored, and the second link would not be seen as a
        // duplicate.
        const QString typed = text("Dolor de cabeza tras las comidas copiosas y al cambiar el tiempo húmedo");
        type("E_indica1", typed);
        const QString kept = typed.left(60);
        QCOMPARE(control<QLineEdit>("E_indica1")->text(), kept);
        m_messages->queue(MessageAnswer::Yes);
        click("Button5");
        // The first pass stores the link, the second must be refused. The plant is typed again
        // each time because "Button2" empties its box.
        for (int i = 0; i < 2; ++i) {
            type("EPlanta", text("Ajo"));
            m_messages->queue(MessageAnswer::Yes);
            click("Button2");
        }
        QCOMPARE(m_messages->texts().last(), text("La planta ya está asociada a esta indicación"));
        int stored = 0;
        // Each comparison counts as 0 or 1, so the sum is the number of links that carry the kept
        // text.
        for (const QVariantMap &link : links())
            stored += link.value(QStringLiteral("PL_ACCION")).toString().trimmed() == kept;
        QCOMPARE(stored, 1);
    }

    // Three ways out of the same question. Yes stores Tila under code 8 and ends add mode; No
    // stores nothing and stays in add mode with code 8; Cancel stores nothing, ends add mode,
    // empties the name box and leaves code 7.
    void saveAnswers_data()
    {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<int>("plants");
        QTest::addColumn<bool>("addMode");
        QTest::addColumn<int>("code");
        QTest::newRow("yes") << MessageAnswer::Yes << 6 << false << 8;
        QTest::newRow("no") << MessageAnswer::No << 5 << true << 8;
        QTest::newRow("cancel") << MessageAnswer::Cancel << 5 << false << 7;
    }
    void saveAnswers()
    {
        QFETCH(MessageAnswer, answer);
        QFETCH(int, plants);
        QFETCH(bool, addMode);
        QFETCH(int, code);
        open(TPlantes::Variant::Silvarium);
        page(1);
        click("BAltas");
        type("E_castel", text("Tila"));
        m_messages->queue(answer);
        click("BModifica");
        QCOMPARE(planttest::plantNames(m_fixture).size(), plants);
        QCOMPARE(window()->addMode(), addMode);
        QCOMPARE(window()->currentPlantCode(), code);
        if (answer == MessageAnswer::Cancel)
            QCOMPARE(control<QLineEdit>("E_castel")->text(), QString());
        // A plant needs a name.
        control<QLineEdit>("E_castel")->clear();
        click("BModifica");
        QCOMPARE(m_messages->texts().last(), text("Introducir nombre de la planta!"));
    }

    // Closing with plant or indication changes not saved asks; Sí saves
    // them as "Guardar" does, No drops them, Cancelar keeps the window.
    void closingAsksAboutUnsavedChanges_data()
    {
        // Gives 20 rows: for each of the two variants, three kinds of work with three answers
        // each, and one row with nothing changed. In that last row Ok stands for "no answer
        // queued", as no question is expected.
        QTest::addColumn<TPlantes::Variant>("variant");
        QTest::addColumn<QString>("work"); // edit (Ajo's Latin name), new (plant Tila), indication (Tos), none
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("closed");
        const auto variants = {TPlantes::Variant::Silvarium, TPlantes::Variant::Kolvar};
        for (const TPlantes::Variant variant : variants) {
            const char *program = variant == TPlantes::Variant::Silvarium ? "Silvarium" : "Kolvar";
            for (const char *work : {"edit", "new", "indication"}) {
                QTest::addRow("%s, %s, Si", program, work) << variant << work << MessageAnswer::Yes << true << true;
                QTest::addRow("%s, %s, No", program, work) << variant << work << MessageAnswer::No << false << true;
                QTest::addRow("%s, %s, Cancelar", program, work)
                    << variant << work << MessageAnswer::Cancel << false << false;
            }
            QTest::addRow("%s, nothing changed", program) << variant << "none" << MessageAnswer::Ok << false << true;
        }
    }
    void closingAsksAboutUnsavedChanges()
    {
        QFETCH(TPlantes::Variant, variant);
        QFETCH(QString, work);
        QFETCH(MessageAnswer, answer);
        QFETCH(bool, stored);
        QFETCH(bool, closed);
        open(variant);
        QString typed;
        if (work == u"edit") {
            page(1);
            kolvartest::clickRow(grid("DBGrid4"), 1);
            // The text is kept in "typed" while it is typed, since the checks at the end need it
            // for every kind of work.
            type("E_latin", typed = text("Allium nuevo"));
        } else if (work == u"new") {
            page(1);
            click("BAltas");
            type("E_castel", typed = text("Tila"));
        } else if (work == u"indication") {
            page(2);
            click("Button4");
            type("E_indica1", typed = text("Tos"));
        }
        if (answer != MessageAnswer::Ok)
            m_messages->queue(answer);
        // Goes through the close event, unlike the reset in cleanup; that is where the question
        // about unsaved changes is asked.
        window()->close();

        // For a changed plant the question names the plant, Ajo, and not the Latin name that was
        // typed; for new work the typed text is the name.
        const QString name = work == u"edit" ? text("Ajo") : typed;
        // The whole list is compared: one question and no more. So Yes here saves straight away,
        // without the "Guardar ...?" that the button would ask.
        QCOMPARE(m_messages->texts(),
                 work == u"none" ? QStringList() : QStringList{QStringLiteral("Salvar Cambios %1?").arg(name)});
        QCOMPARE(window()->isVisible(), !closed);
        QString latin;
        for (const QVariantMap &row : testsupport::tableRows(m_fixture.data, QStringLiteral("Plantes.DBF"),
                                                             {QStringLiteral("Pl_Codigo"), QStringLiteral("Pl_latin")})) {
            if (row.value(QStringLiteral("Pl_Codigo")).toInt() == 3)
                latin = row.value(QStringLiteral("Pl_latin")).toString().trimmed();
        }
        // Both sides are truth values, so each row also checks what must not happen: the Latin
        // name may be the new one just when this work was to be stored, and the same goes for Tila
        // and for the fourth indication below.
        QCOMPARE(latin == text("Allium nuevo"), stored && work == u"edit");
        QCOMPARE(planttest::plantNames(m_fixture).values().contains(text("Tila")), stored && work == u"new");
        const int indications =
            int(testsupport::tableRows(m_fixture.data, QStringLiteral("Alter2.DBF"), {QStringLiteral("Pl_Accion")}).size());
        QCOMPARE(indications, stored && work == u"indication" ? 4 : 3);
        if (!closed) {
            // After Cancelar the window is still open, and the typed text must still be in its
            // box, ready to be worked on.
            const char *box = work == u"edit" ? "E_latin" : work == u"new" ? "E_castel" : "E_indica1";
            QCOMPARE(control<QLineEdit>(box)->text(), typed);
        }
    }

    // Picking another plant replaces the boxes: unsaved changes are asked
    // about first, and Cancelar stays on the plant being changed.
    void pickingAnotherPlantAsks_data()
    {
        QTest::addColumn<TPlantes::Variant>("variant");
        QTest::addColumn<MessageAnswer>("answer");
        for (const TPlantes::Variant variant : {TPlantes::Variant::Silvarium, TPlantes::Variant::Kolvar}) {
            const char *program = variant == TPlantes::Variant::Silvarium ? "Silvarium" : "Kolvar";
            QTest::addRow("%s, Si", program) << variant << MessageAnswer::Yes;
            QTest::addRow("%s, No", program) << variant << MessageAnswer::No;
            QTest::addRow("%s, Cancelar", program) << variant << MessageAnswer::Cancel;
        }
    }
    void pickingAnotherPlantAsks()
    {
        QFETCH(TPlantes::Variant, variant);
        QFETCH(MessageAnswer, answer);
        open(variant);
        page(1);
        kolvartest::clickRow(grid("DBGrid4"), 0);
        // Taken from the window before the change, so that the end of the test can tell that this
        // very plant was loaded.
        const int otherCode = window()->currentPlantCode();
        const QString otherName = control<QLineEdit>("E_castel")->text();
        kolvartest::clickRow(grid("DBGrid4"), 1);
        QCOMPARE(window()->currentPlantCode(), 3);
        QVERIFY(otherCode != 3);
        // Choosing the same plant again, unchanged, asks nothing.
        kolvartest::clickRow(grid("DBGrid4"), 1);
        QVERIFY(m_messages->shown().isEmpty());

        type("E_latin", text("Allium nuevo"));
        // Queued before the click on the other row, because the question comes up while the grid
        // is still changing its row.
        m_messages->queue(answer);
        kolvartest::clickRow(grid("DBGrid4"), 0);
        QCOMPARE(m_messages->texts(), QStringList{text("Salvar Cambios Ajo?")});
        QString latin;
        for (const QVariantMap &row : testsupport::tableRows(m_fixture.data, QStringLiteral("Plantes.DBF"),
                                                             {QStringLiteral("Pl_Codigo"), QStringLiteral("Pl_latin")})) {
            if (row.value(QStringLiteral("Pl_Codigo")).toInt() == 3)
                latin = row.value(QStringLiteral("Pl_latin")).toString().trimmed();
        }
        // The new Latin name may be stored after Yes and in no other case; after Cancelar it stays
        // in the box alone.
        QCOMPARE(latin == text("Allium nuevo"), answer == MessageAnswer::Yes);
        if (answer == MessageAnswer::Cancel) {
            QCOMPARE(window()->currentPlantCode(), 3);
            QCOMPARE(control<QLineEdit>("E_castel")->text(), text("Ajo"));
            QCOMPARE(control<QLineEdit>("E_latin")->text(), text("Allium nuevo"));
            // The click had already moved the grid to row 0, so refusing to leave Ajo means that
            // the selection has to be put back too.
            QCOMPARE(grid("DBGrid4")->currentIndex().row(), 1);
            return;
        }
        QCOMPARE(window()->currentPlantCode(), otherCode);
        QCOMPARE(control<QLineEdit>("E_castel")->text(), otherName);
        // Nothing is pending any more: closing asks nothing.
        window()->close();
        // Still the one question from before. After Yes as after No, the loaded plant must not
        // count as changed.
        QCOMPARE(m_messages->shown().size(), 1);
        QVERIFY(!window()->isVisible());
    }

    void deletePlant_data() { addVariants(); }
    void deletePlant()
    {
        QFETCH(TPlantes::Variant, variant);
        open(variant);
        page(1);
        kolvartest::clickRow(grid("DBGrid4"), 3); // Ruda, on the placeholder photo
        // Both answers are tried on the same plant: after No all 5 plants are there and the plant
        // stays chosen, so the second click needs no new selection.
        m_messages->queue(MessageAnswer::No);
        click("BBorra");
        QCOMPARE(planttest::plantNames(m_fixture).size(), 5);
        m_messages->queue(MessageAnswer::Yes);
        click("BBorra");
        QCOMPARE(m_messages->texts().last(), text("Eliminar Ruda"));
        QVERIFY(!planttest::plantNames(m_fixture).contains(2));
        QCOMPARE(title(grid("DBGrid4")), text("4 PLANTAS"));
        // Ruda had three red bars, so lime here shows that the page was really emptied and not
        // left as it was.
        QCOMPARE(bars(4), (QList<QColor>{lime, lime, lime}));
        QCOMPARE(control<QLineEdit>("E_castel")->text(), QString());
        // Ruda's photo is the shared placeholder, which other plants may name too, so deleting the
        // plant must not take that file along.
        QVERIFY(QFile::exists(m_fixture.images + QStringLiteral("nodisp.jpg")));
        QVERIFY(QFile::exists(m_fixture.images + QStringLiteral("nodisp.bmp")));
        // Its links stay and the lists skip them; nothing is left to delete.
        click("BBorra");
        QCOMPARE(m_messages->texts().last(), text("Elegir la planta en la lista"));
    }

    // Silvarium says so when there is no photo of the plant's own to delete, whether it has none
    // or shows the placeholder. Kolvar keeps quiet in both cases.
    void deletePhoto_data()
    {
        QTest::addColumn<TPlantes::Variant>("variant");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("Silvarium, own photo") << TPlantes::Variant::Silvarium << 0 << QStringList{};
        QTest::newRow("Silvarium, none") << TPlantes::Variant::Silvarium << 1 << QStringList{text("No existe Imagen!")};
        QTest::newRow("Silvarium, placeholder") << TPlantes::Variant::Silvarium << 3 << QStringList{text("No existe Imagen!")};
        QTest::newRow("Kolvar, none") << TPlantes::Variant::Kolvar << 1 << QStringList{};
        QTest::newRow("Kolvar, placeholder") << TPlantes::Variant::Kolvar << 3 << QStringList{};
    }
    void deletePhoto()
    {
        QFETCH(TPlantes::Variant, variant);
        QFETCH(int, row);
        QFETCH(QStringList, messages);
        open(variant);
        page(1);
        kolvartest::clickRow(grid("DBGrid4"), row);
        click("Button6");
        QCOMPARE(m_messages->texts(), messages);
        // The photo is gone from the window in all rows, even for Ruda, where the placeholder was
        // shown before.
        QVERIFY(window()->photo().isNull());
        // Row 0 is Manzanilla, the owner of the file, so the file must be gone in that row and
        // untouched in the others. The placeholder must survive in all of them.
        QCOMPARE(QFile::exists(m_fixture.images + QStringLiteral("Manzanilla.jpg")), row != 0);
        QVERIFY(QFile::exists(m_fixture.images + QStringLiteral("nodisp.jpg")));
    }

    void indicationEditing()
    {
        open(TPlantes::Variant::Silvarium);
        page(2);
        // Nothing is typed or chosen yet. Both buttons must stop at the empty box, so no answer is
        // queued and each gives the same message.
        click("Button5");
        click("BEliminarP");
        QCOMPARE(m_messages->texts(), (QStringList{text("Introducir Indicación!"), text("Introducir Indicación!")}));

        click("Button4");
        QVERIFY(window()->newIndicationMode());
        type("E_indica1", text("Tos"));
        // The Yes is queued in case the deletion asks. The three indications must still be there,
        // and the new one must still be pending so that the next click can store it.
        m_messages->queue(MessageAnswer::Yes); // "Eliminar" while a new one is pending changes nothing
        click("BEliminarP");
        QCOMPARE(title(grid("DBGrid2")), text("3 INDICACIONES"));
        m_messages->queue(MessageAnswer::Yes);
        click("Button5");
        QCOMPARE(m_messages->texts().last(), text("Guardar Tos?"));
        QCOMPARE(title(grid("DBGrid2")), text("4 INDICACIONES"));
        QVERIFY(!window()->newIndicationMode());

        // A rename leaves the links under the old text.
        chooseIndication(1);
        // Row 1 is Insomnio, whose three links go on carrying the old text after the rename. The
        // renamed indication therefore has no plants, while the number of links stays at 6.
        type("E_indica1", text("Sueño"));
        m_messages->queue(MessageAnswer::Yes);
        click("Button5");
        QCOMPARE(title(grid("DBGrid2")), text("4 INDICACIONES"));
        QCOMPARE(links().size(), 6);
        chooseIndication(2); // in text order after "Sin plantas"
        QCOMPARE(control<QLineEdit>("E_indica1")->text(), text("Sueño"));
        QCOMPARE(listed(), QStringList{});

        // Deleting asks for the text shown in the grid.
        chooseIndication(0);
        // The box now says Insomnio while the grid is on Digestión pesada. Deleting must refuse
        // instead of picking one of the two, and no link may go.
        type("E_indica1", text("Insomnio"));
        m_messages->queue(MessageAnswer::Yes);
        click("BEliminarP");
        QVERIFY(m_messages->texts().last().startsWith(text("La indicación escrita no es la elegida")));
        QCOMPARE(links().size(), 6);
        chooseIndication(0);
        m_messages->queue(MessageAnswer::Yes);
        click("BEliminarP");
        QCOMPARE(m_messages->texts().last(), text("Eliminar Digestión pesada"));
        QCOMPARE(title(grid("DBGrid2")), text("3 INDICACIONES"));
        QCOMPARE(control<QLabel>("Label6")->text(), text("0 Plantas"));
        // Deleting an indication takes its links along, also the one to a plant that does not
        // exist: 6 - 3 = 3. Those left are the ones that still say Insomnio.
        QCOMPARE(links().size(), 3);
        QCOMPARE(control<QLineEdit>("E_indica1")->text(), QString());
    }

    // All rows use Kolvar, because the plant box is read-only in Silvarium and could not be typed
    // into or left unknown.
    void linkMessages_data()
    {
        QTest::addColumn<TPlantes::Variant>("variant");
        QTest::addColumn<QString>("indication");
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("link without indication") << TPlantes::Variant::Kolvar << QString() << text("Ajo") << QByteArray("Button2") << text("Elegir indicación!");
        QTest::newRow("link without plant") << TPlantes::Variant::Kolvar << text("Insomnio") << QString() << QByteArray("Button2") << text("Seleccionar plantas!");
        QTest::newRow("unlink without indication") << TPlantes::Variant::Kolvar << QString() << text("Ajo") << QByteArray("Button3") << text("Introducir indicación!");
        QTest::newRow("unlink without plant") << TPlantes::Variant::Kolvar << text("Insomnio") << QString() << QByteArray("Button3") << text("Introducir planta!");
        QTest::newRow("typed plant unknown") << TPlantes::Variant::Kolvar << text("Insomnio") << text("Tilo") << QByteArray("Button2") << text("Planta no encontrada");
        QTest::newRow("duplicate link") << TPlantes::Variant::Kolvar << text("Insomnio") << text("Ñame") << QByteArray("Button2") << text("La planta ya está asociada a esta indicación");
    }
    void linkMessages()
    {
        QFETCH(TPlantes::Variant, variant);
        QFETCH(QString, indication);
        QFETCH(QString, plant);
        QFETCH(QByteArray, button);
        QFETCH(QString, message);
        open(variant);
        page(2);
        // The indication is typed and not chosen in the grid, so what stands in the box is what
        // the buttons work with.
        type("E_indica1", indication);
        type("EPlanta", plant);
        // An empty box is refused before anything is asked, so an answer is provided just when
        // both boxes are filled.
        if (!indication.isEmpty() && !plant.isEmpty())
            m_messages->queue(MessageAnswer::Yes);
        click(button.constData());
        QCOMPARE(m_messages->texts().last(), message);
        // None of these cases may change the links, neither the refused ones nor those where Yes
        // was given.
        QCOMPARE(links().size(), 6);
        // Linking empties the plant box even when it is refused; unlinking has no such rule here.
        if (button == "Button2")
            QCOMPARE(control<QLineEdit>("EPlanta")->text(), QString());
    }

    void linkAndUnlink_data() { addVariants(); }
    void linkAndUnlink()
    {
        QFETCH(TPlantes::Variant, variant);
        open(variant);
        page(2);
        chooseIndication(1); // Insomnio; the plants are now in code order
        // Choosing the indication put the plants in code order, so row 0 is Ruda with code 2, the
        // lowest code.
        kolvartest::clickRow(grid("DBGrid3"), 0);
        QCOMPARE(control<QLineEdit>("EPlanta")->text(), text("Ruda"));
        QCOMPARE(window()->linkPlantCode(), 2);
        m_messages->queue(MessageAnswer::Yes);
        click("Button2");
        QCOMPARE(m_messages->texts().last(), text("Guardar plantas ?"));
        // One link more than the fixture's 6. The window also has to list the new plant at once
        // and empty the plant box for the next one.
        QCOMPARE(links().size(), 7);
        QVERIFY(listed().contains(text("Ruda")));
        QCOMPARE(control<QLineEdit>("EPlanta")->text(), QString());

        // Manzanilla is linked twice: both links go. Linking put the plants in name order.
        kolvartest::clickRow(grid("DBGrid3"), 1);
        m_messages->queue(MessageAnswer::Yes);
        click("Button3");
        QCOMPARE(m_messages->texts().last(), text("Eliminar Manzanilla?"));
        // 7 - 2 = 5, since one confirmation removes both links to Manzanilla. Insomnio is left
        // with 3 + 1 - 2 = 2 plants, as the label says.
        QCOMPARE(links().size(), 5);
        QCOMPARE(control<QLabel>("Label6")->text(), text("2 Plantas"));
        QStringList left = listed();
        // The variants list the plants in different orders, so the names are sorted before
        // comparing. This sort goes by character code, which puts Ñame after Ruda.
        left.sort();
        QCOMPARE(left, (QStringList{text("Ruda"), text("Ñame")}));
        QCOMPARE(control<QLineEdit>("EPlanta")->text(), QString());
    }

    void kolvarTypedLink()
    {
        open(TPlantes::Variant::Kolvar);
        page(2);
        chooseIndication(2); // Sin plantas
        // Emptying the box by the button comes first, as a user would do before typing a plant for
        // this variant.
        click("Button1");
        QCOMPARE(control<QLineEdit>("EPlanta")->text(), QString());
        type("EPlanta", text("Ajo"));
        m_messages->queue(MessageAnswer::Yes);
        click("Button2");
        // Only a name was typed, so the stored code 3 must have been looked up from it. The new
        // link is the last record of the table.
        QCOMPARE(links().last().value(QStringLiteral("PL_CODIGO")).toInt(), 3);
        QCOMPARE(links().last().value(QStringLiteral("PL_ACCION")).toString().trimmed(), text("Sin plantas"));
    }

    void printouts()
    {
        // The text of the PDF is read with an outside program; where it is not installed the test
        // is skipped instead of failing.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        const QString pdf = m_dir.filePath(QStringLiteral("listado.pdf"));
        // Sends the printing to a file instead of a printer. The setting is static and outlasts
        // the window, so it is cleared again after the second printout.
        platform::PrintJob::setForcedPdfFile(pdf);
        open(TPlantes::Variant::Silvarium);
        kolvartest::doubleClickRow(grid("DBGrid1"), 0); // by name
        window()->findChild<QAction *>(QStringLiteral("Imprimirlistado1"))->trigger();
        QVERIFY(QFile::exists(pdf));
        const QString list = pdfText(pdf);
        QVERIFY2(list.contains(text("**** LISTADO PLANTAS MEDICINALES ****")), qPrintable(list));
        QVERIFY(list.contains(text("Página: 1")));
        // The list is numbered in the order of the grid, which the double click set to names. With
        // 5 plants, Ñame is third and Ruda fifth; by character code Ñame would have come after
        // Ruda.
        QVERIFY(list.contains(text("1- Ajo - Allium sativum")));
        // Spanish order: "Ñame" after the names in N.
        QVERIFY2(list.contains(text("3- Ñame - Dioscorea alata")), qPrintable(list));
        QVERIFY(list.contains(text("5- Ruda - Ruta graveolens")));
        QCOMPARE(control<QLineEdit>("PL_CASTEL")->text(), text("Ruda")); // the last plant stays current

        // Both printouts go to the same file name, so the first is removed to make sure that the
        // second text comes from the second printout.
        QFile::remove(pdf);
        chooseIndication(1);
        window()->findChild<QAction *>(QStringLiteral("ImprimirFichaIndicacin1"))->trigger();
        platform::PrintJob::setForcedPdfFile(QString());
        const QString card = pdfText(pdf);
        QVERIFY(card.contains(text("**** FICHA INDICACIÓN ****")));
        QVERIFY(card.contains(text("Insomnio")));
        QVERIFY(card.contains(text("LISTADO PLANTAS")));
        // The card lists links like the window does: Manzanilla takes numbers 1 and 2, so Ñame is
        // number 3.
        QVERIFY(card.contains(text("3- Ñame")));
    }

    // With the print dialog switch on, cancelling the dialog prints nothing.
    void cancelledPrintDialogPrintsNothing()
    {
        // The values are kept so that they can be put back. With SUITE_PRINT_PDF set, printing
        // would go to a file and the dialog would not come up.
        const QByteArray forced = qgetenv("SUITE_PRINT_PDF");
        const QByteArray home = qgetenv("HOME");
        qunsetenv("SUITE_PRINT_PDF");
        // Home and documents folder are moved into the temporary folder, so a PDF written in spite
        // of the cancelling would land where the search below finds it.
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        qputenv("XDG_DOCUMENTS_DIR", QFile::encodeName(m_dir.filePath(QStringLiteral("Documentos"))));
        open(TPlantes::Variant::Silvarium);
        window()->findChild<QAction *>(QStringLiteral("impresora1"))->trigger();
        // Triggers the printing while something is there to cancel the dialogs, since a modal
        // dialog would otherwise hold up the test. Returns the class names of the dialogs it met.
        const QStringList dialogs = testsupport::cancelDialogsDuring(
            [this] { window()->findChild<QAction *>(QStringLiteral("Imprimirlistado1"))->trigger(); });
        // Put back before the checks, because a check that fails leaves the function at once and
        // later tests need the old values.
        qputenv("SUITE_PRINT_PDF", forced);
        qputenv("HOME", home);
        qunsetenv("XDG_DOCUMENTS_DIR");
        QCOMPARE(dialogs, QStringList{QStringLiteral("QPrintDialog")});
        QVERIFY(m_messages->shown().isEmpty());
        QDirIterator files(m_dir.path(), {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(!files.hasNext());
    }

    void clipboardCard()
    {
        open(TPlantes::Variant::Silvarium);
        kolvartest::clickRow(grid("DBGrid1"), 2);
        window()->findChild<QAction *>(QStringLiteral("Copiarfichaaportapapeles1"))->trigger();
        const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
        QCOMPARE(lines.size(), 24);
        QCOMPARE(lines.at(0), text("PLANTA"));
        QCOMPARE(lines.at(1), text("Ñame"));
        QCOMPARE(lines.at(22), text("SINONIMIA"));
    }

    void printDialogSwitch()
    {
        open(TPlantes::Variant::Silvarium);
        QAction *item = window()->findChild<QAction *>(QStringLiteral("impresora1"));
        QVERIFY(!item->isChecked());
        item->trigger();
        QVERIFY(window()->showPrintDialog());
        QVERIFY(item->isChecked());
        const QString settings = m_fixture.program + QStringLiteral("Reg_Plantas.INI");
        // Written at the moment of the switch, not when the window closes, so the file can be read
        // while the window is open.
        QCOMPARE(platform::IniFile(settings).readString(QStringLiteral("MenuP"), QStringLiteral("Imp")), text("1"));
        item->trigger();
        QCOMPARE(platform::IniFile(settings).readString(QStringLiteral("MenuP"), QStringLiteral("Imp")), text("0"));
        item->trigger();
        // The old window is destroyed before the new one is built, so the switch found on can have
        // come from the settings file alone. The three triggers leave it on: on, off, on.
        m_window.reset();
        open(TPlantes::Variant::Silvarium);
        QVERIFY(window()->showPrintDialog());
    }

    // One item of each kind: a help page, a book and a list of forbidden plants. The files are
    // looked for in the fixture's help folder under exactly these names.
    void documents_data()
    {
        QTest::addColumn<TPlantes::Variant>("variant");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("file");
        QTest::newRow("help") << TPlantes::Variant::Kolvar << QByteArray("EditarPlantas1") << text("Plantas-2-a.htm");
        QTest::newRow("book") << TPlantes::Variant::Silvarium << QByteArray("Botica1") << text("Libro.pdf");
        QTest::newRow("forbidden") << TPlantes::Variant::Silvarium << QByteArray("enEspaa1") << text("Acuerdo Plantas España.htm");
    }
    void documents()
    {
        QFETCH(TPlantes::Variant, variant);
        QFETCH(QByteArray, item);
        QFETCH(QString, file);
        // Records what would be opened instead of starting another program, and has to be there
        // before the item is triggered.
        platform::LaunchRecorder launches;
        open(variant);
        QAction *action = window()->findChild<QAction *>(QString::fromLatin1(item));
        QVERIFY(action);
        action->trigger();
        // The message names the file where it was looked for.
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("No existe el archivo %1").arg(m_fixture.help + file)});
        QVERIFY(launches.requests().isEmpty());
        // The same window is used for both tries, so the file must be looked for at each click and
        // not once at the start.
        QVERIFY(testsupport::writeFile(m_fixture.help + file, "<html></html>"));
        action->trigger();
        QCOMPARE(launches.requests().size(), 1);
        QCOMPARE(launches.requests().first().url.toLocalFile(), m_fixture.help + file);
    }

    void synonymsTypedOnTheBrowsePageAreKept()
    {
        open(TPlantes::Variant::Silvarium);
        kolvartest::clickRow(grid("DBGrid1"), 1);
        auto *synonyms = control<QPlainTextEdit>("PL_SINONIM");
        QVERIFY(!synonyms->isReadOnly());
        QVERIFY(control<QPlainTextEdit>("PL_PRECA")->isReadOnly());
        synonyms->setFocus();
        // The cursor goes to the end of the text first; otherwise the typed words would land in
        // front of the synonyms already there.
        QTest::keyClick(synonyms, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(synonyms, ", ajo blanco");
        // Closing is enough to store this memo, and no question is asked: no answer is queued, and
        // cleanup would report an unexpected message.
        window()->close();
        bool found = false;
        for (const QVariantMap &row : testsupport::tableRows(m_fixture.data, QStringLiteral("Alter8.DBF"),
                                                             {QStringLiteral("PL_CODIGO"), QStringLiteral("Pl_sinonim")})) {
            if (row.value(QStringLiteral("PL_CODIGO")).toInt() == 3) {
                QCOMPARE(row.value(QStringLiteral("Pl_sinonim")).toString(),
                         planttest::detailText(Detail::Synonyms, 3) + QStringLiteral(", ajo blanco"));
                // Without this flag the test would pass when the table had no row for code 3, as
                // the comparison above would never run.
                found = true;
            }
        }
        QVERIFY(found);
    }

    void zoom()
    {
        open(TPlantes::Variant::Silvarium);
        auto *photo = control<shared::PictureBox>("Image1");
        // No plant has been shown yet, so there is no photo and the click must not open the zoom.
        // After Manzanilla is chosen, the same click does.
        QTest::mouseClick(photo, Qt::LeftButton);
        QCOMPARE(m_host.zooms, 0);
        kolvartest::clickRow(grid("DBGrid1"), 0);
        QTest::mouseClick(photo, Qt::LeftButton);
        QCOMPARE(m_host.zooms, 1);
        window()->findChild<QAction *>(QStringLiteral("Acercade1"))->trigger();
        QCOMPARE(m_host.abouts, 1);
    }

private:
    // Runs pdftotext with "-" as its output file, which sends the text to standard output. Waits
    // up to 30 seconds for it.
    static QString pdfText(const QString &pdf)
    {
        QProcess process;
        process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        process.waitForFinished(30000);
        // Runs of blanks are not kept by the text extraction.
        return QString::fromUtf8(process.readAllStandardOutput()).simplified();
    }
};

// The class with Q_OBJECT lives in this .cpp, so its moc output has to be included here, after the
// class.
QTEST_MAIN(TestTPlantes)
#include "tst_tplantes.moc"
