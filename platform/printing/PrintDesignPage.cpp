/*
 * Turns design units into device pixels with one factor per axis, fixed at construction from the
 * page size.
 */
#include "platform/printing/PrintDesignPage.h"

#include "platform/formats/Formats.h"

namespace platform {

namespace {

// A page 4961 wide gives 4961 / 2400 = 2.06708..., which FourDecimals makes 2.0671; x(1200) is
// then 2480.52, rounded to 2481.
double factor(int page, int design, PrintDesignPage::Factors factors)
{
    if (factors == PrintDesignPage::Factors::Exact)
        return double(page) / design;
    // Computed from the integers so that exact halves stay exact.
    return double(roundHalfEven(page * 10000.0 / design)) / 10000.0;
}

} // namespace

PrintDesignPage::PrintDesignPage(QSize page, Factors factors)
    : m_factorX(factor(page.width(), designWidth, factors))
    , m_factorY(factor(page.height(), designHeight, factors))
{
}

int PrintDesignPage::x(double designX) const
{
    return int(roundHalfEven(designX * m_factorX));
}

int PrintDesignPage::y(double designY) const
{
    return int(roundHalfEven(designY * m_factorY));
}

QRect PrintDesignPage::rect(double designX, double designY, double designWidth,
                            double designHeight) const
{
    return {x(designX), y(designY), x(designWidth), y(designHeight)};
}

} // namespace platform
