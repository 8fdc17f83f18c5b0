/*
 * Drives the consultation and the five-element window with simulated input on a temporary program
 * folder holding two made-up clients. init writes their readings into the tables and then connects
 * a KolvarContext to them. Each test goes through analyse, which picks a client, loads the reading
 * and runs the test's own checks while the analysis window is open. The tests walk all the pages,
 * measure the chart in a printed PDF, and look for remains of one client after switching to the
 * other. The context hands out the windows, so both analyses in the last test use the same ones.
 */
#include "tests/kolvar/GridClicks.h"
#include "tests/support/TestSupport.h"

#include "kolvar/KolvarContext.h"
#include "kolvar/KolvarSettings.h"
#include "kolvar/KolvarTables.h"
#include "kolvar/TBases.h"
#include "kolvar/Tconsulta5.h"
#include "kolvar/elements/ElementCharts.h"
#include "kolvar/elements/TEle9.h"
#include "kolvar/elements/TVerMer.h"
#include "kolvar/elements/TreatmentMethods.h"

#include "platform/messages/Messages.h"
#include "platform/printing/PrintJob.h"
#include "platform/table/Table.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

using namespace kolvar;

namespace {

// Two clients with one reading each; row n of the first holds 20 + 5n, of
// the second 150 - 5n, so no sum of the one is a sum of the other.
struct Client
{
    int code;
    const char *name;
    int reading;
    QDate date;
    // Stored as text and later compared unchanged with the LTime label, so it must be written the
    // way the window shows it.
    const char *time;
    // The value of row 0; each later row adds step. Row 23 of the second client holds 150 - 5 * 23
    // = 35, so a longer run of rows or a steeper step could take the values below zero.
    int first;
    int step;
};
const Client kClients[] = {{901, "ZOE ELEMENTOS", 500, QDate(2024, 6, 1), "09:05:03", 20, 5},
                           {902, "ARAN SEGUNDO", 600, QDate(2025, 1, 9), "17:40:00", 150, -5}};

} // namespace

