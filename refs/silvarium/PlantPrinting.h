#pragma once

#include "refs/silvarium/PlantPrintouts.h"

class QWidget;

namespace silvarium {

// Prints the pages as one job, in Verdana, scaled from the design page to
// the printer's. With `showDialog` the print dialog comes first, and
// cancelling it prints nothing.
void printPages(const QString &title, const QList<PrintPage> &pages, bool showDialog, QWidget *parent);

} // namespace silvarium
