#pragma once

namespace tirnavole {

// What the main window asks of its program: the start-up dialogs.
class TForm2Host
{
public:
    virtual ~TForm2Host() = default;
    // The user agreement when it has not been accepted yet; false when it
    // was refused and the program is ending.
    virtual bool askAgreement() = 0;
    // The box with the program's name and version, modally.
    virtual void showAbout() = 0;
};

} // namespace tirnavole
