/*
 * Drives the consultation window as a user would, with real clicks on its client grid, reading
 * list, buttons and charts, over tables and settings in a temporary folder. Choosing a client
 * lists his readings; double clicking one loads it into one of two table slots in turn, and each
 * slot feeds one series of both the line and the bar chart. A fake host supplies tables and
 * settings and records what the window asks of it. Message boxes, colour dialogs, program launches
 * and PDF output are scripted or recorded, so answers must be queued before the action that asks.
 */
#include "tests/nivo/ConsultationHistory.h"
#include "tests/nivo/NivoFixture.h"
#include "tests/support/TestSupport.h"

#include "nivo/ConsultationHost.h"
#include "nivo/NivoSettings.h"
#include "nivo/NivoTables.h"
#include "nivo/TBases.h"
#include "nivo/Tconsulta.h"

#include "platform/chart/Chart.h"
#include "platform/launcher/Launcher.h"
#include "platform/messages/Messages.h"
#include "platform/pictures/Pictures.h"
#include "platform/printing/PrintJob.h"
#include "platform/settings/IniFile.h"
#include "platform/table/Table.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace nivo;

using nivotest::kHistory;

namespace {

// The clients of the stored readings, by code.
const char *const kNames[] = {"", "ANA PUIG", "BEA SOLER", "CARLOS VIDAL"};

// Takes the main window's place: it owns the settings and tables the window works on and notes the
// calls made to it, so a test can check what was passed on.
class FakeHost : public ConsultationHost
{
public:
    explicit FakeHost(const QString &programFolder)
        : m_settings(programFolder)
    {
    }

    TBases &bases() const override { return m_bases; }
    const NivoFolders &folders() const override { return m_settings.folders(); }
    const NivoSettings &settings() const override { return m_settings; }
    void showZoom() override { ++zooms; }
    void showOnAtlas(const QList<EarReadingRow> &rows) override { atlasRows << rows; }

    int zooms = 0;
    // One entry per call, so size() tells how often the atlas was asked for and an empty list
    // means it was not.
    QList<QList<EarReadingRow>> atlasRows;

private:
    NivoSettings m_settings;
    // Mutable because bases() is const in the interface but hands out a reference through which
    // the tables are changed.
    mutable TBases m_bases;
};

} // namespace

