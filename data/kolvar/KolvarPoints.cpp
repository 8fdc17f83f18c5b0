/*
 * Turns the two tab-separated point tables into a PointCatalogue and derives the keys, labels and
 * picture names that other code builds from a point. loadPoints passes each row through readPoint
 * for the shared columns, then applies the rules of its own table. A fault is reported to the
 * ContentFolder and loading goes on, so one run can list many faults and the catalogue may hold
 * incomplete points. The naming functions at the end keep no state and depend only on the point or
 * view and the side.
 */
#include "data/kolvar/KolvarPoints.h"

#include "data/Content.h"

namespace datagen::kolvar {

using ::kolvar::Meridian;
using ::kolvar::Side;

namespace {

// The single-point view keeps four characters of a point code.
constexpr int MaxCodeLength = 4;

// Meridian group of the right-side key, as the point browser names them.
int rightGroup(Meridian meridian)
{
    // Indexed by the numeric value of Meridian, so the order must follow that enum. Each first
    // digit is 1 or 3: pointKey adds 10 for the left side, which gives 2 or 4 and cannot meet a
    // right-side group.
    static const int groups[::kolvar::MeridianCount] = {10, 14, 18, 19, 17, 12,
                                                         30, 31, 38, 39, 37, 33};
    return groups[int(meridian)];
}

std::optional<Meridian> meridianOf(const QString &code)
{
    for (int m = 0; m < ::kolvar::MeridianCount; ++m) {
        if (::kolvar::meridianCode(Meridian(m)) == code)
            return Meridian(m);
    }
    return std::nullopt;
}

// The position is the numeric value of View: "pie_interno" at index 3 becomes View::FootInner. A
// new view needs its entry at the same position here and in the enum.
const char *const viewNames[] = {"palma",         "dorso",          "pie_arriba",     "pie_interno",
                                 "pie_externo",   "antebrazo_palma", "antebrazo_dorso", "pierna_externa",
                                 "pierna_interna", "planta",         "cuerpo"};

// Reads the columns both point files share.
Point readPoint(ContentFolder &content, const ContentRecord &record)
{
    Point point;
    point.origin = record.origin;
    point.code = record.text("code");
    point.chinese = record.text("chinese");
    point.meaning = record.text("meaning");
    point.region = record.text("region");
    point.location = record.text("location");
    point.traits = record.text("traits");
    point.indications = record.text("indications");
    if (point.code.size() > MaxCodeLength)
        content.addError(record.origin, QStringLiteral("the code %1 is longer than %2 characters")
                                            .arg(point.code)
                                            .arg(MaxCodeLength));
    const QString meridian = record.text("meridian");
    // An empty column is valid here and means a midline point; loadPoints rejects it for measuring
    // points. An unknown code is reported and leaves the meridian unset too, so such a row in the
    // measuring table gets a second message there.
    if (!meridian.isEmpty()) {
        point.meridian = meridianOf(meridian);
        if (!point.meridian)
            content.addError(record.origin, QStringLiteral("no meridian \"%1\"").arg(meridian));
    }
    const QString view = record.text("view");
    // Without a view the coordinates are not read, and place and label offset stay at 0, 0.
    if (!view.isEmpty()) {
        for (int v = 0; v < int(std::size(viewNames)); ++v) {
            if (view == QLatin1String(viewNames[v]))
                point.view = View(v);
        }
        if (!point.view)
            content.addError(record.origin, QStringLiteral("no view \"%1\"").arg(view));
        point.place = QPoint(content.number(record, "x"), content.number(record, "y"));
        point.labelOffset = QPoint(content.number(record, "label_dx"), content.number(record, "label_dy"));
    }
    return point;
}

const QStringList pointColumns{"code", "meridian", "chinese", "meaning", "region", "location", "traits",
                               "indications", "view", "x", "y", "label_dx", "label_dy"};

} // namespace

PointCatalogue loadPoints(ContentFolder &content)
{
    PointCatalogue points;
    const QString measuringFile = QStringLiteral("kolvar/content/measuring_points.tsv");
    // One slot per meridian, filled by index, so the rows may come in any order. An empty code
    // marks a slot that is still free.
    QList<Point> measuring(::kolvar::MeridianCount);
    for (const ContentRecord &record :
         content.readTable(measuringFile, pointColumns + QStringList{"ryodoraku"}, {"code"})) {
        Point point = readPoint(content, record);
        point.ryodoraku = record.text("ryodoraku");
        // The meridian is the slot index and is dereferenced below, so a row without one has to be
        // dropped here.
        if (!point.meridian) {
            content.addError(record.origin, QStringLiteral("a measuring point needs its meridian"));
            continue;
        }
        const QString prefix = ::kolvar::meridianCode(*point.meridian);
        bool numbered = false;
        // The number is what follows the meridian's code: "P9" without "P" gives 9. The prefix
        // needs its own test, because another meridian's code of the same length would still leave
        // a valid number.
        point.number = point.code.mid(prefix.size()).toInt(&numbered);
        if (!point.code.startsWith(prefix) || !numbered)
            content.addError(record.origin, QStringLiteral("the code is not %1 and a number").arg(prefix));
        if (!point.view || *point.view == View::Body)
            content.addError(record.origin, QStringLiteral("a measuring point is drawn on a hand or a foot"));
        Point &slot = measuring[int(*point.meridian)];
        // A duplicate is reported, and the later row replaces the earlier one.
        if (!slot.code.isEmpty())
            content.addError(record.origin, QStringLiteral("a second point for meridian %1").arg(prefix));
        slot = point;
    }
    // Runs after the whole table is read, since only then is an empty slot a missing point. The
    // list keeps its full length even so, which keeps measuringPoint within range.
    for (int m = 0; m < ::kolvar::MeridianCount; ++m) {
        if (measuring.at(m).code.isEmpty())
            content.addError(measuringFile, QStringLiteral("no point for meridian %1")
                                                .arg(::kolvar::meridianCode(Meridian(m))));
    }
    points.measuring = measuring;

    for (const ContentRecord &record : content.readTable(QStringLiteral("kolvar/content/browser_points.tsv"),
                                                         pointColumns + QStringList{"group", "number"}, {"code"})) {
        Point point = readPoint(content, record);
        // Here the number has its own column, as a midline point has no meridian code to strip
        // from its own. For the others the code is rebuilt from meridian and number and must match
        // exactly: 40 fits "VB40" but not "VB040".
        point.number = content.number(record, "number");
        if (point.meridian) {
            if (point.code != ::kolvar::meridianCode(*point.meridian) + QString::number(point.number))
                content.addError(record.origin, QStringLiteral("the code does not match meridian and number"));
        } else {
            // Read for midline points only; the others keep 0, and pointKey takes their group from
            // the meridian.
            point.group = content.number(record, "group");
        }
        points.browser << point;
    }
    return points;
}

QString pointKey(const Point &point, Side side)
{
    // The side changes the key only for points with a meridian: group 39 and point 5 give "3905"
    // on the right and "4905" on the left. The zero padding keeps the point number at two digits;
    // a number above 99 would make the key longer.
    const int group = point.meridian ? rightGroup(*point.meridian) + (side == Side::Left ? 10 : 0) : point.group;
    return QStringLiteral("%1%2").arg(group).arg(point.number, 2, 10, QLatin1Char('0'));
}

QString referenceLabel(const Point &point, Side side)
{
    return (side == Side::Right ? QStringLiteral("d") : QStringLiteral("i")) + point.code;
}

QString rowLabel(const Point &point, Side side)
{
    return point.code + (side == Side::Right ? QStringLiteral(" der") : QStringLiteral(" izq"));
}

QString pictureName(View view, Side side)
{
    // Body has no side suffix and must return first: its value 10 lies past the end of the ten
    // names below, which follow the order of View.
    if (view == View::Body)
        return QStringLiteral("CUERPO");
    static const char *const views[] = {"MANO_PALMA",      "MANO_DORSO",     "PIE",
                                        "PIE_INTERNO",     "PIE_EXTERNO",    "BRAZO_PALMA",
                                        "BRAZO_DORSO", "PIERNA_EXTERNA", "PIERNA_INTERNA",
                                        "PIE_PLANTA"};
    return QString::fromLatin1(views[int(view)]) + (side == Side::Right ? QStringLiteral("_D") : QStringLiteral("_I"));
}

} // namespace datagen::kolvar
