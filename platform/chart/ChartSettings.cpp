/*
 * Moves chart settings between an INI section and a Chart. Numbers are kept as read; the limits on
 * depth and rotation apply only on the way out, when saving or drawing, so a loaded field may be
 * out of range. Colours stay as hexadecimal text and become a QColor where one is needed; text
 * that does not parse counts as no colour.
 */
#include "platform/chart/ChartSettings.h"

#include "platform/chart/Chart.h"
#include "platform/formats/Formats.h"
#include "platform/settings/IniFile.h"

namespace platform {

namespace {

std::optional<QColor> colorOfText(const QString &text)
{
    const std::optional<quint32> value = colorValueFromText(text);
    if (!value)
        return std::nullopt;
    return colorFromValue(*value);
}

} // namespace

ChartSettings ChartSettings::load(const IniFile &ini, const QString &section)
{
    ChartSettings settings;
    settings.Lbar = ini.readInteger(section, QStringLiteral("Lbar"));
    settings.D3 = ini.readInteger(section, QStringLiteral("D3"));
    settings.D2D3 = ini.readInteger(section, QStringLiteral("D2D3"));
    settings.Rot = ini.readInteger(section, QStringLiteral("Rot"));
    settings.Color1 = ini.readString(section, QStringLiteral("Color1")).trimmed();
    settings.Color2 = ini.readString(section, QStringLiteral("Color2")).trimmed();
    return settings;
}

bool ChartSettings::saveNumbers(IniFile &ini, const QString &section) const
{
    // The chain stops at the first write that fails, so the keys after it are not written.
    return ini.writeInteger(section, QStringLiteral("Lbar"), Lbar)
           && ini.writeInteger(section, QStringLiteral("D3"), D3)
           && ini.writeInteger(section, QStringLiteral("D2D3"), depthPercent())
           && ini.writeInteger(section, QStringLiteral("Rot"), rotation());
}

bool ChartSettings::saveColor(IniFile &ini, const QString &section, int which, const QColor &color)
{
    // Any `which` other than 1 means colour 2.
    QString &text = which == 1 ? Color1 : Color2;
    // The member takes the new colour before the write, so it holds it even when the write fails.
    text = colorValueToText(colorToValue(color));
    return ini.writeString(section, which == 1 ? QStringLiteral("color1") : QStringLiteral("color2"), text);
}

QColor ChartSettings::resolveColor(int which, const QColor &fallback)
{
    QString &text = which == 1 ? Color1 : Color2;
    if (const std::optional<QColor> stored = colorOfText(text))
        return *stored;
    // Only the member changes here; nothing goes to the INI file.
    text = colorValueToText(colorToValue(fallback));
    return fallback;
}

void ChartSettings::applyTo(Chart &chart) const
{
    chart.set3D(view3D());
    chart.setDepthPercent(depthPercent());
    chart.setRotation(rotation());
    // Without a readable colour the chart keeps the gradient end it has.
    if (const std::optional<QColor> start = colorOfText(Color1))
        chart.setGradientStart(*start);
    if (const std::optional<QColor> end = colorOfText(Color2))
        chart.setGradientEnd(*end);
}

} // namespace platform
