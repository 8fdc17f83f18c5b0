/*
 * Writes a small set of plant tables and pictures to disk and reads plants back from it for the
 * tests. writeFixture sets the paths in the Fixture first, because its later steps build file
 * names from them, then creates the folders, the tables with their rows, and the photos. Most
 * texts carry the plant's code, so a test can work out the expected value and notice a text that
 * belongs to another plant. plantNames reads the table from the folder, independently of the store
 * a test is working with.
 */
#pragma once

#include "refs/reference/PlantTables.h"
#include "tests/support/TestSupport.h"

#include "platform/pictures/Pictures.h"
#include "platform/table/Table.h"

#include <QDir>
#include <QImage>

namespace planttest {

// A small plant folder under a program folder: five plants in an order that
// is neither by code nor by name, with every toxicity grade and 5, photos
// present, missing and a placeholder; Ajo lacks its side-effects record; the
// links hold a duplicate and one to a plant that is gone.
//
//   code name        tox photo
//   7    Manzanilla  0   Manzanilla.jpg (file)
//   3    Ajo         1   (none)
//   5    Ñame        2   perdida.jpg (no file)
//   2    Ruda        3   nodisp.jpg (placeholder file)
//   4    Rara        5   (none)
struct Fixture
{
    // The four paths end in a slash, so a file name can be appended directly.
    QString program;
    QString data;
    QString images;
    QString help;
};

// Builds one row of the plant table, keyed by field name. The texts derive from the code: plant 5
// gets "Dosis 5" and "Parte 5". Name and Latin name are decoded as UTF-8 because of letters such
// as ñ.
inline QVariantMap plant(int code, const char *name, const char *latin, int tox, const char *photo)
{
    using namespace silvarium;
    return {{PlantField::Code, code},
            {PlantField::Name, QString::fromUtf8(name)},
            {PlantField::Latin, QString::fromUtf8(latin)},
            {PlantField::Botanical, QStringLiteral("Familia %1").arg(code)},
            {PlantField::Indications, QStringLiteral("Indicaciones %1").arg(code)},
            {PlantField::Dosage, QStringLiteral("Dosis %1").arg(code)},
            {PlantField::PartUsed, QStringLiteral("Parte %1").arg(code)},
            {PlantField::Action, QStringLiteral("Acción %1").arg(code)},
            {PlantField::Toxicity, tox},
            {PlantField::Photo, QString::fromLatin1(photo)}};
}

// The text of a detail table of plant `code`, as the fixture writes it.
inline QString detailText(silvarium::Detail detail, int code)
{
    // Joins the field name and the code, so the text differs from table to table and from plant to
    // plant, and a swapped record shows up in a comparison.
    return QStringLiteral("%1 de %2").arg(QString::fromLatin1(silvarium::detailField(detail))).arg(code);
}

inline QImage testPicture(QColor colour = Qt::darkGreen)
{
    QImage image(40, 30, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

// Returns false at the first step that fails, leaving what was written so far on disk; callers
// wrap it in QVERIFY.
inline bool writeFixture(const QString &programFolder, Fixture *fixture)
{
    using namespace silvarium;
    const QString root = programFolder.endsWith(u'/') ? programFolder : programFolder + u'/';
    *fixture = {root, root + QStringLiteral("plantas/Dades/"), root + QStringLiteral("plantas/Imatges/"),
                root + QStringLiteral("plantas/Ayuda/")};
    for (const QString &folder : {fixture->data, fixture->images, fixture->help}) {
        if (!QDir().mkpath(folder))
            return false;
    }
    // Uses the data path through the fixture pointer, so it works only after the paths have been
    // assigned above.
    auto create = [fixture](const char *name, const platform::FieldList &fields) {
        return platform::Table::create(fixture->data + QString::fromLatin1(name), fields);
    };
    if (!create(PlantTable::Plants, plantFields()) || !create(PlantTable::Indications, indicationFields())
        || !create(PlantTable::Links, linkFields()))
        return false;
    QString error;
    const QList<QVariantMap> plants{plant(7, "Manzanilla", "Matricaria chamomilla", 0, "Manzanilla.jpg"),
                                    plant(3, "Ajo", "Allium sativum", 1, ""),
                                    plant(5, "Ñame", "Dioscorea alata", 2, "perdida.jpg"),
                                    plant(2, "Ruda", "Ruta graveolens", 3, "nodisp.jpg"),
                                    plant(4, "Rara", "Planta rara", 5, "")};
    if (!testsupport::fillTable(fixture->data, QString::fromLatin1(PlantTable::Plants), plants, &error))
        return false;
    for (int i = 0; i < DetailCount; ++i) {
        const Detail detail = Detail(i);
        if (!create(detailTable(detail), detailFields(detail)))
            return false;
        QList<QVariantMap> rows;
        for (const int code : {7, 3, 5, 2, 4}) {
            // The side-effects table thus has four rows and the other detail tables five, which
            // lets tests see how a missing record is read, added and removed.
            if (code == 3 && detail == Detail::SideEffects)
                continue;
            rows << QVariantMap{{PlantField::Code, code}, {detailField(detail), detailText(detail, code)}};
        }
        if (!testsupport::fillTable(fixture->data, QString::fromLatin1(detailTable(detail)), rows, &error))
            return false;
    }
    QList<QVariantMap> indications;
    for (const char *text : {"Insomnio", "Digestión pesada", "Sin plantas"})
        indications << QVariantMap{{PlantField::Indication, QString::fromUtf8(text)}};
    QList<QVariantMap> links;
    // Each indication gets three links. "Digestión pesada" leads to 7, 3 and 99, where 99 is no
    // plant; "Insomnio" leads to 7, 5 and 7 again. "Sin plantas" gets none. Tests expect the names
    // in this order.
    for (const auto &[text, code] : {std::pair{"Digestión pesada", 7}, std::pair{"Insomnio", 7},
                                     std::pair{"Digestión pesada", 3}, std::pair{"Insomnio", 5},
                                     std::pair{"Digestión pesada", 99}, std::pair{"Insomnio", 7}})
        links << QVariantMap{{PlantField::Indication, QString::fromUtf8(text)}, {PlantField::Code, code}};
    // The chain stops at the first failure. savePicture reports an error text, so an empty result
    // means success. The placeholder is written as jpg and as bmp, one for each photo format of
    // the store.
    return testsupport::fillTable(fixture->data, QString::fromLatin1(PlantTable::Indications), indications, &error)
           && testsupport::fillTable(fixture->data, QString::fromLatin1(PlantTable::Links), links, &error)
           && platform::savePicture(testPicture(), fixture->images + QStringLiteral("Manzanilla.jpg")).isEmpty()
           && platform::savePicture(testPicture(Qt::gray), fixture->images + QStringLiteral("nodisp.jpg")).isEmpty()
           && platform::savePicture(testPicture(Qt::gray), fixture->images + QStringLiteral("nodisp.bmp")).isEmpty();
}

// Plants by code as the table holds them now: code -> name.
inline QMultiMap<int, QString> plantNames(const Fixture &fixture)
{
    // A multimap keeps two plants with the same code side by side; a plain map would hide the
    // duplicates that tests look for.
    QMultiMap<int, QString> names;
    for (const QVariantMap &row : testsupport::tableRows(fixture.data, QString::fromLatin1(silvarium::PlantTable::Plants),
                                                          {QStringLiteral("Pl_Codigo"), QStringLiteral("Pl_castel")}))
        names.insert(row.value(QStringLiteral("Pl_Codigo")).toInt(), row.value(QStringLiteral("Pl_castel")).toString().trimmed());
    return names;
}

} // namespace planttest
