/*
 * Turns three kinds of source into plain lists for the ear map and the selection pages: the marker
 * text, caption arrays built into the code, and database tables. MarkerTable keeps a list of
 * markers and a hash from name to list position, which are emptied and filled together. The choice
 * functions pair their captions by position with the keys of `zoneCodes()`, `familyCodes()` and
 * `systemCodes()`, and such a key can then be given to walkRange(). The table walks work on the
 * caller's own table: they change its index and current row, and walkRange() leaves its range in
 * force, so whoever uses that table next must set what it needs.
 */
#include "nivo/PointSets.h"

#include "nivo/NivoTables.h"
#include "platform/encoding/Cp1252.h"
#include "platform/paths/Paths.h"
#include "platform/table/Table.h"

#include <QCollator>
#include <QFile>
#include <QRegularExpression>

namespace nivo {

namespace {

// The header line must equal this list in text and order, because parseMarker() reads the cells by
// position. A new column goes here and into the cell numbers there.
const QStringList kMarkerColumns{"name",  "panel",  "left", "top",  "width",
                                 "height", "shape", "colour", "hint", "window"};

// The match is case-sensitive, and `shape` is left untouched when the text is unknown.
bool shapeOf(const QString &text, MapMarker::Shape *shape)
{
    static const QHash<QString, MapMarker::Shape> shapes{{"stCircle", MapMarker::Shape::Circle},
                                                         {"stSquare", MapMarker::Shape::Square},
                                                         {"stRoundSquare", MapMarker::Shape::RoundSquare},
                                                         {"stRoundRect", MapMarker::Shape::RoundRect}};
    const auto found = shapes.constFind(text);
    if (found == shapes.constEnd())
        return false;
    *shape = *found;
    return true;
}

// The colour constants of the old forms the table names.
bool colourOf(const QString &text, quint32 *rgb)
{
    // Values are 0xRRGGBB, as MapMarker::colour holds them. A name not listed here makes
    // parseMarker() refuse the row, and with it the whole table, so a new colour needs its entry
    // here first.
    static const QHash<QString, quint32> colours{{"clLime", 0x00FF00},
                                                 {"clRed", 0xFF0000},
                                                 {"clBlue", 0x0000FF},
                                                 {"clFuchsia", 0xFF00FF},
                                                 {"clYellow", 0xFFFF00}};
    const auto found = colours.constFind(text);
    if (found == colours.constEnd())
        return false;
    *rgb = *found;
    return true;
}

// "D028_C" -> "028.C".
QString codeOfMarker(const QString &name)
{
    // Three digits and capital letters or digits are required: "E115_A1" gives "115.A1", while
    // "E15_A" gives an empty code, which parseMarker() treats as a bad row.
    static const QRegularExpression pattern(QStringLiteral("^[DE](\\d{3})_([0-9A-Z]+)$"));
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? match.captured(1) + u'.' + match.captured(2) : QString();
}

// The marker is filled in while the cells are checked, so after false it may hold half a row and
// must be dropped.
bool parseMarker(const QStringList &cells, MapMarker *marker)
{
    marker->name = cells.at(0);
    marker->code = codeOfMarker(marker->name);
    marker->ear = marker->name.isEmpty() ? QChar() : marker->name.at(0);
    // A first letter other than RightEar counts as left here; the empty code from codeOfMarker()
    // rejects names that begin with neither ear letter.
    const QString panel = marker->ear == RightEar ? QStringLiteral("Panel9") : QStringLiteral("Panel8");
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = cells.at(2 + i).toInt(&ok);
        // An empty or non-numeric cell fails through `ok`. Both 0 and 1000 are accepted, but a
        // width or height of 0 is refused further down by the box's isEmpty().
        if (!ok || numbers[i] < 0 || numbers[i] > 1000)
            return false;
    }
    marker->box = QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
    marker->hint = cells.at(8);
    return !marker->code.isEmpty() && cells.at(1) == panel && shapeOf(cells.at(6), &marker->shape)
           && colourOf(cells.at(7), &marker->colour) && !marker->box.isEmpty();
}

// Keys as the catalogue fields hold them (trailing blanks are not kept).
QString trimmedText(const platform::Table &table, const QString &field)
{
    return table.asString(field).trimmed();
}

// Bound controls follow the walk once, at its end.
class ControlsOff
{
public:
    // Tying the pair to a scope means the controls come back on early returns too. The object must
    // not outlive the table it refers to.
    explicit ControlsOff(platform::Table &table)
        : m_table(table)
    {
        m_table.disableControls();
    }
    ~ControlsOff() { m_table.enableControls(); }
    ControlsOff(const ControlsOff &) = delete;
    ControlsOff &operator=(const ControlsOff &) = delete;

private:
    platform::Table &m_table;
};

// The captions set the length: a caption without a key gets an empty one, and surplus keys are
// dropped.
QList<PointChoice> choices(const QStringList &captions, const QStringList &keys)
{
    QList<PointChoice> list;
    for (int i = 0; i < captions.size(); ++i)
        list.append({captions.at(i), keys.value(i), {}});
    return list;
}

} // namespace

