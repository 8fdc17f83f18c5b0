/*
 * Drives the TEle9 window as a user would, by ticking boxes, clicking and triggering pop-up
 * actions, and then reads the printed PDF back through the poppler command-line tools. One program
 * folder, with its tables, open bases and host, serves the whole run, while each test gets a fresh
 * window, message script and PDF path. A test puts the clients table on a client, shows the
 * window, acts inside a lambda and checks the file once the window has closed. What a test changes
 * in the shared practice record or the settings it puts back before its checks, because a failed
 * check leaves the function at once.
 */
#include "tests/kolvar/elements/Ele9TestBase.h"
#include "tests/support/TestSupport.h"

#include "kolvar/KolvarSettings.h"
#include "kolvar/KolvarTables.h"
#include "kolvar/TBases.h"
#include "kolvar/elements/ElementBands.h"
#include "kolvar/elements/ElementsReport.h"
#include "kolvar/elements/KolvarElementsHost.h"
#include "kolvar/elements/TEle9.h"

#include "platform/messages/Messages.h"
#include "platform/printing/PrintJob.h"
#include "platform/settings/IniFile.h"
#include "platform/table/Table.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

using namespace kolvar;
using namespace kolvar::elements;

namespace {

// The 24 rows of a reading in stored order, every value `value` but the
// first rows, which mark diatheses.
QList<QVariantMap> readingRows(int reading, int value)
{
    QList<QVariantMap> rows;
    // Rows 0 to 3 hold 130 and rows 4 to 7 hold 15, so readingRows(7, 50) gives four high, four
    // low and sixteen rows of 50.
    for (int row = 0; row < ReadingPointCount; ++row) {
        rows << QVariantMap{{Field::Reading, reading},
                            {Field::Date, QDate(2024, 3, 15)},
                            {Field::Time, "13:45:00"},
                            {Field::PointName, meridianCode(readingPointOrder()[size_t(row)].meridian)},
                            {Field::Value, row < 4 ? 130 : row < 8 ? 15 : value}};
    }
    return rows;
}

QImage drawn(QSize size, const QColor &colour, const QString &text)
{
    // A new QImage holds undefined pixels, so the fill has to come before the text. The flat
    // colour is also what near() later looks for on the printed sheet.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

// Text of the PDF, pages separated by form feeds; runs of blanks and line
// breaks made one blank.
QString pdfText(const QString &pdf)
{
    QProcess process;
    // The "-" makes pdftotext write to standard output instead of to a file beside the PDF.
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000))
        return QString();
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    // The form feed is left out of this character class on purpose: callers split the text into
    // pages on it.
    text.replace(QRegularExpression(QStringLiteral("[ \\t\\r\\n]+")), QStringLiteral(" "));
    return text;
}

QString pdfTitle(const QString &pdf)
{
    // An absent title, or a tool that did not run, gives an empty string, which then fails the
    // caller's comparison.
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {pdf});
    process.waitForFinished(60000);
    // MultilineOption lets ^ and $ match at each line, since the title is one line among many in
    // the output of pdfinfo. The trim below removes a trailing carriage return that (.*) may take
    // in.
    const QRegularExpressionMatch title = QRegularExpression(QStringLiteral("^Title:\\s*(.*)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(QString::fromUtf8(process.readAllStandardOutput()));
    return title.hasMatch() ? title.captured(1).trimmed() : QString();
}

// Page `page` of the PDF as a picture, kept in the test output folder.
QImage pdfPage(const QString &pdf, int page, const QString &name)
{
    // With -singlefile pdftoppm adds only ".png" to the prefix and no page number, so the name to
    // load is known beforehand. Pages count from 1 here, while PdfWord::page counts from 0.
    const QString prefix = QDir(testsupport::outputDir()).filePath(name);
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-singlefile"),
                   QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf,
                   prefix});
    process.waitForFinished(60000);
    return QImage(prefix + QStringLiteral(".png"));
}

// A tolerance of 12 per channel absorbs small shifts from scaling and rendering: for a red of 120,
// anything from 108 to 132 passes.
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12
           && std::abs(a.blue() - b.blue()) <= 12;
}

