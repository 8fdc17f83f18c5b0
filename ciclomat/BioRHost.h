#pragma once

#include <QString>

namespace ciclomat {

// What the biorhythm window asks of its program.
class BioRHost
{
public:
    virtual ~BioRHost() = default;
    // The program folder, ending in a separator; the help text lies under it.
    virtual QString programFolder() const = 0;
    // The about box, modally.
    virtual void showAbout() = 0;
};

} // namespace ciclomat
