#pragma once

#include <QString>

namespace silvarium {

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
};

} // namespace silvarium
