/*
 * Drives the ear reading window with simulated clicks and key presses, then checks its labels,
 * map, charts and messages and the settings and dBase tables left on disk. One program folder
 * serves the whole run; before a test the reading table and the history are recreated empty, the
 * settings file is removed, and a new host and window are built on the folder. The fake host
 * supplies the client, the full scale and the serial switch. Message boxes are answered from a
 * script, so an answer is queued before the key or click that raises its question. A typical test
 * opens the window, picks points and ears, presses "Aceptar", types a value per row, answers the
 * save question and reads the history back.
 */
#include "tests/nivo/CatalogueGrid.h"
#include "tests/nivo/NivoFixture.h"
#include "tests/support/TestSupport.h"

#include "nivo/EarMarkerMap.h"
#include "nivo/EarPhotosPage.h"
#include "nivo/EarReading.h"
#include "nivo/ClientHost.h"
#include "nivo/EarReadingHost.h"
#include "nivo/NivoSettings.h"
#include "nivo/NivoTables.h"
#include "nivo/PointSelection.h"
#include "nivo/RadioGroup.h"
#include "nivo/TAuri1.h"
#include "nivo/TBases.h"
#include "nivo/TClient.h"

#include "platform/chart/Chart.h"
#include "platform/chart/Gauge.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/settings/IniFile.h"
#include "platform/table/Table.h"

#include "shared/EditorHost.h"
#include "shared/TYEditor.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace nivo;
using platform::MessageAnswer;
using testsupport::child;

namespace {

// The reading window's program: the data module on a copy of the shipped
// tree with the catalogue, the diseases and the practice record open as the
// main window keeps them, the client picked in the client window and the
// main window's switches. With a client window set, it is that window's
// host too, and a double click there shows the reading window.
class FakeHost : public EarReadingHost, public ClientHost, public shared::EditorHost
{
public:
    // The editor receives this object as its host while the object is still being built. The bases
    // connect in the body because the data folder comes from the settings, which are declared
    // after them.
    explicit FakeHost(const QString &programFolder)
        : m_settings(programFolder)
        , m_editor(*this)
    {
        static_cast<void>(m_bases.connectDatabase(m_settings.folders().dataFolder));
        for (platform::Table *table : {m_bases.catalogue(), m_bases.diseases(), m_bases.practice()})
            static_cast<void>(table->open());
    }

    TBases &bases() const override { return m_bases; }
    const NivoFolders &folders() const override { return m_settings.folders(); }
    const NivoSettings &settings() const override { return m_settings; }
    // Code, name and photo follow the same rule: with a client window set they come from it and
    // the client field below is ignored.
    int readingClientCode() const override { return clientWindow ? clientWindow->clientCode() : client; }
    QString readingClientName() const override
    {
        return clientWindow ? clientWindow->clientName() : QStringLiteral("ANA PRUEBA");
    }
    QImage readingClientPhoto() const override { return clientWindow ? clientWindow->photo() : QImage(); }
    bool serialMode() const override { return serial; }
    QString readingScale() const override { return scale; }
    void showEarCapture() override {}
    void showZoom() override {}
    // exec() runs the window modally, so the caller, such as a double click in the client window,
    // does not get control back until the reading window closes. With no window set the call does
    // nothing.
    void showReading() override
    {
        if (readingWindow)
            readingWindow->exec();
    }
    void showCapture() override {}
    // An empty date is the answer of a user who picked none.
    std::optional<QDate> pickDate(const QDate &) override { return std::nullopt; }
    shared::TYEditor &reportEditor() override { return m_editor; }
    QString reportProductWord() const override { return QStringLiteral("Korba"); }
    QString reportFolder() const override { return m_settings.folders().reportFolder; }

    // Tests rely on this default: 12 is the code expected in the saved history rows and in the
    // photo file name 12D.bmp.
    int client = 12;
    // Neither window is owned here. A test that sets a window of its own must clear the pointer
    // before that window is destroyed, because the host lives on until cleanup().
    TClient *clientWindow = nullptr;
    TAuri1 *readingWindow = nullptr;
    bool serial = false;
    // The full scale, kept as text so that a test can also set it empty or to "0". Typed values
    // are stored as a percentage of it: 150 on a scale of "200" becomes 75.
    QString scale = QStringLiteral("100");

private:
    // Mutable because bases() is const in the interface yet hands out a reference that can be
    // changed.
    mutable TBases m_bases;
    NivoSettings m_settings;
    shared::TYEditor m_editor;
};

const QStringList kHistoryFields{"Codi_cli", "lect", "lloc", "Num", "PUNT", "Nivel1", "Nivel2", "Val1"};

} // namespace

