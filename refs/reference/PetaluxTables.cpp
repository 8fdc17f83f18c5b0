/*
 * Builds the field lists, in column order, that describe the Bach-flower and elixir tables. Each
 * field becomes a name, a dBase type letter and a length through three small helpers; the text
 * pages come from flowerPages, whose flag decides which of two tables holds a page. Fields through
 * which one table is matched to another need equal lengths on both sides.
 */
#include "refs/reference/PetaluxTables.h"

namespace petalux {

namespace {

platform::FieldDef text(const char *name, int length)
{
    return {QString::fromLatin1(name), 'C', length};
}

platform::FieldDef number(const char *name, int length)
{
    return {QString::fromLatin1(name), 'N', length};
}

// A dBase memo field stores a 10-character block reference in the record; the text itself lies in
// a separate file.
platform::FieldDef memo(const char *name)
{
    return {QString::fromLatin1(name), 'M', 10};
}

// The memo fields of the pages kept in one table or the other.
platform::FieldList pageMemos(bool inFlowerTexts)
{
    // Follows the order of flowerPages: of its sixteen pages, false yields seven fields and true
    // nine, so a page is in one table and not both.
    platform::FieldList fields;
    for (const FlowerPage &page : flowerPages) {
        if (page.inFlowerTexts == inFlowerTexts)
            fields << memo(page.field);
    }
    return fields;
}

} // namespace

platform::FieldList flowerFields()
{
    return platform::FieldList{number(BachField::Code, 4), text(BachField::English, 40), text(BachField::Spanish, 40),
                               text(BachField::Latin, 50), text(BachField::Key, 120)}
        + pageMemos(false) + platform::FieldList{text(BachField::Photo, 30)};
}

platform::FieldList flowerTextFields()
{
    return platform::FieldList{number(BachField::Code, 4)} + pageMemos(true);
}

platform::FieldList flowerListFields()
{
    return {number(BachField::Code, 4), number(BachField::Group, 2), text(BachField::Sign, 4),
            text(BachField::ListedName, 60)};
}

platform::FieldList symptomIndexFields()
{
    return {text(BachField::Symptom, 100), number(BachField::Code, 4), text(BachField::ListedName, 60)};
}

platform::FieldList symptomFields()
{
    return {number("NUM", 5), text("LETRA", 1), text(BachField::Symptom, 100)};
}

platform::FieldList groupFields()
{
    return {number(BachField::Group, 2), text(BachField::GroupName, 80)};
}

platform::FieldList keyFields()
{
    return {number(BachField::Code, 4), text(BachField::ListedName, 40), text(BachField::Key, 120)};
}

platform::FieldList signFields()
{
    return {text(BachField::Sign, 4), number("NUM", 2), text(BachField::ListedName, 40), text(BachField::SignText, 100)};
}

platform::FieldList elixirFields()
{
    return {number(ElixirField::Code, 4),      text(ElixirField::Kit, 10),      number(ElixirField::Number, 3),
            text(ElixirField::Name, 26),       text(ElixirField::Latin, 50),    text(ElixirField::Key, 100),
            text(ElixirField::Master, 20),     text(ElixirField::BachFlower, 100), memo(ElixirField::Indication),
            memo(ElixirField::Indication2),    text(ElixirField::Photo, 20)};
}

platform::FieldList elixirFlowerFields()
{
    // NOM and FBACH are as long as in the tables they are matched with: 26 in elixirFields(), and
    // 43 in bachFlowerFields(), whose text ElixirBrowser uses as a range on this table.
    return {number(ElixirField::Code, 4), text(ElixirField::Name, 26), text(ElixirField::BachFlower, 43)};
}

platform::FieldList bachFlowerFields()
{
    return {text(ElixirField::BachFlower, 43)};
}

} // namespace petalux
