/*
 * Drives the TComm5 window the way a user would and checks the labels, charts, settings file and
 * tables it leaves behind. A window test first writes a program folder with createReadingTree(),
 * then start() opens the database and builds the window, and open() shows it, which copies the
 * template into the reading in progress. Values go in through type() and chart clicks, and the
 * outcome is read back from the in-progress table, the history table or the Graf5 settings.
 * Message boxes, colour dialogs and the clock are scripted, so answers must be queued before the
 * step that raises the question. The scaling and row name tests need no window and call the
 * library functions directly.
 */
#include "tests/kolvar/KolvarFixture.h"
#include "tests/kolvar/WindowParts.h"
#include "tests/support/TestSupport.h"

#include "kolvar/KolvarTables.h"
#include "kolvar/TComm5.h"

#include "platform/chart/Chart.h"
#include "platform/chart/Gauge.h"
#include "platform/messages/Messages.h"
#include "platform/pictures/Pictures.h"
#include "platform/settings/IniFile.h"
#include "platform/table/Table.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace kolvar;
using platform::MessageAnswer;

namespace {

// Differs from the client 3 used by historyOf(), so a test can tell whose rows it is looking at
// and whether reading numbers run across clients.
constexpr int kClient = 7;
// Hour, minute and second are single digits on purpose: the saved time has to come out
// zero-padded, as 09:07:03.
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 7, 3));

// Template labels, so saved rows can be checked against ReadingPointOrder.
QString templateLabel(int row)
{
    // Rows count from 1 as in the tables, while the order list counts from 0, so row 1 reads entry
    // 0. The row must lie within 1 to ReadingPointCount.
    const ReadingPoint &point = readingPointOrder()[row - 1];
    return meridianCode(point.meridian) + (point.side == Side::Left ? QStringLiteral(" izq") : QStringLiteral(" der"));
}

// Gives the key shared by a template row and its point record, padded to two digits: row 3 becomes
// K03 and row 24 becomes K24.
QString pointKey(int row)
{
    return QStringLiteral("K%1").arg(row, 2, 10, QChar(u'0'));
}

bool fill(const QString &programFolder, const char *table, const QList<QVariantMap> &rows)
{
    return testsupport::fillTable(kolvartest::dataFolder(programFolder), QString::fromLatin1(table), rows);
}

// Reads the table from the files in the data folder and not through the window's own table
// objects, so a check sees what was really stored. A test needing another column has to add it to
// this list.
QList<QVariantMap> readRows(const QString &programFolder, const char *table)
{
    return testsupport::tableRows(kolvartest::dataFolder(programFolder), QString::fromLatin1(table),
                                  {"Cod_cli", "lect", "Data", "Time", "NomA", "Val2", "VM"});
}

// Writes a plain one-colour picture and reports success as true: savePicture() returns a text that
// is empty when nothing went wrong.
bool writePicture(const QString &programFolder, const QString &name, const QColor &color)
{
    QImage image(120, 160, QImage::Format_RGB888);
    image.fill(color);
    const QString path = QDir(programFolder).filePath(QStringLiteral("Kolvar/Imatges/") + name);
    return platform::savePicture(image, path).isEmpty();
}

// A program folder with the 24-point template, point records for each
// row, pictures, two clients (one with code 0) and, optionally, a history.
bool createReadingTree(const QString &folder, const QList<QVariantMap> &history)
{
    // The tree has to exist first, since the tables and pictures below are written into its
    // folders.
    if (!kolvartest::createTree(folder, {{"Indicador", 3}}))
        return false;
    QList<QVariantMap> rows;
    QList<QVariantMap> points;
    for (int row = 1; row <= ReadingPointCount; ++row) {
        // Val2 starts at 7 in the template, a value that the reading tests do not type. A row that
        // still holds 7 was therefore never stored to, which the refusal tests and the reopening
        // test rely on.
        rows << QVariantMap{{"lloc", row},           {"NomA", templateLabel(row)},
                            {"Nom_XI", QStringLiteral("Xi %1").arg(row)},
                            {"NomP", pointKey(row)}, {"Val2", 7}, {"Mod", 75}, {"VM", 80}};
        // Label and key repeat those of the template row, so the two tables agree on each point.
        // Place text and position differ per row, so showing the wrong record is noticed: row 1
        // sits at (21, 42), row 2 at (22, 44). Rows 1 to 12 use the hand picture and 13 to 24 the
        // foot picture, so the picture changes between row 12 and row 13.
        points << QVariantMap{{"NOMA", templateLabel(row)},
                              {"NOMP", pointKey(row)},
                              {"LOC", QStringLiteral("Lugar del punto %1").arg(row)},
                              {"DirPic", row <= 12 ? QStringLiteral("MANO") : QStringLiteral("PIE")},
                              {"xp", 20 + row},
                              {"yp", 40 + 2 * row}};
    }
    // The chain stops at the first step that fails and returns false, so a test checks the result
    // before it builds the window.
    return fill(folder, TableName::Template, rows) && fill(folder, TableName::Pbase, points)
           && fill(folder, TableName::Tclient, history)
           && fill(folder, TableName::Clientes,
                   {{{"CODI", kClient}, {"NOM", "Ana Prueba"}}, {{"CODI", 0}, {"NOM", "Sin codigo"}}})
           && writePicture(folder, QStringLiteral("graf1.JPG"), Qt::lightGray)
           && writePicture(folder, QStringLiteral("graf.JPG"), Qt::gray)
           && writePicture(folder, QStringLiteral("MANO.JPG"), QColor(250, 220, 190))
           && writePicture(folder, QStringLiteral("PIE.JPG"), QColor(190, 220, 250));
}

