#pragma once

#include <QString>

namespace petalux {

// What the Bach-flower and elixir windows need from the program that
// compiles them in (Petalux, Kolvar); the host outlives the windows.
class ReferenceHost
{
public:
    virtual ~ReferenceHost() = default;

    // The program folder, ending in a separator; the windows' folders lie under it.
    virtual QString programFolder() const = 0;
    // Shows the program's picture zoom modally; it takes the photo of the
    // window that is showing.
    virtual void showPictureZoom() = 0;

    // Petalux's flower window has the box "Buscar sintomas:"; Kolvar's has none.
    virtual bool hasSymptomSearch() const { return false; }
    // The elixir window's "Acerca de..." is shown only where the host has its about box.
    virtual bool hasElixirAbout() const { return false; }
    virtual void showElixirAbout() {}
};

} // namespace petalux
