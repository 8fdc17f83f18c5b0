/*
 * Prints five kinds of printout to a PDF and checks where the words land on the page. Each test
 * row rewrites the Centro record through practice(), either back to its shipped texts or filled to
 * the field widths, then prints, reads the words and their boxes back from the file and measures
 * them. The rows share one program folder and one PDF name, so both the record and the file are
 * renewed before each print. The forced PDF path is set outside the test object and stays in force
 * until cleanup() clears it.
 */
#include "tests/support/TestSupport.h"

#include "kolvar/KolvarSettings.h"
#include "kolvar/elements/ElementsReport.h"
#include "nivo/NivoFolders.h"

#include "shared/ClientSheet.h"
#include "shared/ConsultationPrint.h"

#include "platform/chart/Chart.h"
#include "platform/messages/Messages.h"
#include "platform/paths/Paths.h"
#include "platform/printing/PrintJob.h"
#include "platform/table/Table.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using kolvar::elements::Capture;
using kolvar::elements::ElementsReport;
using kolvar::elements::ReportContent;

namespace {

enum class Printout { KolvarSheet, NivoSheet, KolvarChart, NivoChart, ElementsReport };

// A text of `length` characters of wide letters in words, as a field
// typed up to its full width holds.
QString fullWidth(int length)
{
    // The text grows in blocks of six characters past the wanted length and is then cut one short,
    // to leave room for the closing 'Z'. For length 10 it reaches 12, left(9) gives "WMWMW WMW"
    // and the result is "WMWMW WMWZ". The 'Z' matters where the cut falls after a blank: at length
    // 7 the text would otherwise end in the sixth character's blank and lose its full printed
    // width.
    QString text;
    while (text.size() < length)
        text += QStringLiteral("WMWMW ");
    return text.left(length - 1) + QLatin1Char('Z');
}

QImage plain(QSize size, const QColor &colour)
{
    // A QImage made from a size holds undefined pixels until it is filled.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

Q_DECLARE_METATYPE(Printout)

// Every printout that carries the practice's header or footer, with the
// shipped practice record and with every text field typed to its full
// width: no word runs past the right margin or past the end of its rule
// (or the logo), and no word prints over another, the page numbers included.
class TestPracticeHeader : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::ProgramFolder> m_folder;
    std::unique_ptr<platform::MessageScript> m_messages; // the chart printout tells where its PDF went
    QString m_kolvarData;
    QString m_nivoData;
    QHash<QString, QVariantMap> m_shipped; // the practice record by data folder

    static std::unique_ptr<platform::Table> openTable(const QString &dataFolder, const QString &name)
    {
        // The table is opened for writing, as practice() edits through it. A failed open gives a
        // null pointer, which the callers turn into a test failure.
        auto table = std::make_unique<platform::Table>();
        table->setDatabaseName(dataFolder);
        table->setTableName(name);
        return table->open() ? std::move(table) : nullptr;
    }

    // The program's practice record as shipped, or with every text field
    // typed to its full width.
    std::unique_ptr<platform::Table> practice(const QString &dataFolder, bool full)
    {
        std::unique_ptr<platform::Table> table = openTable(dataFolder, QStringLiteral("Centro"));
        if (!table || !table->edit())
            return nullptr;
        // Only character fields are touched, so numbers and flags keep their stored values in both
        // variants. Writing the shipped texts back is what undoes a full-width row that ran before
        // on the same data folder.
        for (int i = 0; i < table->fieldCount(); ++i) {
            const platform::FieldDef field = table->field(i);
            if (field.type != 'C')
                continue;
            const QVariant value = full ? QVariant(fullWidth(field.length)) : m_shipped[dataFolder].value(field.name);
            if (!table->setValue(field.name, value))
                return nullptr;
        }
        // The table is handed over still open after the post, so the printouts read the very
        // record that was just written.
        return table->post() ? std::move(table) : nullptr;
    }

private slots:
    void initTestCase()
    {
        // In test mode QStandardPaths points its writable locations at separate test folders, away
        // from the user's own settings and data.
        QStandardPaths::setTestModeEnabled(true);
        m_messages = std::make_unique<platform::MessageScript>();
        m_folder = std::make_unique<testsupport::ProgramFolder>(testsupport::ProgramFolder::Contents::Shipped);
        QVERIFY2(m_folder->isReady(), qPrintable(m_folder->whyNot()));
        m_kolvarData = kolvar::KolvarSettings(m_folder->path()).dataFolder();
        m_nivoData = nivo::NivoFolders::under(m_folder->path()).dataFolder;
        // Both programs have their own data folder with its own CLIENTES and Centro, so each gets
        // the same test client and its own entry in m_shipped. The shipped texts must be captured
        // here, before practice() overwrites a record for the first time.
        for (const QString &folder : {m_kolvarData, m_nivoData}) {
            QString error;
            QVERIFY2(testsupport::fillTable(folder, QStringLiteral("CLIENTES"),
                                            {{{"CODI", 900}, {"NOM", "LAURA MIR SOLER"}, {"POB", "Vic"}, {"SEX", "F"}}},
                                            &error),
                     qPrintable(error));
            const std::unique_ptr<platform::Table> centro = openTable(folder, QStringLiteral("Centro"));
            QVERIFY2(centro, qPrintable(folder));
            QVERIFY(!centro->isEmpty());
            for (int i = 0; i < centro->fieldCount(); ++i)
                m_shipped[folder].insert(centro->field(i).name, centro->value(centro->field(i).name));
        }
    }

    // QtTest calls this after each row, also when a QVERIFY has left the test function early, so a
    // forced path cannot leak into the next row.
    void cleanup() { platform::PrintJob::setForcedPdfFile(QString()); }

    void headerStaysInsideItsRoom_data()
    {
        QTest::addColumn<Printout>("printout");
        QTest::addColumn<bool>("full");
        const struct
        {
            const char *name;
            Printout printout;
        } printouts[] = {{"Kolvar client sheet", Printout::KolvarSheet},
                         {"NIVO client sheet", Printout::NivoSheet},
                         {"Kolvar chart", Printout::KolvarChart},
                         {"NIVO chart", Printout::NivoChart},
                         {"five elements", Printout::ElementsReport}};
        // Five printouts with two variants each give ten rows. The shipped variant comes first,
        // yet the order does not matter, because practice() sets the character fields anew for
        // either one.
        for (const auto &p : printouts) {
            QTest::newRow(qPrintable(QStringLiteral("%1, shipped").arg(QLatin1String(p.name)))) << p.printout << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, full width").arg(QLatin1String(p.name)))) << p.printout << true;
        }
    }

    void headerStaysInsideItsRoom()
    {
        QFETCH(Printout, printout);
        QFETCH(bool, full);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // The NIVO printouts take the practice and the client from the NIVO data folder. The five
        // elements report counts as a Kolvar printout.
        const bool nivo = printout == Printout::NivoSheet || printout == Printout::NivoChart;
        const QString dataFolder = nivo ? m_nivoData : m_kolvarData;
        const std::unique_ptr<platform::Table> centro = practice(dataFolder, full);
        QVERIFY(centro);
        const std::unique_ptr<platform::Table> clientes = openTable(dataFolder, QStringLiteral("CLIENTES"));
        QVERIFY(clientes);
        // Puts the cursor on the last client, whose record the client sheets and the elements
        // report are then given.
        clientes->last();
        const QString pdf = m_folder->filePath(QStringLiteral("cabecera.pdf"));
        // The rows write to one file name. Without the removal, a print that produced nothing
        // would leave the PDF of the row before to be measured, and the row would pass.
        QFile::remove(pdf);
        platform::PrintJob::setForcedPdfFile(pdf);

        // Where words of the header (above the rule at 190) or the footer
        // (below the rule at 3140) must end, in design units across.
        int headerRight = 2300;
        int footerRight = 2400;
        switch (printout) {
        case Printout::KolvarSheet:
        case Printout::NivoSheet: {
            // With the logo on the NIVO sheet the header has less room: its words must end by
            // 2030, which is 20 units short of 2050.
            shared::ClientSheetLayout layout;
            if (nivo) {
                layout.fixedPhotoBox = true;
                layout.logo = plain(QSize(250, 150), QColor(40, 120, 40));
                headerRight = 2050 - 20;
            }
            const platform::PrintResult result = shared::printClientSheet(
                *clientes, *centro, plain(QSize(300, 200), QColor(230, 200, 120)), QStringLiteral("Notas"), layout);
            QCOMPARE(result.status, platform::PrintResult::SavedAsPdf);
            break;
        }
        case Printout::KolvarChart:
        case Printout::NivoChart: {
            platform::Chart chart;
            chart.resize(640, 420);
            // No print status is looked at here. A chart that wrote no PDF shows up further down
            // as an empty word list, since the old file is gone.
            shared::printChartReport(QStringLiteral("Grafica"), chart, QStringLiteral("LAURA MIR SOLER"),
                                     m_folder->path(), *centro, nullptr);
            // The chart's limits are the other way round from the sheet's: its header may use the
            // full 2400 units and its footer has to end at 2300.
            headerRight = 2400;
            footerRight = 2300;
            break;
        }
        case Printout::ElementsReport: {
            ReportContent content;
            content.practice = ElementsReport::readFields(centro.get(), ElementsReport::practiceFields());
            content.client = ElementsReport::readFields(clientes.get(), ElementsReport::clientFields());
            content.photo = plain(QSize(300, 200), QColor(230, 200, 120));
            for (QImage &capture : content.captures)
                capture = plain(QSize(640, 420), QColor(120, 180, 240));
            content.zodiac = QStringList(60, QStringLiteral("Tauro"));
            content.diatheses = {QStringList{QStringLiteral("Las diátesis")}};
            // The job has to be begun before the report is laid out, because lineFits() gets its
            // answer from the job. Only finish() tells whether the PDF was saved.
            platform::PrintJob job(QStringLiteral("KOLVAR - LAURA MIR SOLER"));
            QVERIFY(job.begin(false));
            ElementsReport(content, ElementsReport::lineFits(job)).print(job);
            QCOMPARE(job.finish().status, platform::PrintResult::SavedAsPdf);
            break;
        }
        }

        QString whyNot;
        QSizeF page;
        const QList<testsupport::PdfWord> words = testsupport::pdfWords(pdf, &page, &whyNot);
        QVERIFY2(!words.isEmpty(), qPrintable(whyNot));
        // Turns design units into the page's own units, 2400 of them spanning the width, and adds
        // 1 as tolerance. On a page 600 wide, 2300 becomes 576 and 2030 becomes 508.5.
        const auto across = [&page](int design) { return page.width() * design / 2400 + 1; };
        const double headerBottom = page.height() * 190 / 3281;
        const double footerTop = page.height() * 3140 / 3281;
        bool nameShown = false;
        // The PDF is compared word by word, so only the first word of the practice's name can be
        // looked for. In the full-width rows that word is "WMWMW".
        const QString name = centro->asString(QStringLiteral("NOMC")).trimmed().section(QLatin1Char(' '), 0, 0);
        for (int i = 0; i < words.size(); ++i) {
            const testsupport::PdfWord &word = words[i];
            nameShown = nameShown || word.text == name;
            // A word counts as header only if its box ends above the upper rule, and as footer
            // only if it starts below the lower one. Anything between them, or crossing a rule,
            // just has to stay within the page width.
            const double right = word.box.bottom() <= headerBottom ? across(headerRight)
                                 : word.box.top() >= footerTop     ? across(footerRight)
                                                                   : across(2400);
            QVERIFY2(word.box.right() <= right, qPrintable(QStringLiteral("page %1: \"%2\" ends at %3, past %4")
                                                               .arg(word.page + 1)
                                                               .arg(word.text)
                                                               .arg(word.box.right())
                                                               .arg(right)));
            // Starting at i + 1 compares each pair once and never a word with itself. Words on
            // different pages may share coordinates, so those pairs are passed over.
            for (int j = i + 1; j < words.size(); ++j) {
                if (words[j].page != word.page)
                    continue;
                const QRectF both = word.box.intersected(words[j].box);
                // Boxes that merely touch or graze are accepted: an overlap 10 wide and 0.04 high
                // has an area of 0.4 and passes, while 10 by 0.1 gives 1 and fails. Boxes that
                // stand apart intersect in an empty rectangle of area 0.
                QVERIFY2(both.width() * both.height() < 0.5, qPrintable(QStringLiteral("page %1: \"%2\" over \"%3\"")
                                                                            .arg(word.page + 1)
                                                                            .arg(word.text, words[j].text)));
            }
        }
        // The checks on positions would also pass for a page whose header is missing, so the name
        // must have been met at least once.
        QVERIFY2(nameShown, qPrintable(name));
    }
};

QTEST_MAIN(TestPracticeHeader)
#include "tst_practice_header.moc"
