#pragma once

#include "nivo/NivoSettings.h"

#include <QDate>
#include <QImage>
#include <QString>

#include <optional>

namespace shared {
class TYEditor;
}

namespace nivo {

class TBases;

// What the ear reading window needs from its program: the data module,
// the folders, the client picked in the client window, the main window's
// serial switch and full-scale value, and the windows its photo page
// opens. The host outlives the window.
class EarReadingHost
{
public:
    virtual ~EarReadingHost() = default;

    virtual TBases &bases() const = 0;
    virtual const NivoFolders &folders() const = 0;
    // Where the window keeps its settings in "Reg.INI".
    virtual const NivoSettings &settings() const = 0;
    // The client last double-clicked in the client window: code (0 when
    // none), name and the client window's photo.
    virtual int readingClientCode() const = 0;
    virtual QString readingClientName() const = 0;
    virtual QImage readingClientPhoto() const = 0;
    virtual bool serialMode() const = 0;
    // The full-scale value `Val1`, as text.
    virtual QString readingScale() const = 0;

    virtual void showEarCapture() = 0;
    virtual void showZoom() = 0;
    virtual std::optional<QDate> pickDate(const QDate &initial) = 0;
    virtual shared::TYEditor &reportEditor() = 0;
};

} // namespace nivo
