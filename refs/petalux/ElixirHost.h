#pragma once

namespace petalux {

// What Petalux's main window asks of its program: the windows its menu and
// its start-up show. The host outlives the window.
class ElixirHost
{
public:
    virtual ~ElixirHost() = default;

    // The user agreement; false when it was refused (the program is ending).
    virtual bool showAgreement() = 0;
    // The splash and about box "Acerca de...".
    virtual void showAbout() = 0;
    virtual void showElixirs() = 0;
    virtual void showBachFlowers() = 0;
};

} // namespace petalux
