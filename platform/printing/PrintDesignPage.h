#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

// Printouts place every item in design units of a page 2400 wide and 3281
// high. A printed position is the design position times page width / 2400
// (horizontally) or page height / 3281 (vertically), rounded to the nearest
// integer with halves to the even neighbour.
class PrintDesignPage
{
public:
    static constexpr int designWidth = 2400;
    static constexpr int designHeight = 3281;

    // FourDecimals first rounds each factor to four decimals (halves to the
    // even neighbour), as some printouts do before scaling.
    enum class Factors { Exact, FourDecimals };

    explicit PrintDesignPage(QSize page, Factors factors = Factors::Exact);

    double factorX() const { return m_factorX; }
    double factorY() const { return m_factorY; }

    int x(double designX) const;
    int y(double designY) const;
    QPoint point(double designX, double designY) const { return {x(designX), y(designY)}; }
    // Place and size are scaled separately, each rounded on its own.
    QRect rect(double designX, double designY, double designWidth, double designHeight) const;

private:
    double m_factorX;
    double m_factorY;
};

} // namespace platform
