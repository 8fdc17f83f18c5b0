#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace platform {

// Program-wide number and date formats that Kolvar and Ciclomat fix at start.
struct Formats
{
    static constexpr QChar decimalSeparator = u',';
    static constexpr QChar thousandSeparator = u'.';
    static constexpr QChar dateSeparator = u'/';
    static constexpr QChar timeSeparator = u':';
    static inline const QString shortDate = QStringLiteral("dd/MM/yyyy");
    static inline const QString shortTime = QStringLiteral("HH:mm:ss");
    // The long time format used for stored times; readers take the hour from
    // its first two characters.
    static inline const QString longTime = QStringLiteral("HH:mm:ss");

    // Applies the formats to the process (QLocale default: Spanish numbers).
    static void apply();
};

// Round to the nearest integer, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2).
long long roundHalfEven(double value);

// Formats a number with the program's separators: formatNumber(1234.5, 2)
// gives "1.234,50"; without grouping "1234,50".
QString formatNumber(double value, int decimals, bool grouping = false);
// Reads a number typed with a decimal comma (a point is also accepted when
// the text holds no comma).
std::optional<double> parseNumber(const QString &text);

QString formatDate(const QDate &date);                 // "dd/mm/yyyy"
QString formatTime(const QTime &time);                 // "HH:mm:ss"
QString formatDateTime(const QDateTime &dateTime);     // "dd/mm/yyyy HH:mm:ss"
// Day first, "/" or "-" or "." separated, 2- or 4-digit year.
std::optional<QDate> parseDate(const QString &text);
// "dd/mm/yyyy" optionally followed by "HH:mm[:ss]".
std::optional<QDateTime> parseDateTime(const QString &text);

// Colours as the old platform stored them: an integer whose low byte is red,
// then green, then blue, and whose top byte is a system-colour flag. The
// text is the integer in hexadecimal, at least six digits ("0000FF" is red;
// 8311171 is "7ED183"), read back with a "$" prefix or without.
QString colorValueToText(quint32 value);
std::optional<quint32> colorValueFromText(const QString &text);
QColor colorFromValue(quint32 value);
quint32 colorToValue(const QColor &color);

} // namespace platform