// Builds complete past readings of client 3 with consecutive numbers: historyOf(2, 40) gives 48
// rows, 24 numbered 40 and 24 numbered 41. The next reading should then be number 42, even for
// another client.
QList<QVariantMap> historyOf(int readings, int firstNumber)
{
    QList<QVariantMap> rows;
    for (int r = 0; r < readings; ++r) {
        for (int row = 1; row <= ReadingPointCount; ++row)
            rows << QVariantMap{{"Cod_cli", 3}, {"lect", firstNumber + r}, {"NomA", templateLabel(row)}, {"Val2", 50}};
    }
    return rows;
}

} // namespace

// Holds one window with its surroundings per test function. init() prepares a fresh folder and
// empty scripts, the test itself calls start() when it needs a window, and cleanup() takes
// everything down again.
class TestTComm5 : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The database and settings that the window is built on. They must outlive the window, so
    // start() and cleanup() both drop the window first.
    std::unique_ptr<kolvartest::WindowParts> m_parts;
    std::unique_ptr<TComm5> m_window;
    // Holds the queued answers and records the messages shown. init() makes a new one for each
    // test, so counts start at zero.
    std::unique_ptr<platform::MessageScript> m_messages;
    const testsupport::FixedClock m_clock{kNow};
    // Lives for the whole run, unlike the message script, so init() has to clear its answers and
    // its record of asks by hand.
    testsupport::ColourScript m_colours;

    // Kept apart from m_dir because the full disk test points it at its own small disk. Helpers
    // must go through folder() and not through m_dir.
    QString m_folder;

    QString folder() const { return m_folder; }
    TComm5 *window() const { return m_window.get(); }
    // Finds a control by its object name, so renaming a control in the window breaks the tests
    // only when they run, not when they compile.
    template<typename T>
    T *child(const char *name) const
    {
        return testsupport::child<T>(window(), name);
    }
    // Opens the settings file anew on each call, so it returns what has reached the disk and not
    // what the window holds in memory. The tests expect an empty text for a key that was not
    // written.
    QString setting(const QString &key) const
    {
        return platform::IniFile(kolvartest::settingsPath(folder())).readString(QStringLiteral("Graf5"), key);
    }

    // Builds the window on the folder as the main window would have left
    // it (database connected, Centro open) with `code` as current client.
    void start(const QString &scale = QStringLiteral("160"), int code = kClient)
    {
        // A second start() within a test would otherwise replace the parts while the old window
        // still stood on them.
        m_window.reset();
        m_parts = std::make_unique<kolvartest::WindowParts>(folder());
        TBases &bases = m_parts->bases;
        QVERIFY(bases.connectDatabase(kolvartest::dataFolder(folder())));
        QVERIFY(bases.practice()->open());
        platform::Table *clientes = bases.clients();
        QVERIFY(clientes->open());
        // The index has to be chosen before findKey(), which then looks the code up in CODI and
        // makes that client the current record. The window takes its client from there.
        QVERIFY(clientes->setIndexName(QStringLiteral("CODI")));
        QVERIFY(clientes->findKey(code));
        // Passed as text, since the refusal tests also need an empty full scale and a 0.
        m_parts->settings.setReadingScale(scale);
        m_window = std::make_unique<TComm5>(bases, m_parts->settings);
    }

    // Shows the window and waits until it is exposed, so that clicks and key presses reach it.
    // Tests in which the window closes by itself while being shown call show() directly, because
    // this wait would fail.
    void open()
    {
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    // Enters a value as a user does: the old text is selected so the first key replaces it, and
    // Return stores the value and moves on. Going through key events also exercises the checks on
    // bad input.
    void type(const QString &text)
    {
        auto *maxi = child<QLineEdit>("Maxi");
        maxi->selectAll();
        QTest::keyClicks(maxi, text);
        QTest::keyClick(maxi, Qt::Key_Return);
    }

    // Points count from 0 and rows from 1, so point 2 is row 3. The position is asked from the
    // chart's series 1 at the time of the click, because it moves with the values and the window
    // size.
    void clickPoint(const char *chartName, int point)
    {
        auto *chart = child<platform::Chart>(chartName);
        const std::optional<QPointF> pos = chart->pointPosition(1, point);
        QVERIFY(pos);
        QTest::mouseClick(chart, Qt::LeftButton, {}, pos->toPoint());
    }

    // The label shows the current row, counted from 1. It is the main sign of whether a value was
    // accepted and the reading moved on.
    QString cuenta() const { return child<QLabel>("Cuenta")->text(); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_folder = m_dir->path();
        m_messages = std::make_unique<platform::MessageScript>();
        m_colours.answers.clear();
        m_colours.asks.clear();
    }

    // The order matters: the window goes before the database and settings it uses, those before
    // the message script, and the folder last, once its tables are closed.
    void cleanup()
    {
        m_window.reset();
        m_parts.reset();
        m_messages.reset();
        m_dir.reset();
    }

    void scaling_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("expected");
        // Result of the second step, which starts from the rounded value in expected and not from
        // the typed one.
        QTest::addColumn<int>("byMeridian");

        QTest::newRow("160 unchanged") << 160 << 1 << 100 << 100 << 83;
        // A typed value is brought to a full scale of 160: 100 on a scale of 200 gives 100 * 160 /
        // 200 = 80. The meridian step for row 5 then lowers 80 to 62.
        QTest::newRow("200 factor 12500") << 200 << 5 << 100 << 80 << 62;
        QTest::newRow("100 factor 16000") << 100 << 2 << 50 << 80 << 74;
        QTest::newRow("150 factor 10667") << 150 << 9 << 75 << 80 << 74;
        // Exact halves go to the even neighbour: 5 * 160 / 320 = 2.5 becomes 2, while 7 gives 3.5
        // and becomes 4. Rounding halves up would turn the first into 3.
        QTest::newRow("320 half to even down") << 320 << 13 << 5 << 2 << 2;
        QTest::newRow("320 half to even up") << 320 << 13 << 7 << 4 << 4;
        QTest::newRow("320 one half") << 320 << 4 << 1 << 0 << 0;
        // The same rule on a scale below 160, where the value grows by 2.5: 1, 3 and 5 give 2.5,
        // 7.5 and 12.5, which round to 2, 8 and 12.
        QTest::newRow("64 2.5 to 2") << 64 << 1 << 1 << 2 << 2;
        QTest::newRow("64 7.5 to 8") << 64 << 1 << 3 << 8 << 7;
        QTest::newRow("64 12.5 to 12") << 64 << 1 << 5 << 12 << 10;
        QTest::newRow("P row 1") << 160 << 1 << 100 << 100 << 83;
        // The meridian step rounds halves to even as well, so 92.5 becomes 92, while the 83.75 of
        // row 14 goes to the nearest number, 84.
        QTest::newRow("C row 3, 92.5 to 92") << 160 << 3 << 100 << 100 << 92;
        QTest::newRow("H row 14, 83.75") << 160 << 14 << 100 << 100 << 84;
        QTest::newRow("P right row 7") << 160 << 7 << 100 << 100 << 83;
        QTest::newRow("MC right row 8") << 160 << 8 << 100 << 100 << 92;
        QTest::newRow("TC row 11") << 160 << 11 << 100 << 100 << 78;
        QTest::newRow("BP row 19") << 160 << 19 << 100 << 100 << 99;
        QTest::newRow("E row 24") << 160 << 24 << 100 << 100 << 92;
        // Values beyond the full scale are not cut off: 200 * 160 / 100 = 320 is passed on as it
        // is.
        QTest::newRow("above full scale kept") << 100 << 6 << 200 << 320 << 249;
        QTest::newRow("zero") << 200 << 10 << 0 << 0 << 0;
    }

    void scaling()
    {
        QFETCH(int, scale);
        QFETCH(int, row);
        QFETCH(int, typed);
        QFETCH(int, expected);
        QFETCH(int, byMeridian);
        QCOMPARE(scaleToFullScale(typed, scale), expected);
        QCOMPARE(scaleByMeridian(expected, row), byMeridian);
    }

    void rowNames_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1 << "PULMON (izq)";
        QTest::newRow("8") << 8 << "MAESTRO CORAZON (der)";
        // The label holds a letter outside ASCII, so the literal is decoded as UTF-8 explicitly.
        QTest::newRow("15") << 15 << QString::fromUtf8("RIÑON (izq)");
        QTest::newRow("24") << 24 << "ESTOMAGO (der)";
    }

    void rowNames()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        QCOMPARE(readingRowName(row), name);
    }

    // Opening: template copied, reading numbered, first point shown.
    void opensOnFirstPoint()
    {
        QVERIFY(createReadingTree(folder(), historyOf(2, 40)));
        // A scale other than 160 makes a missing conversion visible in the tests that type values,
        // and here it is simply shown in Label2.
        start(QStringLiteral("200"));
        open();

        QCOMPARE(window()->windowTitle(), QStringLiteral("Lectura de puntos"));
        QCOMPARE(child<QLabel>("DBText1")->text(), QStringLiteral("Ana Prueba"));
        QCOMPARE(cuenta(), QStringLiteral("1"));
        QCOMPARE(child<QLabel>("Punto")->text(), QStringLiteral("P izq - Xi 1"));
        QCOMPARE(child<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("Lugar del punto 1"));
        QCOMPARE(child<QLabel>("xpun")->pos(), QPoint(21, 42));
        QCOMPARE(window()->shownPicture(), QStringLiteral("MANO"));
        QCOMPARE(child<QLabel>("Label2")->text(), QStringLiteral("200"));
        QCOMPARE(child<QLineEdit>("Maxi")->text(), QStringLiteral("0"));
        QVERIFY(!child<QPushButton>("Button1")->isVisible());
        QCOMPARE(child<platform::Gauge>("Gauge1")->style(), platform::Gauge::Style::Needle);

        platform::Table *tpunt = m_parts->bases.readingInProgress();
        QCOMPARE(tpunt->recordCount(), ReadingPointCount);
        for (int row = 0; row < ReadingPointCount; ++row) {
            // The history holds readings 40 and 41 of client 3, so 42 for client 7 shows that the
            // number follows the highest one in the whole table, not the client's own.
            QCOMPARE(tpunt->valueAt(row, tpunt->fieldIndex(QStringLiteral("lect"))).toInt(), 42);
            QCOMPARE(tpunt->valueAt(row, tpunt->fieldIndex(QStringLiteral("Cod_cli"))).toInt(), kClient);
            QCOMPARE(tpunt->valueAt(row, tpunt->fieldIndex(QStringLiteral("Data"))).toDate(), kNow.date());
        }
        QVERIFY(m_messages->shown().isEmpty());
    }

    // Typed like a user: 24 values with Enter, one undo, one re-measure by a
    // chart click, Yes to the question.
    void wholeReadingIsSaved()
    {
        QVERIFY(createReadingTree(folder(), historyOf(2, 40)));
        start(QStringLiteral("200"));
        open();
        // The answer is queued before any typing, because the question comes up inside the key
        // press that stores the last missing value.
        m_messages->queue(MessageAnswer::Yes);

        // One slot more than there are points, so the index is the row number and slot 0 stays
        // unused. The assignments inside the type() calls record what was last typed for each row.
        QList<int> typed(ReadingPointCount + 1);
        for (int row = 1; row <= 5; ++row)
            type(QString::number(typed[row] = 10 * row));
        QVERIFY(child<QPushButton>("Button1")->isVisible());
        QCOMPARE(child<QLabel>("Label2")->text(), QStringLiteral("40")); // 50 on 200
        QCOMPARE(child<platform::Gauge>("Gauge1")->value(), 40.0);

        // Undo takes back one value: row 6 was next, so the window returns to row 5. The button
        // then hides, since there is no second step to undo.
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
        QCOMPARE(cuenta(), QStringLiteral("5"));
        QVERIFY(!child<QPushButton>("Button1")->isVisible());
        QCOMPARE(child<QLabel>("Punto")->text(), QStringLiteral("TC izq - Xi 5"));
        // Stops at row 23 so that row 24 keeps the reading open. Otherwise the question would
        // appear before row 3 could be measured again.
        for (int row = 5; row <= 23; ++row)
            type(QString::number(typed[row] = 10 * row + 5));
        QCOMPARE(cuenta(), QStringLiteral("24"));
        QCOMPARE(window()->shownPicture(), QStringLiteral("PIE"));

        clickPoint("DBChart1", 2); // measure row 3 again
        QCOMPARE(cuenta(), QStringLiteral("3"));
        QCOMPARE(child<QLabel>("Punto")->text(), QStringLiteral("C izq - Xi 3"));
        type(QString::number(typed[3] = 100));
        // After a repeated measurement the reading continues with the following row, here 4, and
        // not with the first row still missing, which is 24. Hence the second chart click below.
        QCOMPARE(cuenta(), QStringLiteral("4"));
        clickPoint("DBChart1", 23);
        QCOMPARE(cuenta(), QStringLiteral("24"));
        // This fills the last gap and ends the reading. On the scale of 200 the stored value is
        // 300 * 160 / 200 = 240.
        type(QString::number(typed[24] = 300));

        QTRY_VERIFY(!window()->isVisible());
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("LECTURA TERMINADA. GRABAR?")});
        QCOMPARE(m_messages->shown().first().position, QPoint(350, 50));
        QCOMPARE(window()->readingCounter(), 0);

        const QList<QVariantMap> rows = readRows(folder(), TableName::Tclient);
        // Two old readings and the new one make 72 rows. The new rows follow the old ones, so row
        // 1 of this reading is at index 48.
        QCOMPARE(rows.size(), 3 * ReadingPointCount);
        for (int row = 1; row <= ReadingPointCount; ++row) {
            const QVariantMap &saved = rows[2 * ReadingPointCount + row - 1];
            QCOMPARE(saved["lect"].toInt(), 42);
            QCOMPARE(saved["Cod_cli"].toInt(), kClient);
            QCOMPARE(saved["NomA"].toString(), templateLabel(row));
            // Compares with the last value typed for the row, so row 3 has to hold the repeated
            // 100, scaled to 80, and row 5 the 55 typed after the undo, scaled to 44.
            QCOMPARE(saved["Val2"].toLongLong(), scaleToFullScale(typed[row], 200));
            QCOMPARE(saved["Data"].toDate(), kNow.date());
            QCOMPARE(saved["Time"].toString(), QStringLiteral("09:07:03"));
            QCOMPARE(saved["VM"].toInt(), 80);
        }
    }

    void answeringNoKeepsHistory()
    {
        QVERIFY(createReadingTree(folder(), {}));
        start();
        open();
        // With an empty history the numbering starts at 1.
        QCOMPARE(m_parts->bases.readingInProgress()->asInteger(QStringLiteral("lect")), 1);
        m_messages->queue(MessageAnswer::No);
        for (int row = 1; row <= ReadingPointCount; ++row)
            type(QStringLiteral("60"));
        QTRY_VERIFY(!window()->isVisible());
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("LECTURA TERMINADA. GRABAR?")});
        QVERIFY(readRows(folder(), TableName::Tclient).isEmpty());

        // Showing the same window again starts afresh. The number is 1 once more because nothing
        // was saved, and Val2 is back at the template's 7 instead of the 60 typed before.
        open();
        QCOMPARE(m_parts->bases.readingInProgress()->asInteger(QStringLiteral("lect")), 1);
        QCOMPARE(m_parts->bases.readingInProgress()->asInteger(QStringLiteral("Val2")), 7);
    }

    void meridianScalingApplies()
    {
        QVERIFY(createReadingTree(folder(), {}));
        start();
        // Stored after start() has built the window, so this also checks that the window does not
        // settle the option in its constructor.
        QVERIFY(m_parts->settings.storeMeridianScaling(true));
        QVERIFY(m_parts->settings.meridianScaling());
        open();
        for (const char *value : {"100", "100", "100"})
            type(QString::fromLatin1(value));
        platform::Table *tpunt = m_parts->bases.readingInProgress();
        const int val2 = tpunt->fieldIndex(QStringLiteral("Val2"));
        // On a scale of 160 the first step changes nothing, so these are the meridian factors on
        // 100: 83 for row 1, 92 for rows 2 and 3. The label shows the converted value too, not the
        // typed 100.
        QCOMPARE(tpunt->valueAt(0, val2).toInt(), 83);
        QCOMPARE(tpunt->valueAt(1, val2).toInt(), 92);
        QCOMPARE(tpunt->valueAt(2, val2).toInt(), 92);
        QCOMPARE(child<QLabel>("Label2")->text(), QStringLiteral("92"));
    }

    // Jumping ahead by the chart leaves points without a value: the end
    // names them and goes back to the first; the question comes once all
    // 24 are typed.
    void missingPointsAreAskedFirst()
    {
        QVERIFY(createReadingTree(folder(), {}));
        start();
        open();
        type(QStringLiteral("10"));
        // Point 19 is row 20. Row 1 has its value, and typing rows 20 to 24 then leaves rows 2 to
        // 19 open.
        clickPoint("DBChart1", 19);
        for (int row = 20; row <= ReadingPointCount; ++row)
            type(QStringLiteral("20"));

        QVERIFY(window()->isVisible());
        QCOMPARE(m_messages->shown().size(), 1);
        const QString text = m_messages->texts().first();
        // The names checked lie on both sides of each boundary: rows 2, 12 and 19 are missing and
        // must be listed, rows 1 and 20 have values and must not be.
        QVERIFY(text.contains(QStringLiteral("MC izq (MAESTRO CORAZON (izq))")));
        QVERIFY(text.contains(QStringLiteral("IG der (INTESTINO GRUESO (der))")));
        QVERIFY(!text.contains(QStringLiteral("(PULMON (izq))")));
        QVERIFY(text.contains(QStringLiteral("BP der (BAZO/PANCREAS (der))")));
        QVERIFY(!text.contains(QStringLiteral("(HIGADO (der))")));
        QCOMPARE(cuenta(), QStringLiteral("2"));
        // Rows 2 to 19 make 18. Their Val2 already holds the template's 7, so a row without a
        // value cannot be recognised by the number in the table.
        QCOMPARE(window()->rowsWithoutValue().size(), 18);

        // Queued only now, since the notice about missing points does not ask for a decision. The
        // reading then ends at row 19, without typing rows 20 to 24 again.
        m_messages->queue(MessageAnswer::Yes);
        for (int row = 2; row <= 19; ++row)
            type(QStringLiteral("30"));
        QTRY_VERIFY(!window()->isVisible());
        QCOMPARE(m_messages->texts().last(), QStringLiteral("LECTURA TERMINADA. GRABAR?"));
        const QList<QVariantMap> rows = readRows(folder(), TableName::Tclient);
        QCOMPARE(rows.size(), ReadingPointCount);
        QCOMPARE(rows[0]["Val2"].toInt(), 10);
        QCOMPARE(rows[1]["Val2"].toInt(), 30);
        QCOMPARE(rows[23]["Val2"].toInt(), 20);
    }

    void badValuesAreRefused_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("negative") << "160" << "-5" << "No se admiten valores negativos";
        QTest::newRow("not a number") << "160" << "12a" << "Error!";
        // Without a usable full scale there is nothing to divide by, so an empty or zero scale is
        // reported as soon as a value is entered.
        QTest::newRow("no full scale") << "" << "50" << "\"Valor Total Indice\"";
        QTest::newRow("full scale 0") << "0" << "50" << "\"Valor Total Indice\"";
    }

    void badValuesAreRefused()
    {
        QFETCH(QString, scale);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QVERIFY(createReadingTree(folder(), {}));
        start(scale);
        open();
        type(typed);
        QCOMPARE(m_messages->shown().size(), 1);
        QVERIFY2(m_messages->texts().first().contains(message), qPrintable(m_messages->texts().first()));
        // A refused value changes nothing: the same row stays current, its Val2 is still the
        // template's 7 and it still counts as without a value.
        QCOMPARE(cuenta(), QStringLiteral("1"));
        QCOMPARE(m_parts->bases.readingInProgress()->asInteger(QStringLiteral("Val2")), 7);
        QVERIFY(window()->rowsWithoutValue().contains(1));
    }

    // Two values typed, then a key: the reading goes on where it was.
    void keysKeepTheReading_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("cuenta"); // the current row afterwards
        // Row 3 is current after two values. Enter or Return in the edit stores it and moves to
        // row 4, while Esc, and Enter with the focus on a chart, must neither move on nor close
        // the window.
        QTest::newRow("Esc in the value edit") << "Maxi" << int(Qt::Key_Escape) << "3";
        QTest::newRow("Enter in the value edit") << "Maxi" << int(Qt::Key_Enter) << "4";
        QTest::newRow("Return in the value edit") << "Maxi" << int(Qt::Key_Return) << "4";
        QTest::newRow("Esc on a chart") << "DBChart2" << int(Qt::Key_Escape) << "3";
        QTest::newRow("Enter on a chart") << "DBChart2" << int(Qt::Key_Return) << "3";
    }

    void keysKeepTheReading()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, cuenta);
        QVERIFY(createReadingTree(folder(), {}));
        start();
        open();
        type(QStringLiteral("41"));
        type(QStringLiteral("52"));
        // Looked up as a plain QWidget because the name from the data row may be the edit or a
        // chart.
        auto *target = child<QWidget>(focus.toLatin1().constData());
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        QVERIFY(window()->isVisible());
        QCOMPARE(this->cuenta(), cuenta);
        platform::Table *tpunt = m_parts->bases.readingInProgress();
        QCOMPARE(tpunt->recordCount(), ReadingPointCount);
        QCOMPARE(tpunt->valueAt(0, tpunt->fieldIndex(QStringLiteral("Val2"))).toInt(), 41);
        QCOMPARE(tpunt->valueAt(1, tpunt->fieldIndex(QStringLiteral("Val2"))).toInt(), 52);
        QVERIFY(readRows(folder(), TableName::Tclient).isEmpty());
        QVERIFY(m_messages->shown().isEmpty());
    }

    // A reading with typed values is dropped only when the user says so;
    // No keeps the window on the same point with the values typed.
    void closingAStartedReadingAsks_data()
    {
        QTest::addColumn<bool>("closeBox"); // else "Cancelar"
        QTest::addColumn<int>("typed");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<bool>("closed");
        // Ok stands here for no question expected. The test queues no answer for it, and the list
        // of messages must stay empty.
        QTest::newRow("close box, nothing typed") << true << 0 << MessageAnswer::Ok << true;
        QTest::newRow("Cancelar, nothing typed") << false << 0 << MessageAnswer::Ok << true;
        QTest::newRow("close box, Si") << true << 2 << MessageAnswer::Yes << true;
        QTest::newRow("close box, No") << true << 2 << MessageAnswer::No << false;
        QTest::newRow("Cancelar, Si") << false << 2 << MessageAnswer::Yes << true;
        QTest::newRow("Cancelar, No") << false << 2 << MessageAnswer::No << false;
    }

    void closingAStartedReadingAsks()
    {
        QFETCH(bool, closeBox);
        QFETCH(int, typed);
        QFETCH(MessageAnswer, answer);
        QFETCH(bool, closed);
        QVERIFY(createReadingTree(folder(), {}));
        start();
        open();
        for (int row = 1; row <= typed; ++row)
            type(QString::number(30 + row));
        if (answer != MessageAnswer::Ok)
            m_messages->queue(answer);
        if (closeBox)
            window()->close();
        else
            QTest::mouseClick(child<QPushButton>("Cancelar"), Qt::LeftButton);

        const QStringList asked =
            typed > 0 ? QStringList{QString::fromUtf8("¿Descartar la lectura en curso?")} : QStringList();
        QCOMPARE(m_messages->texts(), asked);
        QCOMPARE(m_messages->unexpectedCount(), 0);
        QCOMPARE(window()->isVisible(), !closed);
        QVERIFY(readRows(folder(), TableName::Tclient).isEmpty());
        if (closed) {
            // Closing also closes the table of the reading in progress, so there is nothing left
            // to compare and the test ends here.
            QVERIFY(!m_parts->bases.readingInProgress()->isActive());
            return;
        }
        // After a No the next row is still waiting: with two values typed that is row 3, which
        // then takes the 47.
        QCOMPARE(cuenta(), QString::number(typed + 1));
        type(QStringLiteral("47"));
        platform::Table *tpunt = m_parts->bases.readingInProgress();
        const int val2 = tpunt->fieldIndex(QStringLiteral("Val2"));
        QCOMPARE(tpunt->valueAt(0, val2).toInt(), 31);
        QCOMPARE(tpunt->valueAt(1, val2).toInt(), 32);
        QCOMPARE(tpunt->valueAt(2, val2).toInt(), 47);
    }

    // Restoring the minimised window is no new showing: the values typed
    // stay and the reading goes on at the same point.
    void restoredWindowKeepsTheReading()
    {
        QVERIFY(createReadingTree(folder(), {}));
        start();
        open();
        type(QStringLiteral("41"));
        type(QStringLiteral("52"));
        // Copying the template again at this point would reset the first two rows to 7 and the
        // current row to 1, which the checks below would catch.
        testsupport::restoreAsTheWindowSystem(window());
        QVERIFY(window()->isVisible());
        QCOMPARE(cuenta(), QStringLiteral("3"));
        type(QStringLiteral("63"));
        platform::Table *tpunt = m_parts->bases.readingInProgress();
        // The typed values 41, 52 and 63 lie 11 apart, so the row index gives the expected number.
        for (int row = 0; row < 3; ++row)
            QCOMPARE(tpunt->valueAt(row, tpunt->fieldIndex(QStringLiteral("Val2"))).toInt(), 41 + 11 * row);
        QCOMPARE(cuenta(), QStringLiteral("4"));
    }

    void emptyValueStoresZero()
    {
        QVERIFY(createReadingTree(folder(), {}));
        start();
        open();
        type(QString());
        QCOMPARE(m_parts->bases.readingInProgress()->valueAt(0, m_parts->bases.readingInProgress()->fieldIndex("Val2")).toInt(), 0);
        QCOMPARE(cuenta(), QStringLiteral("2"));
    }

    // The value is stored before the next point is shown: a point whose
    // picture is missing fails with the plain "Error!" and stays current.
    void missingPointPictureAfterStoring()
    {
        QVERIFY(createReadingTree(folder(), {}));
        QVERIFY(QFile::remove(QDir(folder()).filePath(QStringLiteral("Kolvar/Imatges/PIE.JPG"))));
        start();
        open();
        // Row 12 is the last one with the hand picture. Storing it makes the window load the
        // removed foot picture for row 13, so the error comes exactly once up to here.
        for (int row = 1; row <= 12; ++row)
            type(QStringLiteral("50"));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Error!")});
        platform::Table *tpunt = m_parts->bases.readingInProgress();
        QCOMPARE(tpunt->valueAt(11, tpunt->fieldIndex(QStringLiteral("Val2"))).toInt(), 50);
        QCOMPARE(cuenta(), QStringLiteral("13"));
        QCOMPARE(child<QLabel>("Punto")->text(), QStringLiteral("BP izq - Xi 13"));
        // The point without a picture can still be measured: its value goes into row 13, at index
        // 12.
        type(QStringLiteral("60"));
        QCOMPARE(tpunt->valueAt(12, tpunt->fieldIndex(QStringLiteral("Val2"))).toInt(), 60);
    }

    void clientWithoutCodeClosesAtOnce()
    {
        QVERIFY(createReadingTree(folder(), {}));
        start(QStringLiteral("160"), 0);
        // Shown directly and not through open(), which waits for a window that may already have
        // closed again.
        window()->show();
        QTRY_VERIFY(!window()->isVisible());
        QVERIFY(readRows(folder(), TableName::Tclient).isEmpty());
    }

    // With the disk full the reading's rows cannot be written: the window
    // says so once and closes, with no half-made reading left to type into.
    void fullDiskClosesTheWindow()
    {
        testsupport::SmallDisk disk(8 * 1024 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        // The test folder moves to the small disk, so the tree, the tables and the settings file
        // all share its limited space.
        m_folder = disk.path();
        QVERIFY(createReadingTree(folder(), {}));
        start();
        // Filled only after start(), so the tree and the open tables are in place and the first
        // write to fail belongs to the reading itself.
        QVERIFY(disk.fill());
        window()->show();
        QTRY_VERIFY(!window()->isVisible());
        // The reading's failure once; closing may still say that the chart
        // settings could not be written.
        const QStringList texts = m_messages->texts();
        QCOMPARE(texts.filter(QStringLiteral("Tpunt")).size(), 1);
        QVERIFY2(texts.constFirst().contains(QStringLiteral("Tpunt")) && texts.constFirst().contains(QStringLiteral("disco lleno")),
                 qPrintable(texts.join(u'\n')));
        QCOMPARE(m_messages->shown().constFirst().kind, platform::MessageKind::Error);
        QVERIFY(readRows(folder(), TableName::Tclient).isEmpty());
        disk.release();
        // The disk is a local object and ends with this function, before cleanup() runs, so the
        // window and its parts are dropped here in the same order as there.
        m_window.reset();
        m_parts.reset(); // closes the tables before the disk goes
    }

    void hoverNamesTheMeridian()
    {
        QVERIFY(createReadingTree(folder(), {}));
        start();
        open();
        auto *chart = child<platform::Chart>("DBChart1");
        // Point 7 is row 8, the right-hand side of the meridian that row 2 has on the left.
        const std::optional<QPointF> pos = chart->pointPosition(1, 7);
        QVERIFY(pos);
        QTest::mouseMove(chart, pos->toPoint());
        QTRY_COMPARE(child<QLabel>("Label3")->text(), QStringLiteral("MAESTRO CORAZON (der)"));
    }

    void chartSettingsRestored_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("view3D");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("rotation");
        // With no keys under the section the defaults apply: line page, flat, depth 10, rotation
        // 330.
        QTest::newRow("missing") << QByteArray() << 0 << false << 10 << 330;
        QTest::newRow("bars in 3D") << QByteArray("Lbar=1\r\nD3=1\r\nD2D3=55\r\nRot=300\r\n") << 1 << true << 55 << 300;
        // A value outside its range is replaced by its default and not cut to the nearest limit:
        // depth 150 becomes 10 and not 100.
        QTest::newRow("out of range") << QByteArray("Lbar=2\r\nD3=0\r\nD2D3=150\r\nRot=200\r\n") << 0 << false << 10 << 330;
        QTest::newRow("edges") << QByteArray("Lbar=1\r\nD3=1\r\nD2D3=1\r\nRot=360\r\n") << 1 << true << 1 << 360;
        // Each setting is judged on its own: the 3D switch is kept although depth 0 and rotation
        // 269 both fall back.
        QTest::newRow("below edges") << QByteArray("D3=1\r\nD2D3=0\r\nRot=269\r\n") << 0 << true << 10 << 330;
    }

    void chartSettingsRestored()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, page);
        QFETCH(bool, view3D);
        QFETCH(int, depth);
        QFETCH(int, rotation);
        QVERIFY(createReadingTree(folder(), {}));
        QVERIFY(kolvartest::writeSettings(folder(), "[Clau]\r\nAcord=oK\r\n[Graf5]\r\n" + stored));
        start();
        open();

        QCOMPARE(child<QStackedWidget>("Notebook1")->currentIndex(), page);
        QCOMPARE(child<QRadioButton>("RadioButton2")->isChecked(), page == 1);
        QCOMPARE(child<QCheckBox>("CheckBox1")->isChecked(), view3D);
        // The depth bar can be used only while the 3D view is on, yet its value is set either way.
        QCOMPARE(child<QScrollBar>("ScrollBar1")->isEnabled(), view3D);
        QCOMPARE(child<QScrollBar>("ScrollBar1")->value(), depth);
        QCOMPARE(child<QScrollBar>("ScrollBar2")->value(), rotation);
        // Both charts get the same options, including the one on the page that is not showing.
        for (const char *name : {"DBChart1", "DBChart2"}) {
            const platform::ChartOptions &options = child<platform::Chart>(name)->options();
            QCOMPARE(options.view3D, view3D);
            QCOMPARE(options.depthPercent, depth);
            QCOMPARE(options.rotation, rotation);
            QVERIFY(!options.orthogonal);
        }

        // Closing writes the numbers as the controls hold them, never the colours.
        QTest::mouseClick(child<QRadioButton>(page == 1 ? "RadioButton1" : "RadioButton2"), Qt::LeftButton);
        // Setting the box by code works from either starting state, where a click would turn it
        // off in the rows that begin in 3D.
        child<QCheckBox>("CheckBox1")->setChecked(true);
        child<QScrollBar>("ScrollBar1")->setValue(42);
        child<QScrollBar>("ScrollBar2")->setValue(290);
        QTest::mouseClick(child<QPushButton>("Cancelar"), Qt::LeftButton);
        QVERIFY(!window()->isVisible());
        // The radio button clicked above is the one not selected at the start, so the stored page
        // must be the opposite of the page restored.
        QCOMPARE(setting(QStringLiteral("Lbar")), page == 1 ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(setting(QStringLiteral("D3")), QStringLiteral("1"));
        QCOMPARE(setting(QStringLiteral("D2D3")), QStringLiteral("42"));
        QCOMPARE(setting(QStringLiteral("Rot")), QStringLiteral("290"));
        QVERIFY(setting(QStringLiteral("Color1")).isEmpty());
        QVERIFY(setting(QStringLiteral("Color2")).isEmpty());
        QVERIFY(!m_parts->bases.readingInProgress()->isActive());
    }

    void storedColoursApplied()
    {
        QVERIFY(createReadingTree(folder(), {}));
        // Colours are stored as hex with blue first: 0000FF is red and FF0000 is blue. Read as the
        // usual red-first form the two would be swapped.
        QVERIFY(kolvartest::writeSettings(folder(), "[Graf5]\r\nColor1=0000FF\r\nColor2=FF0000\r\n"));
        start();
        open();
        QCOMPARE(window()->windowColor(), QColor(Qt::blue)); // Color2 is applied last
        QCOMPARE(child<QWidget>("Shape1")->palette().color(QPalette::Window), QColor(Qt::red));
        QCOMPARE(child<QWidget>("Shape2")->palette().color(QPalette::Window), QColor(Qt::blue));
        QCOMPARE(child<platform::Chart>("DBChart2")->options().gradientStart, QColor(Qt::red));
        QCOMPARE(child<platform::Chart>("DBChart2")->options().gradientEnd, QColor(Qt::blue));
    }

    void colourPicks()
    {
        QVERIFY(createReadingTree(folder(), {}));
        QVERIFY(kolvartest::writeSettings(folder(), "[Graf5]\r\nColor1=0000FF\r\nColor2=FF0000\r\n"));
        start();
        open();
        auto *chart = child<platform::Chart>("DBChart1");

        // Cancelled: nothing changes.
        QTest::mousePress(child<QWidget>("Shape1"), Qt::LeftButton);
        // The script has no answers at this point, which counts as cancelling. The dialog is still
        // recorded, so the colours offered to it can be checked.
        QCOMPARE(m_colours.asks.size(), 1);
        QCOMPARE(m_colours.asks[0].first, QColor(Qt::red));  // custom colour: Color1
        QCOMPARE(m_colours.asks[0].second, QColor(Qt::blue)); // current: the window's
        QCOMPARE(window()->windowColor(), QColor(Qt::blue));
        QCOMPARE(setting(QStringLiteral("Color1")), QStringLiteral("0000FF"));

        m_colours.answers = {QColor(Qt::green)};
        QTest::mousePress(child<QWidget>("Shape1"), Qt::LeftButton);
        // Accepting a colour writes it to the file at once, without waiting for the window to
        // close.
        QCOMPARE(setting(QStringLiteral("Color1")), QStringLiteral("00FF00"));
        QCOMPARE(window()->windowColor(), QColor(Qt::green));
        QCOMPARE(child<QWidget>("Shape1")->palette().color(QPalette::Window), QColor(Qt::green));
        QCOMPARE(chart->options().gradientStart, QColor(Qt::green));

        m_colours.answers = {QColor(Qt::yellow)};
        QTest::mousePress(child<QWidget>("Shape2"), Qt::LeftButton);
        // Yellow is FFFF00 with red first and therefore 00FFFF in the file, which shows the
        // reversed order that green cannot show.
        QCOMPARE(setting(QStringLiteral("Color2")), QStringLiteral("00FFFF"));
        QCOMPARE(chart->options().gradientEnd, QColor(Qt::yellow));

        // The right button's second dialog sets Color2 but leaves the gradients.
        m_colours.asks.clear();
        // The empty first answer cancels the first dialog, so the magenta can only come from the
        // second.
        m_colours.answers = {std::nullopt, QColor(Qt::magenta)};
        QTest::mousePress(child<QWidget>("Shape2"), Qt::RightButton);
        // The context menu event is sent by hand after the right press, as the window system would
        // do. Press and event together must ask twice.
        QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
        QApplication::sendEvent(child<QWidget>("Shape2"), &context);
        QCOMPARE(m_colours.asks.size(), 2);
        QCOMPARE(setting(QStringLiteral("Color2")), QStringLiteral("FF00FF"));
        QCOMPARE(child<QWidget>("Shape2")->palette().color(QPalette::Window), QColor(Qt::magenta));
        QCOMPARE(window()->windowColor(), QColor(Qt::magenta));
        // Yellow is left from the earlier Shape2 pick and green from Shape1, so the magenta
        // reached the setting, the shape and the window but not the chart.
        QCOMPARE(chart->options().gradientEnd, QColor(Qt::yellow));
        QCOMPARE(chart->options().gradientStart, QColor(Qt::green));
    }

    void screenshots()
    {
        QVERIFY(createReadingTree(folder(), historyOf(1, 1)));
        QVERIFY(kolvartest::writeSettings(folder(), "[Graf5]\r\nColor1=F0E6D2\r\nColor2=C89664\r\n"));
        start(QStringLiteral("200"));
        open();
        window()->showNormal();
        window()->resize(1180, 760);
        // Gives a curve that rises and falls instead of a straight line: row 1 is 60 + 25 + 3 = 88
        // and row 14 is 60 + 50 + 42 = 152.
        for (int row = 1; row <= 14; ++row)
            type(QString::number(60 + 25 * (row % 4) + 3 * row));
        testsupport::saveShot(window(), QStringLiteral("tcomm5-reading-lines"));
        // What the shot shows: the line chart of the 14 values so far, on
        // the stored gradient, the 15th point next.
        QCOMPARE(cuenta(), QStringLiteral("15"));
        QCOMPARE(child<QStackedWidget>("Notebook1")->currentIndex(), 0);
        auto *lines = child<platform::Chart>("DBChart1");
        QVERIFY(lines->isVisible());
        // The series has a point for each of the 24 rows, including the ten not typed yet.
        QCOMPARE(lines->series(1)->count(), ReadingPointCount);
        QCOMPARE(lines->series(1)->value(0), 70.0); // 88 on the scale of 200
        // 152 * 160 / 200 = 121.6, rounded to 122. Index 13 is row 14.
        QCOMPARE(lines->series(1)->value(13), 122.0); // 152, the 14th
        // Stored as the old colour values, blue first.
        QCOMPARE(lines->options().gradientStart, QColor(0xD2, 0xE6, 0xF0));
        QCOMPARE(lines->options().gradientEnd, QColor(0x64, 0x96, 0xC8));

        QTest::mouseClick(child<QRadioButton>("RadioButton2"), Qt::LeftButton);
        QTest::mouseClick(child<QCheckBox>("CheckBox1"), Qt::LeftButton);
        child<QScrollBar>("ScrollBar1")->setValue(25);
        child<QScrollBar>("ScrollBar2")->setValue(345);
        // The radio button switches the page, and the 3D box and both bars then act on the bar
        // chart, which must show the same values as the line chart did.
        QCOMPARE(child<QStackedWidget>("Notebook1")->currentIndex(), 1);
        QVERIFY(child<platform::Chart>("DBChart2")->is3D());
        testsupport::saveShot(window(), QStringLiteral("tcomm5-reading-bars-3d"));
        QVERIFY(child<platform::Chart>("DBChart2")->isVisible());
        QCOMPARE(child<platform::Chart>("DBChart2")->series(1)->value(0), 70.0);
        window()->reject();
    }
};

// Supplies main() with an application object and runs the private slots as tests. The class is
// declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestTComm5)
#include "tst_tcomm5.moc"
