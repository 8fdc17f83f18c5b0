#pragma once

#include <QString>

namespace shared {
class TYEditor;
}

namespace kolvar {

// What the client window opens besides itself. The program context
// implements it and outlives the window.
class ClientHost
{
public:
    virtual ~ClientHost() = default;

    // The reading window, on the client the client table is on.
    virtual void startReading() = 0;
    // The capture window, which hands the photo back to the client window.
    virtual void capturePhoto() = 0;
    virtual void showEnlargedPhoto() = 0;
    // Shows a text file in the information box; false when it cannot be read.
    virtual bool showTextFile(const QString &path) = 0;
    // The editor the client's report opens in.
    virtual shared::TYEditor &reportEditor() = 0;
};

} // namespace kolvar
