#pragma once

#include <QString>

namespace kolvar {

// What the main window's start-up and menu open: the windows of the
// program, shown modally. The program context implements it and outlives
// the main window.
class MenuHost
{
public:
    virtual ~MenuHost() = default;

    // The user agreement of a first start; false when it was refused and
    // the program is ending.
    virtual bool askAgreement() = 0;
    virtual void showSplash() = 0;
    virtual void showAbout() = 0;
    // A page of the help browser, by its full path.
    virtual void showHelpPage(const QString &path) = 0;

    // "Insetar datos": the client window, which starts the readings.
    virtual void openClients() = 0;
    // "Consultar datos", maximized.
    virtual void openConsultation() = 0;
    virtual void openPracticeData() = 0;
    virtual void openHomeopathy() = 0;
    // "Flores de Bach" and "Elixires Tolcanas".
    virtual void openBachFlowers() {}
    virtual void openElixirs() {}
    // "Plantas Medicinales": the plant window in Kolvar's variant.
    virtual void openPlants() = 0;
    virtual void openPointBrowser() = 0;
    virtual void openFullScale() = 0;
};

} // namespace kolvar
