#pragma once

#include <QColor>
#include <QString>

namespace platform {

class Chart;
class IniFile;

// The chart settings every chart window keeps in its own INI section:
// the bar page switch, 3D on, 3D percent, rotation and the two gradient
// colours. The numbers are written when the window closes, each colour when
// the user chooses it. Member names are the keys.
struct ChartSettings
{
    int Lbar = 0;
    int D3 = 0;
    int D2D3 = 0;
    int Rot = 0;
    QString Color1; // hexadecimal digits of the stored colour value, no "$"
    QString Color2;

    // A 3D percent outside 1..100 becomes 10, a rotation outside 270..360 330.
    static constexpr int clampDepthPercent(int value) { return value >= 1 && value <= 100 ? value : 10; }
    static constexpr int clampRotation(int value) { return value >= 270 && value <= 360 ? value : 330; }
    int depthPercent() const { return clampDepthPercent(D2D3); }
    int rotation() const { return clampRotation(Rot); }
    bool view3D() const { return D3 == 1; }

    // Missing numbers read as 0, missing colours as empty text.
    static ChartSettings load(const IniFile &ini, const QString &section);
    // Lbar, D3, D2D3 and Rot as they are now (3D percent and rotation held
    // to their ranges, as the window's scroll bars would hold them).
    bool saveNumbers(IniFile &ini, const QString &section) const;
    // Takes `color` as colour 1 or 2 and writes it at once (key color1/color2).
    bool saveColor(IniFile &ini, const QString &section, int which, const QColor &color);

    // The stored colour, or `fallback` when none is stored (or it is not
    // readable); a missing colour then takes the fallback's text, so the
    // window's present colour becomes the stored one, as the windows did.
    QColor resolveColor(int which, const QColor &fallback);

    // 3D switch, 3D percent, rotation (orthogonal off) and gradient colours.
    void applyTo(Chart &chart) const;
};

} // namespace platform
