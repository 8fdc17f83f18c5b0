/*
 * Builds the four homeopathy tables in memory from five content files; writing them is left to the
 * caller. The two name lists are read first, because product rows are checked against the chakras
 * and link rows against the indications. Products come before links, since a link row repeats the
 * product's name. A bad reference is recorded in the ContentFolder and reading goes on, so one run
 * can report many faults; the returned tables are fit for use only while content.errors() is
 * empty.
 */
#include "data/kolvar/HomeoData.h"

#include "data/Content.h"
#include "kolvar/HomeoTables.h"

#include <QHash>

namespace datagen::kolvar {

namespace {

namespace HomeoTable = ::kolvar::HomeoTable;

const QString homeoContent = QStringLiteral("kolvar/content/homeo/");

// A list of names by code (indications, chakras).
QHash<int, QString> namedList(ContentFolder &content, const QString &file, QList<TableRecord> *rows)
{
    // Fills two results in one pass: the returned hash serves the reference checks, while `rows`
    // receives the table records in the order read. Should a code come twice, the hash would keep
    // the last name but `rows` would hold both.
    QHash<int, QString> names;
    for (const ContentRecord &record : content.readTable(homeoContent + file, {"code", "name"}, {"code"})) {
        const int code = content.number(record, "code");
        names.insert(code, record.text("name"));
        *rows << TableRecord{record.origin, {{"NOM", record.text("name")}, {"CODI", code}}};
    }
    return names;
}

} // namespace

QList<ShippedTable> homeoTables(ContentFolder &content)
{
    const QString folder = QString::fromLatin1(HomeoTable::Folder);
    const auto shipped = [&folder](const QString &name, const platform::FieldList &fields) {
        return ShippedTable{folder, name, fields, {}, Ownership::Reference};
    };
    ShippedTable indications = shipped(QString::fromLatin1(HomeoTable::Indications), ::kolvar::homeoListFields());
    ShippedTable chakras = shipped(QString::fromLatin1(HomeoTable::Chakras), ::kolvar::homeoListFields());
    // Only this name gets its extension here; the other three constants are used as they stand.
    ShippedTable products = shipped(QString::fromLatin1(HomeoTable::Products) + QStringLiteral(".DBF"),
                                    ::kolvar::homeoProductFields());
    ShippedTable links = shipped(QString::fromLatin1(HomeoTable::Links), ::kolvar::homeoLinkFields());

    const QHash<int, QString> indicationNames = namedList(content, QStringLiteral("indications.tsv"), &indications.records);
    const QHash<int, QString> chakraNames = namedList(content, QStringLiteral("chakras.tsv"), &chakras.records);

    // Container, presentation and dosage are kept once per category and copied into each product
    // of it: a product with category 3 takes all three from the row for 3.
    QHash<int, ContentRecord> kinds;
    for (const ContentRecord &kind : content.readTable(homeoContent + QStringLiteral("kinds.tsv"),
                                                       {"category", "container", "presentation", "dosage"},
                                                       {"category"}))
        kinds.insert(content.number(kind, "category"), kind);

    QHash<int, QString> productNames;
    for (const ContentRecord &product :
         content.readTable(homeoContent + QStringLiteral("products.tsv"),
                           {"key", "category", "chakra", "name", "composition", "indications", "notes"}, {"key"})) {
        const int key = content.number(product, "key");
        const int category = content.number(product, "category");
        const int chakra = content.number(product, "chakra");
        if (!kinds.contains(category))
            content.addError(product.origin, QStringLiteral("no category %1 in kinds.tsv").arg(category));
        if (!chakraNames.contains(chakra))
            content.addError(product.origin, QStringLiteral("no chakra %1 in chakras.tsv").arg(chakra));
        // For an unknown category value() gives a default-constructed record, so the row is still
        // built and the loop goes on to the next product; the fault added above keeps the table
        // from being shipped.
        const ContentRecord kind = kinds.value(category);
        productNames.insert(key, product.text("name"));
        // CODI holds the category here and the product's own key is in CODI_P, whereas in the two
        // name lists CODI is the entry's own code.
        products.records << TableRecord{product.origin,
                                        {{"NOM", product.text("name")},
                                         {"ENVAS", kind.text("container")},
                                         {"INDICA", product.text("indications")},
                                         {"POSOL", kind.text("dosage")},
                                         {"COMPO", product.text("composition")},
                                         {"PRESENTA", kind.text("presentation")},
                                         {"OBSERVA", product.text("notes")},
                                         {"CODI", category},
                                         {"CHAKRA", chakra},
                                         {"CODI_P", key}}};
    }

    for (const ContentRecord &link : content.readTable(homeoContent + QStringLiteral("links.tsv"),
                                                       {"indication", "product"}, {"indication", "product"})) {
        const int indication = content.number(link, "indication");
        const int key = content.number(link, "product");
        if (!indicationNames.contains(indication))
            content.addError(link.origin, QStringLiteral("no indication %1 in indications.tsv").arg(indication));
        if (!productNames.contains(key))
            content.addError(link.origin, QStringLiteral("no product %1 in products.tsv").arg(key));
        // Indication 2 with product 7 gives CODI 2, CODI_P 7 and the name read for product 7, or
        // an empty name if that key is unknown.
        links.records << TableRecord{link.origin,
                                     {{"CODI", indication}, {"PRODUCT", productNames.value(key)}, {"CODI_P", key}}};
    }

    const QList<ShippedTable> tables{indications, chakras, links, products};
    for (const ShippedTable &table : tables)
        checkTable(content, table);
    return tables;
}

} // namespace datagen::kolvar
