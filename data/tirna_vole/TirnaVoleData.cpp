/*
 * Builds the remedy tables, the help pages and a printable remedy list from the content files.
 * Remedies are read first and sorted by name, symptoms are then parsed and grouped by remedy and
 * kind, and the rows are made from both. The same sorted names give the table codes and the lines
 * of the PDF, so the two agree. Faults gather in the ContentFolder, and the ShippedTree receives
 * files only when there are none.
 */
#include "data/tirna_vole/TirnaVoleData.h"

#include "data/Content.h"
#include "data/ShippedTable.h"
#include "data/ShippedTree.h"
#include "refs/tirna_vole/RemedyPrintouts.h"
#include "refs/tirna_vole/TirnaVoleTables.h"

#include <QBuffer>
#include <QCollator>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace datagen {

namespace {

using namespace tirnavole;

const QString contentFolder = QStringLiteral("tirna_vole/content/");
const QString pdfName = QStringLiteral("LISTADO DE ELEMENTOS DE HOMEOPATIA.pdf");

// The kinds as the content names them, in the order of SymptomKinds.
const QStringList kindNames{QStringLiteral("mental"), QStringLiteral("general"), QStringLiteral("deseos"),
                            QStringLiteral("particular")};

struct Symptom
{
    QString text;
    int grade = 1;
};

// "Miedo a la muerte***" -> text and grade 3; every item carries 1 to 3 stars.
Symptom parseSymptom(ContentFolder &content, const QString &origin, const QString &item)
{
    // Stars are counted off the end, then the text is trimmed again, so "Miedo a la muerte ***"
    // and the form without the space give the same text. A fault is only recorded: the symptom is
    // returned all the same, and the error later stops the writing.
    QString text = item.trimmed();
    int grade = 0;
    while (text.endsWith(QLatin1Char('*'))) {
        text.chop(1);
        ++grade;
    }
    text = text.trimmed();
    if (grade < 1 || grade > 3 || text.isEmpty())
        content.addError(origin, QStringLiteral("symptom \"%1\" needs a text and 1 to 3 stars").arg(item));
    if (text.size() > SymptomWidth)
        content.addError(origin, QStringLiteral("symptom \"%1\" is longer than %2").arg(text).arg(SymptomWidth));
    return Symptom{text, grade};
}

// One line for each symptom, with its stars put back: "- Miedo a la muerte ***". Lines are joined
// by CR LF with none after the last, and an empty list gives an empty text.
QString memoText(const QList<Symptom> &symptoms)
{
    QStringList lines;
    for (const Symptom &symptom : symptoms)
        lines << QStringLiteral("- ") + symptom.text + QLatin1Char(' ') + QString(symptom.grade, QLatin1Char('*'));
    return lines.join(QStringLiteral("\r\n"));
}

// Prints the rows as A4 pages into memory. The resolution is set before the painter starts, since
// the viewport size passed to paintPages depends on it.
QByteArray remedyListPdf(const QStringList &rows)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(QStringLiteral("Listado Tirna-Vole"));
    pdf.setCreator(QStringLiteral("TIRNA-VOLE"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(300);
    QPainter painter(&pdf);
    paintPages(painter, painter.viewport().size(), remedyListPages(rows), [&pdf] { pdf.newPage(); });
    // The writer completes the document only when painting ends, so the bytes must not be searched
    // or returned before this.
    painter.end();
    // The same list must give the same file, or every run would ship a new
    // version: the writer's time stamp gives way to a fixed one of the same
    // length, which keeps the file's byte offsets valid.
    const QByteArray stamp = QByteArrayLiteral("/CreationDate (D:");
    if (const qsizetype at = bytes.indexOf(stamp); at >= 0) {
        const qsizetype start = at + stamp.size();
        const qsizetype end = bytes.indexOf(')', start);
        // The fixed stamp has 15 characters and is padded with zeros or cut to fit: one of 21
        // characters becomes "20000101000000Z" and six zeros. If no closing bracket is found, end
        // is -1 and the bytes stay as they are.
        if (end > start)
            bytes.replace(start, end - start, QByteArray("20000101000000Z").leftJustified(end - start, '0', true));
    }
    return bytes;
}

// Title and body are filled in by one arg call, so a "%1" inside either text is not replaced
// again. Both go in as they are, without HTML escaping.
QString helpPage(const QString &title, const QString &body)
{
    return QStringLiteral("<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\n"
                          "<title>%1</title>\n</head>\n<body>\n<h1>%1</h1>\n%2</body>\n</html>\n")
        .arg(title, body);
}

} // namespace

void writeTirnaVoleData(ShippedTree &tree, ContentFolder &content)
{
    const QString data = QString::fromLatin1(DataFolder);
    const auto table = [&](const char *name, const platform::FieldList &fields, Ownership ownership) {
        return ShippedTable{data, QString::fromLatin1(name), fields, {}, ownership};
    };
    ShippedTable remedies = table(TableName::Remedies, remedyFields(), Ownership::Reference);
    QList<ShippedTable> symptomTables;
    QList<ShippedTable> descriptionTables;
    for (size_t kind = 0; kind < SymptomKinds.size(); ++kind) {
        // Kind 0, the mental symptoms, has no table of its own because its memo is a field of the
        // remedies table. Kind k is therefore at k - 1 in symptomTables but at k in
        // descriptionTables.
        if (kind > 0)
            symptomTables << table(SymptomKinds[kind].table, symptomFields(SymptomKinds[kind].memo), Ownership::Reference);
        descriptionTables << table(SymptomKinds[kind].descriptions, descriptionFields(), Ownership::Reference);
    }

    QStringList names;
    QStringList listRows;
    QHash<QString, QString> commonNames;
    for (const ContentRecord &record : content.readTable(contentFolder + QStringLiteral("remedies.tsv"),
                                                        {"name", "common"}, {"name"})) {
        names << record.text("name");
        commonNames.insert(record.text("name"), record.text("common"));
    }
    // In name order, as the window lists them and the PDF prints them.
    std::sort(names.begin(), names.end());
    QHash<QString, QList<Symptom>> symptoms; // by "<remedy>/<kind>"
    for (const ContentRecord &record : content.readTable(contentFolder + QStringLiteral("symptoms.tsv"),
                                                         {"remedy", "kind", "symptoms"}, {"remedy", "kind"})) {
        const int kind = int(kindNames.indexOf(record.text("kind")));
        if (!commonNames.contains(record.text("remedy")))
            content.addError(record.origin, QStringLiteral("no remedy %1 in remedies.tsv").arg(record.text("remedy")));
        // Without the skip, -1 would be used as an index below. An unknown remedy needs none, as
        // it only becomes part of a key and a row.
        if (kind < 0) {
            content.addError(record.origin, QStringLiteral("kind must be one of %1").arg(kindNames.join(", ")));
            continue;
        }
        // Empty parts are kept on purpose: an empty cell or a doubled "|" reaches parseSymptom as
        // an empty item and is reported.
        for (const QString &item : record.text("symptoms").split(QLatin1Char('|'))) {
            const Symptom symptom = parseSymptom(content, record.origin, item);
            symptoms[record.text("remedy") + QLatin1Char('/') + kindNames[kind]] << symptom;
            // The description row carries the text without its grade; the stars survive only in
            // the memos.
            descriptionTables[kind].records << TableRecord{
                record.origin, {{Field::Text, symptom.text}, {Field::Remedy, record.text("remedy")}}};
        }
    }

    // Codes are positions in the sorted list, counted from 1 and shared by the remedies and
    // symptom tables. Adding "Arnica" between "Aconitum" and "Belladonna" moves the latter from 2
    // to 3, so a code is no lasting identity.
    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names[i];
        for (const QString &kind : kindNames) {
            if (!symptoms.contains(name + QLatin1Char('/') + kind))
                content.addError(contentFolder + QStringLiteral("symptoms.tsv"),
                                 QStringLiteral("remedy %1 has no %2 symptoms").arg(name, kind));
        }
        remedies.records << TableRecord{name,
                                        {{Field::Code, i + 1},
                                         {Field::Name, name},
                                         {Field::Description, commonNames.value(name)},
                                         {Field::Mental, memoText(symptoms.value(name + QStringLiteral("/mental")))}}};
        for (size_t kind = 1; kind < SymptomKinds.size(); ++kind)
            symptomTables[int(kind) - 1].records << TableRecord{
                name,
                {{Field::Code, i + 1},
                 {Field::Name, name},
                 {SymptomKinds[kind].memo, memoText(symptoms.value(name + QLatin1Char('/') + kindNames[int(kind)]))}}};
        listRows << name + QStringLiteral(" - ") + commonNames.value(name);
    }
    // The description tables read like a repertory: alphabetical.
    QCollator collator(QLocale(QLocale::Spanish, QLocale::Spain));
    // Sorted by Spanish rules, as plain character codes would put "Ánimo" after "Zumbido". The
    // sort is stable, so rows whose texts compare equal keep the order of the content file and the
    // output is repeatable.
    for (ShippedTable &descriptionTable : descriptionTables)
        std::stable_sort(descriptionTable.records.begin(), descriptionTable.records.end(),
                         [&](const TableRecord &a, const TableRecord &b) {
                             return collator.compare(a.values.value(Field::Text).toString(),
                                                     b.values.value(Field::Text).toString())
                                    < 0;
                         });

