#pragma once

#include "platform/printing/PrintDesignPage.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QString>

class QWidget;

namespace platform {

struct PrintResult
{
    enum Status { Printed, SavedAsPdf, Cancelled, Failed };
    Status status = Failed;
    QString pdfPath; // the file written when SavedAsPdf
    QString error;   // Spanish, when Failed

    // What to tell the user: where the PDF went, or what failed; empty
    // when printed or cancelled.
    QString notice() const;
};

// One printout. It goes to the system's default printer when one exists,
// otherwise to a PDF file in defaultPdfFolder(); the result says where.
//
//     PrintJob job(QStringLiteral("Ficha"));
//     if (job.begin(showPrintDialog, this)) {
//         const PrintDesignPage page = job.designPage();
//         job.painter().drawText(page.point(200, 300), text);
//         showPrintResult(job.finish(), this);
//     }
class PrintJob
{
public:
    explicit PrintJob(const QString &documentName,
                      QPageLayout::Orientation orientation = QPageLayout::Portrait);
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // Picks the output, shows the print dialog when `showDialog` (never when
    // the output is forced to a file), and starts painting. False when the
    // dialog was cancelled or painting could not start; result() tells which.
    bool begin(bool showDialog, QWidget *parent = nullptr);

    QPrinter &printer() { return m_printer; }
    QPainter &painter() { return m_painter; }
    // The printable area in device pixels; the painter's origin is its top-left.
    QSize pageSize() const;
    PrintDesignPage designPage(PrintDesignPage::Factors factors = PrintDesignPage::Factors::Exact) const;
    // A size given in pixels of a 300 dpi printer, in this printer's pixels:
    // the same size on paper whatever the printer's resolution.
    QSize printerPixels(QSize at300dpi) const;
    bool newPage();

    // Ends the printout (also done by the destructor).
    PrintResult finish();
    PrintResult result() const { return m_result; }

    // "<documents>/<program name>", where printouts go when there is no printer.
    static QString defaultPdfFolder();
    // Sends every printout to this PDF file, without dialog, instead of a
    // printer; for tests and unattended runs. Empty restores the normal
    // choice. The environment variable SUITE_PRINT_PDF does the same.
    // `dpi`, when given, is the resolution the PDF is drawn at.
    static void setForcedPdfFile(const QString &path, int dpi = 0);
    static QString forcedPdfFile();

private:
    QString choosePdfFile() const;

    QString m_documentName;
    QPrinter m_printer;
    QPainter m_painter;
    PrintResult m_result;
};

// The largest rectangle with the picture's aspect inside `area`, centred
// horizontally and at the top of it.
QRect fitToArea(QSize picture, const QRect &area);

// Prints the picture as large as the page allows, keeping its aspect.
PrintResult printImage(const QImage &image, const QString &documentName,
                       QPageLayout::Orientation orientation, bool showDialog,
                       QWidget *parent = nullptr);
// Prints what the widget shows (a window's picture) the same way.
PrintResult printWidget(QWidget *widget, const QString &documentName,
                        QPageLayout::Orientation orientation, bool showDialog);

// Shows the result's notice (where the PDF went, or the failure); nothing
// for a printout on paper or a cancelled one.
void showPrintResult(const PrintResult &result, QWidget *parent = nullptr);

} // namespace platform
