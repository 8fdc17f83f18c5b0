#pragma once

#include <QString>

namespace shared {

// What the shared windows need from the program that compiles them in. Each
// program's main window (or a small adapter of it) implements it and hands
// it to the windows when it creates them; the host outlives the windows.
//
//   class KolvarHost : public shared::SharedHost { ... };  // "Reg_Kolvar.INI"
//   shared::TIns2 agreement(host);
//   if (!shared::TIns2::isAccepted(host)) {
//       agreement.exec();
//       if (agreement.refused())
//           return;                 // the program is ending: no splash
//   }
//   aboutBox.showAsSplash();        // later, from the help menu: showFromMenu()
//   sWeb.setStartPage(helpFolder + "KOL-0.htm"); sWeb.exec();
class SharedHost
{
public:
    virtual ~SharedHost() = default;

    // The program folder, ending in a separator.
    virtual QString programFolder() const = 0;
    // The program's settings file in the program folder, e.g. "Reg_Kolvar.INI".
    virtual QString settingsFileName() const = 0;

    // The main window's full-scale value as text (empty when unset); only
    // the programs that take readings keep one.
    virtual QString readingScale() const { return QString(); }
    virtual void setReadingScale(const QString &) {}

    // Whether the help browser shows the row of buttons to the maker's site.
    virtual bool hasLinkButtons() const { return false; }
    // The maker's web site, carried by those buttons and the about box.
    virtual QString makerWebAddress() const { return QStringLiteral("https://www.example.org"); }

    // Ends the program when the user agreement is refused.
    virtual void quitApplication();

    // The settings file's full path, found without regard to case.
    QString settingsPath() const;
};

} // namespace shared
