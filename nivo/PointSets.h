#pragma once

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace platform {
class Table;
}

// The ear map's marker table and the point sets the selection pages choose
// (a disease's points, a zone, a system, a type family), without widgets.
namespace nivo {

// Ear side letters as the reading rows store them.
inline constexpr QChar RightEar = u'D';
inline constexpr QChar LeftEar = u'E';
// Which ears showed markers of a point: both, right only, left only.
inline constexpr char BothEars[] = "X";

// One marker of the ear map, in its ear panel's coordinates.
struct MapMarker
{
    enum class Shape { Circle, Square, RoundSquare, RoundRect };

    QString name; // "D028_C"
    QString code; // "028.C"
    QChar ear;    // RightEar or LeftEar
    QRect box;
    Shape shape = Shape::Circle;
    quint32 colour = 0; // 0xRRGGBB
    QString hint;
};

// The markers shipped in "Imatges\marcadores.txt": tab-separated, a header
// line, Windows-1252. Rows with a window name are that window's own version
// of the common row of the same marker name.
class MarkerTable
{
public:
    static constexpr char FileName[] = "Imatges\\marcadores.txt";

    // Reads the table of a program folder for `window` (empty: the reading
    // window; "Auri2": the atlas). False with a Spanish message; the table
    // is then empty.
    [[nodiscard]] bool load(const QString &programFolder, const QString &window, QString *error = nullptr);
    [[nodiscard]] bool parse(const QByteArray &bytes, const QString &window, QString *error = nullptr);

    const QList<MapMarker> &markers() const { return m_markers; }
    int count() const { return int(m_markers.size()); }
    // Position in markers(), -1 when there is no such marker.
    int indexOf(const QString &name) const { return m_byName.value(name, -1); }
    // The marker of `code` on one ear, -1 when it has none there.
    int markerOf(const QString &code, QChar ear) const;

    // "028.C" -> "D028_C"; empty when the code is not number.type.
    static QString markerName(const QString &code, QChar ear);

private:
    QList<MapMarker> m_markers;
    QHash<QString, int> m_byName;
};

// "X" when both ears have a marker, else the letter of the one that has.
// "X" too when neither has: a code off the map leaves the default.
QString markerSides(bool right, bool left);

// The six picture sets of "Imagen": captions and files ("Imatges\04-oI.jpg").
inline constexpr int PictureSetCount = 6;
QStringList pictureSetCaptions();
QStringList pictureSetShortCaptions();
// Relative to the program folder; empty for an item out of range.
QString pictureFile(int item, QChar ear);

// One point of a selection: catalogue code and name.
struct PointEntry
{
    QString code;
    QString name;

    bool operator==(const PointEntry &) const = default;
};
QStringList codesOf(const QList<PointEntry> &points);
// Names sorted as the sorted lists show them (Spanish collation).
QStringList sortedNames(const QList<PointEntry> &points);

// A choice of a selection page and the catalogue key it stands for.
struct PointChoice
{
    QString caption;
    QString key;
    QString heading; // zones: the word of the reading heading
};
// "Zonas": 15 zones, key `ZO`.
QList<PointChoice> zoneChoices();
// "Tipos": 7 families, key `CODI`.
QList<PointChoice> typeChoices();
// "Sistemas": 5 systems; the first has no sub-list and one item ("00").
struct SystemChoice
{
    QString caption;
    QString heading; // the sub-list heading; empty for the first
    QList<PointChoice> items; // key `ZO3`
};
QList<SystemChoice> systemChoices();

// Narrows the catalogue to the rows whose `indexTag` key equals `key` and
// returns them in index order, leaving the narrowing in force and the
// catalogue on its last row. Empty with `error` set when the index is
// missing or the table closed.
QList<PointEntry> walkRange(platform::Table &catalogue, const QString &indexTag, const QString &key,
                            QString *error = nullptr);

// The points of the current disease row: PP1..PP15 then PS1..PS15, in field
// order, each looked up in the catalogue (left on index `NUM`); empty codes
// and codes missing from the catalogue are skipped.
struct DiseasePoints
{
    QList<PointEntry> principal;
    QList<PointEntry> secondary;
};
DiseasePoints diseasePoints(platform::Table &catalogue, const platform::Table &diseases);

// The disease groups: the diseases walked on index `COD`, one entry where
// the group number changes (a leading group 0 gets none). Leaves the table
// on index `COD`, at its first row.
struct DiseaseGroup
{
    QString name;
    int number = 0;

    bool operator==(const DiseaseGroup &) const = default;
};
QList<DiseaseGroup> diseaseGroups(platform::Table &diseases);

} // namespace nivo