    QList<QPair<QString, QString>> pages;
    // The body comes from a file with the same base name: "indice.htm" is filled from
    // "help/indice.html".
    for (const ContentRecord &record : content.readTable(contentFolder + QStringLiteral("help/pages.tsv"),
                                                        {"file", "title"}, {"file"}))
        pages << qMakePair(record.text("file"),
                           helpPage(record.text("title"),
                                    content.readText(contentFolder + QStringLiteral("help/")
                                                     + QFileInfo(record.text("file")).completeBaseName()
                                                     + QStringLiteral(".html"))));

    // The list holds copies, so it can be made only once all rows are filled in and sorted.
    // element.dbf ships without records and, unlike the others, belongs to the practice.
    const QList<ShippedTable> tables = QList<ShippedTable>{remedies} + symptomTables + descriptionTables
                                       + QList<ShippedTable>{ShippedTable{data, QStringLiteral("element.dbf"), tallyFields(), {}, Ownership::Practice}};
    checkTable(content, remedies, QString::fromLatin1(Field::Name));
    for (const ShippedTable &shipped : tables.mid(1))
        checkTable(content, shipped);
    // Every fault the content holds counts here, including any recorded before this call.
    if (!content.errors().isEmpty()) {
        for (const QString &error : content.errors())
            tree.addError(error);
        return;
    }
    tree.ensureFolder(data);
    tree.ensureFolder(QString::fromLatin1(HelpFolder));
    for (const ShippedTable &shipped : tables)
        shipTable(tree, shipped);
    for (const auto &[file, text] : pages)
        tree.writeText(QString::fromLatin1(HelpFolder) + file, text, Ownership::Reference);
    tree.writeFile(QString::fromLatin1(HelpFolder) + pdfName, remedyListPdf(listRows), Ownership::Reference);
}

} // namespace datagen