bool hasInk(const QImage &image, const QRect &area)
{
    // bottom() and right() of a QRect are the last row and column inside it, hence <=. The area
    // must lie within the image, as pixel() is not asked about points outside.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

// The empty values matter as much as the others: setPractice writes just the keys it is given, so
// a key left out would keep its shipped text and could turn up in the printed header.
const QVariantMap kPractice{{"NOMC", "Centro Sol"}, {"DESC1", "Terapias"}, {"DESC2", "naturales"},
                            {"NOMP", "Rosa Vidal"}, {"CALLE", "Pau 4"},    {"POB", "Vic"},
                            {"CP", ""},             {"PROV", ""},          {"NIF", "B1"},
                            {"TELF", "55"},         {"FAX", ""},           {"WEB", ""},
                            {"EMAIL", ""}};

} // namespace

// QVERIFY and QCOMPARE return from the function they stand in. Inside a helper or lambda they end
// only that one; the failure is recorded and the calling test goes on.
class TestEle9Report : public ele9test::Ele9TestBase
{
    Q_OBJECT

    QString m_pdf;
    // Filled in initTestCase before the record is overwritten, and read by
    // sheetsKeepInsideTheMargin_data, which Qt Test calls after initTestCase.
    QVariantMap m_shippedPractice;

    void setPractice(const QVariantMap &practice)
    {
        // The values are set between edit() and post() on the practice table's current record.
        // Fields not named in the map keep what they hold.
        platform::Table *centro = m_bases->practice();
        QVERIFY(centro->edit());
        for (auto it = practice.cbegin(); it != practice.cend(); ++it)
            QVERIFY(centro->setValue(it.key(), it.value()));
        QVERIFY(centro->post());
    }

    // A label without a picture returns a null pixmap, so this tells whether a capture is held
    // now, not whether it is the right one.
    bool holdsPicture(const char *name) const { return !child<QLabel>(name)->pixmap().isNull(); }

    // Shows the window for a client and reading, runs `inside`, closes it.
    void showClientWhile(const QString &client, int selectedReading, const std::function<void()> &inside)
    {
        // The loop leaves the table standing on the client it finds. The name is not passed on to
        // showWhile, so this position alone decides whose data the window shows.
        platform::Table *clients = m_bases->clients();
        for (clients->first(); !clients->eof(); clients->next()) {
            if (clients->asString(QString::fromLatin1(Field::Name)).trimmed() == client)
                break;
        }
        // Reaching the end means no such client; going on would show the window without the wanted
        // record.
        QVERIFY(!clients->eof());
        QVERIFY(showWhile(selectedReading, inside));
    }

    void check(const QStringList &boxes)
    {
        for (const QString &box : boxes) {
            // The click lands 8 pixels from the left at half height, on the box itself, because a
            // wide check box need not react to clicks beyond its text. The temporary Latin-1 array
            // lives until the end of this statement, long enough for the lookup.
            auto *check = child<QCheckBox>(box.toLatin1().constData());
            if (!check->isChecked())
                QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
        }
    }

    void printReport()
    {
        // The job runs within the click: callers look at pictures, messages and restored controls
        // straight after this returns.
        child<QTabWidget>("TabbedNotebook1")->setCurrentIndex(TEle9::Imprimir);
        QTest::mouseClick(child<QPushButton>("Button24"), Qt::LeftButton);
    }

