#pragma once

#include <QImage>
#include <QString>

namespace shared {

// What the photo capture window needs from the program that compiles it in:
// the client window's current client, the client-photo folder and the word
// that names the product in captions. The host outlives the window.
class CaptureHost
{
public:
    virtual ~CaptureHost() = default;

    // "KORBA" in Kolvar, "Nivo-Test" in NIVO.
    virtual QString productWord() const = 0;
    // The folder of client photos, named by client code with ".bmp".
    virtual QString clientImageFolder() const = 0;
    // Whether the client table is open; no photo is taken otherwise.
    virtual bool clientTableOpen() const = 0;
    // The current client's code as text.
    virtual QString currentClientCode() const = 0;
    // Shows a newly captured photo in the client window.
    virtual void showClientPhoto(const QImage &photo) = 0;
};

} // namespace shared