// Fixture around one window. The window is built on the host and uses its tables, so the host has
// to outlive it; the declaration order and cleanup() both keep to that.
class TestNivoConsulta : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<FakeHost> m_host;
    std::unique_ptr<Tconsulta> m_window;
    std::unique_ptr<platform::MessageScript> m_messages;

    QString folder() const { return m_dir.path(); }
    QString data() const { return nivotest::dataFolder(folder()); }
    TBases &bases() const { return m_host->bases(); }
    Tconsulta *window() const { return m_window.get(); }
    template <typename T>
    T *child(const char *name) const
    {
        return testsupport::child<T>(window(), name);
    }
    QListWidget *list(const char *name = "ListBox1") const { return child<QListWidget>(name); }
    // Static and given the list itself, so it serves ListBox1 and the two value lists alike.
    static QStringList lines(QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // Opens the settings file anew on each call, so it shows what the window has written to disk
    // and not a value held in memory. Reads the Graf3 section alone.
    QString setting(const QString &key) const
    {
        return platform::IniFile(nivotest::settingsPath(folder())).readString(QStringLiteral("Graf3"), key);
    }
    // Codes in the slot's own row order, repeats included, since a point read on both ears appears
    // twice. Padding is trimmed so they compare with plain literals.
    QStringList slotCodes(int which) const
    {
        QStringList codes;
        platform::Table *slot = bases().slot(which);
        for (int row = 0; row < slot->recordCount(); ++row)
            codes << slot->valueAt(row, slot->fieldIndex("Num")).toString().trimmed();
        return codes;
    }

    // A failed check returns from this helper and not from the test that called it; the same holds
    // for the other helpers with checks in them.
    void open()
    {
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    // Finds the client by name in the first column, so it does not depend on how the grid is
    // sorted. The code serves as index into kNames and must be 1 to 3.
    void clickClient(int code)
    {
        auto *grid = child<QTableView>("DBGrid1");
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QModelIndex index = grid->model()->index(row, 0);
            if (grid->model()->data(index).toString().trimmed() == QLatin1String(kNames[code])) {
                // The row is scrolled into view first, as visualRect() gives a usable place to
                // click only for a visible cell. Item views take their mouse events on the
                // viewport.
                grid->scrollTo(index);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
                QCOMPARE(window()->chosenClientCode(), code);
                return;
            }
        }
        QFAIL("cliente no está en la lista");
    }

    // Double clicks the list line of a reading.
    void loadReading(int number)
    {
        for (int i = 0; i < list()->count(); ++i) {
            // The space after the number keeps a short one from matching a longer one: 6 followed
            // by a space does not fit "60     - 15/03/2024".
            if (list()->item(i)->text().startsWith(QString::number(number) + ' ')) {
                list()->setCurrentRow(i);
                const QPoint at = list()->visualItemRect(list()->item(i)).center();
                QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("lectura %1 no está en la lista").arg(number)));
    }

    // Moves the current line without a mouse click, so the test can tell the highlighted reading
    // from the one loaded last. Deletion acts on the highlighted one.
    void highlight(int number)
    {
        for (int i = 0; i < list()->count(); ++i) {
            if (list()->item(i)->text().startsWith(QString::number(number) + ' '))
                return list()->setCurrentRow(i);
        }
        QFAIL("lectura no está en la lista");
    }

    // Looks under the chart shown at that moment, as each chart carries its own actions. The name
    // must be that of an existing action.
    void triggerChartItem(const char *name)
    {
        window()->shownChart()->findChild<QAction *>(QString::fromLatin1(name))->trigger();
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The temporary folder lives as long as the test object, so it is emptied here to keep
        // files of one test, such as a PDF or logo, out of the next.
        QDir(folder()).removeRecursively();
        QVERIFY(QDir().mkpath(folder()));
        // DESC1 reappears in the practice line that printsTheChartReport() expects on paper.
        QVERIFY(nivotest::createTree(folder(), {{"DESC1", "Auriculoterapia"}, {"CALLE", "Calle Mayor 1"},
                                                {"POB", "Lleida"}, {"CP", "25001"}, {"PROV", "Lleida"},
                                                {"TELF", "973000000"}, {"FAX", "973111111"}}));
        QList<QVariantMap> clients;
        // Codes start at 1; the empty first entry of kNames lets a code be used as its index.
        for (int code = 1; code <= 3; ++code)
            clients << QVariantMap{{"CODI", code}, {"NOM", kNames[code]}};
        QString error;
        QVERIFY2(testsupport::fillTable(data(), "CLIENTES", clients, &error), qPrintable(error));
        QVERIFY2(testsupport::fillTable(data(), "Tclient2", nivotest::historyRows(), &error), qPrintable(error));
        // The one disease on file; its name is the one shown in the label "PUNTOS ASMA" of reading
        // 60.
        QVERIFY(testsupport::fillTable(data(), "enferm2", {{{"CD", 12}, {"COD", 3}, {"ENF", "ASMA"}}}, &error));

        // In place before the window exists, so its questions meet queued answers.
        m_messages = std::make_unique<platform::MessageScript>();
        m_host = std::make_unique<FakeHost>(folder());
        // Built before the database is connected: the constructor has to manage without open
        // tables, and the tests rely on the tables being there only once the window is shown.
        m_window = std::make_unique<Tconsulta>(*m_host);
        // What the main window's start-up leaves behind.
        QVERIFY(bases().connectDatabase(data()));
        QVERIFY(bases().practice()->open());
        QVERIFY(bases().diseases()->open());
    }

    // The window goes before the host whose tables it uses. The forced PDF path is static and
    // would otherwise send a later test's printing to the old file.
    void cleanup()
    {
        m_window.reset();
        m_host.reset();
        m_messages.reset();
        platform::PrintJob::setForcedPdfFile(QString());
    }

    void createdWithoutTouchingTables()
    {
        // A second host and window that are not connected to any database, so a constructor that
        // opened the clients table would show up here.
        FakeHost host(folder());
        Tconsulta window(host);
        QCOMPARE(window.objectName(), QStringLiteral("consulta"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Consulta de lecturas"));
        QVERIFY(!host.bases().clients()->isActive());
    }

    void clientChoiceListsLabelledReadings()
    {
        open();
        QCOMPARE(window()->chart(Tconsulta::Lineas)->title(), QStringLiteral("GRAFICA NIVO-TEST"));
        // The bar chart's first title differs by a letter from the one it has after a client is
        // chosen; both are compared exactly.
        QCOMPARE(window()->chart(Tconsulta::Barras)->title(), QStringLiteral("GrRAFICA NIVO-TEST"));
        QVERIFY(child<QCheckBox>("CheckBox1")->isVisible());
        clickClient(1);
        QCOMPARE(child<QLabel>("Label2")->text(), QStringLiteral("ANA PUIG"));
        // Each line is number, date and label. Reading 123456 has no name to add, so its label
        // ends in the blank after PUNTOS, and that blank is part of the comparison.
        QCOMPARE(lines(list()), QStringList({"57     - 15/03/2024     - PUNTOS LOBULO",
                                             "60     - 15/03/2024     - PUNTOS ASMA",
                                             "123456     - 15/03/2024     - PUNTOS "}));
        QCOMPARE(list()->currentRow(), 2); // the newest
        QCOMPARE(window()->chart(Tconsulta::Barras)->title(), QStringLiteral("GRAFICA NIVO-TEST"));
        // Client 3 has no readings; the lines of client 1 must not stay behind.
        clickClient(3);
        QCOMPARE(list()->count(), 0);
    }

    // A, B, C go to punts4, punts5, punts4; the titles name the last one.
    void loadsAlternately()
    {
        // currentReading() gives the slot filled last, so three loads in a row read 1, 2, 1.
        open();
        clickClient(1);
        loadReading(57);
        QCOMPARE(window()->currentReading(), 1);
        QCOMPARE(slotCodes(1), QStringList({"028.C", "081.F1", "028.C"}));
        QCOMPARE(window()->chart(Tconsulta::Lineas)->title(), QStringLiteral("PUNTOS LOBULO"));
        loadReading(60);
        QCOMPARE(window()->currentReading(), 2);
        // After the second load the count stands at 0, the state in which the next load takes the
        // first slot again.
        QCOMPARE(window()->loadCount(), 0);
        QCOMPARE(slotCodes(2), QStringList({"023.C1", "023.C1"}));
        QCOMPARE(window()->chart(Tconsulta::Barras)->title(), QStringLiteral("PUNTOS ASMA"));
        loadReading(123456);
        QCOMPARE(window()->currentReading(), 1);
        QCOMPARE(window()->loadedReadingNumber(), 123456);
        // Reading 123456 has a single point, so any row left over from the three of reading 57
        // would show here.
        QCOMPARE(slotCodes(1), QStringList({"000.0"}));
        QCOMPARE(window()->chart(Tconsulta::Lineas)->title(), QStringLiteral("PUNTOS "));
        // Both series follow their slot.
        QCOMPARE(window()->chart(Tconsulta::Lineas)->series(0)->values(), QList<double>({90}));
        QCOMPARE(window()->chart(Tconsulta::Lineas)->series(1)->values(), QList<double>({55, 15}));
        testsupport::saveShot(window(), "nivo_consulta");
    }

    // The name of the first slot's point under the mouse.
    void pointNameUnderTheMouse()
    {
        open();
        clickClient(1);
        loadReading(57);
        loadReading(60);
        platform::Chart *chart = window()->chart(Tconsulta::Lineas);
        // Series 0, point 1 is the second row of reading 57, whose codes are 028.C, 081.F1, 028.C;
        // hence the name expected below. Reading 60 is loaded last but must not supply it.
        const std::optional<QPointF> at = chart->pointPosition(0, 1);
        QVERIFY(at);
        QTest::mouseMove(chart, at->toPoint());
        QCOMPARE(child<QLabel>("Label3")->text(), QStringLiteral("Punto 081.F1"));
        // A corner of the chart without a point: the name has to be cleared, not left from the
        // previous move.
        QTest::mouseMove(chart, QPoint(2, 2));
        QVERIFY(child<QLabel>("Label3")->text().isEmpty());
    }

    void labelsOnTheSeriesLoadedLast()
    {
        open();
        clickClient(1);
        auto *box = child<QCheckBox>("CheckBox1");
        // Nothing loaded yet: no series to label.
        box->click();
        for (int series : {0, 1})
            QVERIFY(!window()->chart(Tconsulta::Lineas)->series(series)->marksVisible());
        box->click();
        loadReading(57);
        loadReading(60);
        box->click();
        // Reading 60 went to slot 2, so series 1 alone carries labels. Both charts are checked,
        // including the one on the hidden page.
        for (Tconsulta::Page page : {Tconsulta::Lineas, Tconsulta::Barras}) {
            QVERIFY(!window()->chart(page)->series(0)->marksVisible());
            QVERIFY(window()->chart(page)->series(1)->marksVisible());
        }
        // Turns the page to the bars. The labels set while the lines were in front must already be
        // there.
        child<QRadioButton>("RadioButton4")->click();
        QCOMPARE(window()->shownChart(), window()->chart(Tconsulta::Barras));
        testsupport::saveShot(window(), "nivo_consulta_barras");
        box->click();
        QVERIFY(!window()->chart(Tconsulta::Lineas)->series(1)->marksVisible());
    }

    void valueListsPerEar()
    {
        open();
        clickClient(2);
        // ListBox2 takes the right ear and ListBox3 the left, so this reading leaves ListBox3
        // empty.
        loadReading(58); // only the right ear
        QTest::mouseClick(child<QPushButton>("Valores"), Qt::LeftButton);
        QVERIFY(child<QGroupBox>("Panel3")->isVisible());
        QCOMPARE(lines(list("ListBox2")), QStringList({"70 - Punto 010.F4"}));
        QCOMPARE(list("ListBox3")->count(), 0);
        clickClient(1);
        loadReading(57);
        QVERIFY(!child<QGroupBox>("Panel3")->isVisible()); // a load hides it
        QTest::mouseClick(child<QPushButton>("Valores"), Qt::LeftButton);
        // The slot holds 028.C before 081.F1, but the list puts the value 20 before 40.
        QCOMPARE(lines(list("ListBox2")), QStringList({"20 - Punto 081.F1", "40 - Punto 028.C"}));
        QCOMPARE(lines(list("ListBox3")), QStringList({"30 - Punto 028.C"}));
        testsupport::saveShot(window(), "nivo_consulta_valores");
        QTest::mouseClick(child<QPushButton>("Ocultar"), Qt::LeftButton);
        QVERIFY(!child<QGroupBox>("Panel3")->isVisible());
    }

    // Without a reading in the first slot, "Valores" and the atlas say so.
    void nothingLoadedAsksForAReading_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("deleteFirst");
        QTest::newRow("values, nothing loaded") << "Valores" << false;
        QTest::newRow("atlas, nothing loaded") << "Button5" << false;
        QTest::newRow("values after deletion") << "Valores" << true;
        QTest::newRow("atlas after deletion") << "Button5" << true;
    }

    void nothingLoadedAsksForAReading()
    {
        QFETCH(QString, button);
        QFETCH(bool, deleteFirst);
        open();
        clickClient(1);
        if (deleteFirst) {
            loadReading(57);
            highlight(57);
            // The answer is queued first because trigger() runs the question to its end before it
            // returns.
            m_messages->queue(platform::MessageAnswer::Yes);
            list()->findChild<QAction *>("Borrarlectura1")->trigger();
        }
        auto *target = child<QPushButton>(qPrintable(button));
        target->click();
        // After a deletion the confirmation question is also among the messages shown, so the last
        // one is the one to compare.
        QCOMPARE(m_messages->shown().last().text, QStringLiteral("Elegir Nombre Consultante y Lectura"));
        QVERIFY(m_host->atlasRows.isEmpty());
    }

    void atlasGetsTheFirstSlot()
    {
        open();
        clickClient(1);
        loadReading(57);
        // Fills slot 2, so the test shows that the atlas gets the first slot and not the reading
        // loaded last.
        loadReading(60);
        child<QPushButton>("Button5")->click();
        QCOMPARE(m_host->atlasRows.size(), 1);
        QStringList codes;
        // The side is added to the code, D for right and E for left, to tell the two rows of 028.C
        // apart.
        for (const EarReadingRow &row : m_host->atlasRows.first())
            codes << row.pointCode + sideCode(row.side);
        QCOMPARE(codes, QStringList({"028.CD", "081.F1D", "028.CE"}));
    }

    // The highlighted reading of the chosen client goes, not the one loaded
    // last nor another client's reading with the same number.
    void deletesTheHighlightedReadingOfTheClient()
    {
        open();
        clickClient(1);
        // Puts 60 in slot 1 and 57 in slot 2, while the line highlighted next belongs to neither.
        loadReading(60);
        loadReading(57);
        highlight(123456);
        m_messages->queue(platform::MessageAnswer::No);
        list()->findChild<QAction *>("Borrarlectura1")->trigger();
        // Answering No must leave the table at its full length.
        QCOMPARE(testsupport::tableRows(data(), "Tclient2", {"lect"}).size(), int(std::size(kHistory)));

        m_messages->queue(platform::MessageAnswer::Yes);
        list()->findChild<QAction *>("Borrarlectura1")->trigger();
        QVERIFY(m_messages->shown().last().text.startsWith("Borrar lectura seleccionada?"));
        const QList<QVariantMap> rows = testsupport::tableRows(data(), "Tclient2", {"Codi_cli", "lect"});
        QCOMPARE(rows.size(), int(std::size(kHistory)) - 1);
        // Client 2 has a reading with the same number. Deleting by number alone would take both,
        // so the client code must be part of the match.
        QVERIFY(rows.contains(QVariantMap({{"Codi_cli", 2}, {"lect", 123456}})));
        QCOMPARE(list()->count(), 0);
        // The loaded readings stay.
        QCOMPARE(window()->loadedReadingNumber(), 57);
        QVERIFY(bases().slot(1)->isActive() && bases().slot(2)->isActive());

        // Deleting a loaded reading closes its slot.
        clickClient(1);
        loadReading(60);
        highlight(60);
        m_messages->queue(platform::MessageAnswer::Yes);
        list()->findChild<QAction *>("Borrarlectura1")->trigger();
        // Reading 60 was loaded into the first slot. With its rows deleted, the slot is closed and
        // both the current slot and the loaded number fall back to 0.
        QVERIFY(!bases().slot(1)->isActive());
        QCOMPARE(window()->currentReading(), 0);
        QCOMPARE(window()->loadedReadingNumber(), 0);
    }

    void clientChangeForgetsTheLoadedReading()
    {
        open();
        clickClient(1);
        loadReading(57);
        clickClient(2);
        QCOMPARE(window()->loadedReadingNumber(), 0);
        QCOMPARE(window()->currentReading(), 0);
        QVERIFY(!bases().slot(1)->isActive());
        // The context of the loaded reading must equal a default-made one, so nothing of client 1
        // is carried over to client 2.
        QCOMPARE(window()->loadedContext(), SelectionContext());
    }

    void chartSettingsHeldToTheirRanges_data()
    {
        // The rows come from a shared helper; the two page numbers passed in are what its "page"
        // column is filled from.
        testsupport::addChartSettingsRows(Tconsulta::Lineas, Tconsulta::Barras);
    }

    void chartSettingsHeldToTheirRanges()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, page);
        QFETCH(bool, view3D);
        QFETCH(int, depth);
        QFETCH(int, rotation);
        // The window exists since init(), but the file is written before open(), so the stored
        // values have to be picked up when it is shown.
        QVERIFY(nivotest::writeSettings(folder(), "[Graf3]\r\n" + stored));
        open();
        QCOMPARE(child<QStackedWidget>("Notebook1")->currentIndex(), page);
        QCOMPARE(window()->chart(Tconsulta::Barras)->is3D(), view3D);
        QCOMPARE(child<QScrollBar>("ScrollBar1")->value(), depth);
        QCOMPARE(child<QScrollBar>("ScrollBar2")->value(), rotation);
        // Closing writes the settings back. The file must then hold the values brought into range,
        // not the stored text, and the client and history tables must be closed.
        window()->close();
        QCOMPARE(setting("Lbar"), QString::number(page == Tconsulta::Barras ? 1 : 0));
        QCOMPARE(setting("D2D3"), QString::number(depth));
        QCOMPARE(setting("Rot"), QString::number(rotation));
        QVERIFY(!bases().clients()->isActive());
        QVERIFY(!bases().history()->isActive());
    }

    void gradientFromTheStoredColours()
    {
        // 0000FF is blue 00, green 00, red FF, so Color1 is red; by the same reading Color2,
        // FF0000, is blue.
        QVERIFY(nivotest::writeSettings(folder(), "[Graf3]\r\nColor1=0000FF\r\nColor2=FF0000\r\n"));
        open();
        // Stored as BGR digits; the window ends with the second colour.
        QCOMPARE(window()->palette().color(QPalette::Window), QColor(Qt::blue));
        QCOMPARE(window()->chart(Tconsulta::Lineas)->options().gradientStart, QColor(Qt::red));
        QCOMPARE(window()->chart(Tconsulta::Barras)->options().gradientEnd, QColor(Qt::blue));
    }

    // The dialog starts from the square's stored colour and the window's.
    void chosenColourIsWrittenAtOnce_data()
    {
        QTest::addColumn<QString>("square");
        QTest::addColumn<QString>("key");
        // The colour the dialog must be offered for that square: the one stored under its key.
        QTest::addColumn<QColor>("custom");
        QTest::newRow("gradient start") << "Shape1" << "color1" << QColor(Qt::red);
        QTest::newRow("gradient end") << "Shape2" << "color2" << QColor(Qt::blue);
    }

    void chosenColourIsWrittenAtOnce()
    {
        QFETCH(QString, square);
        QFETCH(QString, key);
        QFETCH(QColor, custom);
        QVERIFY(nivotest::writeSettings(folder(), "[Graf3]\r\nColor1=0000FF\r\nColor2=FF0000\r\n"));
        testsupport::ColourScript colours;
        // One answer for one dialog. Three different components make a swap of red and blue
        // visible, which a grey would hide.
        colours.answers = {QColor(0x12, 0x34, 0x56)};
        open();
        QTest::mouseClick(child<QFrame>(qPrintable(square)), Qt::LeftButton);
        QCOMPARE(colours.asks.size(), 1);
        QCOMPARE(colours.asks.first().first, custom);
        QCOMPARE(colours.asks.first().second, QColor(Qt::blue)); // the window shows Color2
        // Red 12, green 34, blue 56 is written as BGR digits, thus 563412. The window is still
        // open, so the value was not left for closing to save.
        QCOMPARE(setting(key), QStringLiteral("563412"));
        // The window takes the chosen colour whichever square was clicked, though on opening it
        // shows the second colour.
        QCOMPARE(window()->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
        for (Tconsulta::Page page : {Tconsulta::Lineas, Tconsulta::Barras}) {
            const platform::ChartOptions options = window()->chart(page)->options();
            QCOMPARE(key == QLatin1String("color1") ? options.gradientStart : options.gradientEnd,
                     QColor(0x12, 0x34, 0x56));
        }
    }

    void zoomBothCharts_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<double>("zoom");
        QTest::newRow("Zomm +") << "Button2" << 1.11;
        QTest::newRow("Zomm -") << "Button3" << 0.85;
    }

    void zoomBothCharts()
    {
        QFETCH(QString, button);
        QFETCH(double, zoom);
        open();
        QTest::mouseClick(child<QPushButton>(qPrintable(button)), Qt::LeftButton);
        // One click must change both charts, the hidden one included. Comparing doubles with
        // QCOMPARE allows for rounding.
        QCOMPARE(window()->chart(Tconsulta::Lineas)->options().zoom, zoom);
        QCOMPARE(window()->chart(Tconsulta::Barras)->options().zoom, zoom);
    }

    void printsTheChartReport()
    {
        const QString pdf = m_dir.filePath("grafica.pdf");
        platform::PrintJob::setForcedPdfFile(pdf);
        // A pure red chart background, to find the chart on paper.
        QVERIFY(nivotest::writeSettings(folder(), "[Graf3]\r\nColor1=0000FF\r\nColor2=0000FF\r\n"));
        // Both gradient colours were stored as the same red, so the chart background is one flat
        // colour.
        open();
        clickClient(1);
        loadReading(57);
        // Printing must leave the user's clipboard as it was; this text is looked for again
        // afterwards.
        QGuiApplication::clipboard()->setText("lo que tenía el usuario");

        m_messages->queue(platform::MessageAnswer::No);
        triggerChartItem("Imprimirgrafica1");
        // Answering No must not produce a file. init() emptied the folder, so a PDF found here
        // could come only from this run.
        QVERIFY(!QFile::exists(pdf));
        m_messages->queue(platform::MessageAnswer::Yes);
        triggerChartItem("Imprimirgrafica1");
        // Each trigger asks once, so index 1 is the question of the second, accepted run.
        QCOMPARE(m_messages->shown().at(1).text, QStringLiteral("Desea Imprimir?"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("lo que tenía el usuario"));

        QString whyNot;
        const QString practice = QStringLiteral("Centro de prueba - Auriculoterapia");
        const QString fault = testsupport::chartPrintoutFault(pdf, QStringLiteral("ANA PUIG"), practice, &whyNot);
        // A reason in whyNot means the PDF could not be examined here, which skips the test; a
        // fault in the printout itself fails it.
        if (!whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The logo keeps its size on paper (its pixels a 300 dpi printer's)
    // whatever the printer's resolution.
    void chartReportLogoKeepsItsSize()
    {
        QImage logo(200, 85, QImage::Format_RGB32);
        // A colour strong enough to be found again on the printed page by colourArea().
        logo.fill(QColor(255, 0, 255));
        // savePicture() returns an error text, so an empty one means success.
        QVERIFY(platform::savePicture(logo, QDir(folder()).filePath("logo.bmp")).isEmpty());
        open();
        clickClient(1);
        loadReading(57);
        for (const int dpi : {300, 1200}) {
            // A file name per resolution, so the second pass cannot succeed on the PDF of the
            // first.
            const QString pdf = m_dir.filePath(QStringLiteral("logo%1.pdf").arg(dpi));
            platform::PrintJob::setForcedPdfFile(pdf, dpi);
            m_messages->queue(platform::MessageAnswer::Yes);
            triggerChartItem("Imprimirgrafica1");
            QVERIFY(QFile::exists(pdf));
            QString whyNot;
            // Drawn at 72 dpi: 200 x 85 dots at 300 dpi are 48 x 20.4 pixels.
            const QImage page = testsupport::pdfPage(pdf, 72, &whyNot);
            if (page.isNull())
                QSKIP(qPrintable(whyNot));
            const QRect box = testsupport::colourArea(page, QColor(255, 0, 255));
            // Two pixels of tolerance, since 20.4 is no whole number and the edges may blend into
            // the paper. A logo drawn in printer dots would shrink to a quarter at 1200 dpi, 12
            // pixels wide, and fail.
            QVERIFY2(qAbs(box.width() - 48) <= 2 && qAbs(box.height() - 20.4) <= 2,
                     qPrintable(QStringLiteral("%1 dpi: logo %2 x %3").arg(dpi).arg(box.width()).arg(box.height())));
        }
    }

    void printFailureIsReported()
    {
        // A folder where the PDF should go: the file cannot be written.
        const QString pdf = m_dir.filePath("carpeta.pdf");
        QVERIFY(QDir().mkpath(pdf));
        platform::PrintJob::setForcedPdfFile(pdf);
        open();
        m_messages->queue(platform::MessageAnswer::Yes);
        triggerChartItem("Imprimirgrafica1");
        // The print question and then the report of the failure, which must carry some text.
        QCOMPARE(m_messages->shown().size(), 2);
        QVERIFY(!m_messages->shown().last().text.isEmpty());
    }

    void screenPrintInLandscape()
    {
        const QString pdf = m_dir.filePath("pantalla.pdf");
        platform::PrintJob::setForcedPdfFile(pdf);
        open();
        // Unlike the chart report, this is triggered without a queued answer.
        triggerChartItem("ImrpimirpantallacompletaHorizontal1");
        QCOMPARE(testsupport::a4PdfFault(pdf, true), QString());
        // The client grid must be visible again once the screen has been printed.
        QVERIFY(child<QTableView>("DBGrid1")->isVisible());
    }

    void wordProcessorThroughTheLauncher()
    {
        // Created before the action so that the start of the word processor is recorded as a
        // request.
        platform::LaunchRecorder launches;
        open();
        // Emptied first, so a picture found afterwards can only have been put there by the action.
        QGuiApplication::clipboard()->clear();
        triggerChartItem("abri1");
        QVERIFY(!QGuiApplication::clipboard()->image().isNull());
        QCOMPARE(launches.requests().size(), 1);
        QVERIFY(!launches.requests().first().program.isEmpty());
    }

    void photoOfTheChosenClient()
    {
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::green);
        QVERIFY(QDir().mkpath(m_host->folders().clientImageFolder));
        // Photos are named by client code. The name is appended without a separator, so the folder
        // path has to end in one.
        QVERIFY(photo.save(m_host->folders().clientImageFolder + "2.bmp"));
        // A different size, 20 x 10 against 40 x 30, to tell client 3's photo from client 2's;
        // scaled() does not keep proportions by default.
        QVERIFY(photo.scaled(20, 10).save(m_host->folders().clientImageFolder + "3.bmp"));
        open();
        clickClient(2);
        QCOMPARE(window()->photo().size(), QSize(40, 30));
        clickClient(1);
        // Client 1 has no photo file, so the picture of client 2 must be cleared.
        QVERIFY(window()->photo().isNull());
        // A client without readings: no lines, his own photo.
        clickClient(3);
        QCOMPARE(list()->count(), 0);
        QCOMPARE(window()->photo().size(), QSize(20, 10));
    }
};

// Widgets are shown and clicked here, so the full application object is needed.
QTEST_MAIN(TestNivoConsulta)
#include "tst_nivo_consulta.moc"
