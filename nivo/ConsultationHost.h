#pragma once

#include "nivo/EarReadingRow.h"
#include "nivo/NivoSettings.h"

#include <QList>

namespace nivo {

class TBases;

// What the consultation needs from its program: the data module, the
// folders, and the windows it opens. The host outlives the window.
class ConsultationHost
{
public:
    virtual ~ConsultationHost() = default;

    virtual TBases &bases() const = 0;
    virtual const NivoFolders &folders() const = 0;
    // Where the window keeps its settings in "Reg.INI".
    virtual const NivoSettings &settings() const = 0;
    // The zoom window, which takes the consultation's photo.
    virtual void showZoom() = 0;
    // The atlas over a reading: its rows drawn each on the ear it was read on.
    virtual void showOnAtlas(const QList<EarReadingRow> &rows) = 0;
};

} // namespace nivo
