#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace kolvar {

// The labels the client window derives from a client's birth date and blood
// group, and the check of a birth date typed into its three lists.

// "Aries" .. "Piscis" for a day and month; empty for a month outside 1..12.
QString zodiacSign(int day, int month);
// The sign's text file in the text folder ("ARIES.txt"); empty when
// `caption` is not one of the twelve signs.
QString signFileName(const QString &caption);

// The age on `today` in years of 365.25 days, to four decimals at most,
// with the decimal comma and no trailing zeros ("34,5028", "40").
QString ageText(const QDate &birth, const QDate &today);

// "Tipo: Agricultor" .. "Tipo: Cazador"; "Tipo:" for any other group.
QString bloodGroupType(const QString &group);

// Whether the day and month texts (empty counts as "01") and the year make
// an impossible date: day above 30 in a 30-day month, above 29 in February,
// or 29 February of a year that is not a Gregorian leap year.
bool birthDateWrong(const QString &day, const QString &month, const QString &year);

// The date the three lists show, read day first as the program reads
// dates; none when it is not a date.
std::optional<QDate> birthDateOf(const QString &day, const QString &month, const QString &year);

} // namespace kolvar
