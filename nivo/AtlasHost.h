#pragma once

#include "nivo/NivoSettings.h"

namespace nivo {

class TBases;

// What the atlas needs from its program: the data module, the folders and
// the main window's overlay switch. The host outlives the window.
class AtlasHost
{
public:
    virtual ~AtlasHost() = default;

    virtual TBases &bases() const = 0;
    virtual const NivoFolders &folders() const = 0;
    // Where the window keeps its settings in "Reg.INI".
    virtual const NivoSettings &settings() const = 0;
    // 1 while the atlas is to draw the reading chosen in the consultation;
    // the atlas sets it back to 0 when it closes.
    virtual int atlasOverlay() const = 0;
    virtual void setAtlasOverlay(int overlay) = 0;
};

} // namespace nivo
