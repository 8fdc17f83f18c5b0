#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace silvarium {

struct PlantNames;
struct PlantRecord;

// What the plant window needs from the program that opens it.
class PlantHost
{
public:
    virtual ~PlantHost() = default;

    // The program folder, ending in a separator.
    virtual QString programFolder() const = 0;
    // The zoom window, showing the plant window's photo.
    virtual void showZoom() = 0;
    // The about box of "Acerca de..."; Kolvar hides the item.
    virtual void showAbout() {}
    // Silvarium's greeting once the tables are open: the agreement until
    // accepted, then the splash box.
    virtual void greet() {}

    // Silvarium's printouts and plant card; Kolvar's variant has no menu
    // for them. `showDialog`: the print dialog comes first.
    virtual void printPlantList(const QList<PlantNames> & /*plants*/, bool /*showDialog*/, QWidget * /*parent*/) {}
    virtual void printIndicationCard(const QString & /*indication*/, const QStringList & /*plants*/,
                                     bool /*showDialog*/, QWidget * /*parent*/)
    {
    }
    virtual QString plantCardText(const PlantRecord & /*plant*/) const { return QString(); }
};

} // namespace silvarium