    static bool popplerMissing()
    {
        // One missing tool is enough to skip. The QSKIP itself has to stand in the test, since it
        // returns from the function that contains it.
        return QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
               || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()
               || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
    }

private slots:
    void initTestCase()
    {
        // Test mode moves the writable standard locations to test folders, so it comes before
        // anything that might look one up.
        QStandardPaths::setTestModeEnabled(true);
        m_folder = std::make_unique<testsupport::ProgramFolder>(testsupport::ProgramFolder::Contents::Shipped);
        QVERIFY2(m_folder->isReady(), qPrintable(m_folder->whyNot()));
        m_settings = std::make_unique<KolvarSettings>(m_folder->path());
        // Two readings, numbers 7 and 8, go to separate tables, so that tests can switch between
        // selected readings 1 and 2.
        fill(TableName::Tpunt2, readingRows(7, 50));
        fill(TableName::Tpunt1, readingRows(8, 70));
        // LAURA MIR has a birth date and a blood group. PEP SOLA is given neither, which the tests
        // about missing data depend on.
        fill(TableName::Clientes, {{{"CODI", 900}, {"NOM", "LAURA MIR"}, {"SEX", "F"}, {"POB", "Vic"},
                                    {"DATA", QDate(1970, 4, 21)}, {"GRUPS", "AB"}},
                                   {{"CODI", 901}, {"NOM", "PEP SOLA"}, {"SEX", "M"}}});
        m_bases = std::make_unique<TBases>();
        QVERIFY(m_bases->connectDatabase(m_settings->dataFolder()));
        for (platform::Table *table : {m_bases->loaded1(), m_bases->loaded2(), m_bases->clients(), m_bases->practice()})
            QVERIFY(table->open());
        // The shipped texts must be read before setPractice replaces them a few lines below.
        for (const QString &field : ElementsReport::practiceFields())
            m_shippedPractice.insert(field, m_bases->practice()->asString(field).trimmed());
        setPractice(kPractice);
        // The host is built on references to the bases and the settings, so both have to exist
        // before it and outlive it.
        m_host = std::make_unique<KolvarElementsHost>(*m_bases, *m_settings);
        // The two pictures have clearly different colours, so a pixel check on the sheet can tell
        // the blue chart from the sand-coloured photo.
        m_host->setConsultationPictures([] { return drawn(QSize(300, 200), QColor(230, 200, 120), "FOTO"); },
                                        [] { return drawn(QSize(640, 420), QColor(120, 180, 240), "GRAFICA"); });
        m_pdf = QDir(m_folder->path()).filePath(QStringLiteral("informe.pdf"));
    }

    void init()
    {
        // Removing the previous test's PDF makes a later exists() check prove that this test
        // printed.
        QFile::remove(m_pdf);
        platform::PrintJob::setForcedPdfFile(m_pdf);
        // The script is in place before the window is built and outlives it in cleanup(), so
        // messages are recorded for the window's whole life.
        m_messages = std::make_unique<platform::MessageScript>();
        m_window = std::make_unique<TEle9>(*m_host);
    }

    void cleanup()
    {
        m_window.reset();
        m_messages.reset();
        // Runs after failed tests as well, so a forced path, such as the blocked one of
        // printFailureIsTold, does not reach the next test.
        platform::PrintJob::setForcedPdfFile(QString());
    }

    void cleanupTestCase()
    {
        // Reverse order of construction: the host goes before the bases and settings it refers to,
        // and the folder goes last, once nothing uses its files.
        m_host.reset();
        m_bases.reset();
        m_settings.reset();
        m_folder.reset();
    }