// A failed open empties the table here, as parse() does for its own failures, so markers of an
// earlier load never survive a failed one.
bool MarkerTable::load(const QString &programFolder, const QString &window, QString *error)
{
    const QString path = platform::resolvePath(platform::joinPath(programFolder, QString::fromLatin1(FileName)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_markers.clear();
        m_byName.clear();
        if (error)
            *error = QStringLiteral("No se puede leer la tabla de marcadores \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    return parse(file.readAll(), window, error);
}

// One bad row rejects the whole table. A window's own row replaces the common row of the same
// name, so it has to stand after it: with the common "D028_C" first, the window's version takes
// its place, whereas a common row met second is reported as a duplicate.
bool MarkerTable::parse(const QByteArray &bytes, const QString &window, QString *error)
{
    m_markers.clear();
    m_byName.clear();
    const QStringList lines = platform::decodeCp1252(bytes).split(u'\n');
    const auto fail = [&](int line) {
        m_markers.clear();
        m_byName.clear();
        if (error)
            *error = QStringLiteral("La tabla de marcadores tiene un error en la línea %1.").arg(line);
        return false;
    };
    int markerLines = 0;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // Empty cells are kept by split(), so a common row still has its last cell, the empty
        // window name, and passes the column count.
        const QStringList cells = line.split(u'\t');
        if (i == 0) {
            if (cells != kMarkerColumns)
                return fail(1);
            continue;
        }
        ++markerLines;
        if (cells.size() != kMarkerColumns.size())
            return fail(i + 1);
        const QString rowWindow = cells.last();
        // Rows of other windows are left out before parseMarker(), so nothing beyond their number
        // of cells is checked.
        if (!rowWindow.isEmpty() && rowWindow.compare(window, Qt::CaseInsensitive) != 0)
            continue;
        MapMarker marker;
        if (!parseMarker(cells, &marker))
            return fail(i + 1);
        const int existing = m_byName.value(marker.name, -1);
        if (existing < 0) {
            m_byName.insert(marker.name, int(m_markers.size()));
            m_markers.append(marker);
        } else if (!rowWindow.isEmpty()) {
            // Replacing in place keeps the marker's position, so the entry in `m_byName` stays
            // right.
            m_markers[existing] = marker;
        } else {
            return fail(i + 1); // the same marker twice
        }
    }
    if (markerLines == 0) {
        if (error)
            *error = QStringLiteral("La tabla de marcadores está vacía.");
        return false;
    }
    if (m_markers.isEmpty())
        return fail(1);
    return true;
}

// A code that markerName() cannot convert becomes an empty name, which is never stored, so the
// lookup gives -1.
int MarkerTable::markerOf(const QString &code, QChar ear) const
{
    return indexOf(markerName(code, ear));
}

// The reverse of codeOfMarker(): " 028.C " with LeftEar gives "E028_C". The ear letter is put in
// front unchecked.
QString MarkerTable::markerName(const QString &code, QChar ear)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{3})\\.([0-9A-Z]+)$"));
    const QRegularExpressionMatch match = pattern.match(code.trimmed());
    return match.hasMatch() ? ear + match.captured(1) + u'_' + match.captured(2) : QString();
}

