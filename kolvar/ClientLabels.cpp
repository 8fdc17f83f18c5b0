/*
 * Derives the label texts for a client's birth date and blood group, and checks a birth date given
 * as three texts. The functions keep no state. The two sign functions share one constant table:
 * the caption found by day and month in one is the key that the other looks up to get a file name.
 * The date check does its own calendar arithmetic, while the conversion to a date is left to the
 * platform's parser.
 */
#include "kolvar/ClientLabels.h"

#include "platform/formats/Formats.h"
#include "shared/records/ClientAge.h"

namespace kolvar {

namespace {

struct Sign
{
    const char *name;
    const char *file;
    int firstDay; // of its month in the table below
};

// Indexed by month - 1: the sign that starts in that month and the day it
// starts; the days before belong to the previous month's sign.
const Sign kSigns[12] = {
    {"Acuario", "ACUARIO.txt", 21},      {"Piscis", "PISCIS.txt", 19},
    {"Aries", "ARIES.txt", 21},          {"Tauro", "TAURO.txt", 21},
    {"Geminis", "GEMINIS.txt", 22},      {"Cancer", "CANCER.txt", 22},
    {"Leo", "LEO.txt", 23},              {"Virgo", "VIRGO.txt", 24},
    {"Libra", "LIBRA.txt", 24},          {"Escorpio", "ESCORPIO.txt", 24},
    {"Sagitario", "SAGITARIO.txt", 23},  {"Capricornio", "CAPRICORNIO.txt", 22},
};

// Blank text counts as 1, so an untouched day or month passes as the first; text that is not a
// number becomes 0.
int listNumber(const QString &text)
{
    return text.trimmed().isEmpty() ? 1 : text.trimmed().toInt();
}

} // namespace

QString zodiacSign(int day, int month)
{
    if (month < 1 || month > 12)
        return QString();
    // The index of a month is month - 1, and (month + 10) % 12 is the one before it, wrapping at
    // January: 20 January gives 11 % 12 = 11, Capricornio, while 21 January gives 0, Acuario.
    const int sign = day >= kSigns[month - 1].firstDay ? month - 1 : (month + 10) % 12;
    return QString::fromLatin1(kSigns[sign].name);
}

QString signFileName(const QString &caption)
{
    for (const Sign &sign : kSigns) {
        if (caption == QLatin1String(sign.name))
            return QString::fromLatin1(sign.file);
    }
    return QString();
}

QString ageText(const QDate &birth, const QDate &today)
{
    return shared::ageText(birth, today);
}

QString bloodGroupType(const QString &group)
{
    if (group == QLatin1String("A"))
        return QStringLiteral("Tipo: Agricultor");
    if (group == QLatin1String("AB"))
        return QStringLiteral("Tipo: Agricultor+Pastor");
    if (group == QLatin1String("B"))
        return QStringLiteral("Tipo: Pastor");
    // The letter O and the digit 0 are both taken for the same group.
    if (group == QLatin1String("O") || group == QLatin1String("0"))
        return QStringLiteral("Tipo: Cazador");
    return QStringLiteral("Tipo:");
}

bool birthDateWrong(const QString &day, const QString &month, const QString &year)
{
    const int d = listNumber(day);
    const int m = listNumber(month);
    const int y = year.trimmed().toInt();
    if ((m == 4 || m == 6 || m == 9 || m == 11) && d > 30)
        return true;
    if (m == 2 && d > 29)
        return true;
    // 29 February is wrong in 2023 and right in 2024.
    return m == 2 && d == 29 && !QDate::isLeapYear(y);
}

std::optional<QDate> birthDateOf(const QString &day, const QString &month, const QString &year)
{
    return platform::parseDate(day.trimmed() + u'/' + month.trimmed() + u'/' + year.trimmed());
}

} // namespace kolvar
