#pragma once

#include "kolvar/KolvarSettings.h"
#include "kolvar/TBases.h"

// What a Kolvar window built alone reaches besides its hosts: the data
// module and the settings of one program folder. Windows made over it must
// go before it.
namespace kolvartest {

struct WindowParts
{
    explicit WindowParts(const QString &programFolder)
        : settings(programFolder)
    {
    }

    bool connect() { return bases.connectDatabase(settings.dataFolder()); }

    kolvar::TBases bases;
    kolvar::KolvarSettings settings;
};

} // namespace kolvartest
