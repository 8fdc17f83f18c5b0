/*
 * Checks how positions on a fixed design page of 2400 by 3281 units become device pixels, and how
 * print jobs end as a PDF, a failure or a notice to the user. The mapping tests are plain
 * arithmetic on tables. The job tests send the output to a PDF by a forced path, by an environment
 * variable or for lack of a printer, and then search the file's bytes for page sizes and pictures.
 * The forced path, the environment and the application name belong to the whole process, so tests
 * put back the path and the environment before others run.
 */
#include "platform/messages/Messages.h"
#include "platform/printing/PrintJob.h"

#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using platform::PrintDesignPage;
using platform::PrintJob;
using platform::PrintResult;

// Lets the enum be a column of a test table, which stores its values as QVariant.
Q_DECLARE_METATYPE(PrintDesignPage::Factors)

namespace {

// A file that cannot be opened gives an empty array, so the check for the PDF signature fails in
// the calling test.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Page sizes in points as the PDF's media boxes give them, rounded.
QList<QSize> mediaBoxes(const QByteArray &pdf)
{
    // Works on the raw file, where the page dictionaries are readable text. Only boxes that start
    // at 0 0 match.
    static const QRegularExpression box(QStringLiteral(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])"));
    QList<QSize> sizes;
    // Latin-1 turns each byte into one character, so the binary parts of the file do not disturb
    // the search.
    for (auto it = box.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        sizes.append(QSize(qRound(match.captured(1).toDouble()), qRound(match.captured(2).toDouble())));
    }
    return sizes;
}

// Forces printouts into a fresh PDF for one test.
class ForcedPdf
{
public:
    // The folder already exists here, since members are built before the constructor's body runs.
    ForcedPdf() { PrintJob::setForcedPdfFile(path()); }
    // Runs also when a failed check leaves the test early, so the forced path does not leak into
    // the next test. The folder is removed after this, together with the member.
    ~ForcedPdf() { PrintJob::setForcedPdfFile(QString()); }
    QString path() const { return m_dir.filePath(QStringLiteral("salida.pdf")); }

private:
    // Owns the folder of the PDF and deletes it with its contents, so the file has to be read
    // while this object lives.
    QTemporaryDir m_dir;
};

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT
private slots:
    void designPage_data()
    {
        QTest::addColumn<QSize>("page");
        QTest::addColumn<PrintDesignPage::Factors>("factors");
        QTest::addColumn<QPointF>("design");
        QTest::addColumn<QPoint>("printed");
        const auto exact = PrintDesignPage::Factors::Exact;
        const auto four = PrintDesignPage::Factors::FourDecimals;
        // The far corner of the design page must land on the far corner of the paper. Inside it,
        // 100 * 4960 / 2400 = 206.67 gives 207 and 100 * 7016 / 3281 = 213.84 gives 214.
        QTest::newRow("a4 600 dpi corner") << QSize(4960, 7016) << exact << QPointF(2400, 3281) << QPoint(4960, 7016);
        QTest::newRow("a4 600 dpi inside") << QSize(4960, 7016) << exact << QPointF(100, 100) << QPoint(207, 214);
        // This page has the factors 0.5 and 1, so both coordinates become 2.5 and go to the even
        // 2. In the next row 3.5 goes to 4. Rounding halves away from zero would give 3 here.
        QTest::newRow("halves go to even") << QSize(1200, 3281) << exact << QPointF(5, 2.5) << QPoint(2, 2);
        QTest::newRow("halves go to even up") << QSize(1200, 3281) << exact << QPointF(7, 3.5) << QPoint(4, 4);
        QTest::newRow("negative half") << QSize(1200, 3281) << exact << QPointF(-5, -2.5) << QPoint(-2, -2);
        // Factors 2.06666... and 2.13837... held as 2.0667 and 2.1384 move these by one.
        QTest::newRow("exact factors") << QSize(4960, 7016) << exact << QPointF(1012, 112) << QPoint(2091, 239);
        // 1012 * 2.0667 = 2091.5004 rounds to 2092, while the exact factor gives 2091.47 and so
        // 2091. For the height, 112 * 2.1384 = 239.5008 gives 240 instead of 239.
        QTest::newRow("four decimals") << QSize(4960, 7016) << four << QPointF(1012, 112) << QPoint(2092, 240);
        QTest::newRow("four decimals corner") << QSize(4960, 7016) << four << QPointF(2400, 3281) << QPoint(4960, 7016);
    }
    void designPage()
    {
        QFETCH(QSize, page);
        QFETCH(PrintDesignPage::Factors, factors);
        QFETCH(QPointF, design);
        QFETCH(QPoint, printed);
        QCOMPARE(PrintDesignPage(page, factors).point(design.x(), design.y()), printed);
    }

