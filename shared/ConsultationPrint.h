#pragma once

#include <QPageLayout>
#include <QString>

class QImage;
class QWidget;

namespace platform {
class Chart;
class Table;
} // namespace platform

namespace shared {

// The printouts of the reading consultations.

// The chart's picture for paper, shown or not: the size of its place on
// "Imprimir grafica" in pixels of a 300 dpi printer, laid out as a screen
// shows that much paper, so its texts keep their screen size.
QImage printedChart(const platform::Chart &chart);

// "Imprimir grafica": the chart with the client's name, a place for notes,
// the program folder's "logo.bmp" and the practice's address from
// `practice` (Centro, opened when closed). Failures are shown.
void printChartReport(const QString &documentName, const platform::Chart &chart, const QString &clientName,
                      const QString &programFolder, platform::Table &practice, QWidget *parent);

// The window's own picture on paper, on white and without `leftOut`:
// stretched over the page or as large as it goes keeping its shape.
// The window is left in the plain button-face colour.
void printWindowPicture(QWidget *window, QWidget *leftOut, const QString &documentName,
                        QPageLayout::Orientation orientation, bool fitToPage);

} // namespace shared
