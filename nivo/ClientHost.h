#pragma once

#include "nivo/NivoFolders.h"

namespace nivo {

class TBases;

// What the client window needs from its program: the data module, the
// folders, and the windows it opens. The host outlives the window.
class ClientHost
{
public:
    virtual ~ClientHost() = default;

    virtual TBases &bases() const = 0;
    virtual const NivoFolders &folders() const = 0;
    // The ear-point reading window, for the client picked last.
    virtual void showReading() = 0;
    // The photo capture window, for the current client.
    virtual void showCapture() = 0;
    // The zoom window, which takes the client's photo.
    virtual void showZoom() = 0;
};

} // namespace nivo
