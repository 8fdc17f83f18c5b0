#include "kolvar/KolvarTableFiles.h"

#include "ShippedTree.h"
#include "encoding/Cp1252.h"
#include "kolvar/KolvarPictures.h"
#include "kolvar/KolvarPoints.h"
#include "kolvar/KolvarTables.h"
#include "kolvar/PuntsAcuData.h"
#include "table/Table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVariantMap>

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
    const QString name = QLatin1String(tableName);
    return QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".DBF") : name;
}

// A text longer than its field would be cut short without a word: refuse it.
bool fits(const platform::FieldList &fields, const QVariantMap &record, QString *error)
{
    for (const platform::FieldDef &field : fields) {
        const QVariant value = record.value(field.name);
        if (field.type == 'C' && platform::encodeCp1252(value.toString()).size() > field.length) {
            *error = QStringLiteral("%1 does not fit in %2 characters: %3")
                         .arg(field.name)
                         .arg(field.length)
                         .arg(value.toString());
            return false;
        }
    }
    return true;
}

bool build(const QString &path, const platform::FieldList &fields, const QList<QVariantMap> &records,
           QString *error)
{
    if (!platform::Table::create(path, fields, error))
        return false;
    platform::Table table;
    table.setDatabaseName(QFileInfo(path).path());
    table.setTableName(QFileInfo(path).fileName());
    if (!table.open()) {
        *error = table.errorString();
        return false;
    }
    for (const QVariantMap &record : records) {
        if (!fits(fields, record, error))
            return false;
        if (!table.append()) {
            *error = table.errorString();
            return false;
        }
        for (auto it = record.cbegin(); it != record.cend(); ++it) {
            if (!table.setValue(it.key(), it.value())) {
                *error = table.errorString();
                return false;
            }
        }
        if (!table.post()) {
            *error = table.errorString();
            return false;
        }
    }
    table.close();
    return true;
}

void shipTable(ShippedTree &tree, const char *tableName, const platform::FieldList &fields,
               const QList<QVariantMap> &records = {})
{
    shipTableFile(tree, dataFolder, fileNameOf(tableName), fields, records);
}

QVariantMap centroRecord()
{
    return {{"NOMC", QStringLiteral("Centro de Terapias Naturales")},
            {"DESC1", QStringLiteral("Acupuntura, Ryodoraku y terapias complementarias")},
            {"DESC2", QStringLiteral("Consulta con cita previa")},
            {"NOMP", QStringLiteral("Nombre del terapeuta")},
            {"CALLE", QStringLiteral("Calle Mayor, 1")},
            {"POB", QStringLiteral("Población")},
            {"CP", QStringLiteral("00000")},
            {"PROV", QStringLiteral("Provincia")},
            {"TELF", QStringLiteral("000 000 000")},
            {"WEB", QStringLiteral("www.example.com")},
            {"EMAIL", QStringLiteral("consulta@example.com")},
            {"Indicador", 1},
            {"TiempoL", 0},
            {"xVal", 0},
            {"Port", 1},
            {"TiempoL1", 3},
            {"Margen", 2},
            {"Cero", 5},
            {"pie_pie", 0},
            {"mano_mano", 0}};
}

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
QList<QVariantMap> templateRows()
{
    QList<QVariantMap> rows;
    int place = 0;
    for (const ::kolvar::ReadingPoint &point : ::kolvar::readingPointOrder()) {
        rows << QVariantMap{{"Cod_cli", 0},
                            {"lect", 0},
                            {"lloc", ++place},
                            {"yin", isYin(point.meridian) ? 1 : 0},
                            {"NomA", rowLabel(point.meridian, point.side)},
                            {"Nom_XI", QLatin1String(measuringPoint(point.meridian).chinese)},
                            {"NomP", pointKey(point.meridian, point.side)},
                            {"Val1", 0},
                            {"TTime", 0},
                            {"Val2", 0},
                            {"Mod", int(::kolvar::ReadingKind::Ryodoraku)},
                            {"VM", TheoreticalValue},
                            {"peu_peu", 0},
                            {"ma_ma", 0}};
    }
    return rows;
}

// One record per point and side. Only the right-side record carries the
// point code NOMX: the treatment points find a point by its code and reach
// the left side through the key (first digit one higher).
QList<QVariantMap> pointRecords()
{
    QList<QVariantMap> records;
    for (const Side side : {Side::Right, Side::Left}) {
        for (int m = 0; m < ::kolvar::MeridianCount; ++m) {
            const Meridian meridian = Meridian(m);
            const MeasuringPoint &point = measuringPoint(meridian);
            const QPoint marker = markerPosition(pointPlace(meridian, side));
            const QString sideName = side == Side::Right ? QStringLiteral(" (lado derecho)")
                                                         : QStringLiteral(" (lado izquierdo)");
            records << QVariantMap{
                {"NOMA", referenceLabel(meridian, side)},
                {"NOM_XI", QLatin1String(point.chinese)},
                {"NOMP", pointKey(meridian, side)},
                {"NOMX", side == Side::Right ? QLatin1String(point.code) : QLatin1String()},
                {"LOCALIT", QString::fromUtf8(point.region) + sideName},
                {"SIGN", QString::fromUtf8(point.meaning)},
                {"LOC", QString::fromUtf8(point.location)},
                {"CARAC", QString::fromUtf8(point.traits)},
                {"INDIC", QString::fromUtf8(point.indications)},
                {"DirPic", pictureName(meridian, side)},
                {"xp", marker.x()},
                {"yp", marker.y()}};
        }
    }
    return records;
}

} // namespace

// Builds the table in a scratch folder, then ships its files through the
// tree, so they are written atomically and never over a practitioner's data.
void shipTableFile(ShippedTree &tree, const QString &folder, const QString &fileName,
                   const platform::FieldList &fields, const QList<QVariantMap> &records)
{
    if (QFileInfo::exists(tree.path(folder + fileName)))
        return;
    QTemporaryDir scratch;
    QString error;
    if (!scratch.isValid() || !build(scratch.filePath(fileName), fields, records, &error)) {
        tree.addError(QStringLiteral("%1: %2").arg(fileName, error));
        return;
    }
    const QDir built(scratch.path());
    for (const QString &name : built.entryList(QDir::Files)) {
        QFile file(built.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            tree.writeFile(folder + name, file.readAll());
    }
}

void writeTables(ShippedTree &tree)
{
    shipTable(tree, TableName::Clientes, ::kolvar::clientesFields());
    for (const char *name : {TableName::Tpunt, TableName::Tclient})
        shipTable(tree, name, ::kolvar::readingRowFields());
    for (const char *name : {TableName::Tpunt1, TableName::Tpunt2, TableName::Tpunt3, TableName::Tpunt4})
        shipTable(tree, name, ::kolvar::loadedReadingFields());
    shipTable(tree, TableName::Centro, ::kolvar::centroFields(), {centroRecord()});
    shipTable(tree, TableName::Template, ::kolvar::readingRowFields(), templateRows());
    shipTable(tree, TableName::Pbase, ::kolvar::pbaseFields(), pointRecords() + browserPointRecords());
}

} // namespace datagen::kolvar