    // "TODO" and one click print every section; the pages follow on paper.
    void everythingPrintsToPdf()
    {
        if (popplerMissing())
            QSKIP("poppler-utils (pdftotext, pdftoppm, pdfinfo) are not installed");
        // The stored value is taken before the window opens and compared after it closes, to show
        // that printing leaves this option as the user had it.
        const QString colourBox = setting("Graf9b", "Radio2");
        showClientWhile(QStringLiteral("LAURA MIR"), 1, [this] {
            // Before the job the label has only its resting text. After it, the text shows that
            // the clock page was filled for this reading although the user never opened it.
            QVERIFY(child<QLabel>("Ple1")->text() == QStringLiteral("Plenitud"));
            // Remembered because the job must hand the box back in the state it found it,
            // whichever that was.
            const bool colourChecked = child<QCheckBox>("CheckBox5")->isChecked();
            check({"CheckTodo"});
            for (const char *box : {"CheckGrafica", "CheckOrganos", "CheckElementos", "CheckHorario", "CheckEmociones",
                                    "CheckPerfilAs", "CheckPerfilSan", "CheckDiatesis"})
                QVERIFY2(child<QCheckBox>(box)->isChecked(), box);
            printReport();
            QCOMPARE(child<QTabWidget>("TabbedNotebook1")->currentIndex(), int(TEle9::Imprimir));
            for (const char *picture : {"IGrafica", "IOrganos", "IElementos", "IHorarios", "IEmociones"})
                QVERIFY2(holdsPicture(picture), picture);
            // The clock capture was taken with this reading's texts.
            QVERIFY(child<QLabel>("Ple1")->text().startsWith(QStringLiteral("Meridiano en Plenitud")));
            QCOMPARE(child<QCheckBox>("CheckBox5")->isChecked(), colourChecked);
            testsupport::saveShot(m_window.get(), QStringLiteral("ele9-report-imprimir"));
        });
        QCOMPARE(setting("Graf9b", "Radio2"), colourBox);
        // Just one message: this client lacks no data, so there is nothing to tell besides the
        // finished file.
        QCOMPARE(m_messages->texts().size(), 1);
        QVERIFY2(m_messages->texts().first().contains(QStringLiteral("informe.pdf")), qPrintable(m_messages->texts().join('|')));

        QVERIFY(QFile::exists(m_pdf));
        QCOMPARE(pdfTitle(m_pdf), QStringLiteral("KOLVAR - LAURA MIR"));
        // pdftotext ends a page with a form feed, so the split would leave an empty piece after
        // the last one.
        const QStringList pages = pdfText(m_pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY2(pages.size() >= 6, qPrintable(QString::number(pages.size())));
        QVERIFY2(pages[0].contains(QStringLiteral("Centro Sol - Terapias naturales")), qPrintable(pages[0]));
        QVERIFY(pages[0].contains(QStringLiteral("Rosa Vidal - c/. Pau 4 - Vic")));
        // The values of NIF and TELF meet without a blank in the extracted text, so the expected
        // string joins them as well.
        QVERIFY(pages[0].contains(QStringLiteral("- B1Telf. 55")));
        QVERIFY(pages[0].contains(QStringLiteral("Codi: 900")));
        QVERIFY(pages[0].contains(QStringLiteral("Nom: LAURA MIR")));
        QVERIFY(pages[0].contains(QStringLiteral("Grupo Sang.: AB")));
        // The first sheet is unnumbered and the count starts on the second: pages[1] carries
        // "Página: 1".
        QVERIFY(!pages[0].contains(QStringLiteral("Página")));
        // Every later sheet carries its number, one more each.
        for (int i = 1; i < pages.size(); ++i)
            QVERIFY2(pages[i].contains(QStringLiteral("Página: %1").arg(i)), qPrintable(pages[i]));
        const QString all = pages.join(QLatin1Char('\n'));
        // 21 April, the birth date of this client, is the first day of Tauro. Case is ignored
        // because the text may print the sign in capitals.
        QVERIFY(all.contains(QStringLiteral("Tauro"), Qt::CaseInsensitive));
        QVERIFY(all.contains(QStringLiteral("Las diátesis")));

        const QImage first = pdfPage(m_pdf, 1, QStringLiteral("ele9-report-page1"));
        QVERIFY(!first.isNull());
        // The chart and the organs picture fill the sheet below the client block.
        const int w = first.width();
        // Positions are fractions of the rendered height, so they hold at other resolutions: with
        // 702 rows, h * 700 / 3281 is row 149.
        const int h = first.height();
        QVERIFY(hasInk(first, QRect(0, 0, w, h / 20))); // header
        QVERIFY(near(first.pixelColor(w / 2, h * 700 / 3281), QColor(120, 180, 240)));
        QVERIFY(!pdfPage(m_pdf, 4, QStringLiteral("ele9-report-page4")).isNull());
    }

    // The sheet headers, the page numbers and the client block stay inside
    // the right margin and never print over each other, however long the
    // practice's texts.
    void sheetsKeepInsideTheMargin_data()
    {
        QTest::addColumn<QVariantMap>("practice");
        QTest::newRow("shipped") << m_shippedPractice;
        // Starts from the shipped texts and lengthens five of them; the remaining fields stay as
        // they were.
        QVariantMap longer = m_shippedPractice;
        longer.insert("NOMC", "Centro de Terapias Naturales Lumen Norte");
        longer.insert("DESC1", "Acupuntura, Homeopatia, Flores de Bach y Reflexologia Podal");
        // The last word is the one the test searches for in the sheet headers, so text cut off at
        // its end would be noticed.
        longer.insert("DESC2", "Consulta con cita previa de lunes a sabado ULTIMA");
        longer.insert("NOMP", "Maria Dolores Fernandez de la Fuente Gil");
        longer.insert("CALLE", "Avda. Mare de Deu de Montserrat 123, 4o2");
        QTest::newRow("long") << longer;
    }

    void sheetsKeepInsideTheMargin()
    {
        QFETCH(QVariantMap, practice);
        if (popplerMissing())
            QSKIP("poppler-utils (pdftotext, pdftoppm, pdfinfo) are not installed");
        setPractice(practice);
        showClientWhile(QStringLiteral("LAURA MIR"), 1, [this] {
            check({"CheckTodo"});
            printReport();
        });
        // Put back before the first check, because a failing check returns at once and would leave
        // the long texts to the following tests.
        setPractice(kPractice);
        QString whyNot;
        QSizeF page;
        const QList<testsupport::PdfWord> words = testsupport::pdfWords(m_pdf, &page, &whyNot);
        QVERIFY2(!words.isEmpty(), qPrintable(whyNot));
        // The limit is 2300/2400 of the width plus one unit of slack: on a page 595 wide, about
        // 571.2.
        const double margin = page.width() * 2300 / 2400 + 1;
        // A set of pages, so that a page with several matching words counts once.
        QSet<int> numbered;
        for (int i = 0; i < words.size(); ++i) {
            const testsupport::PdfWord &word = words[i];
            if (word.text == QStringLiteral("Página:"))
                numbered << word.page;
            QVERIFY2(word.box.right() <= margin, qPrintable(QStringLiteral("page %1: \"%2\" ends at %3, past %4")
                                                                 .arg(word.page + 1).arg(word.text)
                                                                 .arg(word.box.right()).arg(margin)));
            // Each pair is compared once. The loop stops at the first word of another page, which
            // relies on the words coming grouped by page.
            for (int j = i + 1; j < words.size() && words[j].page == word.page; ++j) {
                const QRectF both = word.box.intersected(words[j].box);
                // Boxes that merely touch share next to no area, so up to half a square unit is
                // let through. Boxes apart give an empty rectangle and the product 0.
                QVERIFY2(both.width() * both.height() < 0.5,
                         qPrintable(QStringLiteral("page %1: \"%2\" over \"%3\"")
                                        .arg(word.page + 1).arg(word.text, words[j].text)));
            }
        }
        QVERIFY2(numbered.size() >= 5, qPrintable(QString::number(numbered.size())));
        // The last word of the header is printed on every sheet that has one.
        const QString last = practice.value("DESC2").toString().section(QLatin1Char(' '), -1);
        QSet<int> headed;
        for (const testsupport::PdfWord &word : words) {
            // Only the top 100/3281 of the page counts as header, about 25.7 on a height of 842,
            // so the same word further down is not taken for one.
            if (word.text == last && word.box.top() < page.height() * 100 / 3281)
                headed << word.page;
        }
        QVERIFY2(headed.size() >= 4, qPrintable(QString::number(headed.size())));
        // The picture is rendered for the output folder only; the data tag keeps the two rows from
        // overwriting each other.
        pdfPage(m_pdf, 2, QStringLiteral("ele9-report-header-") + QString::fromLatin1(QTest::currentDataTag()));
    }

    // Missing data is told before the job and its section left out.
    void missingProfileDataIsToldFirst()
    {
        if (popplerMissing())
            QSKIP("poppler-utils (pdftotext, pdftoppm, pdfinfo) are not installed");
        showClientWhile(QStringLiteral("PEP SOLA"), 1, [this] {
            check({"CheckPerfilAs", "CheckPerfilSan"});
            printReport();
        });
        // Both gaps are told in one go, the date before the blood group, and the message about the
        // file comes last.
        QCOMPARE(m_messages->texts().size(), 3);
        QCOMPARE(m_messages->texts()[0], QStringLiteral("Insertar Datos en Fecha Nacimiento (Datos Consultante)!!"));
        QCOMPARE(m_messages->texts()[1], QStringLiteral("Insertar Datos en Grupo sanguíneo (Datos Consultante)!!"));
        QVERIFY(m_messages->texts()[2].contains(QStringLiteral("informe.pdf")));
        const QStringList pages = pdfText(m_pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        // With both profile sections dropped only the first sheet remains, which is why no page
        // number may appear.
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains(QStringLiteral("Nom: PEP SOLA")));
        QVERIFY(!pages[0].contains(QStringLiteral("Página")));
    }

    // Captures stay across showings of one client's reading, and go when
    // the client or the reading changes or "TODO" is cleared.
    void capturesBelongToClientAndReading()
    {
        const auto captureOrgans = [this](const QString &client, int reading) {
            showClientWhile(client, reading, [this] {
                check({"CheckOrganos"});
                printReport();
                QVERIFY(holdsPicture("IOrganos"));
            });
        };
        // Shows the window without printing, so a picture found here can only come from an earlier
        // showing. If the client is not found the lambda never runs and the answer stays false.
        const auto holdsOrgans = [this](const QString &client, int reading) {
            bool holds = false;
            showClientWhile(client, reading, [&] { holds = holdsPicture("IOrganos"); });
            return holds;
        };
        captureOrgans(QStringLiteral("LAURA MIR"), 1);
        QVERIFY(holdsOrgans(QStringLiteral("LAURA MIR"), 1));
        QVERIFY(!holdsOrgans(QStringLiteral("LAURA MIR"), 2));
        // Showing reading 2 has just dropped the capture, so a new one is taken. The next line
        // then changes the client alone and keeps the reading.
        captureOrgans(QStringLiteral("LAURA MIR"), 2);
        QVERIFY(!holdsOrgans(QStringLiteral("PEP SOLA"), 2));

        showClientWhile(QStringLiteral("PEP SOLA"), 2, [this] {
            check({"CheckTodo", "CheckOrganos"});
            printReport();
            QVERIFY(holdsPicture("IOrganos"));
            // Clicked directly, as check() would pass over a box that is already ticked. Clearing
            // it has to clear the section boxes and the captured pictures together.
            QTest::mouseClick(child<QCheckBox>("CheckTodo"), Qt::LeftButton, {}, QPoint(8, 8));
            for (const char *box : {"CheckGrafica", "CheckOrganos", "CheckPerfilAs", "CheckDiatesis"})
                QVERIFY2(!child<QCheckBox>(box)->isChecked(), box);
            for (const char *picture : {"IGrafica", "IOrganos", "IElementos", "IHorarios", "IEmociones"})
                QVERIFY2(!holdsPicture(picture), picture);
        });
    }

    // The pop-up prints the window: titled by the page, without "Salir",
    // proportional or stretched; the window looks as before afterwards.
    void popupPrints_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("title");
        QTest::newRow("proportional") << "Imprimirpantallaproporcional1" << int(TEle9::Horario)
                                      << "LAURA MIR Elementos-Horario";
        // The expected title names Emociones although Organos is shown: it is left from the print
        // made first in popupPrints().
        QTest::newRow("full page keeps the last title") << "Imprimirpantallacompleta1" << int(TEle9::Organos)
                                                        << "LAURA MIR Elementos-Emociones";
    }

