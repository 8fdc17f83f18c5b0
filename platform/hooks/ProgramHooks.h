#pragma once

#include <QColor>
#include <QDateTime>

#include <functional>
#include <optional>

// What every window of a program asks the world for: the time and a colour
// from the colour dialog. Windows call these; a test replaces them once (a
// fixed clock, a scripted colour dialog) instead of each window carrying
// setters of its own.
namespace platform {

using Clock = std::function<QDateTime()>;
// `custom` (when valid) becomes the dialog's first custom colour, `current`
// its colour; the chosen colour, or none when the user cancels.
using ColorChooser = std::function<std::optional<QColor>(const QColor &custom, const QColor &current)>;

// The present date and time.
QDateTime now();
std::optional<QColor> chooseColor(const QColor &custom, const QColor &current);
// The main windows' colour item: the colour dialog with the stored window
// colour `storedText` (as the settings file holds it, "RRGGBB") as its custom
// colour and `current` as its colour; the chosen colour as a stored value.
std::optional<quint32> chooseWindowColor(const QString &storedText, quint32 current);

// An empty function puts back the system clock / the colour dialog.
void setClock(Clock clock);
void setColorChooser(ColorChooser chooser);

} // namespace platform