    void fourDecimalFactors_data()
    {
        QTest::addColumn<int>("pageWidth");
        QTest::addColumn<double>("factor");
        QTest::newRow("a4 600 dpi") << 4960 << 2.0667;
        QTest::newRow("exact") << 4800 << 2.0;
        // The design width is 2400, so 3 / 2400 = 0.00125 lies halfway between two values of four
        // decimals and goes to the even 0.0012; 9 / 2400 = 0.00375 goes to 0.0038.
        QTest::newRow("half to even down") << 3 << 0.0012; // 0.00125
        QTest::newRow("half to even up") << 9 << 0.0038;   // 0.00375
    }
    void fourDecimalFactors()
    {
        QFETCH(int, pageWidth);
        QFETCH(double, factor);
        const PrintDesignPage page(QSize(pageWidth, 3281), PrintDesignPage::Factors::FourDecimals);
        QCOMPARE(page.factorX(), factor);
        QCOMPARE(page.factorY(), 1.0);
    }

    void designRect()
    {
        // The factors are 0.5 across and 2 down. The left edge 100 becomes 50, the top 50 becomes
        // 100 and the height 3 becomes 6; the width 301 gives 150.5, which ends as the even 150.
        const PrintDesignPage page(QSize(1200, 6562));
        QCOMPARE(page.rect(100, 50, 301, 3), QRect(50, 100, 150, 6));
    }

