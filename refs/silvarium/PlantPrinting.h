#pragma once

#include "refs/reference/PlantHost.h"
#include "refs/silvarium/PlantPrintouts.h"

class QWidget;

namespace silvarium {

// Prints the pages as one job, in Verdana, scaled from the design page to
// the printer's. With `showDialog` the print dialog comes first, and
// cancelling it prints nothing.
void printPages(const QString &title, const QList<PrintPage> &pages, bool showDialog, QWidget *parent);

// A host of the plant window that prints and copies the plant card as
// Silvarium does.
class PrintingPlantHost : public PlantHost
{
public:
    void printPlantList(const QList<PlantNames> &plants, bool showDialog, QWidget *parent) override;
    void printIndicationCard(const QString &indication, const QStringList &plants, bool showDialog,
                             QWidget *parent) override;
    QString plantCardText(const PlantRecord &plant) const override;
};

} // namespace silvarium
