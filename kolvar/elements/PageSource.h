#pragma once

#include "kolvar/elements/ElementBands.h"

#include "platform/formats/Formats.h"

#include <QColor>
#include <QImage>
#include <QPoint>

namespace kolvar::elements {

// What the pages of the five-element window paint from: the reading shown,
// the legend colours as they are at painting time, and the region fill
// with the mode and tolerance the page "Organos" keeps.
class PageSource
{
public:
    virtual ~PageSource() = default;
    virtual const ReadingValues &values() const = 0;
    virtual const ElementColours &colours() const = 0;
    virtual void fill(QImage &picture, QPoint seed, const QColor &colour, int passes) const = 0;

    QColor bandColour(Band band) const { return platform::colorFromValue(colours().band(band)); }
    QColor sideColour(Side side) const
    {
        return platform::colorFromValue(side == Side::Right ? colours().right : colours().left);
    }
};

} // namespace kolvar::elements