QString markerSides(bool right, bool left)
{
    if (right != left)
        return right ? QString(RightEar) : QString(LeftEar);
    return QString::fromLatin1(BothEars);
}

QStringList pictureSetCaptions()
{
    return {"Normal", "Zonas", "Frec.", "Fase1", "Fase2", "Fase3"};
}

QStringList pictureSetShortCaptions()
{
    return {"No", "Zo", "Fr", "F1", "F2", "F3"};
}

// The item is a position, not the number in the file name: item 3 gives "04" and item 5 with
// RightEar gives "Imatges\06-oD.jpg". The left ear is "I" in file names, although LeftEar is 'E'.
QString pictureFile(int item, QChar ear)
{
    // There is no set 03.
    static const char *const numbers[PictureSetCount] = {"00", "01", "02", "04", "05", "06"};
    if (item < 0 || item >= PictureSetCount)
        return QString();
    return QStringLiteral("Imatges\\%1-o%2.jpg")
        .arg(QLatin1String(numbers[item]), ear == RightEar ? QStringLiteral("D") : QStringLiteral("I"));
}

QStringList codesOf(const QList<PointEntry> &points)
{
    QStringList codes;
    for (const PointEntry &point : points)
        codes << point.code;
    return codes;
}

// Names that compare equal, such as two differing in case alone, keep their incoming order. The
// result no longer lines up with codesOf() for the same points, so a row here cannot be used to
// find a code.
QStringList sortedNames(const QList<PointEntry> &points)
{
    QStringList names;
    for (const PointEntry &point : points)
        names << point.name;
    QCollator collator(QLocale(QLocale::Spanish, QLocale::Spain));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), collator);
    return names;
}

// Row i belongs to key i of zoneCodes(), and the loop runs over the keys: a key added there needs
// its row at the same place here.
QList<PointChoice> zoneChoices()
{
    static const char *const zones[][2] = {
        {"Hélix", "HELIX"},
        {"Hélix interno", "INTERIOR HELIX"},
        {"Antihélix", "ANTIHELIX"},
        {"Fosa escafoidea", "FOSA ESCAFOIDEA"},
        {"Fosa triangular", "FOSA TRIANGULAR"},
        {"Trago", "TRAGO"},
        {"Subtrago", "SUBTRAGO"},
        {"Antitrago", "ANTITRAGO"},
        {"Cisura intertrágica", "CISURA INTERGTRÁGICA"},
        {"Concha inferior", "CONCHA INFERIOR"},
        {"Concha superior", "CONCHA SUPERIOR"},
        {"Cresta de la concha", "CRESTA DE LA CONCHA"},
        {"Pared de la concha", "PARED DE LA CONCHA"},
        {"Lóbulo", "LOBULO"},
        {"Región posterior", "REGION POSTERIOR"},
    };
    QList<PointChoice> list;
    const QStringList keys = zoneCodes();
    for (int i = 0; i < keys.size(); ++i)
        list.append({QString::fromUtf8(zones[i][0]), keys.at(i), QString::fromUtf8(zones[i][1])});
    return list;
}

QList<PointChoice> typeChoices()
{
    return choices({"Puntos reflejos auricular universal", "Puntos reflejos auricular chino",
                    "Puntos reflejos auricular europeo", "Puntos Fase I de Nogier", "Puntos Fase II de Nogier",
                    "Puntos Fase III de Nogier", "Puntos Fase IV de Nogier"},
                   familyCodes());
}

