/*
 * Drives the biorhythm window as a user does, with keys, clicks and menu actions, and reads the
 * results from its chart, edits and dialogs. Each test function, and each data row, gets a new
 * window over m_host, made in init() and destroyed in cleanup(). The clock stands still, so the
 * start date the window fills in is known. Messages and program launches are collected by
 * MessageScript and LaunchRecorder objects, which a test must create before the step that causes
 * them.
 */
#include "ciclomat/BioRHost.h"
#include "ciclomat/Biorhythm.h"
#include "ciclomat/TAboutBox1.h"
#include "ciclomat/TBioR.h"

#include "tests/support/TestSupport.h"
#include "platform/chart/Chart.h"
#include "platform/launcher/Launcher.h"
#include "platform/printing/PrintJob.h"
#include "platform/startup/ProgramStart.h"
#include "platform/messages/Messages.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace ciclomat;

namespace {

// The program as the window sees it: a program folder and the about box.
class TestHost : public BioRHost
{
public:
    QString programFolder() const override { return folder; }
    // exec() returns only when the box is closed, so a test must schedule what happens inside the
    // box before it opens it.
    void showAbout() override { aboutBox->exec(); }

    QString folder;
    TAboutBox1 *aboutBox = nullptr;
};

} // namespace

class TestTBioR : public QObject
{
    Q_OBJECT

    // Past midnight "today" would change between the window and the check.
    const testsupport::FixedClock m_clock{QDateTime(QDate(2026, 12, 17), QTime(23, 59, 58))};
    // Declared before the window, which keeps using it, and therefore destroyed after it.
    TestHost m_host;
    std::unique_ptr<TBioR> m_window;

