#pragma once

#include <QDate>
#include <QString>

namespace shared {

// The age on `today` in years of 365.25 days, to four decimals at most,
// with the decimal comma and no trailing zeros ("24", "24,501", "43,7344").
QString ageText(const QDate &birth, const QDate &today);

} // namespace shared
