/*
 * Assembles the tables that ship with the program, each as a field list with its records. Several
 * start empty, one takes a single record from a JSON file, and the reading template and the point
 * reference are both derived from the same PointCatalogue. Those two are joined by the key from
 * pointKey, which kolvarTables verifies before it returns. The catalogue must hold a measuring
 * point for each meridian, because the template looks them up by meridian. Faults are reported to
 * the ContentFolder and do not stop the assembly.
 */
#include "data/kolvar/KolvarTableFiles.h"

#include "data/Content.h"
#include "data/kolvar/KolvarPictures.h"
#include "data/kolvar/KolvarPoints.h"
#include "kolvar/KolvarTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace datagen::kolvar {

namespace {

using ::kolvar::Meridian;
using ::kolvar::Side;
namespace TableName = ::kolvar::TableName;

const QString dataFolder = QStringLiteral("Kolvar\\Dades\\");

// Value of the theoretical curve: the middle of the normal band (40 to 60).
constexpr int TheoreticalValue = 50;

QString fileNameOf(const char *tableName)
{
    // A name that already has an extension is kept; otherwise ".DBF" is appended. QFileInfo only
    // takes the text apart here, so no file needs to exist.
    const QString name = QLatin1String(tableName);
    return QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".DBF") : name;
}

// The defaults describe an empty table owned by the practice, so callers pass records and
// ownership only where they differ.
ShippedTable table(const char *name, const platform::FieldList &fields, const QList<TableRecord> &records = {},
                   Ownership ownership = Ownership::Practice)
{
    return {dataFolder, fileNameOf(name), fields, records, ownership};
}


// Reads the one record of the Centro table. On failure it reports the fault and returns an empty
// record, so the table still gets one entry.
TableRecord centroRecord(ContentFolder &content)
{
    const QString file = QStringLiteral("kolvar/content/centro.json");
    QFile json(QDir(content.folder()).filePath(file));
    QJsonParseError parsed;
    // A file that cannot be opened becomes a null document, which is not an object. It therefore
    // ends in the same error branch as broken JSON or a top-level array.
    const QJsonDocument document =
        json.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(json.readAll(), &parsed) : QJsonDocument();
    if (!document.isObject() || document.object().value("source").toString().isEmpty()) {
        content.addError(file, QStringLiteral("no object with \"source\" and \"record\": %1").arg(parsed.errorString()));
        return {};
    }
    // Only "record" goes into the table, its keys serving as field names; "source" is required
    // above but not stored. The suffix on the file name lets later messages point to that part of
    // the file.
    return {file + QStringLiteral(", record"), document.object().value("record").toObject().toVariantMap()};
}

// Lists the six yin meridians; every other value falls to the default and counts as yang, so a yin
// meridian added to the enum must be added here as well.
bool isYin(Meridian meridian)
{
    switch (meridian) {
    case Meridian::P:
    case Meridian::MC:
    case Meridian::C:
    case Meridian::BP:
    case Meridian::H:
    case Meridian::R:
        return true;
    default:
        return false;
    }
}

// The 24 rows of a reading before anything is measured; `lloc` holds the
// row's place in the reading and `yin` 1 for a yin meridian.
QList<TableRecord> templateRows(const PointCatalogue &points)
{
    QList<TableRecord> rows;
    int place = 0;
    // The rows follow readingPointOrder, not the catalogue. `place` is raised before use, so the
    // first row gets lloc 1 and the last of the 24 gets 24.
    for (const ::kolvar::ReadingPoint &reading : ::kolvar::readingPointOrder()) {
        const Point &point = points.measuringPoint(reading.meridian);
        rows << TableRecord{point.origin,
                            {{"Cod_cli", 0},
                             {"lect", 0},
                             {"lloc", ++place},
                             {"yin", isYin(reading.meridian) ? 1 : 0},
                             {"NomA", rowLabel(point, reading.side)},
                             {"Nom_XI", point.chinese},
                             {"NomP", pointKey(point, reading.side)},
                             {"Val1", 0},
                             {"TTime", 0},
                             {"Val2", 0},
                             {"Mod", int(::kolvar::ReadingKind::Ryodoraku)},
                             {"VM", TheoreticalValue},
                             {"peu_peu", 0},
                             {"ma_ma", 0}}};
    }
    return rows;
}

