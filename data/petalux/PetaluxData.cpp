/*
 * Turns the flower and elixir content files into tables, drawn photos and help pages, and writes
 * them to the shipped tree. The readers gather their results in one Shipment and report faults to
 * the ContentFolder instead of stopping, so one run can list many faults. The flowers are read
 * first, because the elixirs refer to them by code and take their names from the resulting map.
 * Writing starts only after all the content has been read, and only if no fault was recorded.
 */
#include "data/petalux/PetaluxData.h"

#include "data/Content.h"
#include "data/ShippedTable.h"
#include "data/ShippedTree.h"
#include "refs/reference/Blossom.h"
#include "refs/reference/PetaluxTables.h"

#include "platform/pictures/Pictures.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>

namespace datagen {

namespace {

namespace BachTable = ::petalux::BachTable;
namespace ElixirTable = ::petalux::ElixirTable;

const QString bachContent = QStringLiteral("petalux/content/bach/");
const QString elixirContent = QStringLiteral("petalux/content/tolcana/");
const QSize photoSize(320, 240);

// The part of a flowers.tsv row that later steps need: the code other content files refer to, the
// two names shown in lists, and the row's origin, so that a fault found later can still point to
// it.
struct Flower
{
    int code = 0;
    QString english;
    QString spanish;
    QString origin;
};

// The drawing of a record's photo, from its columns petals, colour, heads.
petalux::BlossomLook lookOf(ContentFolder &content, const ContentRecord &record)
{
    petalux::BlossomLook look;
    look.petals = content.number(record, "petals");
    look.heads = content.number(record, "heads");
    // The content gives the colour without its leading "#". QColor also accepts shorter and longer
    // forms, so validity alone is not enough: "fa0" makes the valid colour "#fa0" but is refused
    // for having three characters instead of six.
    look.petal = QColor(QLatin1Char('#') + record.text("colour"));
    if (!look.petal.isValid() || record.text("colour").size() != 6)
        content.addError(record.origin, QStringLiteral("colour %1 is not six hexadecimal digits").arg(record.text("colour")));
    // Both ends of each range are allowed. The look is returned even when a value is refused; the
    // recorded fault is what later keeps the picture from being written.
    if (look.petals < 3 || look.petals > 24 || look.heads < 1 || look.heads > 7)
        content.addError(record.origin, QStringLiteral("petals 3..24 and heads 1..7"));
    return look;
}

// A memo's text: "\n" in the content file starts a new paragraph.
QString memoText(const ContentRecord &record, const char *column)
{
    // The text searched for is two characters, a backslash and an "n", as typed in the content
    // file; each such pair becomes one real line break.
    return record.text(QString::fromLatin1(column)).replace(QLatin1String("\\n"), QLatin1String("\n"));
}

// "Agrimony (Agrimonia)": how the lists name a flower.
QString listedName(const Flower &flower)
{
    return QStringLiteral("%1 (%2)").arg(flower.english, flower.spanish);
}

// Flower codes separated by commas, each one a known flower.
QList<int> flowerCodes(ContentFolder &content, const ContentRecord &record, const QHash<int, Flower> &flowers)
{
    QList<int> codes;
    // Empty items are dropped and spaces around a code are ignored, so "3, 5," gives 3 and 5.
    // Order and repeats are kept, and callers add one table row for each code returned.
    for (const QString &item : record.text("flowers").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int code = item.trimmed().toInt(&ok);
        // An unknown code is reported and left out, so callers can look up each returned code
        // without checking it again.
        if (!ok || !flowers.contains(code))
            content.addError(record.origin, QStringLiteral("no flower %1 in bach/flowers.tsv").arg(item));
        else
            codes << code;
    }
    // This also applies when codes were given but none was known; the row then gets this fault
    // besides the one for each bad code.
    if (codes.isEmpty())
        content.addError(record.origin, QStringLiteral("no flower given"));
    return codes;
}

// A drawn image and the path it will have in the shipped tree. It is turned into JPEG only when
// the shipment is written.
struct Picture
{
    QString relative;
    QImage image;
};

// Everything waiting to be written. Collecting it here keeps the tree untouched until all the
// content has been checked.
struct Shipment
{
    QList<ShippedTable> tables;
    QList<Picture> pictures;
    QList<QPair<QString, QString>> pages; // relative path, text
};

// Starts a table without records; the readers append them. Tables made here are all shipped with
// Reference ownership.
ShippedTable table(const char *folder, const QString &name, const platform::FieldList &fields)
{
    return ShippedTable{QString::fromLatin1(folder), name, fields, {}, Ownership::Reference};
}

// Each row of flowers.tsv feeds three tables, one photo and the returned map. The records put in
// flowerTable are not complete yet: readTexts adds their text columns afterwards, finding them by
// CODI. The group and sign codes must be collected before the call, since they are what the rows
// are checked against.
QHash<int, Flower> readFlowers(ContentFolder &content, Shipment &shipment, ShippedTable &flowerTable,
                               ShippedTable &flowerList, ShippedTable &keys, const QSet<int> &groups,
                               const QSet<QString> &signs)
{
    QHash<int, Flower> flowers;
    const QString imageFolder = QString::fromLatin1(BachTable::ImageFolder);
    for (const ContentRecord &record :
         content.readTable(bachContent + QStringLiteral("flowers.tsv"),
                           {"code", "english", "spanish", "latin", "group", "sign", "key", "photo", "petals", "colour",
                            "heads"},
                           {"code"})) {
        const Flower flower{content.number(record, "code"), record.text("english"), record.text("spanish"),
                            record.origin};
        const int group = content.number(record, "group");
        const QString sign = record.text("sign");
        if (!groups.contains(group))
            content.addError(record.origin, QStringLiteral("no group %1 in bach/groups.tsv").arg(group));
        // A flower may have no sign, but a sign that is given must exist. The group has no such
        // exception.
        if (!sign.isEmpty() && !signs.contains(sign))
            content.addError(record.origin, QStringLiteral("no sign %1 in bach/signs.tsv").arg(sign));
        flowers.insert(flower.code, flower);
        flowerTable.records << TableRecord{record.origin,
                                           {{"CODI", flower.code},
                                            {"FLOR", flower.english},
                                            {"FLOR2", flower.spanish},
                                            {"FLOR3", record.text("latin")},
                                            {"CLAVE", record.text("key")},
                                            {"FOTO", record.text("photo")}}};
        // Here FLOR holds both names, as the lists show them, while the flower and key tables keep
        // the English name alone in their FLOR column.
        flowerList.records << TableRecord{
            record.origin, {{"CODI", flower.code}, {"NGRUP", group}, {"A_COD", sign}, {"FLOR", listedName(flower)}}};
        keys.records << TableRecord{record.origin,
                                    {{"CODI", flower.code}, {"FLOR", flower.english}, {"CLAVE", record.text("key")}}};
        // The file takes the same name as the FOTO column, with nothing added, so the content must
        // give the photo's name with its extension.
        shipment.pictures << Picture{imageFolder + record.text("photo"),
                                     petalux::drawBlossom(photoSize, lookOf(content, record))};
    }
    return flowers;
}

// Every flower's sixteen texts, each page once, into its two tables.
void readTexts(ContentFolder &content, const QHash<int, Flower> &flowers, ShippedTable &flowerTable,
               ShippedTable &flowerTexts)
{
    // Tells which table a text belongs to: true sends it to the separate texts table, false to the
    // flower's own record. The keys are the known field names, so the map also serves to refuse
    // unknown ones.
    QHash<QString, bool> pageInTexts;
    for (const petalux::FlowerPage &page : petalux::flowerPages)
        pageInTexts.insert(QString::fromLatin1(page.field), page.inFlowerTexts);
    // Ordered by code, so the records of the texts table come out in code order. The other two
    // maps are only looked up by code and need no order.
    QMap<int, QVariantMap> further;
    QHash<int, QVariantMap> main;
    QHash<int, int> counts;
    const QList<ContentRecord> texts
        = content.readTable(bachContent + QStringLiteral("flower_texts.tsv"), {"code", "field", "text"}, {"code", "field"});
    // A flower's sixteen texts are read as one entry: none repeats another.
    content.checkRepeatedSentences(texts, QStringLiteral("code"));
    for (const ContentRecord &record : texts) {
        const int code = content.number(record, "code");
        const QString field = record.text("field");
        // Rows with an unknown flower or field are skipped before the count, so a misspelt field
        // is reported twice: here for its row, and below as a missing text of its flower.
        if (!flowers.contains(code)) {
            content.addError(record.origin, QStringLiteral("no flower %1 in bach/flowers.tsv").arg(code));
            continue;
        }
        if (!pageInTexts.contains(field)) {
            content.addError(record.origin, QStringLiteral("no page for the field %1").arg(field));
            continue;
        }
        // An empty text is reported but still stored and counted, so it does not also show up as a
        // missing one.
        if (record.text("text").trimmed().isEmpty())
            content.addError(record.origin, QStringLiteral("empty text"));
        (pageInTexts.value(field) ? further[code] : main[code]).insert(field, memoText(record, "text"));
        ++counts[code];
    }
    // Going through the flowers rather than the texts also catches a flower with no text at all,
    // whose count reads as 0.
    for (const Flower &flower : flowers) {
        if (counts.value(flower.code) != int(petalux::flowerPages.size()))
            content.addError(flower.origin, QStringLiteral("%1 of the 16 texts in bach/flower_texts.tsv")
                                                .arg(counts.value(flower.code)));
    }
    // The field names of the texts are used directly as column names, so a field listed in
    // flowerPages as not in the texts table must be a column of the flower table.
    for (TableRecord &record : flowerTable.records) {
        const QVariantMap texts = main.value(record.values.value("CODI").toInt());
        for (auto it = texts.begin(); it != texts.end(); ++it)
            record.values.insert(it.key(), it.value());
    }
    // Unknown codes were skipped above, so the origin looked up here always belongs to a real
    // flower.
    for (auto it = further.begin(); it != further.end(); ++it) {
        QVariantMap values = it.value();
        values.insert("CODI", it.key());
        flowerTexts.records << TableRecord{flowers.value(it.key()).origin, values};
    }
}

// The order of the steps matters because flowers and signs refer to each other. Group and sign
// codes are collected first, to check the flowers; the flowers are read next, then their texts;
// the sign records come after that, since they need the flowers' names. The finished flower map
// goes out through flowersOut for the elixirs.
void readBach(ContentFolder &content, Shipment &shipment, QHash<int, Flower> *flowersOut)
{
    ShippedTable flowerTable = table(BachTable::DataFolder, QString::fromLatin1(BachTable::Flowers) + ".DBF",
                                     petalux::flowerFields());
    ShippedTable flowerTexts =
        table(BachTable::DataFolder, QString::fromLatin1(BachTable::FlowerTexts), petalux::flowerTextFields());
    ShippedTable flowerList =
        table(BachTable::DataFolder, QString::fromLatin1(BachTable::FlowerList), petalux::flowerListFields());
    ShippedTable symptomIndex = table(BachTable::DataFolder, QString::fromLatin1(BachTable::SymptomIndex) + ".DBF",
                                      petalux::symptomIndexFields());
    ShippedTable symptoms =
        table(BachTable::DataFolder, QString::fromLatin1(BachTable::Symptoms), petalux::symptomFields());
    ShippedTable groups = table(BachTable::DataFolder, QString::fromLatin1(BachTable::Groups), petalux::groupFields());
    ShippedTable keys = table(BachTable::DataFolder, QString::fromLatin1(BachTable::Keys), petalux::keyFields());
    ShippedTable signs = table(BachTable::DataFolder, QString::fromLatin1(BachTable::Signs), petalux::signFields());

    QSet<int> groupCodes;
    for (const ContentRecord &record :
         content.readTable(bachContent + QStringLiteral("groups.tsv"), {"group", "name"}, {"group"})) {
        const int group = content.number(record, "group");
        groupCodes.insert(group);
        // The name is put in capitals behind its number: group 3 named "Example" is listed as "3 -
        // EXAMPLE".
        groups.records << TableRecord{
            record.origin, {{"NGRUP", group}, {"GRUP", QStringLiteral("%1 - %2").arg(group).arg(record.text("name").toUpper())}}};
    }
    const QList<ContentRecord> signRecords = content.readTable(
        bachContent + QStringLiteral("signs.tsv"), {"sign", "order", "name", "dates", "flower"}, {"sign"});
    // Only the codes are taken now; the same rows are gone through again once the flowers are
    // known.
    QSet<QString> signCodes;
    for (const ContentRecord &record : signRecords)
        signCodes.insert(record.text("sign"));

    const QHash<int, Flower> flowers =
        readFlowers(content, shipment, flowerTable, flowerList, keys, groupCodes, signCodes);
    readTexts(content, flowers, flowerTable, flowerTexts);

    for (const ContentRecord &record : signRecords) {
        const int code = content.number(record, "flower");
        if (!flowers.contains(code))
            content.addError(record.origin, QStringLiteral("no flower %1 in bach/flowers.tsv").arg(code));
        signs.records << TableRecord{record.origin,
                                     {{"A_COD", record.text("sign")},
                                      {"NUM", content.number(record, "order")},
                                      {"FLOR", flowers.value(code).english},
                                      {"ASTRO", QStringLiteral("%1 (%2)").arg(record.text("name"), record.text("dates"))}}};
    }

    QList<ContentRecord> symptomRecords =
        content.readTable(bachContent + QStringLiteral("symptoms.tsv"), {"symptom", "flowers"}, {"symptom"});
    // Sorted before numbering, so NUM follows the order of the names and not that of the file. The
    // comparison goes by character code, which puts an accented capital such as "Á" after "Z".
    std::sort(symptomRecords.begin(), symptomRecords.end(),
              [](const ContentRecord &a, const ContentRecord &b) { return a.text("symptom") < b.text("symptom"); });
    int number = 0;
    for (const ContentRecord &record : symptomRecords) {
        const QString symptom = record.text("symptom");
        // Compares the text with its own capitals, so digits and punctuation pass and only a small
        // letter is refused.
        if (symptom != symptom.toUpper())
            content.addError(record.origin, QStringLiteral("symptoms are written in capitals"));
        symptoms.records << TableRecord{
            record.origin, {{"NUM", ++number}, {"LETRA", symptom.left(1)}, {"INDICA", symptom}}};
        // One index record for each flower of the symptom: "3,5" gives two records with the same
        // INDICA, which is also the text held in the symptom table.
        for (const int code : flowerCodes(content, record, flowers))
            symptomIndex.records << TableRecord{
                record.origin, {{"INDICA", symptom}, {"CODI", code}, {"FLOR", listedName(flowers.value(code))}}};
    }

    // The list takes copies, so the tables must be complete by now: a record added to a local
    // table after this line would not be shipped.
    shipment.tables << flowerTable << flowerTexts << flowerList << symptomIndex << symptoms << groups << keys << signs;
    for (const ShippedTable &shipped : {flowerTable, flowerTexts, symptoms, groups, keys, signs})
        checkTable(content, shipped);
    checkTable(content, flowerList);
    checkTable(content, symptomIndex);

    // The start picture: the seven groups' colours in one bunch.
    petalux::BlossomLook bunch;
    bunch.petals = 7;
    bunch.heads = 7;
    bunch.petal = QColor(150, 120, 210);
    shipment.pictures << Picture{QString::fromLatin1(BachTable::ImageFolder) + QString::fromLatin1(BachTable::StartPicture),
                                 petalux::drawBlossom(photoSize, bunch)};
    *flowersOut = flowers;
}

// Fills three tables: the elixirs, one record for each pairing of an elixir with a flower, and the
// list of flowers. It needs the map filled by readBach, both to check the flower codes and to name
// the flowers.
void readElixirs(ContentFolder &content, Shipment &shipment, const QHash<int, Flower> &flowers)
{
    ShippedTable elixirs = table(ElixirTable::DataFolder, QString::fromLatin1(ElixirTable::Elixirs), petalux::elixirFields());
    ShippedTable byFlower =
        table(ElixirTable::DataFolder, QString::fromLatin1(ElixirTable::ByFlower), petalux::elixirFlowerFields());
    ShippedTable bachFlowers =
        table(ElixirTable::DataFolder, QString::fromLatin1(ElixirTable::Flowers), petalux::bachFlowerFields());
    // The kit of the master essences must stay last, because the check below finds it with
    // kits.last().
    const QStringList kits{"KIT 1", "KIT 2", "KIT 3", "KIT 4", "MAESTRAS"};
    const QString master = QString::fromLatin1(ElixirTable::MasterEssence);
    // A QHash gives its keys in no fixed order; sorting them lists the flowers by code, the same
    // way on every run.
    QList<int> codes = flowers.keys();
    std::sort(codes.begin(), codes.end());
    for (const int code : codes)
        bachFlowers.records << TableRecord{flowers.value(code).origin, {{"FBACH", listedName(flowers.value(code))}}};

    for (const ContentRecord &record : content.readTable(
             elixirContent + QStringLiteral("elixirs.tsv"),
             {"code", "kit", "number", "name", "latin", "key", "master", "flowers", "indication", "indication2", "photo",
              "petals", "colour", "heads"},
             {"code"})) {
        const int code = content.number(record, "code");
        const QString kit = record.text("kit");
        if (!kits.contains(kit))
            content.addError(record.origin, QStringLiteral("kit %1 is none of %2").arg(kit, kits.join(", ")));
        // The two conditions must agree. A master essence placed in "KIT 2" is a fault, and so is
        // an elixir in "MAESTRAS" without the master text; the test is true in both cases.
        if ((record.text("master") == master) != (kit == kits.last()))
            content.addError(record.origin, QStringLiteral("the master essences, and only they, are \"%1\"").arg(master));
        QStringList names;
        // One pass serves both tables: an elixir with flowers 3 and 5 gets two records in
        // byFlower, and their English names joined by a comma in its own FBACH column.
        for (const int flower : flowerCodes(content, record, flowers)) {
            names << flowers.value(flower).english;
            byFlower.records << TableRecord{
                record.origin, {{"CODI", code}, {"NOM", record.text("name")}, {"FBACH", listedName(flowers.value(flower))}}};
        }
        const QString photo = record.text("photo");
        elixirs.records << TableRecord{record.origin,
                                       {{"CODI", code},
                                        {"KIT", kit},
                                        {"NUM", content.number(record, "number")},
                                        {"NOM", record.text("name")},
                                        {"NOML", record.text("latin")},
                                        {"DESC", record.text("key")},
                                        {"EM", record.text("master")},
                                        {"FBACH", names.join(QStringLiteral(", "))},
                                        {"INDICACION", memoText(record, "indication")},
                                        {"INDICA2", memoText(record, "indication2")},
                                        {"Fotos", photo}}};
        // The Fotos column keeps the bare name and only the file gets the suffix, unlike the
        // flower photos, whose names are used as given.
        shipment.pictures << Picture{QString::fromLatin1(ElixirTable::ImageFolder) + photo
                                         + QString::fromLatin1(ElixirTable::PhotoSuffix),
                                     petalux::drawBlossom(photoSize, lookOf(content, record))};
    }
    checkTable(content, elixirs, QStringLiteral("NOM"));
    checkTable(content, byFlower);
    checkTable(content, bachFlowers);
    shipment.tables << elixirs << byFlower << bachFlowers;
}

// Each page's body (petalux/content/<help>/<name>.html) in the page frame,
// with links to the other pages of its folder.
void readHelp(ContentFolder &content, Shipment &shipment, const QString &contentFolder, const char *target)
{
    const QList<ContentRecord> records =
        content.readTable(contentFolder + QStringLiteral("pages.tsv"), {"file", "title"}, {"file"});
    // Built once in the order of pages.tsv and put on each page, which therefore also links to
    // itself. The links are bare file names, so the pages have to stay together in one folder.
    QString navigation = QStringLiteral("<p>");
    for (const ContentRecord &record : records)
        navigation += QStringLiteral("<a href=\"%1\">%2</a> | ").arg(record.text("file"), record.text("title"));
    navigation += QStringLiteral("</p>");
    for (const ContentRecord &record : records) {
        const QString file = record.text("file");
        // The body is always looked for with the ending .html, whatever ending the shipped page
        // has: "intro.htm" is read from "intro.html" and written as "intro.htm".
        const QString body =
            content.readText(contentFolder + QFileInfo(file).completeBaseName() + QStringLiteral(".html"));
        // The three values are filled in by a single call, so a "%1" or "%2" inside a body stays
        // as it is. The title is used twice, in the head and as the heading. Title and body go in
        // unescaped and must already be valid HTML.
        shipment.pages << qMakePair(
            QString::fromLatin1(target) + file,
            QStringLiteral("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                           "charset=windows-1252\">\n<title>%1</title>\n</head>\n<body>\n%2\n<h2>%1</h2>\n%3</body>\n</html>\n")
                .arg(record.text("title"), navigation, body));
    }
}

} // namespace

// Reads everything, then writes everything. readBach has to come before readElixirs, which uses
// the flower map it fills.
void writePetaluxData(ShippedTree &tree, ContentFolder &content)
{
    Shipment shipment;
    QHash<int, Flower> flowers;
    readBach(content, shipment, &flowers);
    readElixirs(content, shipment, flowers);
    readHelp(content, shipment, bachContent + QStringLiteral("help/"), BachTable::HelpFolder);
    readHelp(content, shipment, elixirContent + QStringLiteral("help/"), ElixirTable::HelpFolder);
    // Any fault in the content, even one recorded before this call, stops the writing. The faults
    // are passed on to the tree, and no folder, table, picture or page is written.
    if (!content.errors().isEmpty()) {
        for (const QString &error : content.errors())
            tree.addError(error);
        return;
    }
    for (const char *folder : {BachTable::DataFolder, BachTable::ImageFolder, BachTable::HelpFolder,
                               ElixirTable::DataFolder, ElixirTable::ImageFolder, ElixirTable::HelpFolder})
        tree.ensureFolder(QString::fromLatin1(folder));
    for (const ShippedTable &shipped : std::as_const(shipment.tables))
        shipTable(tree, shipped);
    for (const Picture &picture : std::as_const(shipment.pictures)) {
        QString error;
        const QByteArray bytes = platform::encodeJpeg(picture.image, 85, &error);
        // Empty bytes mean the encoding failed. The fault is recorded under the picture's path and
        // the loop goes on, so the other pictures and the pages are still written.
        if (bytes.isEmpty())
            tree.addError(QStringLiteral("%1: %2").arg(picture.relative, error));
        else
            tree.writeFile(picture.relative, bytes, Ownership::Reference);
    }
    for (const auto &[relative, text] : std::as_const(shipment.pages))
        tree.writeText(relative, text, Ownership::Reference);
}

} // namespace datagen
