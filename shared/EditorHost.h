#pragma once

#include <QString>

namespace shared {

// What the report editor takes from the program that compiles it in: the
// product word of its captions and the folder its open and save dialogs
// start in. The host outlives the editor.
class EditorHost
{
public:
    virtual ~EditorHost() = default;

    // The caption reads "<file> - Informe " + this word ("KOLVAR", "Korba").
    virtual QString reportProductWord() const = 0;
    // The main window's report folder as it keeps it: with a trailing
    // separator the dialogs start in it, without one in the folder above.
    virtual QString reportFolder() const = 0;
};

} // namespace shared
