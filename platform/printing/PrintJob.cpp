/*
 * Runs a printout from choosing its output to reporting how it ended. begin() settles on a printer
 * or a PDF file and opens the painter, the caller draws and adds pages, and finish() closes the
 * painter and works out the result. printImage and printWidget go through these same steps for a
 * single picture. A PDF path forced for the whole program, or through the environment, takes
 * precedence over the printers.
 */
#include "platform/printing/PrintJob.h"

#include "platform/formats/Formats.h"
#include "platform/messages/Messages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>

namespace platform {

namespace {

QString &forcedPdfFileSetting()
{
    static QString path;
    return path;
}

int &forcedPdfResolution()
{
    static int dpi = 0;
    return dpi;
}

} // namespace

QString PrintResult::notice() const
{
    switch (status) {
    case SavedAsPdf:
        return QStringLiteral("El documento se ha guardado en:\n%1").arg(QDir::toNativeSeparators(pdfPath));
    case Failed:
        return error;
    case Printed:
    case Cancelled:
        break;
    }
    return QString();
}

PrintJob::PrintJob(const QString &documentName, QPageLayout::Orientation orientation)
    : m_documentName(documentName), m_printer(QPrinter::HighResolution)
{
    m_printer.setDocName(documentName);
    m_printer.setPageOrientation(orientation);
}

PrintJob::~PrintJob()
{
    // Closes a printout the caller left open; after an earlier finish() this changes nothing.
    finish();
}

bool PrintJob::begin(bool showDialog, QWidget *parent)
{
    // Read before the output is chosen, so that it can be put back afterwards.
    const QPageLayout::Orientation orientation = m_printer.pageLayout().orientation();
    const QString forced = forcedPdfFile();
    // A forced file leaves the list empty without asking the system for printers, which leads into
    // the PDF branch below.
    const QList<QPrinterInfo> printers =
        forced.isEmpty() ? QPrinterInfo::availablePrinters() : QList<QPrinterInfo>();
    if (printers.isEmpty()) {
        const QString path = forced.isEmpty() ? choosePdfFile() : forced;
        // The folder may not exist on the first printout, and the PDF file cannot be created
        // without it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setPageSize(QPageSize(QPageSize::A4));
        m_printer.setOutputFileName(path);
        // Set before painting starts, as QPrinter does not change its resolution during a
        // printout. 0 keeps the printer's own.
        if (!forced.isEmpty() && forcedPdfResolution() > 0)
            m_printer.setResolution(forcedPdfResolution());
    } else {
        const QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
        // Without a default printer, the first one listed is taken.
        m_printer.setPrinterName(chosen.isNull() ? printers.first().printerName() : chosen.printerName());
    }
    m_printer.setPageOrientation(orientation); // choosing a printer resets the layout

    if (showDialog && forced.isEmpty()) {
        QPrintDialog dialog(&m_printer, parent);
        if (dialog.exec() != QDialog::Accepted) {
            m_result = {PrintResult::Cancelled, QString(), QString()};
            return false;
        }
    }
    if (!m_painter.begin(&m_printer)) {
        // A file name is set for file output, so an empty one means a printer and picks the
        // wording of the error.
        const QString file = m_printer.outputFileName();
        m_result = {PrintResult::Failed, file,
                    file.isEmpty() ? QStringLiteral("No se pudo iniciar la impresión")
                                   : QStringLiteral("No se pudo crear el archivo %1")
                                         .arg(QDir::toNativeSeparators(file))};
        return false;
    }
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    return true;
}

QSize PrintJob::pageSize() const
{
    return {m_printer.width(), m_printer.height()};
}

PrintDesignPage PrintJob::designPage(PrintDesignPage::Factors factors) const
{
    return PrintDesignPage(pageSize(), factors);
}

QSize PrintJob::printerPixels(QSize at300dpi) const
{
    // On a 600 dpi printer the scale is 2, so 300x150 becomes 600x300, still 1 by 0.5 inches.
    const double scale = m_printer.resolution() / 300.0;
    return {int(roundHalfEven(at300dpi.width() * scale)), int(roundHalfEven(at300dpi.height() * scale))};
}

bool PrintJob::newPage()
{
    return m_painter.isActive() && m_printer.newPage();
}

PrintResult PrintJob::finish()
{
    // Not painting: begin() failed, was cancelled or never ran, or the printout already ended. The
    // stored result stands, so calling again is harmless.
    if (!m_painter.isActive())
        return m_result;
    // The painter must end before the file is looked at, since the PDF is completed then.
    const bool ended = m_painter.end();
    const QString pdf =
        m_printer.outputFormat() == QPrinter::PdfFormat ? m_printer.outputFileName() : QString();
    // QFileInfo gives size 0 for a missing file too, so this catches both an absent and an empty
    // PDF.
    if (!ended || (!pdf.isEmpty() && QFileInfo(pdf).size() == 0)) {
        m_result = {PrintResult::Failed, pdf,
                    pdf.isEmpty() ? QStringLiteral("Error de impresión")
                                  : QStringLiteral("No se pudo escribir el archivo %1")
                                        .arg(QDir::toNativeSeparators(pdf))};
    } else {
        m_result = {pdf.isEmpty() ? PrintResult::Printed : PrintResult::SavedAsPdf, pdf, QString()};
    }
    return m_result;
}

QString PrintJob::defaultPdfFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    const QString program = QCoreApplication::applicationName();
    return QDir(documents).filePath(program.isEmpty() ? QStringLiteral("Impresiones") : program);
}

