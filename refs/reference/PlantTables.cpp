/*
 * Describes the fields of the plant tables and ties each Detail value to its file and memo field.
 * The field lists are built anew on each call from the names in the header. Plants, details and
 * links share one definition of the code field, so their keys keep the same type and width.
 */
#include "refs/reference/PlantTables.h"

namespace silvarium {

namespace {

using platform::FieldDef;

FieldDef textField(const char *name, int width) { return FieldDef{QString::fromLatin1(name), 'C', width}; }
FieldDef codeField() { return FieldDef{QString::fromLatin1(PlantField::Code), 'N', 6}; }
FieldDef memoField(const char *name) { return FieldDef{QString::fromLatin1(name), 'M', 10}; }

struct DetailNames
{
    const char *table;
    const char *field;
};

// The rows must stay in the order of the Detail enum, whose value is the index: Detail::Synonyms
// is 4 and picks the fifth row, "Alter8.DBF" with "Pl_sinonim".
const DetailNames kDetails[DetailCount] = {
    {PlantTable::Precautions, PlantField::Precautions},
    {PlantTable::SideEffects, PlantField::SideEffects},
    {PlantTable::Contraindications, PlantField::Contraindications},
    {PlantTable::ActivePrinciples, PlantField::ActivePrinciples},
    {PlantTable::Synonyms, PlantField::Synonyms},
};

} // namespace

const char *detailTable(Detail detail) { return kDetails[int(detail)].table; }
const char *detailField(Detail detail) { return kDetails[int(detail)].field; }

platform::FieldList plantFields()
{
    return {codeField(),
            textField(PlantField::Name, 50),
            textField(PlantField::Latin, 60),
            textField(PlantField::Botanical, 50),
            memoField(PlantField::Indications),
            memoField(PlantField::Dosage),
            memoField(PlantField::PartUsed),
            memoField(PlantField::Action),
            FieldDef{QString::fromLatin1(PlantField::Toxicity), 'N', 2},
            textField(PlantField::Photo, 80)};
}

platform::FieldList detailFields(Detail detail)
{
    return {codeField(), memoField(detailField(detail))};
}

platform::FieldList indicationFields()
{
    return {textField(PlantField::Indication, 60)};
}

platform::FieldList linkFields()
{
    return {textField(PlantField::Indication, 60), codeField()};
}

QStringList placeholderPhotoNames()
{
    return {QStringLiteral("nodisp.jpg"), QStringLiteral("nodisp.bmp")};
}

// A blank name counts as a placeholder as well, so "  " and "NODISP.BMP" give true, while
// "nodisp.png" gives false.
bool isPlaceholderPhoto(const QString &name)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() || placeholderPhotoNames().contains(trimmed, Qt::CaseInsensitive);
}

} // namespace silvarium
