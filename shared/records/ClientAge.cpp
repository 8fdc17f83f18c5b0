/*
 * Turns the days between two dates into a short decimal age text.
 */
#include "shared/records/ClientAge.h"

#include "platform/formats/Formats.h"

namespace shared {

QString ageText(const QDate &birth, const QDate &today)
{
    const double years = double(birth.daysTo(today)) / 365.25;
    const double rounded = double(platform::roundHalfEven(years * 10000)) / 10000;
    QString text = platform::formatNumber(rounded, 4);
    // The separator stops this loop, so 8766 days give "24,0000", then "24," and at last "24", and
    // the zero of "20" survives.
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(platform::Formats::decimalSeparator))
        text.chop(1);
    return text;
}

} // namespace shared
