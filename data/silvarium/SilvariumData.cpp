/*
 * Turns the plant content into shipped tables, photos and help pages, in two phases. First
 * everything is read and checked: the indications, then the plants that refer to them, then the
 * tables built from both, then the help texts, with faults collected in the ContentFolder instead
 * of stopping the work. Only if that phase added no fault does the second one write to the
 * ShippedTree. The Plant list links the two, since it feeds the table rows as well as the photo
 * drawings.
 */
#include "data/silvarium/SilvariumData.h"

#include "data/Content.h"
#include "data/ShippedTable.h"
#include "data/ShippedTree.h"
#include "data/silvarium/PlantPictures.h"
#include "platform/pictures/Pictures.h"
#include "refs/reference/PlantTables.h"

#include <QHash>
#include <QSet>

namespace datagen {

namespace {

using namespace ::silvarium;
using namespace plants;

// File names are appended straight to the content, image and help folders, so these strings must
// end in a separator.
const QString contentFolder = QStringLiteral("silvarium/content/");
const QString dataFolder = QString::fromLatin1(PlantFolder::Data);
const QString imageFolder = QString::fromLatin1(PlantFolder::Images);
const QString helpFolder = QString::fromLatin1(PlantFolder::Help);

const QStringList helpPages{QStringLiteral("Plantas-1-a"), QStringLiteral("Plantas-2-a"), QStringLiteral("Plantas-3-a")};

// One row of plants.tsv with its parsed values. loadPlants fills it by position, so the order of
// the fields matters.
struct Plant
{
    ContentRecord record;
    int code = 0;
    int toxicity = 0;
    QStringList uses;
    // File name without folder; plants that have no leaf shape share nodisp.jpg.
    QString photo;
    PlantDrawing drawing;
};

// Starts a table without records; plantTables appends the rows. Every table made here is marked as
// the practice's own.
ShippedTable table(const char *name, const platform::FieldList &fields)
{
    return {dataFolder, QString::fromLatin1(name), fields, {}, Ownership::Practice};
}

constexpr int HighestToxicity = 3;

// A grade must agree with what the texts say of toxicity.
void checkToxicity(ContentFolder &content, const Plant &plant)
{
    // The three texts are joined with spaces so that no match can arise across a border, and
    // lowered so that "Tóxica" at the start of a sentence counts too.
    const QString warnings = (plant.record.text("precautions") + u' ' + plant.record.text("contraindications")
                              + u' ' + plant.record.text("side_effects"))
                                 .toLower();
    // The stem "tóxic" covers tóxico, tóxica and their plurals; "toxicidad" has no accent on the o
    // and needs its own test.
    const bool mentionsToxicity = warnings.contains(QStringLiteral("tóxic")) || warnings.contains(QStringLiteral("toxicidad"));
    // The chain reports at most one fault for a plant. Grade 2 or 3 needs a mention in the texts
    // and grade 0 must not go with "muy tóxic", while grade 1 is accepted whatever the texts say.
    if (plant.toxicity < 0 || plant.toxicity > HighestToxicity)
        content.addError(plant.record.origin, QStringLiteral("toxicity must be 0 to %1").arg(HighestToxicity));
    else if (plant.toxicity >= 2 && !mentionsToxicity)
        content.addError(plant.record.origin, QStringLiteral("toxicity %1 but the texts do not speak of it").arg(plant.toxicity));
    else if (plant.toxicity == 0 && warnings.contains(QStringLiteral("muy tóxic")))
        content.addError(plant.record.origin, QStringLiteral("toxicity 0 but the texts call it very toxic"));
}

// A plant of the highest grade is never for use at home, so browsing an
// indication must not offer it; every other plant serves some indication.
void checkUses(ContentFolder &content, const Plant &plant)
{
    // Only a grade equal to the highest counts here, so a plant with the invalid grade 4 is still
    // required to have uses, besides its range fault from checkToxicity.
    if (plant.toxicity == HighestToxicity && !plant.uses.isEmpty())
        content.addError(plant.record.origin, QStringLiteral("toxicity %1 but linked to \"%2\"; a plant of the highest "
                                                             "toxicity serves no indication")
                                                  .arg(plant.toxicity)
                                                  .arg(plant.uses.join(QStringLiteral("; "))));
    else if (plant.toxicity != HighestToxicity && plant.uses.isEmpty())
        content.addError(plant.record.origin, QStringLiteral("no uses"));
}

// A synonym that is another plant's name would send a reader to the wrong plant.
void checkSynonyms(ContentFolder &content, const QList<Plant> &plants)
{
    // Maps the lowered name to the name as written, so the comparison ignores case while the
    // message shows the real spelling. It has to be complete before the first synonym is looked
    // up, because a synonym may clash with a plant further down the list.
    QHash<QString, QString> names;
    for (const Plant &plant : plants)
        names.insert(plant.record.text("name").toLower(), plant.record.text("name"));
    for (const Plant &plant : plants) {
        QString synonyms = plant.record.text("synonyms");
        // The synonyms read as a sentence: "Camomila, Manzanilla dulce." loses its full stop and
        // gives two entries. With the stop left on, the last one would never match a name.
        if (synonyms.endsWith(u'.'))
            synonyms.chop(1);
        for (const QString &synonym : synonyms.split(u',', Qt::SkipEmptyParts)) {
            const QString other = names.value(synonym.trimmed().toLower());
            // An empty result means that no plant has this name. A plant that lists its own name
            // as a synonym is let through.
            if (!other.isEmpty() && other != plant.record.text("name"))
                content.addError(plant.record.origin, QStringLiteral("the synonym \"%1\" is the name of the plant %2")
                                                          .arg(synonym.trimmed(), other));
        }
    }
}

// Reads and checks the plants row by row. A faulty plant is still added to the list, so that one
// run reports as many faults as possible; the caller must look at the content's errors before it
// uses the result for output.
QList<Plant> loadPlants(ContentFolder &content, const QSet<QString> &indications)
{
    const QStringList columns{"code",        "name",         "latin",       "family",            "uses",
                              "indications", "dosage",       "part",        "action",            "toxicity",
                              "precautions", "side_effects", "contraindications", "principles", "synonyms",
                              "leaf",        "flower"};
    QList<Plant> plants;
    QSet<QString> names;
    for (const ContentRecord &record : content.readTable(contentFolder + QStringLiteral("plants.tsv"), columns, {"code"})) {
        Plant plant{record, content.number(record, "code"), content.number(record, "toxicity"), {}, {}, {}};
        for (const char *column : {"name", "latin", "family", "indications", "dosage", "part", "action"}) {
            if (record.text(column).trimmed().isEmpty())
                content.addError(record.origin, QStringLiteral("%1 is empty").arg(column));
        }
        const QString name = record.text("name");
        // Names are compared without case because the photo file takes the plant's name: on a file
        // system that ignores case, "Salvia.jpg" and "salvia.jpg" would be one file.
        if (names.contains(name.toLower()))
            content.addError(record.origin, QStringLiteral("a second plant named %1").arg(name));
        names.insert(name.toLower());
        for (const QString &use : record.text("uses").split(u';', Qt::SkipEmptyParts)) {
            plant.uses << use.trimmed();
            // The match with indications.tsv is exact, including case. For "tos; asma" both parts
            // are trimmed and then looked up one by one.
            if (!indications.contains(plant.uses.last()))
                content.addError(record.origin, QStringLiteral("no indication \"%1\" in indications.tsv").arg(plant.uses.last()));
        }
        // checkUses reads plant.uses, so these checks must come after the loop that fills it.
        checkToxicity(content, plant);
        checkUses(content, plant);
        plant.drawing.leaf = record.text("leaf");
        // An empty cell leaves the colour invalid, which means no flowers. The check below
        // therefore complains only about a cell that has text but yields no valid colour.
        if (!record.text("flower").isEmpty())
            plant.drawing.flower = QColor(record.text("flower"));
        if (!plant.drawing.leaf.isEmpty() && !leafShapes().contains(plant.drawing.leaf))
            content.addError(record.origin, QStringLiteral("unknown leaf shape %1").arg(plant.drawing.leaf));
        if (!record.text("flower").isEmpty() && !plant.drawing.flower.isValid())
            content.addError(record.origin, QStringLiteral("flower is not a colour"));
        // The full stop is refused as well, so the only one in the photo's file name is that of
        // its extension.
        for (const QChar c : name) {
            if (QStringLiteral("/\\:*?\"<>|.").contains(c))
                content.addError(record.origin, QStringLiteral("the name cannot name a photo file"));
        }
        plant.photo = plant.drawing.leaf.isEmpty() ? QStringLiteral("nodisp.jpg") : name + QStringLiteral(".jpg");
        plants << plant;
    }
    checkSynonyms(content, plants);
    return plants;
}

// Builds the main table, one table for each detail, the indications and the links between
// indications and plants. Rows follow the order of the content files. Errors go to content, so
// this has to run before the caller decides whether to write.
QList<ShippedTable> plantTables(ContentFolder &content, const QList<Plant> &plants, const QList<ContentRecord> &indications)
{
    ShippedTable plantTable = table(PlantTable::Plants, plantFields());
    QList<ShippedTable> details;
    for (int i = 0; i < DetailCount; ++i)
        details << table(detailTable(Detail(i)), detailFields(Detail(i)));
    // Indexed by Detail, so the order must follow that enumeration; a swap would put, say, side
    // effects into the table of precautions without any error.
    const char *const detailColumns[DetailCount] = {"precautions", "side_effects", "contraindications", "principles",
                                                    "synonyms"};
    // Plant codes by indication, the reverse of Plant::uses. If plants 3 and 7 both list "tos",
    // its entry is 3, 7 and the link table gets two rows for it.
    QHash<QString, QList<int>> linked;
    for (const Plant &plant : plants) {
        const ContentRecord &record = plant.record;
        plantTable.records << TableRecord{record.origin,
                                          {{PlantField::Code, plant.code},
                                           {PlantField::Name, record.text("name")},
                                           {PlantField::Latin, record.text("latin")},
                                           {PlantField::Botanical, record.text("family")},
                                           {PlantField::Indications, record.text("indications")},
                                           {PlantField::Dosage, record.text("dosage")},
                                           {PlantField::PartUsed, record.text("part")},
                                           {PlantField::Action, record.text("action")},
                                           {PlantField::Toxicity, plant.toxicity},
                                           {PlantField::Photo, plant.photo}}};
        // Each plant gets a row in every detail table, even where the text is empty.
        for (int i = 0; i < DetailCount; ++i)
            details[i].records << TableRecord{record.origin,
                                              {{PlantField::Code, plant.code},
                                               {detailField(Detail(i)), record.text(detailColumns[i])}}};
        for (const QString &use : plant.uses)
            linked[use] << plant.code;
    }
    ShippedTable indicationTable = table(PlantTable::Indications, indicationFields());
    ShippedTable linkTable = table(PlantTable::Links, linkFields());
    for (const ContentRecord &indication : indications) {
        const QString text = indication.text("indication");
        // An indication without plants would lead a reader to an empty list, so it counts as a
        // fault.
        if (!linked.contains(text))
            content.addError(indication.origin, QStringLiteral("no plant is used for it"));
        indicationTable.records << TableRecord{indication.origin, {{PlantField::Indication, text}}};
        for (const int code : linked.value(text))
            linkTable.records << TableRecord{indication.origin, {{PlantField::Indication, text}, {PlantField::Code, code}}};
    }
    checkTable(content, plantTable, QString::fromLatin1(PlantField::Code));
    checkTable(content, indicationTable, QString::fromLatin1(PlantField::Indication));
    // No field is named for the links: an indication repeats for each of its plants and a code for
    // each of its indications.
    checkTable(content, linkTable);
    for (const ShippedTable &detail : details)
        checkTable(content, detail, QString::fromLatin1(PlantField::Code));
    return QList<ShippedTable>{plantTable, indicationTable, linkTable} + details;
}

// A failed encoding is recorded in the tree and the file is left out, but the caller goes on with
// the remaining files.
void writeJpeg(ShippedTree &tree, const QString &relative, const QImage &image, Ownership ownership)
{
    QString error;
    const QByteArray bytes = platform::encodeJpeg(image, 80, &error);
    if (bytes.isEmpty())
        tree.addError(QStringLiteral("%1: %2").arg(relative, error));
    else
        tree.writeFile(relative, bytes, ownership);
}

} // namespace

void writeSilvariumData(ShippedTree &tree, ContentFolder &content)
{
    // The content may already hold faults from before this call. Only those added from here on
    // stop the writing and are copied: with 2 before and 5 after, the last 3 go to the tree.
    const qsizetype faultsBefore = content.errors().size();
    const QList<ContentRecord> indications
        = content.readTable(contentFolder + QStringLiteral("indications.tsv"), {"indication"}, {"indication"});
    QSet<QString> indicationTexts;
    for (const ContentRecord &indication : indications)
        indicationTexts.insert(indication.text("indication"));
    const QList<Plant> plants = loadPlants(content, indicationTexts);
    const QList<ShippedTable> tables = plantTables(content, plants, indications);
    QList<QPair<QString, QString>> pages;
    for (const QString &page : helpPages)
        pages.append({page + QStringLiteral(".htm"), content.readText(contentFolder + QStringLiteral("help/") + page + QStringLiteral(".html"))});
    // All reading and checking has to be done by this point, because nothing below can take back a
    // file already written.
    if (content.errors().size() > faultsBefore) {
        for (const QString &error : content.errors().mid(faultsBefore))
            tree.addError(error);
        return;
    }

    for (const QString &folder : {dataFolder, imageFolder, helpFolder})
        tree.ensureFolder(folder);
    for (const ShippedTable &shipped : tables)
        shipTable(tree, shipped);
    const QImage placeholder = drawPlaceholder();
    // Needed even if every plant has a drawing of its own, and shipped as reference data, whereas
    // the drawn photos belong to the practice.
    writeJpeg(tree, imageFolder + QStringLiteral("nodisp.jpg"), placeholder, Ownership::Reference);
    tree.writeFile(imageFolder + QStringLiteral("nodisp.bmp"), platform::encodeBmp(placeholder), Ownership::Reference);
    for (const Plant &plant : plants) {
        // A plant without a leaf shape already points to nodisp.jpg; drawing it would overwrite
        // the placeholder.
        if (!plant.drawing.leaf.isEmpty())
            writeJpeg(tree, imageFolder + plant.photo, drawPlant(plant.drawing, plant.record.text("name")),
                      Ownership::Practice);
    }
    for (const auto &[name, text] : pages)
        tree.writeText(helpFolder + name, text, Ownership::Reference);
}

} // namespace datagen
