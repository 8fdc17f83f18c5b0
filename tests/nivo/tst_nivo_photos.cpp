/*
 * Tests the page that shows, captures, edits and stores the photos of a client's two ears. A fake
 * host supplies what the page asks of its surroundings: the data module, settings, a capture
 * window on a test video device and a report editor; it also notes the calls it receives. Before
 * each test a temporary program folder with client 12 is made, then the host, then the page
 * connected to the host's capture window. Tests act mostly through menu items and buttons found by
 * object name, and then compare the pictures on view, the files in Img_cli, the rows of the photo
 * table, the messages and the host's counters.
 */
#include "tests/nivo/NivoFixture.h"
#include "tests/nivo/tst_nivo_photos_support.h"
#include "tests/support/TestSupport.h"

#include "nivo/EarPhotos.h"
#include "nivo/EarPhotosHost.h"
#include "nivo/EarPhotosPage.h"
#include "nivo/EarPhotosReport.h"
#include "nivo/NivoSettings.h"
#include "nivo/NivoTables.h"
#include "nivo/TBases.h"
#include "nivo/TVideo.h"

#include "platform/messages/Messages.h"
#include "platform/pictures/Pictures.h"
#include "platform/table/Table.h"
#include "platform/video/TestVideoDriver.h"
#include "platform/video/VideoCap.h"
#include "shared/EditorHost.h"
#include "shared/PictureBox.h"
#include "shared/TYEditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace nivo;
using nivotest::filled;
using nivotest::rgb;
using platform::MessageScript;
using platform::TestVideoDriver;

namespace {

// The report folder is empty here, yet the report test finds the file at its full path in the test
// folder, so that path does not come from this class.
class ReportEditorHost : public shared::EditorHost
{
public:
    QString reportProductWord() const override { return QStringLiteral("Nivo-Test"); }
    QString reportFolder() const override { return {}; }
};

// The reading window as the page sees it: the data module on the test
// folder, the client chosen, and the capture window of the program driven
// by a test device; the other windows are noted.
class FakeHost : public EarPhotosHost
{
public:
    // Members are built in the order of their declaration, whatever the order of this list:
    // m_settings before the folders are read from it, m_video before the capture window and
    // m_editorHost before the editor that use them.
    explicit FakeHost(const QString &programFolder)
        : m_settings(programFolder)
        , m_video(std::unique_ptr<TestVideoDriver>(driver = new TestVideoDriver({{0, QStringLiteral("Cámara")}})))
        , capture(m_settings.folders().capturePrefix, m_video)
        , editor(m_editorHost)
    {
        // The result is dropped here; a connection that failed would show in init, which verifies
        // that the client table opens.
        static_cast<void>(m_bases.connectDatabase(m_settings.folders().dataFolder));
    }

    TBases &bases() const override { return m_bases; }
    const NivoFolders &folders() const override { return m_settings.folders(); }
    QString clientCodeText() const override { return code; }
    QImage clientPhoto() const override { return photo; }
    // The user grabs the side asked for in the capture window and closes it.
    void showEarCapture() override
    {
        ++captures;
        // The window is shown before the frame is set, because the frame is meant for a device
        // that is already connected.
        capture.show();
        // Without a frame the device delivers its own picture, which saveSkipsPlaceholders expects
        // to be patternFrame(1).
        if (!frame.isNull())
            driver->setFrame(frame);
        // Clicking the grab button makes the window emit photoGrabbed, which the tests connect to
        // the page, so the page has the photo before the window closes. With no side set, the
        // window closes with nothing grabbed.
        if (grabSide) {
            const char *button = *grabSide == EarSide::Right ? "SingleImageBtn" : "BitBtn1";
            QTest::mouseClick(capture.findChild<QPushButton *>(button), Qt::LeftButton);
        }
        capture.close();
    }
    // Side and photo are read during the call, so the lists keep what the page offered at the
    // moment it asked for the zoom.
    void showZoom() override { zoomed << page->zoomSide(); zoomedPhotos << page->zoomPhoto(); }
    // An unset pickedDate plays a cancelled picker; the date offered is noted in either case.
    std::optional<QDate> pickDate(const QDate &initial) override
    {
        pickerDates << initial;
        return pickedDate;
    }
    shared::TYEditor &reportEditor() override { return editor; }
    void clearReadingList() override { ++listClears; }
    // Reports success without closing anything. The count lets tests tell a save or cancel that
    // went through from one that kept the reading open.
    bool closeReading() override
    {
        ++closes;
        return true;
    }

