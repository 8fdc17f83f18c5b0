/*
 * Produces two printouts, a chart report laid out in design units and a picture of a whole window.
 * Both follow the same path: begin a print job without a dialog, draw with its painter, finish it
 * and show the result. If the job does not begin, its result is shown and nothing is drawn.
 */
#include "shared/ConsultationPrint.h"

#include "platform/chart/Chart.h"
#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/printing/FittedFont.h"
#include "platform/printing/PrintJob.h"
#include "platform/table/Table.h"
#include "shared/records/PracticeContact.h"

#include <QApplication>
#include <QLayout>
#include <QPainter>
#include <QWidget>

namespace shared {

namespace {

// The chart's place on "Imprimir grafica", in design units.
const QRect kChartPlace(QPoint(285, 50), QPoint(2400, 1000));


void fill(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
}

} // namespace

// The size comes from differences of the corners, 2400 - 285 = 2115 by 1000 - 50 = 950, because
// QRect::width() counts both edges and would give 2116. The factor is 300 / 96 = 3.125 printer
// dots per screen pixel, so the chart is laid out about 677 screen pixels wide.
QImage printedChart(const platform::Chart &chart)
{
    constexpr qreal printerDotsPerScreenPixel = 300.0 / 96.0;
    return chart.renderImage(QSize(kChartPlace.right() - kChartPlace.left(), kChartPlace.bottom() - kChartPlace.top()),
                             printerDotsPerScreenPixel);
}

void printChartReport(const QString &documentName, const platform::Chart &chart, const QString &clientName,
                      const QString &programFolder, platform::Table &practice, QWidget *parent)
{
    // A missing logo leaves a null image, and the report is printed without it.
    const platform::PictureResult logo =
        platform::loadPictureIfExists(platform::joinPath(programFolder, QStringLiteral("logo.bmp")));
    platform::PrintJob job(documentName);
    if (!job.begin(false, parent))
        return platform::showPrintResult(job.result(), parent);
    const platform::PrintDesignPage page = job.designPage(platform::PrintDesignPage::Factors::FourDecimals);
    QPainter &painter = job.painter();
    // The logo's pixels are a 300 dpi printer's, whatever this one's resolution.
    if (!logo.image.isNull())
        painter.drawImage(QRect(page.point(50, 1100), job.printerPixels(logo.image.size())), logo.image);
    // The old printout gave the chart's place in printer pixels, which only
    // filled the page on a 300 dpi printer; it is scaled like the rest.
    painter.drawImage(QRect(page.point(kChartPlace.left(), kChartPlace.top()),
                            page.point(kChartPlace.right(), kChartPlace.bottom())),
                      printedChart(chart));
    // Every line ends where its rule does, made smaller when it must.
    const int pageRight = page.x(2400);
    // The text may run to the same right end as the rule below the chart; the footer further down
    // has a shorter rule and its own limit.
    platform::drawFittedText(painter, page.point(285, 10), QStringLiteral("CONSULTANTE: ") + clientName, pageRight);
    painter.drawLine(page.point(285, 1040), page.point(2400, 1040));
    platform::drawFittedText(painter, page.point(285, 1050), QStringLiteral("OBSERVACIONES"), pageRight);

    // A table that cannot be opened costs only the footer; the rest of the page is still printed.
    // A table opened here is left open.
    if (practice.isActive() || practice.open()) {
        const QStringList footer =
            practiceHeader(PracticeFields(practice), PracticeHeaderForm::ChartFooter);
        const int footerRight = page.x(2300);
        painter.drawLine(page.point(285, 3140), page.point(2300, 3140));
        platform::drawFittedText(painter, page.point(285, 3150), footer[0], footerRight);
        platform::drawFittedText(painter, page.point(285, 3200), footer[1], footerRight);
    }
    platform::showPrintResult(job.finish(), parent);
}

// Changes the live window for the picture and puts it back before printing starts, so an early
// return or a message box finds it already restored.
void printWindowPicture(QWidget *window, QWidget *leftOut, const QString &documentName,
                        QPageLayout::Orientation orientation, bool fitToPage)
{
    fill(window, Qt::white);
    leftOut->hide();
    // Hiding a widget only schedules a new layout. Activating it now closes the gap before the
    // picture is taken.
    if (window->layout())
        window->layout()->activate();
    const QImage picture = window->grab().toImage();
    // Shown again in every case, even if the caller had hidden it before. The window colour below
    // likewise comes from the application palette, not from what the window had earlier.
    leftOut->show();
    fill(window, QApplication::palette().color(QPalette::Button));

    platform::PrintJob job(documentName, orientation);
    if (!job.begin(false, window))
        return platform::showPrintResult(job.result(), window);
    const QRect pageRect(QPoint(0, 0), job.pageSize());
    // With fitToPage the picture fills the page rectangle and may be distorted; otherwise
    // fitToArea() works out the target from the picture's size.
    job.painter().drawImage(fitToPage ? pageRect : platform::fitToArea(picture.size(), pageRect), picture);
    platform::showPrintResult(job.finish(), window);
}

} // namespace shared
