/*
 * Builds the shipped folder tree in two stages: content is read and checked into memory first, and
 * files are written only afterwards. The point catalogue is loaded before the diseases, the
 * pictures and the markers because each of them refers to its points. Faults gather in the shared
 * ContentFolder, and the error count taken on entry tells the ones raised here from those already
 * present. Any fault, old or new, ends the work before the first folder is made, so a half-built
 * tree is not left behind by bad content.
 */
#include "data/nivo/NivoData.h"

#include "data/Content.h"
#include "data/ShippedTree.h"
#include "data/ShippedTable.h"
#include "data/nivo/NivoCatalogue.h"
#include "data/nivo/NivoEar.h"
#include "nivo/NivoTables.h"
#include "platform/pictures/Pictures.h"

#include <QPainter>

namespace datagen {

namespace {


// Keeps its trailing separator because file names are appended to it directly.
const QString dataFolder = QStringLiteral("Dades\\");

// Without explicit records the table ships empty, and without an explicit ownership it counts as
// the practice's own data. A caller shipping reference data therefore has to say so.
ShippedTable table(const char *name, const platform::FieldList &fields, const QList<TableRecord> &records = {},
                   Ownership ownership = Ownership::Practice)
{
    return {dataFolder, QLatin1String(name) + QStringLiteral(".DBF"), fields, records, ownership};
}

// The column names in the content file are the field names of the table, so one list serves both
// for reading and for filling the record.
TableRecord centroRecord(ContentFolder &content)
{
    const QStringList texts{"NOMC", "DESC1", "DESC2", "NOMP", "CALLE", "POB",  "CP",
                            "PROV", "NIF",   "TELF",  "FAX",  "WEB",   "EMAIL"};
    const QStringList settings{"Port", "Indicador", "Cero", "Margen", "TiempoL1", "pie_pie", "xVal"};
    const QList<ContentRecord> records
        = content.readTable(QStringLiteral("nivo/content/centro.tsv"), texts + settings, {"NOMC"});
    // Both an empty file and a second record are refused. The empty record returned here is not
    // shipped, since the error just added stops writeNivoData before it writes.
    if (records.size() != 1) {
        content.addError(QStringLiteral("nivo/content/centro.tsv"), QStringLiteral("Centro holds one record"));
        return {};
    }
    TableRecord centro{records.first().origin, {}};
    for (const QString &field : texts)
        centro.values.insert(field, records.first().text(field));
    // Settings enter the record as numbers, whereas the fields above stay text.
    for (const QString &field : settings)
        centro.values.insert(field, content.number(records.first(), field));
    return centro;
}

QList<TableRecord> catalogueRecords(const QList<nivo::EarPoint> &points)
{
    QList<TableRecord> records;
    for (const nivo::EarPoint &point : points)
        records << TableRecord{point.origin,
                               {{"NUM", point.code},
                                {"PUNT", point.name},
                                {"DES_ZONA", point.zoneText},
                                {"FUNCION", point.function},
                                {"CODI", point.family},
                                {"ZO", point.zone},
                                {"ZO3", point.system}}};
    return records;
}

QList<TableRecord> diseaseRecords(const QList<nivo::Disease> &diseases)
{
    QList<TableRecord> records;
    for (const nivo::Disease &disease : diseases) {
        TableRecord record{disease.origin,
                           {{"CD", disease.number},
                            {"COD", disease.group},
                            {"ESP", disease.groupName},
                            {"ENF", disease.name},
                            {"DESC", disease.description}}};
        // The field numbers start at 1 while the list starts at 0: two principal points fill PP1
        // and PP2, and the higher PP fields get no value here. The secondary points follow the
        // same scheme with PS.
        for (int i = 0; i < disease.principal.size(); ++i)
            record.values.insert(QStringLiteral("PP%1").arg(i + 1), disease.principal.at(i));
        for (int i = 0; i < disease.secondary.size(); ++i)
            record.values.insert(QStringLiteral("PS%1").arg(i + 1), disease.secondary.at(i));
        records << record;
    }
    return records;
}

QList<ShippedTable> nivoTables(ContentFolder &content, const QList<nivo::EarPoint> &points,
                               const QList<nivo::Disease> &diseases)
{
    namespace TableName = ::nivo::TableName;
    // Among these practice tables only Centro carries a record; the others are shipped as empty
    // structures.
    QList<ShippedTable> tables{table(TableName::Clientes, ::nivo::clientesFields()),
                               table(TableName::Centro, ::nivo::centroFields(), {centroRecord(content)}),
                               table(TableName::Reading, ::nivo::readingRowFields(true))};
    // These three share one layout, which differs from that of Reading by the flag passed to
    // readingRowFields.
    for (const char *name : {TableName::History, TableName::Slot1, TableName::Slot2})
        tables << table(name, ::nivo::readingRowFields(false));
    tables << table(TableName::SideList, ::nivo::sideListFields()) << table(TableName::Photos, ::nivo::photoFields());
    for (const ShippedTable &shipped : tables)
        checkTable(content, shipped);
    const ShippedTable catalogue
        = table(TableName::Catalogue, ::nivo::catalogueFields(), catalogueRecords(points), Ownership::Reference);
    // The catalogue and the disease table are checked with a named column as well, because their
    // records are looked up by code and by number. They are kept out of the loop above for that
    // reason and join the list only at the end.
    checkTable(content, catalogue, QStringLiteral("NUM"));
    // The disease window edits the diseases: the practitioner's once installed.
    const ShippedTable diseaseTable = table(TableName::Diseases, ::nivo::diseaseFields(), diseaseRecords(diseases));
    checkTable(content, diseaseTable, QStringLiteral("CD"));
    return tables << catalogue << diseaseTable;
}

// The help pages the main menu opens, by name ("Ayuda\\<name>.htm").
QList<QPair<QString, QString>> helpPages(ContentFolder &content)
{
    QList<QPair<QString, QString>> pages;
    for (const char *name : {"NIVO-0", "NIVO-1-a", "NIVO-1-b", "NIVO-1-c", "NIVO-1-d", "NIVO-2-e", "NIVO-1-f",
                             "AURICULO", "AURICULO2", "FASES"}) {
        const QString file = QStringLiteral("nivo/content/help/%1.html").arg(QLatin1String(name));
        const QString text = content.readText(file);
        // A page lacking its source line is still added to the list; the recorded error is what
        // keeps it from being written.
        if (!text.startsWith(QLatin1String("<!-- source: ")))
            content.addError(file, QStringLiteral("the page does not begin with its \"<!-- source: \" line"));
        pages.append({QLatin1String(name), text});
    }
    return pages;
}

// The extension of the target name chooses the encoder, regardless of case, so renaming a picture
// can change its format. An empty result counts as failure and is reported under the file's name.
void writePicture(ShippedTree &tree, const QString &relative, const QImage &image)
{
    const bool bitmap = relative.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
    QString error;
    const QByteArray bytes = bitmap ? platform::encodeBmp(image) : platform::encodeJpeg(image, 92, &error);
    if (bytes.isEmpty())
        tree.addError(QStringLiteral("%1: %2").arg(relative, error));
    else
        tree.writeFile(relative, bytes, Ownership::Reference);
}

// The ear pictures of the map, and the pictures the photo page shows
// until a client's ear is photographed.
void writePictures(ShippedTree &tree, const nivo::EarGeometry &ear, const QList<nivo::EarPoint> &points)
{
    for (const nivo::PictureSet set : nivo::pictureSets()) {
        for (const nivo::Ear side : {nivo::Ear::Right, nivo::Ear::Left})
            writePicture(tree, QStringLiteral("Imatges\\") + nivo::pictureName(set, side),
                         nivo::drawEarPicture(ear, set, side, points));
    }
    for (const nivo::Ear side : {nivo::Ear::Right, nivo::Ear::Left}) {
        QImage placeholder = nivo::drawEarPicture(ear, nivo::PictureSet::Normal, side, points);
        QPainter painter(&placeholder);
        // White at alpha 150 of 255 covers about 59 percent: a channel value of 100 becomes
        // roughly 100 * 105 / 255 + 150 = 191.
        painter.fillRect(placeholder.rect(), QColor(255, 255, 255, 150)); // faded: no photo yet
        writePicture(tree,
                     side == nivo::Ear::Right ? QStringLiteral("Imatges\\Or_Der.bmp")
                                              : QStringLiteral("Imatges\\Or_Izq.bmp"),
                     placeholder);
    }
}

} // namespace

void writeNivoData(ShippedTree &tree, ContentFolder &content)
{
    // Must be taken before the first load, because the list may already hold faults of other
    // programs. With 2 errors on entry, mid(2) later yields just the ones added here.
    const qsizetype before = content.errors().size();
    const QList<nivo::EarPoint> points = nivo::loadCatalogue(content);
    const QList<nivo::Disease> diseases = nivo::loadDiseases(content, points);
    const QList<ShippedTable> tables = nivoTables(content, points, diseases);
    const QList<QPair<QString, QString>> pages = helpPages(content);
    const nivo::EarGeometry ear = nivo::loadEarGeometry(content);
    QList<nivo::Marker> markers;
    // If skipped, the list stays empty, which does no harm because the same errors end the
    // function below.
    if (content.errors().size() == before) // the markers need every point and the whole ear
        markers = nivo::placeMarkers(content, ear, points);
    // Other programs report their own faults; any fault stops NIVO too.
    for (const QString &fault : content.errors().mid(before))
        tree.addError(fault);
    // Tests the whole list and not just the new part, so it also stops when nothing was wrong with
    // the content read here.
    if (!content.errors().isEmpty())
        return;
    // Some of these folders receive no file below, such as Img_cli and Informes, so they would not
    // exist without this step.
    for (const char *folder : {"Dades\\", "Imatges\\", "Img_cli\\", "usuari\\", "Ayuda\\", "Informes\\"})
        tree.ensureFolder(QString::fromLatin1(folder));
    for (const ShippedTable &shipped : tables)
        shipTable(tree, shipped);
    writePictures(tree, ear, points);
    tree.writeText(QStringLiteral("Imatges\\marcadores.txt"), nivo::markerTable(markers), Ownership::Reference);
    for (const auto &[name, text] : pages)
        tree.writeText(QStringLiteral("Ayuda\\") + name + QStringLiteral(".htm"), text, Ownership::Reference);
}

} // namespace datagen