    // Points to the device that m_video owns. It has to be declared before m_video: defaults are
    // applied in the order of declaration, so further down its nullptr would overwrite the pointer
    // that the initialiser of m_video has just stored.
    TestVideoDriver *driver = nullptr;

private:
    // Mutable because bases() is const in the interface but hands out a reference that can be
    // changed.
    mutable TBases m_bases;
    NivoSettings m_settings;
    platform::VideoCap m_video;
    ReportEditorHost m_editorHost;

public:
    // Declared after m_video and m_editorHost, so that the capture window and the editor are
    // destroyed before the objects they were built on.
    TVideo capture;
    shared::TYEditor editor;
    // Not owned. It has to be set before a zoom is triggered, since showZoom reads the page
    // through it.
    EarPhotosPage *page = nullptr;
    // 12 is the client that init puts in the table; an empty text means that no client is chosen.
    QString code = QStringLiteral("12");
    QImage photo = filled(Qt::darkYellow, QSize(40, 50));
    std::optional<EarSide> grabSide;
    QImage frame; // what the device delivers once connected
    std::optional<QDate> pickedDate;
    QList<QDate> pickerDates;
    QStringList zoomed;
    QList<QImage> zoomedPhotos;
    int captures = 0;
    int listClears = 0;
    int closes = 0;
};

} // namespace

class TestNivoPhotos : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeHost> m_host;
    std::unique_ptr<EarPhotosPage> m_page;
    std::unique_ptr<MessageScript> m_messages;
    QStringList m_chooserTitles;
    // The answer of the picture chooser; while it is empty the chooser acts like a cancelled
    // dialog.
    QString m_chosenFile;

    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    // Image1 is the right ear and Image4 the left. Image5, which some tests look up themselves,
    // shows the photo of the client.
    shared::PictureBox *picture(EarSide side) const
    {
        return testsupport::child<shared::PictureBox>(m_page.get(), side == EarSide::Right ? "Image1" : "Image4");
    }
    void trigger(const char *item) const { testsupport::child<QAction>(m_page.get(), item)->trigger(); }
    void click(const char *button) const
    {
        QTest::mouseClick(testsupport::child<QPushButton>(m_page.get(), button), Qt::LeftButton);
    }
    QList<QVariantMap> photoRows() const { return nivotest::photoRows(m_dir->path()); }
    // Red for the right ear and blue for the left, so a test can tell the sides apart and a
    // placeholder from a photo. Tests that do not call this run without placeholder files.
    void writePlaceholders()
    {
        QVERIFY(platform::savePicture(filled(Qt::red), path("Imatges/Or_Der.bmp")).isEmpty());
        QVERIFY(platform::savePicture(filled(Qt::blue), path("Imatges/Or_Izq.bmp")).isEmpty());
    }