    template<typename T>
    T *child(const char *name) const
    {
        return testsupport::child<T>(m_window.get(), name);
    }
    // Clearing a masked edit leaves its separators in place, and typed digits skip over them:
    // "01011990120000" becomes "01/01/1990 12:00:00".
    void type(const char *edit, const QString &text)
    {
        auto *e = child<QLineEdit>(edit);
        e->selectAll();
        e->setCursorPosition(0);
        e->clear();
        QTest::keyClicks(e, text);
    }
    // Types into the months box as a user does and presses Enter.
    void typeMonths(const QString &text)
    {
        QLineEdit *edit = child<QComboBox>("ComboBox1")->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    platform::Chart *chart() const { return m_window->chart(); }
    // Clicks near the left edge, where the check mark is; the middle of a wide box may lie beyond
    // its text and would not toggle it.
    static void tick(QCheckBox *check)
    {
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    }

private slots:
    void initTestCase() { platform::startProgram(QStringLiteral("Ciclomat")); }

    void init()
    {
        // The shipped folder, read only: the window reads its help text there.
        m_host.folder = qEnvironmentVariable("SUITE_PROGRAM_DIR") + u'/';
        m_window = std::make_unique<TBioR>(m_host);
        // Made with the window, as the program makes it: its timer runs from here.
        m_host.aboutBox = new TAboutBox1(m_window.get());
        m_window->show();
        // Mouse and focus steps need a window that is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // Deletes the about box too, as the window's child; the host's pointer is cleared next so
        // that it does not dangle.
        m_window.reset();
        m_host.aboutBox = nullptr;
    }

    // Showing the window is enough to get a chart: no button is pressed here. The start comes from
    // the clock, hence the first label "17", and the empty name gives the title "Biorritmos".
    void showFillsTodayAndCalculates()
    {
        const QString today = QStringLiteral("17/12/2026");
        QVERIFY(child<QLineEdit>("MaskEdit2")->text().startsWith(today));
        QCOMPARE(child<QLineEdit>("MaskEdit1")->text(), QStringLiteral("19/10/1980 23:12:45"));
        QVERIFY(chart()->title().startsWith(QStringLiteral("Biorritmos  (")));
        QCOMPARE(chart()->seriesCount(), 4);
        QCOMPARE(chart()->series(0)->label(0), QStringLiteral("17"));
    }

    void calculateFromTypedDates()
    {
        type("Edit1", QStringLiteral("Marta"));
        type("MaskEdit1", QStringLiteral("01011990120000"));
        type("MaskEdit2", QStringLiteral("16122026143000"));
        // The expected title and count below rest on the box starting with 2 months.
        QCOMPARE(child<QComboBox>("ComboBox1")->currentText(), QStringLiteral("2"));
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
        QCOMPARE(chart()->title(), QStringLiteral("Marta  (12/2026 - 01/2027)"));
        for (int s = 0; s < 4; ++s)
            QCOMPARE(chart()->series(s)->count(), 47);
        QCOMPARE(chart()->series(0)->label(0), QStringLiteral("16"));
        QCOMPARE(chart()->series(0)->label(46), QStringLiteral("31"));
        QCOMPARE(chart()->series(1)->title(), QStringLiteral("Ciclo Emocional"));
        testsupport::saveShot(m_window.get(), QStringLiteral("ciclomat_biorritmos"));
    }

    // The start date typed with its separators, as a user writes it, is
    // taken for exactly that moment.
    void startDateTypedWithSeparators()
    {
        type("MaskEdit2", QStringLiteral("16/12/2026 14:30:00"));
        // Typed separators must not push the digits out of place.
        QCOMPARE(child<QLineEdit>("MaskEdit2")->text(), QStringLiteral("16/12/2026 14:30:00"));
        QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
        // The birth moment is the one the window starts with, and the name is left empty as in the
        // window.
        const BiorhythmChart expected =
            calculateBiorhythm(QString(), QDateTime(QDate(1980, 10, 19), QTime(23, 12, 45)),
                               QDateTime(QDate(2026, 12, 16), QTime(14, 30)), 2);
        QCOMPARE(chart()->title(), QStringLiteral("Biorritmos  (12/2026 - 01/2027)"));
        QCOMPARE(chart()->series(0)->label(0), QStringLiteral("16"));
        for (int s = 0; s < 4; ++s) {
            QCOMPARE(chart()->series(s)->values(), expected.values[s]);
            QCOMPARE(chart()->series(s)->value(0), expected.values[s].first());
        }
    }

    void monthsBoxRecalculates()
    {
        // Typing the date alone calculates nothing; the new start counts from the next change of
        // months.
        type("MaskEdit2", QStringLiteral("01022027090000"));
        typeMonths(QStringLiteral("1"));
        QCOMPARE(chart()->title(), QStringLiteral("Biorritmos  (02/2027)"));
        QCOMPARE(chart()->series(0)->count(), 28);
        // Zero months end on 31 January, the day before the start, so the chart is empty and its
        // title runs backwards.
        typeMonths(QStringLiteral("0"));
        QCOMPARE(chart()->title(), QStringLiteral("Biorritmos  (02/2027 - 01/2027)"));
        QCOMPARE(chart()->series(0)->count(), 0);

        // Leaving the box counts what was typed.
        QLineEdit *months = child<QComboBox>("ComboBox1")->lineEdit();
        months->setFocus();
        months->selectAll();
        QTest::keyClicks(months, QStringLiteral("3"));
        // The typed 3 has not been taken yet: the chart still shows the empty period. Only the
        // focus change on the next line makes it count.
        QCOMPARE(chart()->series(0)->count(), 0);
        child<QLineEdit>("Edit1")->setFocus();
        QCOMPARE(chart()->title(), QStringLiteral("Biorritmos  (02/2027 - 04/2027)"));

        // Choosing an entry from the list.
        auto *box = child<QComboBox>("ComboBox1");
        box->showPopup();
        // The list opens and closes through the event loop, so its state is waited for.
        QTRY_VERIFY(box->view()->isVisible());
        // The box stands at 3, so one step up chooses 2.
        QTest::keyClick(box->view(), Qt::Key_Up);
        QTest::keyClick(box->view(), Qt::Key_Return);
        QTRY_VERIFY(!box->view()->isVisible());
        QCOMPARE(box->currentText(), QStringLiteral("2"));
        QCOMPARE(chart()->title(), QStringLiteral("Biorritmos  (02/2027 - 03/2027)"));
    }

    // A negative count is typed sign first: nothing is reported on the way,
    // the whole number counts, and the box keeps its own entries.
    void monthsTypedInFullKeepTheEntries()
    {
        type("MaskEdit2", QStringLiteral("01022027090000"));
        platform::MessageScript script;
        QLineEdit *months = child<QComboBox>("ComboBox1")->lineEdit();
        months->setFocus();
        months->selectAll();
        // After this key the box holds a lone "-", which is no number; a check made on every key
        // would report it.
        QTest::keyClick(months, Qt::Key_Minus);
        QTest::keyClick(months, Qt::Key_3);
        QCOMPARE(months->text(), QStringLiteral("-3"));
        QVERIFY(script.shown().isEmpty());
        QTest::keyClick(months, Qt::Key_Return);
        QVERIFY2(script.shown().isEmpty(), qPrintable(script.texts().join(u'|')));
        // Minus 3 months give the same empty period as 0.
        QCOMPARE(chart()->title(), QStringLiteral("Biorritmos  (02/2027 - 01/2027)"));
        QCOMPARE(chart()->series(0)->count(), 0);

        // 24 is not in the list, and an editable combo box adds an entered text to its entries
        // unless told otherwise. The entries must still be 1 to 12 afterwards.
        typeMonths(QStringLiteral("24"));
        QCOMPARE(chart()->title(), QStringLiteral("Biorritmos  (02/2027 - 01/2029)"));
        auto *box = child<QComboBox>("ComboBox1");
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        QStringList expected;
        for (int n = 1; n <= 12; ++n)
            expected << QString::number(n);
        QCOMPARE(entries, expected);
    }

    // The mask accepts any digits, so 31 February and 25 hours can be typed and are refused only
    // when the chart is calculated. The message quotes the text as the edit shows it, with its
    // separators.
    void invalidInputKeepsChart_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("birth date") << "MaskEdit1" << "31029999100000"
                                    << "'31/02/9999 10:00:00' no es una fecha y hora válida";
        QTest::newRow("start time") << "MaskEdit2" << "01012026250000"
                                    << "'01/01/2026 25:00:00' no es una fecha y hora válida";
        QTest::newRow("months") << "ComboBox1" << "dos" << "'dos' no es un valor entero válido";
    }
    void invalidInputKeepsChart()
    {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // Title and values are noted before the bad input, to prove that the refused calculation
        // touched neither.
        const QString title = chart()->title();
        const QList<double> values = chart()->series(0)->values();
        platform::MessageScript script;
        if (edit == QLatin1String("ComboBox1")) {
            typeMonths(text);
            // Leaving the box after the message reports nothing again.
            child<QLineEdit>("Edit1")->setFocus();
        } else {
            type(qPrintable(edit), text);
            QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
        }
        // The whole list is compared, so a second message would fail as well.
        QCOMPARE(script.texts(), QStringList{message});
        QCOMPARE(script.shown().first().caption, QStringLiteral("Ciclomat"));
        QCOMPARE(chart()->title(), title);
        QCOMPARE(chart()->series(0)->values(), values);
    }