void PrintJob::setForcedPdfFile(const QString &path, int dpi)
{
    forcedPdfFileSetting() = path;
    forcedPdfResolution() = dpi;
}

QString PrintJob::forcedPdfFile()
{
    const QString &forced = forcedPdfFileSetting();
    // A path set by the program wins over the environment variable.
    return forced.isEmpty() ? qEnvironmentVariable("SUITE_PRINT_PDF") : forced;
}

QString PrintJob::choosePdfFile() const
{
    // Characters that Windows does not allow in file names, path separators and control characters
    // among them; each becomes an underscore.
    static const QRegularExpression unsafe(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])"));
    QString name = m_documentName.trimmed();
    name.replace(unsafe, QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("Impresión");
    const QDir folder(defaultPdfFolder());
    // Dots separate the time because a colon is not allowed in Windows file names.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString path = folder.filePath(QStringLiteral("%1 %2.pdf").arg(name, stamp));
    // Printouts of one name within the same second get " (2)", " (3)" and so on, so no existing
    // file is overwritten.
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = folder.filePath(QStringLiteral("%1 %2 (%3).pdf").arg(name, stamp).arg(copy));
    return path;
}

QRect fitToArea(QSize picture, const QRect &area)
{
    if (picture.isEmpty() || area.isEmpty())
        return {};
    // A 300x600 picture in an area of 1000x1000 scales to 500x1000 and starts 250 from the left.
    const QSize scaled = picture.scaled(area.size(), Qt::KeepAspectRatio);
    return {QPoint(area.left() + (area.width() - scaled.width()) / 2, area.top()), scaled};
}

PrintResult printImage(const QImage &image, const QString &documentName,
                       QPageLayout::Orientation orientation, bool showDialog, QWidget *parent)
{
    if (image.isNull())
        return {PrintResult::Failed, QString(), QStringLiteral("No hay imagen que imprimir")};
    PrintJob job(documentName, orientation);
    // The result already tells a cancelled dialog from a failed start.
    if (!job.begin(showDialog, parent))
        return job.result();
    job.painter().drawImage(fitToArea(image.size(), QRect(QPoint(), job.pageSize())), image);
    return job.finish();
}

PrintResult printWidget(QWidget *widget, const QString &documentName,
                        QPageLayout::Orientation orientation, bool showDialog)
{
    // The grabbed picture has the widget's screen resolution and is scaled up or down to the page;
    // the widget is also the print dialog's parent.
    return printImage(widget->grab().toImage(), documentName, orientation, showDialog, widget);
}

void showPrintResult(const PrintResult &result, QWidget *parent)
{
    if (result.status == PrintResult::SavedAsPdf)
        Messages::information(result.notice(), parent);
    else if (result.status == PrintResult::Failed)
        Messages::error(result.notice(), parent);
}

} // namespace platform
