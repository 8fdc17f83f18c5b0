#pragma once

#include <QString>

namespace nivo {

class TBases;

// The windows the main window opens from its menu.
enum class MenuWindow { Atlas, Clients, Consultation, Diseases, Practice, FullScale };

// What the main window needs from its program: the data module and the
// windows it shows. The host outlives the window.
class MenuHost
{
public:
    virtual ~MenuHost() = default;

    virtual TBases &bases() const = 0;
    // Shows the user agreement; false when it was refused and the program
    // is ending.
    virtual bool runAgreement() = 0;
    // The about box: as the start-up splash (closing at its timer's tick or
    // on a click), or from the menu (closing on a click only).
    virtual void showSplash() = 0;
    virtual void showAbout() = 0;
    virtual void showWindow(MenuWindow window) = 0;
    // The help browser on a page given by its full path.
    virtual void showHelp(const QString &page) = 0;
};

} // namespace nivo
