#pragma once

#include <QString>

namespace platform {

// A window of a program's context, built the first time it is asked for.
template <typename Window, typename Make>
Window *once(Window *&window, Make make)
{
    if (!window)
        window = make();
    return window;
}

// The window with its instance name, for windows that do not name themselves.
template <typename Window>
Window *named(Window *window, const char *name)
{
    window->setObjectName(QString::fromLatin1(name));
    return window;
}

} // namespace platform
