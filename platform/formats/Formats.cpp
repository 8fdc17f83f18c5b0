/*
 * Turns numbers, dates, times and colour values into text and back. Number separators are placed
 * and removed by hand, while apply() sets the default QLocale for other code. The parsers accept a
 * text only as a whole and return nullopt otherwise, so a caller can tell bad input from a zero.
 */
#include "platform/formats/Formats.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace platform {

void Formats::apply()
{
    QLocale locale(QLocale::Spanish, QLocale::Spain);
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    QLocale::setDefault(locale);
}

long long roundHalfEven(double value)
{
    // floor goes down for negatives too, so the difference is within 0..1 for either sign: 2.5
    // gives 2, 3.5 gives 4, and -2.5 has floor -3, which is odd, and gives -2.
    const double floor = std::floor(value);
    const double diff = value - floor;
    double result = floor;
    if (diff > 0.5)
        result = floor + 1;
    else if (diff == 0.5)
        result = std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
    return static_cast<long long>(result);
}

QString formatNumber(double value, int decimals, bool grouping)
{
    // The sign is left out until the end so that grouping counts digits only.
    const QString text = QString::number(std::fabs(value), 'f', decimals);
    const int dot = text.indexOf(u'.');
    QString whole = dot < 0 ? text : text.left(dot);
    if (grouping) {
        // Working from the right keeps the remaining positions valid: "1234567" gets separators at
        // 4 and then 1. Stopping above 0 keeps "123" free of a leading one.
        for (int i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, Formats::thousandSeparator);
    }
    QString out = dot < 0 ? whole : whole + Formats::decimalSeparator + text.mid(dot + 1);
    // No sign on a value that shows as zero.
    if (value < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        out.prepend(u'-');
    return out;
}

std::optional<double> parseNumber(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Without a decimal separator the text stays as it is and a point is a decimal point: "1.234"
    // is a little over one, not a thousand.
    if (t.contains(Formats::decimalSeparator)) {
        t.remove(Formats::thousandSeparator);
        t.replace(Formats::decimalSeparator, u'.');
    }
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString formatDate(const QDate &date)
{
    return date.toString(Formats::shortDate);
}

QString formatTime(const QTime &time)
{
    return time.toString(Formats::longTime);
}

QString formatDateTime(const QDateTime &dateTime)
{
    return formatDate(dateTime.date()) + u' ' + formatTime(dateTime.time());
}

std::optional<QDate> parseDate(const QString &text)
{
    // Day first; the year has two or four digits, so three are refused.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int year = m.captured(3).toInt();
    // 49 becomes 2049 and 50 becomes 1950.
    if (m.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900; // the old platform's two-digit window
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    // The pattern lets 31/02 through; the calendar check refuses it.
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QDateTime> parseDateTime(const QString &text)
{
    // The first group takes any run without blanks and leaves its check to parseDate. Time and
    // seconds may be missing.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\S+)(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const auto date = parseDate(m.captured(1));
    if (!date)
        return std::nullopt;
    // A date alone means midnight, while a wrong time such as 25:00 refuses the whole text.
    QTime time(0, 0, 0);
    if (m.hasCaptured(2)) {
        time = QTime(m.captured(2).toInt(), m.captured(3).toInt(),
                     m.hasCaptured(4) ? m.captured(4).toInt() : 0);
        if (!time.isValid())
            return std::nullopt;
    }
    return QDateTime(*date, time);
}

QString colorValueToText(quint32 value)
{
    // At least six digits, padded with zeros: pure red, 255, is "0000FF".
    return QStringLiteral("%1").arg(value, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<quint32> colorValueFromText(const QString &text)
{
    QString t = text.trimmed();
    if (t.startsWith(u'$'))
        t.remove(0, 1);
    // Eight hexadecimal digits are the most that 32 bits hold.
    if (t.isEmpty() || t.size() > 8)
        return std::nullopt;
    bool ok = false;
    const quint32 value = t.toUInt(&ok, 16);
    return ok ? std::optional<quint32>(value) : std::nullopt;
}

QColor colorFromValue(quint32 value)
{
    // Red is the lowest byte: 0x0080FF gives red 255, green 128, blue 0. The top byte is ignored.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

quint32 colorToValue(const QColor &color)
{
    // Transparency is not stored, so a colour comes back opaque.
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

} // namespace platform