// Qt Test runs init() before and cleanup() after a test function, and again for every row of its
// _data function, so no row sees the reading of the row before.
class TestNivoTAuri1 : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::ProgramFolder> m_folder;
    // The window is built on a reference to this host, so the host has to be created first and
    // destroyed after it.
    std::unique_ptr<FakeHost> m_host;
    std::unique_ptr<TAuri1> m_window;
    std::unique_ptr<platform::MessageScript> m_messages;

    QString data() const { return nivotest::dataFolder(m_folder->path()); }
    QString settings() const { return nivotest::settingsPath(m_folder->path()); }
    template<typename T>
    T *control(const char *name) const
    {
        // The search covers the whole window and goes by object name alone, so it depends on the
        // names being unique, which controlNamesAreUnique() checks.
        return child<T>(m_window.get(), name);
    }
    // Rows come from the table in the data folder and not from the window's controls, so the
    // checks see what was really stored.
    QList<QVariantMap> history() const { return testsupport::tableRows(data(), TableName::History, kHistoryFields); }
    // This table gets a row per ear and point when the reading starts. Val1 stays 0 until a value
    // is accepted for that row.
    QList<QVariantMap> inProgress() const
    {
        return testsupport::tableRows(data(), TableName::Reading, {"lloc", "Num", "Val1"});
    }

    // Visibility and focus checks need a window that is really on screen. A failed QVERIFY in a
    // helper like this one returns from the helper only; the test is marked as failed but its body
    // goes on.
    void open()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void clickPoint(const QString &code)
    {
        QVERIFY2(nivotest::clickCatalogueRow(control<QTableView>("DBGrid1"), code), qPrintable(code));
    }

    // Points picked one by one, the ears ticked, "ACEPTAR".
    void startReading(const QStringList &codes, bool right, bool left)
    {
        // The order of the codes matters: it becomes the order in which the points are read.
        for (const QString &code : codes)
            clickPoint(code);
        // A click toggles the box, so this counts on both ears being unticked beforehand.
        if (right)
            QTest::mouseClick(control<QCheckBox>("Check_der"), Qt::LeftButton);
        if (left)
            QTest::mouseClick(control<QCheckBox>("Check_Izq"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>("Aceptar"), Qt::LeftButton);
        QVERIFY(readingPanel()->isVisible());
    }

    // Enters a value as a user would: Return stores it and moves on to the next point. The edit
    // must have the focus with its whole text selected. After the last row Return raises the save
    // question, so the answer has to be queued before this call.
    void type(const QString &text)
    {
        auto *mini = control<QLineEdit>("Mini");
        QVERIFY(mini->hasFocus());
        QCOMPARE(mini->selectedText(), mini->text()); // typing replaces the "0"
        QTest::keyClicks(mini, text);
        QTest::keyClick(mini, Qt::Key_Return);
    }

    // The reading panel of the points page.
    QWidget *readingPanel() const
    {
        // Looked up inside the first tab page rather than in the whole window;
        // controlNamesAreUnique() checks that both ways find the same panel.
        return child<QWidget>(control<QTabWidget>("TabbedNotebook1")->widget(0), "Panel3");
    }

    QString shownPoint() const { return control<QLabel>("Punto")->text(); }

private slots:
    void initTestCase()
    {
        // Created once for all tests. Changes outside the files that init() resets stay for the
        // next test, so a test that alters another table has to put it back.
        m_folder = std::make_unique<testsupport::ProgramFolder>(testsupport::ProgramFolder::Contents::Shipped);
        QVERIFY2(m_folder->isReady(), qPrintable(m_folder->whyNot()));
    }

    void init()
    {
        // Without this, the layout stored when an earlier test closed its window would decide how
        // the next one opens.
        QFile::remove(settings());
        const QDir data(this->data());
        // Both tables take their fields from one function, with the flag choosing the variant. The
        // old file goes first so that the new table starts with no rows.
        for (bool inProgress : {true, false}) {
            const char *table = inProgress ? TableName::Reading : TableName::History;
            const QString file = data.filePath(QLatin1String(table) + QStringLiteral(".DBF"));
            QFile::remove(file);
            QVERIFY(platform::Table::create(file, readingRowFields(inProgress)));
        }
        // The script is not handed to the window, so it has to exist before a message can appear.
        // It is created before the host and window, and cleanup() removes it after them.
        m_messages = std::make_unique<platform::MessageScript>();
        m_host = std::make_unique<FakeHost>(m_folder->path());
        m_window = std::make_unique<TAuri1>(*m_host);
    }

    void cleanup()
    {
        // The reverse of the order in init(): the window refers to the host, so it goes first.
        m_window.reset();
        m_host.reset();
        m_messages.reset();
    }

    // The reading page and the photos page are one form: a control name
    // finds one control.
    void controlNamesAreUnique()
    {
        QMap<QString, int> names;
        for (const QObject *object : m_window->findChildren<QObject *>()) {
            // Tab bars name their own scroll buttons.
            if (!object->objectName().isEmpty() && !object->objectName().startsWith(QLatin1String("qt_"))
                && !qobject_cast<const QTabBar *>(object->parent()))
                ++names[object->objectName()];
        }
        // QMap iterates in key order, so the names in the failure text come out sorted.
        QStringList repeated;
        for (auto name = names.cbegin(); name != names.cend(); ++name) {
            if (name.value() > 1)
                repeated << name.key();
        }
        QVERIFY2(repeated.isEmpty(), qPrintable(repeated.join(u' ')));
        QCOMPARE(readingPanel(), control<QWidget>("Panel3"));
    }

    void showingAndClosingKeepTheSettings()
    {
        // The file is written after the window was built and before it is shown, so the test also
        // proves that the stored layout is picked up no earlier than on showing.
        QVERIFY(nivotest::writeSettings(m_folder->path(), "[Test1]\nCon1=1\nCon2=3\nCon3=2\n"
                                                          "[Gray1]\nLbar=1\nD3=1\nD2D3=40\nRot=300\n"
                                                          "Color1=FF0000\nColor2=00FF00\n"));
        open();
        QCOMPARE(m_window->windowTitle(), QStringLiteral("LECTURA AURICULAR DE: ANA PRUEBA"));
        QVERIFY(!readingPanel()->isVisible());
        // The [Test1] values arrive one by one: Con1=1 gives button 1 and the right ear, Con2=3
        // the picture set, Con3=2 the selection page.
        QCOMPARE(control<RadioGroup>("RadioGroup3")->itemIndex(), 1);
        QCOMPARE(m_window->map().side(), int(EarMarkerMap::RightSide));
        QCOMPARE(m_window->map().pictureSet(), 3);
        QCOMPARE(m_window->selection().currentIndex(), 2);
        QVERIFY(control<QRadioButton>("RadioButton3")->isChecked()); // Lbar 1: "Lineas" here
        QCOMPARE(control<QStackedWidget>("Notebook1")->currentWidget(), control<QWidget>("DBChart1"));
        QVERIFY(control<QCheckBox>("CheckBox1")->isChecked());
        QCOMPARE(control<QLabel>("Label18")->text(), QStringLiteral("100"));
        QStringList captions;
        for (const QLabel *caption : control<QWidget>("ChartSettings")->findChildren<QLabel *>())
            captions << caption->text();
        QCOMPARE(captions, (QStringList{"2D", "3D", QString::fromUtf8("Rotación")}));
        QCOMPARE(m_window->palette().color(QPalette::Window), QColor(0, 255, 0)); // the stored Color2 wins

        QVERIFY(!testsupport::saveShot(m_window.get(), QStringLiteral("nivo_tauri1_window")).isEmpty());

        // "Izquierdo" chosen, then closed with "Salir" and no reading.
        QAbstractButton *left = control<RadioGroup>("RadioGroup3")->button(0);
        // The click lands near the left edge, on the indicator, because a radio button stretched
        // wider than its caption need not react in its middle.
        QTest::mouseClick(left, Qt::LeftButton, {}, QPoint(8, left->height() / 2));
        QCOMPARE(m_window->map().side(), int(EarMarkerMap::LeftSide));
        QTest::mouseClick(control<QPushButton>("Button7"), Qt::LeftButton);
        QVERIFY(!m_window->isVisible());
        const platform::IniFile ini(settings());
        // Con1 went from 1 to 0 with the change of ear, while the two values that nobody touched
        // are written back unchanged.
        QCOMPARE(ini.readInteger("Test1", "Con1"), 0);
        QCOMPARE(ini.readInteger("Test1", "Con2"), 3);
        QCOMPARE(ini.readInteger("Test1", "Con3"), 2);
        // What was stored goes back, not the controls' first state.
        QCOMPARE(ini.readInteger("Gray1", "Lbar"), 1);
        QCOMPARE(ini.readInteger("Gray1", "D3"), 1);
        QCOMPARE(ini.readInteger("Gray1", "D2D3"), 40);
        QCOMPARE(ini.readInteger("Gray1", "Rot"), 300);
        // No values were typed, so closing asks nothing.
        QCOMPARE(m_messages->shown().size(), 0);
    }

    // No stored layout: the left ear, the "Normal" pictures and the points page.
    void opensWithoutStoredLayout()
    {
        // init() has removed the settings file, so the window has only its defaults to go by.
        open();
        QCOMPARE(control<RadioGroup>("RadioGroup3")->itemIndex(), 0);
        QCOMPARE(m_window->map().side(), int(EarMarkerMap::LeftSide));
        QCOMPARE(m_window->map().pictureSet(), 0);
        QCOMPARE(m_window->selection().currentIndex(), 0);
        QCOMPARE(m_messages->shown().size(), 0);
    }

    void refusedStart_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("message");
        // No ear is ticked in this row either, so it also fixes the order of the checks: missing
        // points are reported before a missing ear.
        QTest::newRow("no points") << QStringList{} << "Seleccione algún punto auricular!";
        QTest::newRow("no ear") << QStringList{"001.C"} << "Elegir un lado o dos lados del panel LECTURA!";
    }

    void refusedStart()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, message);
        open();
        for (const QString &code : codes)
            clickPoint(code);
        QTest::mouseClick(control<QPushButton>("Aceptar"), Qt::LeftButton);
        // Comparing the whole list also proves that a single message was shown.
        QCOMPARE(m_messages->texts(), QStringList{message});
        QVERIFY(!readingPanel()->isVisible());
    }

    void bothEarsInOrder()
    {
        open();
        // The codes are picked against their numeric order, so a reading that sorted them would
        // fail the check below.
        startReading({"028.C", "001.C"}, true, true);
        const QList<QVariantMap> rows = inProgress();
        QCOMPARE(rows.size(), 4);
        // Two points on two ears make four rows: the right ear, D, with its points in picked
        // order, then the left ear, E, with the same points.
        const char *expected[][2] = {{"D", "028.C"}, {"D", "001.C"}, {"E", "028.C"}, {"E", "001.C"}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(rows[i].value("lloc").toString(), QLatin1String(expected[i][0]));
            QCOMPARE(rows[i].value("Num").toString(), QLatin1String(expected[i][1]));
        }
        QCOMPARE(shownPoint(), QStringLiteral("028.C"));
        QCOMPARE(control<QLabel>("Cuenta")->text(), QStringLiteral("1"));
        QCOMPARE(m_window->map().side(), int(EarMarkerMap::RightSide));
        // A marker is named by the ear letter and the point code with the dot turned into an
        // underscore, so 028.C on ear D is D028_C.
        QVERIFY(m_window->map().isMarkerVisible("D028_C"));
        QCOMPARE(control<platform::Chart>("DBChart2")->title(), QStringLiteral("PUNTOS VARIOS"));
    }

    void diseaseNamesTheBarChart()
    {
        open();
        m_window->selection().setCurrentIndex(PointSelection::DiseasesPage);
        auto *grid = control<QTableView>("DBGrid2");
        const QModelIndex third = grid->model()->index(2, 0);
        // dBase pads text fields with blanks, so the name is trimmed before it is compared with
        // the title.
        const QString disease = grid->model()->data(third).toString().trimmed();
        // Mouse events of an item view go to its viewport, and visualRect() gives coordinates in
        // that viewport.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(third).center());
        QVERIFY(control<QListWidget>("ListBox3")->count() > 0);
        QTest::mouseClick(control<QCheckBox>("Check_der"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>("Aceptar"), Qt::LeftButton);
        QVERIFY(readingPanel()->isVisible());
        // The grid lists the diseases by name; the title finds the disease by its number.
        QCOMPARE(control<platform::Chart>("DBChart2")->title(), QStringLiteral("PUNTOS ") + disease);
        QCOMPARE(control<platform::Chart>("DBChart1")->title(), QStringLiteral("GRAFICA NIVO-TEST"));
        // value(0) yields an empty row when the table has none, so the check fails instead of
        // reading out of range. Nivel1 tells how the points were chosen: "1" for points picked
        // singly, "2" for a disease, "3" for a zone.
        QCOMPARE(testsupport::tableRows(data(), TableName::Reading, {"Nivel1"}).value(0).value("Nivel1").toString(),
                 QStringLiteral("2"));
    }

    void saveQuestion_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes appends the valued rows") << true;
        QTest::newRow("No appends nothing") << false;
    }

    void saveQuestion()
    {
        QFETCH(bool, yes);
        m_host->scale = QStringLiteral("200");
        // An earlier reading of another client, numbered 41. The new one must become 42, which
        // shows that the numbering runs across clients.
        const QVariantMap earlier{{"Codi_cli", 3}, {"lect", 41}, {"lloc", "D"}, {"Num", "001.C"}, {"Val1", 9}};
        QVERIFY(testsupport::fillTable(data(), TableName::History, {earlier}));
        open();
        startReading({"028.C", "001.C"}, true, true);
        // The fourth value in the loop ends the reading and raises the question inside type(), so
        // the answer has to be waiting by then.
        m_messages->queue(yes ? MessageAnswer::Yes : MessageAnswer::No);
        // The values fall on D 028.C, D 001.C, E 028.C and E 001.C. On the scale of 200, 150 is
        // stored as 75, and 250 would be 125 but is held at 100. The two zeros count as not
        // measured and are left out of the history.
        for (const char *value : {"150", "0", "0", "250"})
            type(QLatin1String(value));
        QVERIFY(!m_window->isVisible());
        const platform::ShownMessage question = m_messages->shown().value(0);
        QCOMPARE(question.text, QStringLiteral("LECTURA TERMINADA. GRABAR?"));
        QCOMPARE(question.position, std::optional<QPoint>(QPoint(350, 50)));
        QCOMPARE(m_messages->unexpectedCount(), 0);

        const QList<QVariantMap> rows = history();
        // The earlier row plus the two valued ones make three; after No the earlier row stands
        // alone.
        QCOMPARE(rows.size(), yes ? 3 : 1);
        if (yes) {
            QCOMPARE(rows[1].value("Codi_cli").toInt(), 12);
            QCOMPARE(rows[1].value("lect").toInt(), 42);
            QCOMPARE(rows[1].value("lloc").toString(), QStringLiteral("D"));
            QCOMPARE(rows[1].value("Num").toString(), QStringLiteral("028.C"));
            QCOMPARE(rows[1].value("Val1").toInt(), 75);
            QCOMPARE(rows[2].value("lloc").toString(), QStringLiteral("E"));
            QCOMPARE(rows[2].value("Num").toString(), QStringLiteral("001.C"));
            QCOMPARE(rows[2].value("Val1").toInt(), 100);
            QCOMPARE(rows[2].value("Nivel1").toString(), QStringLiteral("1"));
        }
    }

    // Leaving a reading with values typed asks first, by the close box and
    // by the buttons that close the window; No keeps the window on the same
    // point with the values typed.
    void leavingAStartedReadingAsks_data()
    {
        QTest::addColumn<QString>("how"); // close box, Cancelar, photos Cancelar, Guardar imagen
        QTest::addColumn<int>("typed");
        // Ok is not an answer here: it marks the rows where no question is expected, and nothing
        // is queued for them.
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<bool>("closed");
        for (const char *how : {"close box", "Cancelar", "photos Cancelar", "Guardar imagen"}) {
            QTest::addRow("%s, nothing typed", how) << how << 0 << MessageAnswer::Ok << true;
            QTest::addRow("%s, Si", how) << how << 1 << MessageAnswer::Yes << true;
            QTest::addRow("%s, No", how) << how << 1 << MessageAnswer::No << false;
        }
    }

    void leavingAStartedReadingAsks()
    {
        QFETCH(QString, how);
        QFETCH(int, typed);
        QFETCH(MessageAnswer, answer);
        QFETCH(bool, closed);
        open();
        // With two points on one ear, a single typed value leaves the reading unfinished, waiting
        // at 001.C.
        startReading({"028.C", "001.C"}, true, false);
        if (typed > 0)
            type(QStringLiteral("40"));
        if (answer != MessageAnswer::Ok)
            m_messages->queue(answer);
        auto *pages = control<QTabWidget>("TabbedNotebook1");
        if (how == u"close box") {
            m_window->close();
        } else if (how == u"Cancelar") {
            QTest::mouseClick(control<QPushButton>("Cancelar"), Qt::LeftButton);
        } else {
            pages->setCurrentIndex(1);
            const bool save = how == u"Guardar imagen";
            // Empty folders of the shipped tree are not copied.
            QVERIFY(QDir().mkpath(m_host->folders().clientImageFolder));
            // The name is built from the client code and the ear letter: client 12, right ear. A
            // file left by an earlier row is removed so that its existence proves something.
            const QString photoFile = platform::resolvePath(m_host->folders().clientImageFolder + QStringLiteral("12D.bmp"));
            QFile::remove(photoFile);
            if (save) {
                // Gives the photos page a picture to store, since without a captured photo
                // "Guardar imagen" would have nothing to write.
                QImage captured(64, 48, QImage::Format_RGB32);
                captured.fill(Qt::darkCyan);
                m_window->photosPage().showCapturedPhoto(EarSide::Right, captured);
            }
            QTest::mouseClick(control<QPushButton>(save ? "Button6" : "Button8"), Qt::LeftButton);
            // The photos are stored whatever becomes of the reading.
            QCOMPARE(QFileInfo::exists(photoFile), save);
        }

        QCOMPARE(m_messages->texts(),
                 typed > 0 ? QStringList{QString::fromUtf8("¿Descartar la lectura en curso?")} : QStringList());
        QCOMPARE(m_messages->unexpectedCount(), 0);
        QCOMPARE(m_window->isVisible(), !closed);
        // Holds for both outcomes: a discarded reading stores nothing, and one that goes on has
        // not been saved yet.
        QVERIFY(history().isEmpty());
        if (closed)
            return;
        pages->setCurrentIndex(0);
        QVERIFY(readingPanel()->isVisible());
        QCOMPARE(shownPoint(), QStringLiteral("001.C"));
        // The clicks and the change of page may have moved the focus, so the state that type()
        // requires is restored by hand.
        control<QLineEdit>("Mini")->setFocus();
        control<QLineEdit>("Mini")->selectAll();
        // This Yes is for the save question, which the last point raises. Finding both 40 and 50
        // afterwards proves that refusing to leave lost nothing.
        m_messages->queue(MessageAnswer::Yes);
        type(QStringLiteral("50"));
        QVERIFY(!m_window->isVisible());
        const QList<QVariantMap> rows = history();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value("Val1").toInt(), 40);
        QCOMPARE(rows[1].value("Val1").toInt(), 50);
    }

    void nothingToStore()
    {
        open();
        startReading({"001.C"}, true, false);
        // The reading still asks whether to save, although its one row is 0. Only after the Yes
        // does the second message say that there is nothing to store.
        m_messages->queue(MessageAnswer::Yes);
        type(QStringLiteral("0"));
        QCOMPARE(m_messages->texts(),
                 (QStringList{QStringLiteral("LECTURA TERMINADA. GRABAR?"), EarReading::nothingToStoreText()}));
        QVERIFY(history().isEmpty());
        QVERIFY(!m_window->isVisible());
    }

    void chartClickMeasuresAgain()
    {
        open();
        startReading({"001.C", "028.C", "000.0", "014.0"}, true, false);
        // Two of the four points get values, which leaves 000.0 waiting as the third.
        type(QStringLiteral("10"));
        type(QStringLiteral("20"));
        auto *chart = control<platform::Chart>("DBChart2");
        QVERIFY(chart->isVisible());
        // Series 0, index 2: the bar of the third row. The position is optional, so it is checked
        // before it is used.
        const std::optional<QPointF> third = chart->pointPosition(0, 2);
        QVERIFY(third);
        QTest::mouseClick(chart, Qt::LeftButton, {}, third->toPoint());
        QCOMPARE(shownPoint(), QStringLiteral("000.0"));
        type(QStringLiteral("60"));
        QCOMPARE(shownPoint(), QStringLiteral("014.0"));
        // Going back to the first bar measures 001.C again. The 15 replaces the earlier 10, and
        // the reading moves on to the next row, 028.C, not back to 014.0 where it had been.
        QTest::mouseClick(chart, Qt::LeftButton, {}, chart->pointPosition(0, 0)->toPoint());
        QCOMPARE(shownPoint(), QStringLiteral("001.C"));
        type(QStringLiteral("15"));
        QCOMPARE(shownPoint(), QStringLiteral("028.C"));
        const QList<QVariantMap> rows = inProgress();
        QCOMPARE(rows.value(0).value("Val1").toInt(), 15);
        QCOMPARE(rows.value(1).value("Val1").toInt(), 20);
        QCOMPARE(rows.value(2).value("Val1").toInt(), 60);
        QCOMPARE(rows.value(3).value("Val1").toInt(), 0);
        // The last row never received a value, so the reading has not ended and nothing was asked.
        QVERIFY(m_messages->shown().isEmpty());
    }

    void refusedValue_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // An empty full scale and one of 0 give the same message, because no percentage can be
        // worked out from either.
        QTest::newRow("no full scale") << "" << "50" << "Valor Total Indice";
        QTest::newRow("full scale 0") << "0" << "50" << "Valor Total Indice";
        QTest::newRow("not a number") << "100" << "5x" << "no es un valor válido";
    }

    void refusedValue()
    {
        QFETCH(QString, scale);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        m_host->scale = scale;
        open();
        startReading({"001.C", "028.C"}, true, false);
        type(typed);
        QCOMPARE(m_messages->shown().size(), 1);
        QVERIFY2(m_messages->texts().first().contains(message), qPrintable(m_messages->texts().first()));
        // A refused value neither moves to the next point nor touches the row.
        QCOMPARE(shownPoint(), QStringLiteral("001.C"));
        QCOMPARE(inProgress().value(0).value("Val1").toInt(), 0);
        // Corrected, the value goes into the same row.
        m_host->scale = QStringLiteral("100");
        auto *mini = control<QLineEdit>("Mini");
        mini->selectAll();
        type(QStringLiteral("44"));
        QCOMPARE(inProgress().value(0).value("Val1").toInt(), 44);
        QCOMPARE(shownPoint(), QStringLiteral("028.C"));
    }

    void oneSidedPointShowsItsOwnRow()
    {
        open();
        startReading({"001.C", "081.C1"}, true, false);
        type(QStringLiteral("30"));
        // The spleen point has its marker on the left ear only: read on the
        // right one, its row shows its own name and zone, and no marker.
        QCOMPARE(shownPoint(), QStringLiteral("081.C1"));
        QCOMPARE(m_window->map().side(), int(EarMarkerMap::RightSide));
        QCOMPARE(m_window->map().visibleCount(), 0);
        platform::Table *catalogue = m_host->bases().catalogue();
        // findKey() searches by the index in use, so the index by code has to be chosen first. A
        // successful search leaves the table on that record, and the two comparisons below read it
        // from there.
        QVERIFY(catalogue->setIndexName(QLatin1String(IndexName::CatalogueByCode)));
        QVERIFY(catalogue->findKey(QStringLiteral("081.C1")));
        QCOMPARE(m_window->map().title(), catalogue->asString(QLatin1String(Field::PointName)));
        QCOMPARE(control<QLabel>("Zona")->text(), catalogue->asString(QLatin1String(Field::ZoneText)));
        m_messages->queue(MessageAnswer::Yes);
        type(QStringLiteral("40"));
        const QList<QVariantMap> rows = history();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].value("Num").toString(), QStringLiteral("081.C1"));
        QCOMPARE(rows[1].value("Val1").toInt(), 40);
    }

    // The longest zone description of the catalogue stays inside the
    // reading panel and leaves the window's width as it was.
    void longZoneStaysInTheWindow()
    {
        open();
        // Taken before the reading starts, while the long text is not yet shown.
        const int width = m_window->width();
        startReading({"081.F2"}, false, true);
        auto *zone = control<QLabel>("Zona");
        // Guards the test itself: with a short text here, the checks below would prove nothing.
        QVERIFY(zone->text().size() > 100);
        QCoreApplication::sendPostedEvents(); // the layout follows the new text
        QCOMPARE(m_window->width(), width);
        QVERIFY(readingPanel()->rect().contains(QRect(zone->mapTo(readingPanel(), QPoint(0, 0)), zone->size())));
        // The text is measured with the label's own font and wrapping. A label inside the panel
        // could still cut its text off, so its size alone is not enough.
        const QRect text = zone->fontMetrics().boundingRect(zone->contentsRect(),
                                                            zone->wordWrap() ? Qt::TextWordWrap : 0, zone->text());
        QVERIFY2(text.width() <= zone->contentsRect().width() && text.height() <= zone->contentsRect().height(),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                .arg(text.width())
                                .arg(text.height())
                                .arg(zone->contentsRect().width())
                                .arg(zone->contentsRect().height())));
        testsupport::saveShot(m_window.get(), QStringLiteral("nivo_tauri1_long_zone"));
    }

    void serialModeTakesTypedValues()
    {
        // Set before the window opens, so that it is in force from the first point on.
        m_host->serial = true;
        open();
        startReading({"001.C", "028.C"}, true, false);
        QVERIFY(control<QLabel>("LabelSerie")->isVisible());
        QVERIFY(control<QLabel>("LabelSerie")->text().contains("No hay ningún aparato"));
        type(QStringLiteral("70"));
        QCOMPARE(inProgress().value(0).value("Val1").toInt(), 70);
        m_messages->queue(MessageAnswer::Yes);
        // Passing the last point without a value ends the reading and raises the save question.
        // 028.C stays at 0 and is left out of the history, so one row remains.
        QTest::mouseClick(control<QPushButton>("Button10"), Qt::LeftButton); // "Pasar Punto"
        const QList<QVariantMap> rows = history();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("Num").toString(), QStringLiteral("001.C"));
    }

    void readingPanelShot()
    {
        QVERIFY(nivotest::writeSettings(m_folder->path(), "[Test1]\nCon1=1\n[Gray1]\nColor1=C0DCC0\nColor2=FFFFFF\n"));
        open();
        m_window->resize(1200, 640);
        startReading({"028.C", "001.C", "000.0", "014.0", "034.0"}, true, false);
        // Three values for five points: the reading stops at the fourth, so the count shows 4
        // while the gauge still holds the 35 typed last.
        for (const char *value : {"55", "80", "35"})
            type(QLatin1String(value));
        // The fourth point waits for its value; the gauge shows the last one.
        QVERIFY(m_window->map().isMarkerVisible("D014_0"));
        QCOMPARE(shownPoint(), QStringLiteral("014.0"));
        QCOMPARE(control<QLabel>("Cuenta")->text(), QStringLiteral("4"));
        QCOMPARE(control<platform::Gauge>("Gauge1")->value(), 35.0);
        // The panel's rectangle is moved into window coordinates, so the check below shows that no
        // part of it is cut off at this size.
        const QRect panel(readingPanel()->mapTo(m_window.get(), QPoint(0, 0)), readingPanel()->size());
        QVERIFY(readingPanel()->isVisible() && m_window->rect().contains(panel));
        QCOMPARE(m_window->palette().color(QPalette::Window), QColor(Qt::white)); // the stored Color2
        QVERIFY(!testsupport::saveShot(m_window.get(), QStringLiteral("nivo_tauri1_reading")).isEmpty());
    }

    void wholeReadingByZone()
    {
        m_host->client = 7;
        m_host->scale = QStringLiteral("80");
        open();
        // "Zonas", "Lóbulo", both ears, "ACEPTAR".
        m_window->selection().setCurrentIndex(PointSelection::ZonesPage);
        auto *zones = control<QListWidget>("ListBox4");
        // Row 13 counted from 0. The history keeps the zone as a number counted from 1, which is
        // why NIVEL2 is expected to be 14.
        QListWidgetItem *lobe = zones->item(13);
        QCOMPARE(lobe->text(), QStringLiteral("Lóbulo"));
        QTest::mouseClick(zones->viewport(), Qt::LeftButton, {}, zones->visualItemRect(lobe).center());
        auto *list = control<QListWidget>("ListBox3");
        // Both ears are read, so the loop below types twice this many values. More than two points
        // make sure that at least one of them is passed with 0.
        const int points = list->count();
        QVERIFY(points > 2);
        QTest::mouseClick(control<QCheckBox>("Check_der"), Qt::LeftButton);
        QTest::mouseClick(control<QCheckBox>("Check_Izq"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>("Aceptar"), Qt::LeftButton);
        QVERIFY(control<QLabel>("Punto")->isVisible());
        QCOMPARE(control<platform::Chart>("DBChart2")->title(), QStringLiteral("PUNTOS LOBULO"));

        // Every third point passed with 0; the others typed on the scale of 80.
        QList<int> expected;
        m_messages->queue(MessageAnswer::Yes);
        for (int i = 0; i < 2 * points; ++i) {
            // Gives 10, 11, 0, 13, 14, 0 and so on. The first value is never 0, so the first
            // history row must belong to the first point of the list.
            const int typed = i % 3 == 2 ? 0 : 10 + i;
            // The same function is used for the expected value, so this checks which rows are
            // stored and in what order, not how the percentage is rounded: 10 on a scale of 80 is
            // 12.5 percent.
            if (typed != 0)
                expected << percentOfScale(typed, 80);
            type(QString::number(typed));
        }
        QVERIFY(!m_window->isVisible());

        // The history as another dBase reader sees it.
        const QString script = QStringLiteral(
            "import json, sys\n"
            "from dbfread import DBF\n"
            "rows = [dict(r) for r in DBF(sys.argv[1], encoding='cp1252', char_decode_errors='replace')]\n"
            "print(json.dumps([{k.upper(): (str(v) if k.upper() == 'DATA' else v) for k, v in r.items()}"
            " for r in rows]))\n");
        // The script turns the date into text because JSON has no date type, and puts the field
        // names in capitals so that the checks do not depend on their case in the file.
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), script, QDir(data()).filePath(QStringLiteral("Tclient2.DBF"))});
        QVERIFY(python.waitForFinished(30000));
        // Skips only when the error output names the module. After another failure the output is
        // no valid list, the array is empty and the size check below fails.
        if (python.exitCode() != 0 && python.readAllStandardError().contains("dbfread"))
            QSKIP("python3-dbfread is not installed");
        const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
        QCOMPARE(rows.size(), expected.size());
        for (int i = 0; i < rows.size(); ++i) {
            const QJsonObject row = rows[i].toObject();
            QCOMPARE(row.value("CODI_CLI").toInt(), 7);
            // The history was empty before, so the first reading gets number 1.
            QCOMPARE(row.value("LECT").toInt(), 1);
            QCOMPARE(row.value("NIVEL1").toString(), QStringLiteral("3"));
            QCOMPARE(row.value("NIVEL2").toString(), QStringLiteral("14"));
            QCOMPARE(row.value("VAL1").toInt(), expected[i]);
            QVERIFY(!row.value("PUNT").toString().isEmpty());
        }
        QCOMPARE(rows.first().toObject().value("LLOC").toString(), QStringLiteral("D"));
        QCOMPARE(rows.last().toObject().value("LLOC").toString(), QStringLiteral("E"));
        QCOMPARE(rows.first().toObject().value("NUM").toString(), list->item(0)->text());
    }

    void clientDoubleClickStartsTheReading()
    {
        QVERIFY(testsupport::fillTable(data(), TableName::Clientes,
                                       {{{"CODI", 5}, {"NOM", "LUIS"}, {"DATA", QDate(1970, 2, 3)}, {"SEX", "H"},
                                         {"GRUPS", "A"}}}));
        TClient client(*m_host);
        // From here on the host takes the client from this window, so the reading must carry code
        // 5 and not the default 12.
        m_host->clientWindow = &client;
        m_host->readingWindow = m_window.get();
        client.show();
        QVERIFY(QTest::qWaitForWindowExposed(&client));

        // Inside the reading window, shown modally over the client window.
        QString caption;
        // The double click below does not return while the reading window is open, so the user's
        // part inside that window has to run from a timer.
        QTimer user;
        user.setInterval(10);
        connect(&user, &QTimer::timeout, m_window.get(), [&] {
            TAuri1 *reading = m_window.get();
            // Waits for the window to appear. The caption also serves as the mark that the steps
            // have begun, so later ticks do nothing.
            if (!reading->isVisible() || !caption.isEmpty())
                return;
            caption = reading->windowTitle();
            QVERIFY(nivotest::clickCatalogueRow(child<QTableView>(reading, "DBGrid1"), "001.C"));
            QTest::mouseClick(child<QCheckBox>(reading, "Check_Izq"), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(reading, "Aceptar"), Qt::LeftButton);
            m_messages->queue(MessageAnswer::Yes);
            auto *mini = child<QLineEdit>(reading, "Mini");
            QTest::keyClicks(mini, QStringLiteral("64"));
            QTest::keyClick(mini, Qt::Key_Return);
            // Without closing the window here a failed step would leave exec() running and the
            // test would hang.
            if (reading->isVisible()) // the checks below tell what went wrong
                reading->reject();
        });
        user.start();
        auto *grid = child<QTableView>(&client, "DBGrid1");
        const QPoint at = grid->visualRect(grid->model()->index(0, 0)).center();
        // The click selects the client's row; the double click that follows opens the reading and
        // returns once it has closed.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        user.stop();

        QCOMPARE(caption, QStringLiteral("LECTURA AURICULAR DE: LUIS"));
        QVERIFY(!m_window->isVisible());
        const QList<QVariantMap> rows = history();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("Codi_cli").toInt(), 5);
        QCOMPARE(rows[0].value("lloc").toString(), QStringLiteral("E"));
        QCOMPARE(rows[0].value("Val1").toInt(), 64);
        client.close();
        // The client window is a local object that ends with this function, while the host lives
        // until cleanup().
        m_host->clientWindow = nullptr;
        // init() does not reset the client table, so it is recreated without rows here to keep
        // LUIS out of the tests that share the folder.
        QVERIFY(QFile::remove(QDir(data()).filePath(QStringLiteral("CLIENTES.DBF"))));
        QVERIFY(platform::Table::create(QDir(data()).filePath(QStringLiteral("CLIENTES.DBF")), clientesFields()));
    }
};

// Supplies main() with an application object. The class is defined in this source file, so the moc
// output included next has to be compiled together with it.
QTEST_MAIN(TestNivoTAuri1)
#include "tst_nivo_tauri1.moc"