// The practitioner's road to the analysis on the shipped program: a client
// and a stored reading chosen in the consultation, "5 elementos", every page.
class TestEle9Consultation : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::ProgramFolder> m_folder;
    std::unique_ptr<KolvarContext> m_context;
    std::unique_ptr<platform::MessageScript> m_messages;

    // Chooses the client in the consultation, loads its reading and runs
    // `inside` while "5 elementos" shows it; "Salir" closes it.
    void analyse(const Client &client, const std::function<void()> &inside)
    {
        // The checks in this helper return only from the helper when they fail, and the calling
        // test then goes on. A caller that must know whether its lambda ran to the end needs a
        // flag of its own, as `walked` is in the first test.
        Tconsulta5 *consulta = m_context->consulta5();
        // A second call in the same test can find the consultation still open, so it is shown and
        // waited for only when needed.
        if (!consulta->isVisible()) {
            consulta->show();
            QVERIFY(QTest::qWaitForWindowExposed(consulta));
        }
        auto *edit = testsupport::child<QLineEdit>(consulta, "Edit1");
        edit->setText(QString::fromLatin1(client.name));
        QTest::keyClick(edit, Qt::Key_Return);
        auto *grid = testsupport::child<QTableView>(consulta, "DBGrid1");
        // Return in Edit1 has to leave the wanted client as the grid's current row, and the click
        // then chooses that row. The comparison below catches a search that stopped on another
        // client.
        kolvartest::clickRow(grid, grid->currentIndex().row());
        QCOMPARE(consulta->chosenClientCode(), client.code);
        // Each client has a single stored reading, so the list's first row is the one wanted.
        kolvartest::doubleClickRow(testsupport::child<QListWidget>(consulta, "ListBox1"), 0);
        QCOMPARE(consulta->currentReading(), 1);
        elements::TEle9 *ele9 = m_context->Ele9();
        bool ran = false;
        // Queued before Button4 is clicked, because that click does not come back until the
        // analysis window has closed. The timer fires inside the window's own event loop, where
        // the checks can run.
        QTimer::singleShot(0, ele9, [&] {
            QVERIFY(ele9->isVisible());
            // A failed check in `inside` returns only from that lambda, so "Salir" is still
            // clicked and the test does not hang on an open window.
            inside();
            ran = true;
            QTest::mouseClick(testsupport::child<QPushButton>(ele9, "Button1"), Qt::LeftButton); // "Salir"
        });
        QTest::mouseClick(testsupport::child<QPushButton>(consulta, "Button4"), Qt::LeftButton);
        QVERIFY(ran);
        QVERIFY(!ele9->isVisible());
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>(testsupport::ProgramFolder::Contents::Shipped);
        QVERIFY2(m_folder->isReady(), qPrintable(m_folder->whyNot()));
        // Used only to find the data folder. The rows are written to the table files before the
        // context below connects to them.
        const KolvarSettings settings(m_folder->path());
        QList<QVariantMap> rows;
        QList<QVariantMap> clients;
        for (const Client &client : kClients) {
            // Row 18 of the first client, for example, gets the point name "18" and the value 20 +
            // 5 * 18 = 110.
            for (int row = 0; row < ReadingPointCount; ++row) {
                rows << QVariantMap{{Field::ClientCode, client.code}, {Field::Reading, client.reading},
                                    {Field::Date, client.date},       {Field::Time, client.time},
                                    {Field::PointName, QString::number(row)},
                                    {Field::Value, client.first + client.step * row},
                                    {Field::Kind, int(ReadingKind::Ryodoraku)}};
            }
            // Only code, name and sex are filled in. Adding a blood group here would take away the
            // message that fiveElementsOnTheLoadedReading expects.
            clients << QVariantMap{{"CODI", client.code}, {"NOM", client.name}, {"SEX", "M"}};
        }
        QString error;
        QVERIFY2(testsupport::fillTable(settings.dataFolder(), TableName::Tclient, rows, &error), qPrintable(error));
        QVERIFY2(testsupport::fillTable(settings.dataFolder(), TableName::Clientes, clients, &error),
                 qPrintable(error));
        m_messages = std::make_unique<platform::MessageScript>();
        m_context = std::make_unique<KolvarContext>(m_folder->path());
        QVERIFY(m_context->Bases()->connectDatabase(m_context->Settings()->dataFolder()));
        QVERIFY(m_context->Bases()->practice()->open());
    }

    void cleanup()
    {
        // The context goes before the folder, since its data module is connected to tables in
        // there.
        m_context.reset();
        m_messages.reset();
        m_folder.reset();
        // The forced file is set for the whole process, not for one test, so it is cleared here to
        // keep later print jobs out of a deleted folder.
        platform::PrintJob::setForcedPdfFile(QString());
    }

    void fiveElementsOnTheLoadedReading()
    {
        elements::TEle9 *ele9 = m_context->Ele9();
        // Set on the lambda's last line. A check failing earlier leaves it false, because QVERIFY
        // and QCOMPARE leave only the lambda.
        bool walked = false;
        analyse(kClients[0], [&] {
            QVERIFY(ele9->isVisible());
            QCOMPARE(testsupport::child<QLabel>(ele9, "DBText1")->text().trimmed(), QStringLiteral("ZOE ELEMENTOS"));
            // Left hand rows 1-6: 20 to 45; right foot rows 19-24 go to the
            // slots 7, 8, 12, 11, 10, 9.
            QCOMPARE(ele9->leftValues()[0], 20);
            // Counted from zero, row 18 holds 110 and goes to slot 7, index 6. Row 20 holds 20 +
            // 100 = 120 and goes to slot 12, index 11; row 23 holds 20 + 115 = 135 and goes to
            // slot 9, index 8. Unlike a plain copy, this order is not rising, so a lost reordering
            // shows up.
            QCOMPARE(ele9->rightValues()[6], 110);
            QCOMPARE(ele9->rightValues()[11], 120);
            QCOMPARE(ele9->rightValues()[8], 135);
            QVERIFY(testsupport::child<QTextEdit>(ele9, "REdit1")->toPlainText().startsWith(
                QStringLiteral("izq. - Pulmón: 20 (V)")));
            auto *notebook = testsupport::child<QTabWidget>(ele9, "TabbedNotebook1");
            QTabBar *tabs = notebook->tabBar();
            // One picture name per tab, in tab order. The loop below runs to the tab count, so a
            // new page needs a name here too.
            const char *const shots[] = {"ele9-organos", "ele9-elementos", "ele9-horario", "ele9-emociones",
                                         "ele9-diatesis", "ele9-perfil", "ele9-imprimir"};
            for (int page = 0; page < tabs->count(); ++page) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
                QCOMPARE(notebook->currentIndex(), page);
                QVERIFY(notebook->currentWidget()->isVisible());
                testsupport::saveShot(ele9, QString::fromLatin1(shots[page]));
            }
            QCOMPARE(testsupport::child<QLabel>(ele9, "Ple1")->text(), QStringLiteral("Meridiano en Plenitud: Bazo-Pancreas"));
            QTest::mouseClick(testsupport::child<QPushButton>(ele9, "Button10"), Qt::LeftButton);

            // The treatment points of each method, and one point opened.
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(elements::TEle9::Elementos).center());
            testsupport::child<QCheckBox>(ele9, "CheckBox6")->click();
            for (int method = 0; method < elements::MethodCount; ++method) {
                // The button's name ends in the method number: method 2 is RadioGroup22, which is
                // clicked again further down.
                QTest::mouseClick(testsupport::child<QRadioButton>(ele9, qPrintable(QStringLiteral("RadioGroup2%1").arg(method))),
                                  Qt::LeftButton);
                if (method == 2 || method == 5 || method == 8)
                    testsupport::saveShot(ele9, QStringLiteral("ele9-metodo%1").arg(method));
            }
            // All right foot values are above 60 but not the hands: method 8
            // marks nothing; method 2 marks the right BP's son, P.
            QTest::mouseClick(testsupport::child<QRadioButton>(ele9, "RadioGroup22"), Qt::LeftButton);
            auto *label = testsupport::child<QLabel>(ele9, "dt_Me3");
            QVERIFY(label->isVisible());
            elements::TVerMer *point = ele9->VerMer();
            bool pointShown = false;
            // Same pattern as in analyse: the label's click returns only after the point window
            // has closed, so the code that inspects and closes it must be queued first.
            QTimer::singleShot(0, point, [&] {
                pointShown = point->isVisible();
                testsupport::saveShot(point, QStringLiteral("ele9-punto"));
                QTest::mouseClick(testsupport::child<QPushButton>(point, "Button1"), Qt::LeftButton);
            });
            QTest::mouseClick(label, Qt::LeftButton);
            QVERIFY(pointShown);
            // Read after the point window has closed; the object and its PointSide outlive the
            // showing.
            QCOMPARE(point->PointSide, QStringLiteral("D"));
            walked = true;
        });
        QVERIFY(walked);
        QVERIFY(!ele9->isVisible());
        QCOMPARE(ele9->selectedReading(), 1);
        // The client has no blood group.
        QCOMPARE(m_messages->texts(), QStringList{"Insertar Datos en Grupo sanguíneo (Datos Consultante)!!"});
    }

    // "Grafica" prints the chart on view in the consultation, whole and in
    // its own shape, with the reading's points across it.
    void reportPrintsTheChartOnView()
    {
        const QString pdf = QDir(m_folder->path()).filePath(QStringLiteral("informe.pdf"));
        // Must be set before Button24 prints, so that the job goes to this file.
        platform::PrintJob::setForcedPdfFile(pdf);
        elements::TEle9 *ele9 = m_context->Ele9();
        analyse(kClients[0], [&] {
            testsupport::child<QTabWidget>(ele9, "TabbedNotebook1")->setCurrentIndex(elements::TEle9::Imprimir);
            testsupport::child<QCheckBox>(ele9, "CheckGrafica")->click();
            QTest::mouseClick(testsupport::child<QPushButton>(ele9, "Button24"), Qt::LeftButton);
        });
        QString whyNot;
        const QList<QSize> pictures = testsupport::pdfImageSizes(pdf, &whyNot);
        // When the PDF's pictures cannot be read, the test is skipped with the reason rather than
        // failed.
        if (!whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
        // Exactly one picture of this size: a chart cut into pieces, scaled before printing or
        // printed twice fails here.
        QCOMPARE(pictures, QList<QSize>{QSize(2115, 950)});
        const QImage page = testsupport::pdfPage(pdf, 100, &whyNot);
        if (page.isNull())
            QSKIP(qPrintable(whyNot));
        page.save(QDir(testsupport::outputDir()).filePath(QStringLiteral("ele9-report-chart.png")));

        // The chart is the tallest run of rows mostly inked (its panel is
        // grey): below the client block's rule, as wide as 1700 of the 2190
        // design units the rule spans, as high as its shape asks.
        const auto inked = [&page](int y, int x) { return qGray(page.pixel(x, y)) < 245; };
        QList<std::pair<int, int>> runs; // first row, rows
        int rule = 0;
        // Starts an eighth of the way down, which leaves the top of the page out of the search for
        // the rule.
        for (int y = page.height() / 8; y < page.height(); ++y) {
            int count = 0;
            for (int x = 0; x < page.width(); ++x)
                count += inked(y, x);
            // Passes over rows with less than a quarter of their width inked. On a page 800 pixels
            // wide, 199 inked pixels give 398 < 400 and are dropped, while 200 are kept.
            if (count * 2 < page.width() / 2)
                continue;
            // A run of {200, 3} covers rows 200 to 202, so row 203 makes it {200, 4}, while row
            // 205 would start a new run.
            if (!runs.isEmpty() && runs.last().first + runs.last().second == y)
                ++runs.last().second;
            else
                runs.append({y, 1});
            // Taken from the first row kept, which has to be the rule under the client block. Kept
            // rows have ink, so it is set just once.
            if (rule == 0)
                rule = count;
        }
        // The rule and the chart give at least two runs. This also keeps max_element from
        // returning the end of an empty list, which is dereferenced below.
        QVERIFY(runs.size() >= 2);
        const auto tallest = std::max_element(runs.cbegin(), runs.cend(),
                                              [](const auto &a, const auto &b) { return a.second < b.second; });
        // Starts empty and grows with each inked pixel into the box around all the ink in the
        // tallest run.
        QRect chart;
        // One flag per column, so a column counts once however many red pixels it holds. That
        // measures how far the line reaches across, not how thick it is.
        QList<bool> redColumns(page.width());
        for (int y = tallest->first; y < tallest->first + tallest->second; ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                if (inked(y, x))
                    chart |= QRect(x, y, 1, 1);
                // Red has to lead both other channels by more than 60: (200, 130, 130) counts,
                // grey (200, 200, 200) does not.
                if (c.red() > 150 && c.green() < c.red() - 60 && c.blue() < c.red() - 60)
                    redColumns[x] = true;
            }
        }
        // Allows four pixels for rounding and soft edges. A rule of 730 pixels asks for 730 * 1700
        // / 2190 = 566.7, so widths from 563 to 570 pass.
        QVERIFY2(std::abs(chart.width() - rule * 1700.0 / 2190) <= 4,
                 qPrintable(QStringLiteral("%1 of %2").arg(chart.width()).arg(rule)));
        const double aspect = double(chart.width()) / chart.height();
        // The picture's own ratio is about 2.23, and the printed one may differ by less than a
        // tenth. A box 567 wide and 255 high gives 2.22 and passes; a chart squeezed to fit does
        // not.
        QVERIFY2(std::abs(aspect / (2115.0 / 950) - 1) < 0.1, qPrintable(QString::number(aspect)));
        // The red line of the reading runs across most of the chart.
        QVERIFY2(redColumns.count(true) > chart.width() * 7 / 10, qPrintable(QString::number(redColumns.count(true))));
    }

    // Another client's reading leaves nothing of the one analysed before:
    // captions, values, date and clock texts belong to the reading shown.
    void secondReadingReplacesTheFirst()
    {
        elements::TEle9 *ele9 = m_context->Ele9();
        const auto click = [ele9](const char *name) { testsupport::child<QRadioButton>(ele9, name)->click(); };
        const auto clickTab = [ele9](int page) {
            QTabBar *tabs = testsupport::child<QTabWidget>(ele9, "TabbedNotebook1")->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        };
        // Compares the captions with the values the window holds at that moment, so it serves
        // either client. A sum left from the other one fails, since the two share no sums.
        const auto captionsBelong = [ele9] {
            for (Side side : {Side::Right, Side::Left}) {
                const elements::SideValues &values =
                    side == Side::Right ? ele9->rightValues() : ele9->leftValues();
                const QString prefix = side == Side::Right ? QStringLiteral("dL_") : QStringLiteral("iL_");
                for (const elements::ElementGroup &group : elements::elementGroups()) {
                    const QString caption = testsupport::child<QLabel>(ele9, qPrintable(prefix + group.suffix))->text();
                    // Takes what follows the first space: the number in a caption made of name and
                    // sum, or nothing when only the name is shown. Both forms are accepted,
                    // because the sum appears only in some display modes.
                    const QString sum = caption.section(QLatin1Char(' '), 1);
                    QVERIFY2(caption.startsWith(group.name), qPrintable(caption));
                    QVERIFY2(sum.isEmpty() || sum.toInt() == elements::elementSum(group, values), qPrintable(caption));
                }
            }
        };
        analyse(kClients[0], [&] {
            clickTab(elements::TEle9::Elementos);
            // Brings the sums into the captions, so there is something that could wrongly survive
            // into the second analysis.
            click("RadioGroup11"); // "Valor"
            QCOMPARE(testsupport::child<QLabel>(ele9, "dL_Fu1")->text(),
                     QStringLiteral("Fuego %1").arg(elements::elementSum(elements::elementGroups()[0], ele9->rightValues())));
            click("RadioGroup10"); // "Color"
            captionsBelong();
            clickTab(elements::TEle9::Horario);
            // Opening this page fills in the first client's time. The check for a stale clock text
            // further down means something only because of this step.
            QCOMPARE(testsupport::child<QLabel>(ele9, "LTime")->text().trimmed(), QString::fromLatin1(kClients[0].time));
        });
        analyse(kClients[1], [&] {
            QCOMPARE(testsupport::child<QLabel>(ele9, "DBText1")->text().trimmed(), QString::fromLatin1(kClients[1].name));
            QCOMPARE(ele9->leftValues()[0], kClients[1].first);
            // Checked as the window opens and again after the tab is clicked, because either step
            // could leave or bring back old captions.
            captionsBelong();
            clickTab(elements::TEle9::Elementos);
            captionsBelong();
            // isHidden() asks about the label itself; merely lying on a page out of view would not
            // satisfy it.
            QVERIFY(testsupport::child<QLabel>(ele9, "dL_Fu3a")->isHidden());
            testsupport::saveShot(ele9, QStringLiteral("ele9-second-reading"));
            // Before the clock page is opened its texts hold nothing of the first reading.
            QVERIFY(testsupport::child<QLabel>(ele9, "LTime")->text().trimmed() != QLatin1String(kClients[0].time));
            // With a result the caption has a colon and a meridian name, as in "Meridiano en
            // Plenitud: Bazo-Pancreas". This has to be checked before the clock page is opened for
            // the second client.
            QVERIFY(!testsupport::child<QLabel>(ele9, "Ple1")->text().contains(QStringLiteral(":")));
            QVERIFY(testsupport::child<QTextEdit>(ele9, "REdit1")->toPlainText().startsWith(
                QStringLiteral("izq. - Pulmón: 150 (GP)")));
        });
    }
};

QTEST_MAIN(TestEle9Consultation)
#include "tst_ele9_consultation.moc"