    void fitToArea_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("fitted");
        // The smaller of the two scales counts: 1000 / 200 = 5 against 1400 / 100 = 14, so the
        // picture becomes 1000 by 500. It stays at the top of the area.
        QTest::newRow("wide on portrait") << QSize(200, 100) << QRect(0, 0, 1000, 1400) << QRect(0, 0, 1000, 500);
        // Scale 5 gives 500 by 1000, and the spare width is shared: (1400 - 500) / 2 = 450. Spare
        // height is not shared, as the rows around this one show.
        QTest::newRow("tall on landscape") << QSize(100, 200) << QRect(0, 0, 1400, 1000) << QRect(450, 0, 500, 1000);
        QTest::newRow("small grows") << QSize(10, 10) << QRect(20, 30, 300, 400) << QRect(20, 30, 300, 300);
        // An invalid size gives a null rectangle.
        QTest::newRow("no picture") << QSize() << QRect(0, 0, 100, 100) << QRect();
    }
    void fitToArea()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, area);
        QFETCH(QRect, fitted);
        QCOMPARE(platform::fitToArea(picture, area), fitted);
    }

    void forcedPdf_data()
    {
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::addColumn<QSize>("mediaBox");
        // A4 is 595.28 by 841.89 points.
        QTest::newRow("portrait") << QPageLayout::Portrait << QSize(595, 842);
        QTest::newRow("landscape") << QPageLayout::Landscape << QSize(842, 595);
    }
    void forcedPdf()
    {
        QFETCH(QPageLayout::Orientation, orientation);
        QFETCH(QSize, mediaBox);
        // Declared before the job so that it is destroyed after it, and the folder outlives the
        // printing.
        ForcedPdf forced;
        PrintJob job(QStringLiteral("Ficha"), orientation);
        QVERIFY(job.begin(true)); // the dialog is skipped while forced
        const PrintDesignPage page = job.designPage();
        job.painter().setFont(QFont(QStringLiteral("Verdana"), 12));
        job.painter().drawText(page.point(200, 300), QStringLiteral("Página uno"));
        QVERIFY(job.newPage());
        // Leaves 100 design units free on each side: 100 + 2200 + 100 = 2400 and 100 + 3081 + 100
        // = 3281.
        job.painter().drawRect(page.rect(100, 100, 2200, 3081));
        const PrintResult result = job.finish();

        QCOMPARE(result.status, PrintResult::SavedAsPdf);
        QCOMPARE(result.pdfPath, forced.path());
        QVERIFY(result.notice().contains(QStringLiteral("El documento se ha guardado en")));
        const QByteArray pdf = readAll(forced.path());
        QVERIFY(pdf.startsWith("%PDF"));
        // One box per page, so this also proves that newPage() added a second page in the same
        // orientation.
        QCOMPARE(mediaBoxes(pdf), (QList<QSize>{mediaBox, mediaBox}));
    }

    void environmentForcesPdf()
    {
        QTemporaryDir dir;
        // The folder sub does not exist yet, so printing has to create it.
        const QString path = dir.filePath(QStringLiteral("sub/env.pdf"));
        qputenv("SUITE_PRINT_PDF", path.toLocal8Bit());
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const PrintResult result = platform::printImage(image, QStringLiteral("Gráfico"), QPageLayout::Landscape, false);
        // Unset before the checks, because a failing check returns and would leave the variable to
        // the following tests.
        qunsetenv("SUITE_PRINT_PDF");
        QCOMPARE(result.status, PrintResult::SavedAsPdf);
        QVERIFY(readAll(path).startsWith("%PDF"));
    }

    void printWidgetEmbedsItsPicture()
    {
        ForcedPdf forced;
        QLabel label(QStringLiteral("Consulta"));
        // An unusual size, so that the numbers found in the PDF can be traced to this widget. They
        // show that it is embedded as an image of its own size in pixels.
        label.resize(123, 45);
        const PrintResult result = platform::printWidget(&label, QStringLiteral("Consulta"), QPageLayout::Portrait, false);
        QCOMPARE(result.status, PrintResult::SavedAsPdf);
        const QByteArray pdf = readAll(forced.path());
        QVERIFY(pdf.contains("/Subtype /Image"));
        QVERIFY(pdf.contains("/Width 123"));
        QVERIFY(pdf.contains("/Height 45"));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("forcedFile");
        QTest::addColumn<bool>("withPicture");
        QTest::addColumn<QString>("notice");
        QTest::newRow("no picture") << QString() << false << QStringLiteral("No hay imagen que imprimir");
        QTest::newRow("unwritable file") << QStringLiteral("/proc/no/salida.pdf") << true
                                         << QStringLiteral("No se pudo crear el archivo /proc/no/salida.pdf");
    }
    void failures()
    {
        QFETCH(QString, forcedFile);
        QFETCH(bool, withPicture);
        QFETCH(QString, notice);
        // A path is forced even for the row without a picture, so that no real printer can be
        // reached.
        PrintJob::setForcedPdfFile(forcedFile.isEmpty() ? QStringLiteral("/unused.pdf") : forcedFile);
        // Size 0 by 0 makes a null image, which is the case without a picture.
        QImage image(withPicture ? 10 : 0, withPicture ? 10 : 0, QImage::Format_RGB32);
        image.fill(Qt::white);
        // Has to be announced before printing. The test also fails if the warning does not come,
        // so it is expected only where painting is really tried.
        if (withPicture)
            QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        const PrintResult result = platform::printImage(image, QStringLiteral("x"), QPageLayout::Portrait, false);
        PrintJob::setForcedPdfFile(QString());
        QCOMPARE(result.status, PrintResult::Failed);
        QCOMPARE(result.notice(), notice);

        // Created before the result is shown, so that it records the message, which must be the
        // same text as the notice.
        platform::MessageScript script;
        platform::showPrintResult(result);
        QCOMPARE(script.texts(), QStringList{notice});
    }

    // Without a printer the PDF lands in the user's documents, under the program's name.
    void withoutPrinterGoesToDocuments()
    {
        // With a printer present the job would go to it, and no PDF would be made.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("this machine has a printer");
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        // Moves the home folder so that the PDF does not land among the real user's documents. The
        // default folder has to be asked for while this holds.
        qputenv("HOME", home.path().toLocal8Bit());
        QCoreApplication::setApplicationName(QStringLiteral("Kolvar"));
        const QString folder = PrintJob::defaultPdfFolder();
        QImage image(30, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        const PrintResult result = platform::printImage(image, QStringLiteral("Informe: Ana/Pérez"), QPageLayout::Portrait, false);
        // Put back before the checks, which may leave the function early.
        qputenv("HOME", oldHome);

        QVERIFY2(folder.startsWith(home.path()), qPrintable(folder));
        QVERIFY(folder.endsWith(QStringLiteral("/Kolvar")));
        QCOMPARE(result.status, PrintResult::SavedAsPdf);
        QCOMPARE(QFileInfo(result.pdfPath).absolutePath(), folder);
        // The colon and the slash of the title become underscores, since a slash would split the
        // file name into folders. The space at the end shows that more text follows the title.
        QVERIFY2(QFileInfo(result.pdfPath).fileName().startsWith(QStringLiteral("Informe_ Ana_Pérez ")),
                 qPrintable(result.pdfPath));
        QVERIFY(readAll(result.pdfPath).startsWith("%PDF"));

        platform::MessageScript script;
        platform::showPrintResult(result);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown().first().kind, platform::MessageKind::Information);
        // The message shows the path with the separators of the system, so the expected text is
        // converted in the same way.
        QVERIFY(script.shown().first().text.contains(QDir::toNativeSeparators(result.pdfPath)));
    }
};

// Needs a full QApplication, since the tests create a widget and paint text with fonts.
QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