    void cycleChecksHideWithoutRecalculating()
    {
        auto *intuitive = child<QCheckBox>("CheckBox5");
        QCOMPARE(intuitive->text(), QStringLiteral("Intuitivo"));
        const QString title = chart()->title();
        // A new start date is typed but not calculated. If ticking a cycle recalculated, the title
        // would change to 2030.
        type("MaskEdit2", QStringLiteral("01012030000000"));
        tick(intuitive);
        QVERIFY(!chart()->series(3)->isVisible());
        QVERIFY(chart()->series(0)->isVisible());
        QCOMPARE(chart()->title(), title);
        tick(intuitive);
        QVERIFY(chart()->series(3)->isVisible());

        // This box switches the chart's depth, not a cycle.
        tick(child<QCheckBox>("CheckBox1"));
        QVERIFY(chart()->is3D());
    }

    void calendarFillsChosenDate_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("edit");
        QTest::newRow("birth") << "Label2" << "MaskEdit1";
        QTest::newRow("start") << "Label3" << "MaskEdit2";
    }
    void calendarFillsChosenDate()
    {
        QFETCH(QString, label);
        QFETCH(QString, edit);
        QCalendarWidget *calendar = m_window->calendar();
        QCOMPARE(calendar, child<QCalendarWidget>("MonthCalendar1"));
        QVERIFY(!calendar->isVisible());
        const QString title = chart()->title();
        QTest::mouseClick(child<QLabel>(qPrintable(label)), Qt::LeftButton);
        QVERIFY(calendar->isVisible());
        // The target tells which edit the chosen date goes to: 1 for the birth date, 2 for the
        // start date and 0 while the calendar is closed.
        QCOMPARE(m_window->calendarTarget(), label == QLatin1String("Label2") ? 1 : 2);
        calendar->setSelectedDate(QDate(2001, 7, 4));
        // The key goes to the table inside the calendar, which handles the keyboard and takes
        // Return as the choice.
        QTest::keyClick(calendar->findChild<QTableView *>(), Qt::Key_Return);
        QVERIFY(!calendar->isVisible());
        QCOMPARE(m_window->calendarTarget(), 0);
        // The blank after the year shows that the date is still followed by the time part.
        QVERIFY(child<QLineEdit>(qPrintable(edit))->text().startsWith(QStringLiteral("04/07/2001 ")));
        QCOMPARE(chart()->title(), title); // nothing recalculated yet
    }

    void helpMemoOpensAndCloses()
    {
        auto *memo = child<QPlainTextEdit>("Memo1");
        auto *ayuda = child<QAction>("Ayuda1");
        QVERIFY(!memo->isVisible());
        ayuda->trigger();
        QVERIFY(memo->isVisible());
        QVERIFY(memo->toPlainText().contains(QStringLiteral("Emocional 28 días estabilidad mental")));
        // The shipped text, with its line ends as typed.
        const QStringList lines = memo->toPlainText().split(u'\n');
        QCOMPARE(lines.size(), 13);
        QVERIFY(lines.first().startsWith(QStringLiteral("Cada ciclo oscila entre una mitad superior")));
        QCOMPARE(lines[6], QString(64, u'*'));
        QCOMPARE(lines[11], QStringLiteral("Instintos intuitivos de 38 días, la percepción inconsciente"));
        QVERIFY(memo->toPlainText().contains(QStringLiteral("textos \"Fecha ..\" se abre un calendario")));
        // A text edit receives its clicks through the viewport, so the click is sent there.
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        QVERIFY(!memo->isVisible());
        // The action works as a switch: the first trigger opens the memo, the second closes it.
        ayuda->trigger();
        ayuda->trigger();
        QVERIFY(!memo->isVisible());
    }

    // Without its help text the window says which file it misses and
    // shows no empty help.
    void helpTextMissing()
    {
        const testsupport::ProgramFolder empty;
        // The window asks the host for the folder when the help is opened, so changing it after
        // the window was made is enough. init() sets it back for the next test.
        m_host.folder = empty.path() + u'/';
        platform::MessageScript script;
        child<QAction>("Ayuda1")->trigger();
        QCOMPARE(script.texts(), QStringList{"No se puede abrir el fichero "
                                             + QDir::toNativeSeparators(empty.path() + "/Ciclomat/Ayuda.txt")});
        QVERIFY(!child<QPlainTextEdit>("Memo1")->isVisible());
    }

    void aboutBoxTimerRules()
    {
        platform::LaunchRecorder launches;
        TAboutBox1 *box = m_host.aboutBox;
        QCOMPARE(box->windowTitle(), QStringLiteral("Acerca de..."));
        // The timer runs from the moment the box is made, not from its first showing.
        QVERIFY(box->timer()->isActive());
        QCOMPARE(box->timer()->interval(), 5000);

        // Opened within the first five seconds: the tick closes it.
        QTimer::singleShot(0, box, [box] {
            QCOMPARE(box->findChild<QLabel *>("Image1")->pixmap().size(), QSize(220, 90));
            testsupport::saveShot(box, QStringLiteral("ciclomat_acerca_de"));
            // Sends the tick at once instead of waiting five seconds.
            QMetaObject::invokeMethod(box->timer(), "timeout");
        });
        child<QAction>("Acercade1")->trigger();
        QVERIFY(!box->isVisible());
        // The tick also stopped the timer, so nothing closes the box by itself when it is opened
        // again.
        QVERIFY(!box->timer()->isActive());

        // Opened later it stays until its picture is clicked.
        QTimer::singleShot(0, box, [box] {
            QVERIFY(box->isVisible());
            QTest::mouseClick(box->findChild<QLabel *>("Image1"), Qt::LeftButton);
        });
        child<QAction>("Acercade1")->trigger();
        QVERIFY(!box->isVisible());
        // Neither the tick nor the click on the picture may start anything.
        QVERIFY(launches.requests().isEmpty());

        // Its web address opens the maker's site and leaves the box open.
        QTimer::singleShot(0, box, [box] {
            QTest::mouseClick(box->findChild<QLabel *>("Label1"), Qt::LeftButton);
            QVERIFY(box->isVisible());
            // A click on Shape1 closes the box as well, and lets the blocked trigger return.
            QTest::mouseClick(box->findChild<QWidget *>("Shape1"), Qt::LeftButton);
        });
        child<QAction>("Acercade1")->trigger();
        QVERIFY(!box->isVisible());
        // One request in all three openings: the one from the address.
        QCOMPARE(launches.requests().size(), 1);
        QCOMPARE(launches.requests().first().url, QUrl(TAboutBox1::kWebAddress));
    }

    void popupPrintsAndCopies_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("window portrait") << "ImprimirpantallaenVertical1" << false;
        QTest::newRow("window landscape") << "ImrpimirpantallaenHorizontal1" << true;
        QTest::newRow("chart") << "Imprimirgrafica1" << true;
    }
    void popupPrintsAndCopies()
    {
        QFETCH(QString, item);
        QFETCH(bool, landscape);
        const QString pdf = QDir(testsupport::outputDir()).filePath("ciclomat_" + item + ".pdf");
        // An old file of the same name would let the check pass even if nothing was printed.
        QFile::remove(pdf);
        platform::PrintJob::setForcedPdfFile(pdf);
        platform::MessageScript script;
        child<QAction>(qPrintable(item))->trigger();
        // The forced file is a static setting, so it is lifted before any check can leave the
        // function.
        platform::PrintJob::setForcedPdfFile(QString());
        // An empty text means that no fault was found; otherwise it becomes the failure message.
        const QString fault = testsupport::a4PdfFault(pdf, landscape);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void popupCopiesChartAndOpensWordProcessor()
    {
        platform::LaunchRecorder launches;
        // Emptied first, so that the picture found later can only come from the action.
        QGuiApplication::clipboard()->clear();
        child<QAction>("Copiargraficaaportapapeles1")->trigger();
        const QImage chartImage = QGuiApplication::clipboard()->image();
        QCOMPARE(chartImage.size(), chart()->size());

        child<QAction>("AbrirWordyPegarpantalla1")->trigger();
        // The picture now has the size of the whole window, so it has replaced that of the chart.
        QCOMPARE(QGuiApplication::clipboard()->image().size(), m_window->size());
        QCOMPARE(launches.requests().size(), 1);
        // Which program is started depends on the machine; it only has to be named.
        QVERIFY(!launches.requests().first().program.isEmpty());
    }

    void salirCloses()
    {
        QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
        QVERIFY(!m_window->isVisible());
    }
};

// Widgets need a full QApplication.
QTEST_MAIN(TestTBioR)
#include "tst_tbior.moc"