// The systems share one key list, cut into consecutive slices of 1, 5, 5, 3 and 4 keys. The third
// item of "Organos internos" thus takes key 6 + 2 = 8, counted from 0. A key inserted in the
// middle shifts the later slices, so their offsets must move with it.
QList<SystemChoice> systemChoices()
{
    const QStringList keys = systemCodes();
    return {
        {QStringLiteral("Puntos maestros"), {}, choices({QString()}, keys.mid(0, 1))},
        {QString::fromUtf8("Musculoesquélito y sistema sensorial"),
         QString::fromUtf8("Musculo esquelético y sistema sensorial"),
         choices({QString::fromUtf8("Columna vertebral y región anterior del cuerpo"), "Miembro inferior",
                  "Miembro superior", QString::fromUtf8("Cabeza, cráneo, cara, "),
                  QString::fromUtf8("Óganos sensoriales")},
                 keys.mid(1, 5))},
        {QStringLiteral("Organos internos"), QStringLiteral("Organos internos"),
         choices({QString::fromUtf8("Órganos digestivos"), QString::fromUtf8("Órganos torácicos"),
                  QString::fromUtf8("Órganos abdominales"), QString::fromUtf8("Órganos urogenitales"),
                  QString::fromUtf8("Glándulas endocrinas")},
                 keys.mid(6, 5))},
        {QStringLiteral("Sistema nervioso"), QStringLiteral("Sistema nervioso"),
         choices({QString::fromUtf8("Nervios somáticos y autonómicos periféricos"),
                  QString::fromUtf8("Médula espinal, tronco encefálico y núcleos cerebrales subcorticales"),
                  QStringLiteral("Corteza cerebral")},
                 keys.mid(11, 3))},
        {QStringLiteral("Trastornos funcionales"), QStringLiteral("Trastornos funcionales"),
         choices({"Puntos funcionales chinos principales", "Puntos funcionales chinos secundarios",
                  "Puntos funcionales europeos principales", "Puntos funcionales europeos secundarios"},
                 keys.mid(14, 4))},
    };
}

// The index is chosen before the range because the range applies to the index in use. An empty
// list with `error` untouched means that no row has the key.
QList<PointEntry> walkRange(platform::Table &catalogue, const QString &indexTag, const QString &key, QString *error)
{
    QList<PointEntry> points;
    const ControlsOff off(catalogue);
    if (!catalogue.setIndexName(indexTag) || !catalogue.setRange(key, key)) {
        if (error)
            *error = catalogue.errorString();
        return points;
    }
    const QString code = QString::fromLatin1(Field::CatalogueCode);
    const QString name = QString::fromLatin1(Field::PointName);
    for (catalogue.first(); !catalogue.eof(); catalogue.next())
        points.append({trimmedText(catalogue, code), trimmedText(catalogue, name)});
    return points;
}

// The index is set before the disease row is tested, so the catalogue changes index even when
// there is no current disease.
DiseasePoints diseasePoints(platform::Table &catalogue, const platform::Table &diseases)
{
    DiseasePoints points;
    const ControlsOff off(catalogue);
    if (!catalogue.setIndexName(QString::fromLatin1(IndexName::CatalogueByCode)) || diseases.eof())
        return points;
    const QString code = QString::fromLatin1(Field::CatalogueCode);
    const QString name = QString::fromLatin1(Field::PointName);
    // findKey() moves the catalogue to the point, so code and name are read from there, not from
    // the disease. An empty field does not end the loop: with fields 1 and 3 filled and 2 empty,
    // two points are collected. A code entered twice is listed twice.
    const auto collect = [&](bool principal, QList<PointEntry> &into) {
        for (int i = 1; i <= MaxDiseasePoints; ++i) {
            const QString wanted = trimmedText(diseases, diseasePointField(principal, i));
            if (!wanted.isEmpty() && catalogue.findKey(wanted))
                into.append({trimmedText(catalogue, code), trimmedText(catalogue, name)});
        }
    };
    collect(true, points.principal);
    collect(false, points.secondary);
    return points;
}

// Group numbers 0, 0, 1, 1, 2 give two entries, 1 and 2, each named from the first row of its
// group. If the index cannot be set, the list is empty and the current row is not moved here.
QList<DiseaseGroup> diseaseGroups(platform::Table &diseases)
{
    QList<DiseaseGroup> groups;
    const ControlsOff off(diseases);
    if (!diseases.setIndexName(QString::fromLatin1(IndexName::DiseasesByGroup)))
        return groups;
    const QString group = QString::fromLatin1(Field::Group);
    const QString groupName = QString::fromLatin1(Field::GroupName);
    int previous = 0;
    for (diseases.first(); !diseases.eof(); diseases.next()) {
        const int number = diseases.asInteger(group);
        if (number != previous)
            groups.append({trimmedText(diseases, groupName), number});
        previous = number;
    }
    // Done while the controls are still off, so they come back on the first row rather than at the
    // end of the walk.
    diseases.first();
    return groups;
}

} // namespace nivo