// One record per point and side, or one for a point of the midline. Only
// the right-side record carries the point code NOMX: the treatment points
// find a point by its code and reach the left side through the key (first
// digit one higher).
QList<TableRecord> pointRecords(const PointCatalogue &points)
{
    QList<TableRecord> records;
    // Adds one record. No side means a midline point: it keeps its bare code and region and is
    // treated as right-sided, so its NOMX is filled like that of any right-side record.
    const auto add = [&records](const Point &point, std::optional<Side> side, const QString &picturePrefix) {
        const Side at = side.value_or(Side::Right);
        QString region = point.region;
        QString label = point.code;
        if (side) {
            label = referenceLabel(point, at);
            region += at == Side::Right ? QStringLiteral(" (lado derecho)") : QStringLiteral(" (lado izquierdo)");
        }
        // A point without a view gets an empty picture name and a marker at 0, 0; the test also
        // guards the dereference of the view below. Otherwise the place is found for the side
        // first and then shifted to the marker's corner: a place of 100, 200 on that side's
        // picture gives xp 109 and yp 209.
        const QPoint marker = point.view ? markerPosition(pointPlace(point, at)) : QPoint();
        const QString picture = point.view ? picturePrefix + pictureName(*point.view, at) : QString();
        records << TableRecord{point.origin,
                               {{"NOMA", label},
                                {"NOM_XI", point.chinese},
                                {"NOMP", pointKey(point, at)},
                                {"NOMX", at == Side::Right ? point.code : QString()},
                                {"LOCALIT", region},
                                {"SIGN", point.meaning},
                                {"LOC", point.location},
                                {"CARAC", point.traits},
                                {"INDIC", point.indications},
                                {"DirPic", picture},
                                {"xp", marker.x()},
                                {"yp", marker.y()}}};
    };
    // Measuring points go in as all right sides, then all left sides, with unprefixed picture
    // names. The browser's points follow one by one, each with its right record before its left,
    // and use the "ACU_" pictures.
    for (const Side side : {Side::Right, Side::Left}) {
        for (const Point &point : points.measuring)
            add(point, side, QString());
    }
    for (const Point &point : points.browser) {
        if (!point.meridian) {
            add(point, std::nullopt, QStringLiteral("ACU_"));
            continue;
        }
        for (const Side side : {Side::Right, Side::Left})
            add(point, side, QStringLiteral("ACU_"));
    }
    return records;
}

} // namespace

// Builds the full list of tables and checks each one once. Pbase is created before the template
// because its keys are needed to verify the template's rows.
QList<ShippedTable> kolvarTables(ContentFolder &content, const PointCatalogue &points)
{
    QList<ShippedTable> tables{table(TableName::Clientes, ::kolvar::clientesFields())};
    for (const char *name : {TableName::Tpunt, TableName::Tclient})
        tables << table(name, ::kolvar::readingRowFields());
    for (const char *name : {TableName::Tpunt1, TableName::Tpunt2, TableName::Tpunt3, TableName::Tpunt4})
        tables << table(name, ::kolvar::loadedReadingFields());
    tables << table(TableName::Centro, ::kolvar::centroFields(), {centroRecord(content)});
    const ShippedTable pbase = table(TableName::Pbase, ::kolvar::pbaseFields(), pointRecords(points),
                                     Ownership::Reference);
    // Pbase is checked here with NOMP named as its key column; the loop at the end covers the
    // other tables, which are checked without one.
    checkTable(content, pbase, QStringLiteral("NOMP"));
    // Every reading row names a point of the reference by its key.
    QSet<QString> keys;
    // The field is spelt NOMP in Pbase but NomP in the reading rows, and a lookup in the record's
    // values depends on the exact spelling.
    for (const TableRecord &record : pbase.records)
        keys.insert(record.values.value("NOMP").toString());
    const ShippedTable readingTemplate = table(TableName::Template, ::kolvar::readingRowFields(),
                                               templateRows(points), Ownership::Reference);
    // Both keys come from pointKey, and Pbase holds the measuring points on both sides, so a match
    // is expected. The test catches a later change to only one of the two builders.
    for (const TableRecord &row : readingTemplate.records) {
        if (!keys.contains(row.values.value("NomP").toString()))
            content.addError(row.origin, QStringLiteral("the reading row's key %1 is not in Pbase")
                                             .arg(row.values.value("NomP").toString()));
    }
    tables << readingTemplate << pbase;
    for (const ShippedTable &shipped : tables) {
        // The list holds copies, so Pbase is recognised by its file name and skipped, which avoids
        // checking it and reporting its faults twice.
        if (shipped.fileName != pbase.fileName)
            checkTable(content, shipped);
    }
    return tables;
}

} // namespace datagen::kolvar
