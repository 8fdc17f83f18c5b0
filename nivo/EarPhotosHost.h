#pragma once

#include "nivo/NivoFolders.h"

#include <QDate>
#include <QImage>
#include <QString>

#include <optional>

namespace shared {
class TYEditor;
}

namespace nivo {

class TBases;

// What the "Fotografias" page needs from the reading window that holds it:
// the data module, the folders, the client chosen in the client window and
// the windows the page opens. The host outlives the page.
class EarPhotosHost
{
public:
    virtual ~EarPhotosHost() = default;

    virtual TBases &bases() const = 0;
    virtual const NivoFolders &folders() const = 0;
    // The chosen client's code as text (empty when none) and the client
    // window's photo of that client.
    virtual QString clientCodeText() const = 0;
    virtual QImage clientPhoto() const = 0;
    // The ear-photo capture window, modally; its grabs reach the page
    // through EarPhotosPage::showCapturedPhoto().
    virtual void showEarCapture() = 0;
    // The zoom window, modally; it shows EarPhotosPage::zoomPhoto().
    virtual void showZoom() = 0;
    // The date picker set to `initial`, modally; none when cancelled.
    virtual std::optional<QDate> pickDate(const QDate &initial) = 0;
    // The report editor, which the page fills and shows modally.
    virtual shared::TYEditor &reportEditor() = 0;
    // "Borrar Lista" of the client photo's menu: empties the reading list.
    virtual void clearReadingList() = 0;
    // Closes the reading window, after the photos were saved or cancelled;
    // false when the user kept it open for a reading in progress.
    virtual bool closeReading() = 0;
};

} // namespace nivo