    void popupPrints()
    {
        QFETCH(QString, item);
        QFETCH(int, page);
        QFETCH(QString, title);
        if (popplerMissing())
            QSKIP("poppler-utils (pdftotext, pdftoppm, pdfinfo) are not installed");
        showClientWhile(QStringLiteral("LAURA MIR"), 1, [&] {
            auto *tabs = child<QTabWidget>("TabbedNotebook1");
            tabs->setCurrentIndex(TEle9::Emociones);
            // This first job only sets a title to be replaced or kept. Its PDF is removed so that
            // the checks below see the second job's file.
            m_window->findChild<QAction *>(QStringLiteral("Imprimirpantallaproporcional1"))->trigger();
            QFile::remove(m_pdf);
            tabs->setCurrentIndex(page);
            // The sheet's corner must come out white while the window gets its own colour back, so
            // the colour is noted before printing.
            const QColor face = m_window->palette().color(QPalette::Window);
            m_window->findChild<QAction *>(item)->trigger();
            QVERIFY(!child<QPushButton>("Button1")->isHidden());
            QCOMPARE(m_window->palette().color(QPalette::Window), face);
        });
        QVERIFY(QFile::exists(m_pdf));
        QCOMPARE(pdfTitle(m_pdf), title);
        const QImage sheet = pdfPage(m_pdf, 1, QStringLiteral("ele9-popup-") + QString(QTest::currentDataTag()).replace(' ', '-'));
        QVERIFY(!sheet.isNull());
        QVERIFY(near(sheet.pixelColor(2, 2), Qt::white));
    }

