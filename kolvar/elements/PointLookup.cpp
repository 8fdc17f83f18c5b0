/*
 * Turns a point code and the clicked side into a caption, a picture name and a marker place. The
 * caption is set before the left twin is searched, so a failed second search still gives a caption
 * but no picture. Both searches move the same table, and every field read depends on which search
 * ran last.
 */
#include "kolvar/elements/PointLookup.h"

#include "kolvar/KolvarTables.h"

#include "platform/table/Table.h"

namespace kolvar::elements {

namespace {

const QString kByCode = QStringLiteral("NOMX");

} // namespace

QString normalisedPointCode(const QString &code)
{
    // One sign at most is dropped: "+-E36" becomes "-E36".
    if (code.startsWith(QLatin1Char('-')) || code.startsWith(QLatin1Char('+')))
        return code.mid(1, 4);
    return code.left(4);
}

std::optional<QString> leftTwinKey(const QString &rightKey)
{
    // The empty test has to come first, since at(0) needs at least one character.
    if (rightKey.isEmpty() || !rightKey.at(0).isDigit())
        return std::nullopt;
    return QString::number(rightKey.at(0).digitValue() + 1) + rightKey.mid(1);
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1Char(':')) && !name.contains(QLatin1String(".."));
}

PointView findPoint(platform::Table &pbase, const QString &code, const QString &side)
{
    PointView view;
    if (!pbase.setIndexName(kByCode) || !pbase.findKey(code))
        return view;
    const QString codeShown = pbase.asString(QStringLiteral("NomX")).trimmed();
    const QString name = pbase.asString(QString::fromLatin1(Field::ChineseName)).trimmed();
    view.caption = codeShown + QLatin1Char('-') + name;
    // The test is case-sensitive, and on a two-sided point a side other than "I" is captioned as
    // the right one.
    if (pbase.asString(QString::fromLatin1(Field::PointName)).startsWith(QLatin1Char('d'))) {
        view.caption = QStringLiteral("Derecha-") + codeShown + QLatin1Char('-') + name;
        if (side == QLatin1String("I")) {
            view.caption = QStringLiteral("Izquierda-") + codeShown + QLatin1Char('-') + name;
            const std::optional<QString> twin =
                leftTwinKey(pbase.asString(QString::fromLatin1(Field::PointKey)).trimmed());
            // Success leaves the table on the twin, so the picture and marker below are the left
            // side's, while the code and name in the caption stay those of the first record.
            if (!twin || !pbase.setIndexName(QString::fromLatin1(IndexName::PointsByKey)) || !pbase.findKey(*twin))
                return view;
        }
    }
    view.picture = pbase.asString(QString::fromLatin1(Field::Picture)).trimmed();
    view.xp = pbase.asInteger(QString::fromLatin1(Field::MarkerX));
    view.yp = pbase.asInteger(QString::fromLatin1(Field::MarkerY));
    return view;
}

} // namespace kolvar::elements