private slots:
    // The order counts: the folder tree and the client's row come first, then the host that
    // connects to them, then the page that is built on the host.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(nivotest::createTree(m_dir->path(), {{"DESC1", "Auriculoterapia"}, {"NOMP", "Ana Ruiz"}}));
        QVERIFY(testsupport::fillTable(nivotest::dataFolder(m_dir->path()), QLatin1String(TableName::Clientes),
                                       {{{"CODI", 12}, {"NOM", "Marta Puig"}, {"POB", "Tremp"}, {"SEX", "M"}}}));
        m_host = std::make_unique<FakeHost>(m_dir->path());
        QVERIFY(m_host->bases().clients()->open());
        m_page = std::make_unique<EarPhotosPage>(*m_host);
        m_host->page = m_page.get();
        // The capture window does not know the page, so a grab reaches it only through this
        // connection.
        QObject::connect(&m_host->capture, &TVideo::photoGrabbed, m_page.get(), &EarPhotosPage::showCapturedPhoto);
        m_chooserTitles.clear();
        m_chosenFile.clear();
        // Takes the place of the file dialog, which would hold up the test until someone answered
        // it, and notes the title the page asked for.
        m_page->setPictureChooser([this](QWidget *, const QString &title) {
            m_chooserTitles << title;
            return m_chosenFile;
        });
        m_messages = std::make_unique<MessageScript>();
    }

    // The page goes first because it was built on a reference to the host. The folder goes last,
    // after the host that has tables open in it.
    void cleanup()
    {
        m_page.reset();
        m_host.reset();
        m_messages.reset();
        m_dir.reset();
    }

    // With no row in the photo table the page shows the two placeholder files but does not count
    // them as held. That difference is what keeps them from being saved later.
    void clientWithoutRecordShowsThePlaceholders()
    {
        writePlaceholders();
        m_page->showClient();
        QCOMPARE(rgb(picture(EarSide::Right)->picture()), filled(Qt::red));
        QCOMPARE(rgb(picture(EarSide::Left)->picture()), filled(Qt::blue));
        QVERIFY(!m_page->holdsClientPhoto(EarSide::Right));
        QVERIFY(!m_page->holdsClientPhoto(EarSide::Left));
        QCOMPARE(testsupport::child<shared::PictureBox>(m_page.get(), "Image5")->picture(), m_host->photo);
        QVERIFY(m_messages->shown().isEmpty());
    }

    // The shipped placeholders, and a grab of the right ear beside them.
    void shippedPlaceholders()
    {
        const testsupport::ProgramFolder shipped(testsupport::ProgramFolder::Contents::Shipped);
        QVERIFY2(shipped.isReady(), qPrintable(shipped.whyNot()));
        // Declared before the page, so at the end of the test the page is destroyed while its host
        // still exists. The lines after it repeat the wiring of init for this second pair.
        FakeHost host(shipped.path());
        EarPhotosPage page(host);
        host.page = &page;
        QObject::connect(&host.capture, &TVideo::photoGrabbed, &page, &EarPhotosPage::showCapturedPhoto);
        page.resize(760, 480);
        page.showClient();
        for (EarSide ear : {EarSide::Right, EarSide::Left}) {
            QVERIFY(!page.photo(ear).isNull());
            QVERIFY(!page.holdsClientPhoto(ear));
        }
        host.grabSide = EarSide::Right;
        // Only the right ear is grabbed, so the left one must go on counting as a placeholder.
        page.Button5Click();
        QVERIFY(page.holdsClientPhoto(EarSide::Right));
        QVERIFY(!page.holdsClientPhoto(EarSide::Left));
        testsupport::saveShot(&page, QStringLiteral("nivo_photos_page_shipped"));
        QVERIFY(m_messages->shown().isEmpty());
    }

    // No placeholder files are written here. Both ears stay empty without a message, and the photo
    // of the client still appears.
    void missingPlaceholdersStopNothing()
    {
        m_page->showClient();
        QVERIFY(picture(EarSide::Right)->isEmpty());
        QVERIFY(picture(EarSide::Left)->isEmpty());
        QVERIFY(m_messages->shown().isEmpty());
        QCOMPARE(testsupport::child<shared::PictureBox>(m_page.get(), "Image5")->picture(), m_host->photo);
    }

    void clientWithRecordShowsItsPhotos()
    {
        writePlaceholders();
        QVERIFY(platform::savePicture(filled(Qt::green), path("Img_cli/12D.bmp")).isEmpty());
        // The record names a file for each ear, but only 12D.bmp has been written, so the test
        // covers a found and a missing file at once.
        QVERIFY(testsupport::fillTable(nivotest::dataFolder(m_dir->path()), QLatin1String(TableName::Photos),
                                       {{{"Codi", 12}, {"Or_D", "12D.bmp"}, {"Or_I", "12I.bmp"}}}));
        m_page->showClient();
        QCOMPARE(rgb(picture(EarSide::Right)->picture()), filled(Qt::green));
        QVERIFY(m_page->holdsClientPhoto(EarSide::Right));
        // Named in the record but missing on the disk: empty.
        QVERIFY(picture(EarSide::Left)->isEmpty());
        QCOMPARE(m_page->rightPhotoFile(), QStringLiteral("12D.bmp"));
        // The name comes from the record, even though no such file could be loaded.
        QCOMPARE(m_page->leftPhotoFile(), QStringLiteral("12I.bmp"));
    }

    // Client 12 captures the right ear and opens a bitmap for the left one,
    // saves, and saves again later: two files and one record, edited.
    void saveStoresTheClientsPhotosInBase()
    {
        writePlaceholders();
        m_page->showClient();
        m_host->grabSide = EarSide::Right;
        // Pattern 5 is not what the device delivers by itself, so a match proves that the photo
        // came from this frame.
        m_host->frame = TestVideoDriver::patternFrame(5);
        click("Button5");
        QCOMPARE(rgb(picture(EarSide::Right)->picture()), rgb(TestVideoDriver::patternFrame(5)));
        QCOMPARE(rgb(picture(EarSide::Left)->picture()), filled(Qt::blue)); // the other side keeps its photo
        QVERIFY(platform::savePicture(filled(Qt::magenta), path("elegida.bmp")).isEmpty());
        m_chosenFile = path("elegida.bmp");
        trigger("MenuItem3");
        QCOMPARE(m_chooserTitles, QStringList{"Abrir Fichero para Imagen Izquierda (formato BMP)"});
        testsupport::saveShot(m_page.get(), QStringLiteral("nivo_photos_page"));

        // The save puts the current date in the record; the fixed clock makes that date known for
        // as long as this object lives.
        const testsupport::FixedClock clock(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        click("Button6");
        QCOMPARE(nivotest::onDisk(path("Img_cli/12D.bmp")), rgb(TestVideoDriver::patternFrame(5)));
        QCOMPARE(nivotest::onDisk(path("Img_cli/12I.bmp")), filled(Qt::magenta));
        QList<QVariantMap> rows = photoRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("Codi").toInt(), 12);
        QCOMPARE(rows[0].value("Data").toDate(), QDate(2026, 12, 17));
        QCOMPARE(rows[0].value("Or_D").toString(), QStringLiteral("12D.bmp"));
        QCOMPARE(rows[0].value("Or_I").toString(), QStringLiteral("12I.bmp"));
        QCOMPARE(m_host->closes, 1);
        // Back to the placeholders after the save.
        QCOMPARE(rgb(picture(EarSide::Right)->picture()), filled(Qt::red));
        QCOMPARE(rgb(picture(EarSide::Left)->picture()), filled(Qt::blue));

        // Second round for the same client: only the right photo changes. The row count must stay
        // at 1, so the save edits the record, and the left file must still hold the magenta
        // picture from the first round.
        m_page->showClient();
        QApplication::clipboard()->setImage(filled(Qt::cyan));
        trigger("Pegardesdeportapapeles1");
        click("Button6");
        QCOMPARE(nivotest::onDisk(path("Img_cli/12D.bmp")), filled(Qt::cyan));
        QCOMPARE(nivotest::onDisk(path("Img_cli/12I.bmp")), filled(Qt::magenta));
        rows = photoRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(m_host->closes, 2);
        QVERIFY(m_messages->shown().isEmpty());
    }

    // A placeholder is never stored as a photo of the client.
    void saveSkipsPlaceholders()
    {
        // With nothing but placeholders on view, the save shows a message, writes neither row nor
        // file and leaves the reading open.
        writePlaceholders();
        m_page->showClient();
        click("Button6");
        QCOMPARE(m_messages->texts(), QStringList{EarPhotoStore::nothingToSaveText()});
        QVERIFY(photoRows().isEmpty());
        QVERIFY(!QFileInfo::exists(path("Img_cli/12D.bmp")));
        QCOMPARE(m_host->closes, 0);

        // One grabbed ear is enough for a save. The right side still shows its placeholder, so its
        // field in the record stays empty.
        m_host->grabSide = EarSide::Left;
        trigger("MenuItem2");
        click("Button6");
        QVERIFY(!QFileInfo::exists(path("Img_cli/12D.bmp")));
        QCOMPARE(nivotest::onDisk(path("Img_cli/12I.bmp")), rgb(TestVideoDriver::patternFrame(1)));
        // value(0) gives an empty map when no row was written. This check would pass even then,
        // and it is the next one, on Or_I, that proves the row exists.
        QCOMPARE(photoRows().value(0).value("Or_D").toString(), QString());
        QCOMPARE(photoRows().value(0).value("Or_I").toString(), QStringLiteral("12I.bmp"));
    }

    // A capture made for client 5 is gone when the window shows client 12.
    void anotherClientsCaptureIsNotStored()
    {
        writePlaceholders();
        m_host->code = QStringLiteral("5");
        m_page->showClient();
        m_host->grabSide = EarSide::Right;
        trigger("CapturarImagen1");
        QVERIFY(m_page->holdsClientPhoto(EarSide::Right));
        m_host->code = QStringLiteral("12");
        // Showing another client has to drop the unsaved grab, or a picture of client 5 would be
        // stored as 12D.bmp.
        m_page->showClient();
        click("Button6");
        QVERIFY(!QFileInfo::exists(path("Img_cli/12D.bmp")));
        QVERIFY(photoRows().isEmpty());
    }

    // A photo is held, but there is no client to file it under. The save then writes no row and
    // still closes the reading, unlike a save with only placeholders, which keeps it open.
    void noClientSavesNothingAndCloses()
    {
        m_host->code = QString();
        m_page->showClient();
        m_page->showCapturedPhoto(EarSide::Right, filled(Qt::green));
        click("Button6");
        QVERIFY(photoRows().isEmpty());
        QCOMPARE(m_host->closes, 1);
    }

    // Cancel throws away the unsaved photo: the placeholder comes back, the reading closes and no
    // row is written. The photo is handed to the page directly, the way the signal of the capture
    // window would do it.
    void cancelResetsAndCloses()
    {
        writePlaceholders();
        m_page->showClient();
        m_page->showCapturedPhoto(EarSide::Left, filled(Qt::green));
        click("Button8");
        QCOMPARE(rgb(picture(EarSide::Left)->picture()), filled(Qt::blue));
        QCOMPARE(m_host->closes, 1);
        QVERIFY(photoRows().isEmpty());
    }

    // Each menu item does the same on both photos.
    void menusOfBothSides_data()
    {
        // The object names of the items give no hint of their side, so the rows spell them out.
        // The zoom side is D or E, while the stored files use D and I.
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("zoomItem");
        QTest::addColumn<QString>("openItem");
        QTest::addColumn<QString>("pasteItem");
        QTest::addColumn<QString>("copyItem");
        QTest::addColumn<QString>("deleteItem");
        QTest::addColumn<QString>("zoomSide");
        QTest::addColumn<QString>("title");
        QTest::newRow("right") << int(EarSide::Right) << "Ampliar1" << "AbrirficheroImagen1"
                               << "Pegardesdeportapapeles1" << "Copiaraportapapeles1" << "MenuItem7" << "D"
                               << "Abrir Fichero para Imagen Derecha (formato BMP)";
        QTest::newRow("left") << int(EarSide::Left) << "MenuItem1" << "MenuItem3" << "MenuItem4" << "MenuItem5"
                              << "MenuItem6" << "E" << "Abrir Fichero para Imagen Izquierda (formato BMP)";
    }

    void menusOfBothSides()
    {
        QFETCH(int, side);
        QFETCH(QString, zoomItem);
        QFETCH(QString, openItem);
        QFETCH(QString, pasteItem);
        QFETCH(QString, copyItem);
        QFETCH(QString, deleteItem);
        QFETCH(QString, zoomSide);
        QFETCH(QString, title);
        const EarSide ear = EarSide(side);
        // No placeholders exist yet, so both photos start empty; the cancelled open and the first
        // delete below rely on that.
        m_page->showClient();

        // Open: the side's title; a cancelled dialog changes nothing.
        trigger(openItem.toLatin1());
        QCOMPARE(m_chooserTitles, QStringList{title});
        QVERIFY(picture(ear)->isEmpty());
        QVERIFY(platform::savePicture(filled(Qt::green), path("elegida.bmp")).isEmpty());
        m_chosenFile = path("elegida.bmp");
        trigger(openItem.toLatin1());
        QCOMPARE(rgb(picture(ear)->picture()), filled(Qt::green));

        // Zoom: the zoom window gets this side's photo.
        trigger(zoomItem.toLatin1());
        QCOMPARE(m_host->zoomed, QStringList{zoomSide});
        QCOMPARE(rgb(m_host->zoomedPhotos.value(0)), filled(Qt::green));

        // Copy, then paste; a clipboard without a picture says "Error" and
        // keeps the photo.
        trigger(copyItem.toLatin1());
        QCOMPARE(rgb(QApplication::clipboard()->image()), filled(Qt::green));
        // Cyan replaces the copied green, so the paste can be told from the photo that was already
        // there.
        QApplication::clipboard()->setImage(filled(Qt::cyan));
        trigger(pasteItem.toLatin1());
        QCOMPARE(rgb(picture(ear)->picture()), filled(Qt::cyan));
        QApplication::clipboard()->clear();
        trigger(pasteItem.toLatin1());
        QCOMPARE(m_messages->texts(), QStringList{"Error"});
        QCOMPARE(rgb(picture(ear)->picture()), filled(Qt::cyan));

        // Delete without a placeholder empties the photo; with one, shows it.
        trigger(deleteItem.toLatin1());
        QVERIFY(picture(ear)->isEmpty());
        QVERIFY(!m_page->holdsClientPhoto(ear));
        // Copying an empty photo gives the second message. Messages add up over the test, so the
        // list now holds both.
        trigger(copyItem.toLatin1());
        QCOMPARE(m_messages->texts(), (QStringList{"Error", "Error"}));
        m_page->showCapturedPhoto(ear, filled(Qt::green));
        // The files appear only after showClient has run, so the delete that follows has to read
        // them from the disk at that moment.
        writePlaceholders();
        trigger(deleteItem.toLatin1());
        QCOMPARE(rgb(picture(ear)->picture()), filled(ear == EarSide::Right ? Qt::red : Qt::blue));
        QVERIFY(!m_page->holdsClientPhoto(ear));
    }

    void menusAsDeclared_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::newRow("right") << "PopupMenu1" << "IMAGEN DERECHA";
        QTest::newRow("left") << "PopupMenu2" << "IMAGEN IZQUIERDA";
    }

    void menusAsDeclared()
    {
        QFETCH(QString, menu);
        QFETCH(QString, title);
        QStringList items;
        // Separators become dashes, so that one comparison covers the texts, their order and their
        // grouping.
        for (const QAction *action : testsupport::child<QMenu>(m_page.get(), menu.toLatin1())->actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(items, (QStringList{title, "Ampliar imagen", "-", "Abrir fichero Imagen BMP",
                                     "Capturar Imagen en Video", "Pegar desde portapapeles", "-",
                                     "Copiar a portapapeles", "-", "Añadir Fecha", "-", "Borrar imagen"}));
        // The first entry is the heading of the menu, disabled so that it cannot be chosen.
        QVERIFY(!testsupport::child<QMenu>(m_page.get(), menu.toLatin1())->actions().first()->isEnabled());
        QStringList buttons;
        for (const char *name : {"Informe", "Button5", "Button6", "Button8"})
            buttons << testsupport::child<QPushButton>(m_page.get(), name)->text();
        QCOMPARE(buttons, (QStringList{"Informe", "Capturar imagen", "Guardar imagen", "Cancelar"}));
    }

    // The stamp goes on the photo's top-left corner, the rest stays; a
    // cancelled picker changes nothing.
    void addDateStampsThePhoto_data()
    {
        // The numbers in the item names run against the sides: AadirFecha2 stamps the right photo
        // and AadirFecha1 the left.
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("item");
        QTest::newRow("right") << int(EarSide::Right) << "AadirFecha2";
        QTest::newRow("left") << int(EarSide::Left) << "AadirFecha1";
    }

    void addDateStampsThePhoto()
    {
        QFETCH(int, side);
        QFETCH(QString, item);
        const EarSide ear = EarSide(side);
        const testsupport::FixedClock clock(QDateTime(QDate(2026, 12, 17), QTime(9, 5, 3)));
        m_page->showClient();
        const QImage original = filled(Qt::red, QSize(320, 240));
        m_page->showCapturedPhoto(ear, original);
        trigger(item.toLatin1());
        // The picker is offered the current date. pickedDate is still unset, so this first round
        // is the cancelled one and the photo must come out unchanged.
        QCOMPARE(m_host->pickerDates, QList<QDate>{QDate(2026, 12, 17)});
        QCOMPARE(rgb(picture(ear)->picture()), original);

        m_host->pickedDate = QDate(2026, 12, 17);
        trigger(item.toLatin1());
        const QImage stamped = rgb(picture(ear)->picture());
        QCOMPARE(stamped.size(), original.size());
        // The place 3,3 lies inside the stamp and must be white, while 300,200 lies far from it
        // and keeps the red of the photo.
        QCOMPARE(stamped.pixelColor(3, 3), QColor(Qt::white));
        QCOMPARE(stamped.pixelColor(300, 200), QColor(Qt::red));
        QVERIFY(stamped.copy(0, 0, 200, 20) != original.copy(0, 0, 200, 20));
        // A stamped photo must still count as the client's own, or it would be left out of the
        // next save.
        QVERIFY(m_page->holdsClientPhoto(ear));
        testsupport::saveShot(stamped, QStringLiteral("nivo_photos_stamp_") + item);
    }

    void borrarListaClearsTheReadingList()
    {
        QAction *clear = testsupport::child<QAction>(m_page.get(), "Borrar1");
        QCOMPARE(clear->text(), QStringLiteral("Borrar Lista"));
        clear->trigger();
        // The total stays at one clear, so this item must leave the reading list alone.
        testsupport::child<QAction>(m_page.get(), "GuardarLista1")->trigger();
        QCOMPARE(m_host->listClears, 1);
    }

    // The page asks for a client and must not open the editor. Nothing here would close the
    // editor, and the click returns only once it is closed.
    void reportNeedsAClient()
    {
        m_host->code = QString();
        m_page->showClient();
        click("Informe");
        QCOMPARE(m_messages->texts(), QStringList{"SELECCIONAR CONSULTANTE"});
    }

    // A new report starts with the heading and reaches the disk only when
    // the editor saves it; a stored one is shown unchanged.
    void reportOpensInTheEditor_data()
    {
        // An empty value means that no report file exists beforehand, since the test writes one
        // only when there is something to store.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("lines");
        const QString rule(200, u'-');
        // The heading takes DESC1 and NOMP from the tree made in init, and NOM, POB and SEX from
        // the client's row. Fields without a value still leave their dashes, as in the address
        // line.
        QTest::newRow("new") << QByteArray()
                             << QStringList{"Centro de prueba - Auriculoterapia - Ana Ruiz",
                                            "c/.  -  -  - ",
                                            "",
                                            rule,
                                            "12 - Marta Puig - Tremp",
                                            " - Sexo: M",
                                            rule,
                                            "PABELLON AURICULAR DERECHO:",
                                            "",
                                            "PABELLON AURICULAR IZQUIERDO:",
                                            ""};
        QTest::newRow("stored") << QByteArray("Visita del lunes.\nSin cambios.")
                                << QStringList{"Visita del lunes.", "Sin cambios."};
    }

    void reportOpensInTheEditor()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, lines);
        if (!stored.isEmpty())
            QVERIFY(testsupport::writeFile(path("Informes12"), stored));
        m_page->showClient();
        QString text;
        QString file;
        // The click on Informe does not return until the editor closes, so the timer is set
        // beforehand. It fires in the editor's own event loop, reads the text and the file name,
        // and closes the editor without saving.
        QTimer::singleShot(0, this, [this, &text, &file] {
            text = m_host->editor.editor()->toPlainText();
            file = m_host->editor.fileName();
            m_host->editor.reject();
        });
        click("Informe");
        QCOMPARE(file, path("Informes12"));
        QCOMPARE(text.split(u'\n'), lines);
        // A new report that was closed unsaved must leave no file behind, while a stored one must
        // still be there.
        QCOMPARE(QFileInfo::exists(path("Informes12")), !stored.isEmpty());
    }
};

QTEST_MAIN(TestNivoPhotos)
#include "tst_nivo_photos.moc"