    // A job that cannot start is told as an error and leaves no file.
    void printFailureIsTold_data()
    {
        QTest::addColumn<QString>("item"); // empty: "Imprimir seleccionado"
        QTest::newRow("report") << QString();
        QTest::newRow("pop-up") << "Imprimirpantallaproporcional1";
    }

    void printFailureIsTold()
    {
        QFETCH(QString, item);
        // A folder where the PDF should go: the file cannot be written.
        const QString blocked = QDir(m_folder->path()).filePath(QStringLiteral("bloqueado.pdf"));
        // The folder occupies the very path of the PDF, which makes writing fail on any platform
        // without touching permissions.
        QVERIFY(QDir().mkpath(blocked));
        platform::PrintJob::setForcedPdfFile(blocked);
        showClientWhile(QStringLiteral("LAURA MIR"), 1, [&] {
            // This client has a birth date, so the section adds no message of its own and the
            // error stays the only one.
            check({"CheckPerfilAs"});
            if (item.isEmpty())
                printReport();
            else
                m_window->findChild<QAction *>(item)->trigger();
            QVERIFY(!child<QPushButton>("Button1")->isHidden());
        });
        // rmdir removes only an empty folder, so its success also shows that nothing was written
        // inside.
        QVERIFY(QDir().rmdir(blocked));
        const QList<platform::ShownMessage> shown = m_messages->shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, platform::MessageKind::Error);
        QVERIFY2(shown.first().text.contains(QStringLiteral("bloqueado.pdf")), qPrintable(shown.first().text));
    }

    // A profile box left from another client never prints for one whose
    // birth date is missing.
    void missingDateDropsTheOldText()
    {
        if (popplerMissing())
            QSKIP("poppler-utils (pdftotext, pdftoppm, pdfinfo) are not installed");
        showClientWhile(QStringLiteral("LAURA MIR"), 1, [this] {
            check({"CheckPerfilAs"});
            printReport();
        });
        QVERIFY(pdfText(m_pdf).contains(QStringLiteral("Tauro"), Qt::CaseInsensitive));
        QFile::remove(m_pdf);
        // The box is not ticked again: the window is the same one, and the tick and text from the
        // first client are what this test is about.
        showClientWhile(QStringLiteral("PEP SOLA"), 1, [this] { printReport(); });
        // Message 0 belongs to the first job; the missing date and the second file follow as 1 and
        // 2.
        QCOMPARE(m_messages->texts().size(), 3);
        QCOMPARE(m_messages->texts()[1], QStringLiteral("Insertar Datos en Fecha Nacimiento (Datos Consultante)!!"));
        const QString text = pdfText(m_pdf);
        // Checked before the absence of "Tauro", because an empty text would meet that condition
        // as well.
        QVERIFY(text.contains(QStringLiteral("Nom: PEP SOLA")));
        QVERIFY(!text.contains(QStringLiteral("Tauro"), Qt::CaseInsensitive));
    }

    // A cancelled print dialog prints nothing, from the page or the pop-up.
    void cancelledDialogPrintsNothing()
    {
        platform::PrintJob::setForcedPdfFile(QString());
        // The forced path and the environment variable are both cleared, so that neither can send
        // the job straight to a file without a dialog.
        const QByteArray forced = qgetenv("SUITE_PRINT_PDF");
        qunsetenv("SUITE_PRINT_PDF");
        QVERIFY(m_settings->storeShowPrintDialog(true));
        const QDir folder(platform::PrintJob::defaultPdfFolder());
        // Listed before and after, so that a file written to the default folder would show up as a
        // difference.
        const QStringList before = folder.entryList(QDir::Files);
        const QStringList dialogs = testsupport::cancelDialogsDuring([this] {
            showClientWhile(QStringLiteral("LAURA MIR"), 1, [this] {
                check({"CheckOrganos", "CheckPerfilAs"});
                printReport();
                m_window->findChild<QAction *>(QStringLiteral("Imprimirpantallaproporcional1"))->trigger();
            });
        });
        // The setting and the variable are put back ahead of the checks, so a failure here does
        // not leave later tests waiting at a dialog.
        QVERIFY(m_settings->storeShowPrintDialog(false));
        qputenv("SUITE_PRINT_PDF", forced);
        // Two dialogs, one from the report button and one from the pop-up action, prove that both
        // ways got as far as asking.
        QCOMPARE(dialogs.count(QStringLiteral("QPrintDialog")), 2);
        QCOMPARE(folder.entryList(QDir::Files), before);
        QVERIFY(!QFile::exists(m_pdf));
        QVERIFY2(m_messages->texts().isEmpty(), qPrintable(m_messages->texts().join('|')));
    }
};

// The test works with real widgets, so it needs the main function that creates a full application
// object.
QTEST_MAIN(TestEle9Report)
#include "tst_ele9_report.moc"
