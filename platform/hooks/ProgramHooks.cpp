/*
 * Answers requests for the time and for a colour through a replaceable function, falling back to
 * the system clock and a Qt colour dialog. The replacements are held for the whole process and
 * stay until set again. chooseWindowColor goes through chooseColor, so a replaced chooser serves
 * it too.
 */
#include "platform/hooks/ProgramHooks.h"

#include "platform/formats/Formats.h"

#include <QApplication>
#include <QColorDialog>

namespace platform {

namespace {

Clock &clock()
{
    // Built at the first call, so a clock can be set even while other static objects are still
    // being initialised.
    static Clock installed;
    return installed;
}

ColorChooser &colorChooser()
{
    static ColorChooser installed;
    return installed;
}

std::optional<QColor> runColorDialog(const QColor &custom, const QColor &current)
{
    // The custom colours belong to the program, not to one dialog.
    if (custom.isValid())
        QColorDialog::setCustomColor(0, custom);
    QColorDialog dialog(current, QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("ColorDialog1"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

} // namespace

QDateTime now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

std::optional<QColor> chooseColor(const QColor &custom, const QColor &current)
{
    return colorChooser() ? colorChooser()(custom, current) : runColorDialog(custom, current);
}

std::optional<quint32> chooseWindowColor(const QString &storedText, quint32 current)
{
    // Text that cannot be read gives an invalid QColor, and runColorDialog then leaves the custom
    // colour as it was.
    const std::optional<quint32> stored = colorValueFromText(storedText);
    const std::optional<QColor> picked =
        chooseColor(stored ? colorFromValue(*stored) : QColor(), colorFromValue(current));
    if (!picked)
        return std::nullopt;
    return colorToValue(*picked);
}

void setClock(Clock replacement)
{
    clock() = std::move(replacement);
}

void setColorChooser(ColorChooser replacement)
{
    colorChooser() = std::move(replacement);
}

} // namespace platform
