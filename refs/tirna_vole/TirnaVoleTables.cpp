/*
 * Describes the field layouts of the program's tables, using the names and widths shared through
 * the header.
 */
#include "refs/tirna_vole/TirnaVoleTables.h"

namespace tirnavole {

namespace {

platform::FieldDef field(const char *name, char type, int length, int decimals = 0)
{
    return platform::FieldDef{QString::fromLatin1(name), type, length, decimals, 0};
}

} // namespace

platform::FieldList remedyFields()
{
    return {field(Field::Code, 'F', 10, 0), field(Field::Name, 'C', NameWidth),
            field(Field::Description, 'C', DescriptionWidth), field(Field::Mental, 'M', 10)};
}

platform::FieldList symptomFields(const char *memo)
{
    // Only the memo field differs between the three tables: passing Field::General gives COD, NOM
    // and SINT_GEN, with the code and name laid out as in remedyFields().
    return {field(Field::Code, 'F', 10, 0), field(Field::Name, 'C', NameWidth), field(memo, 'M', 10)};
}

platform::FieldList descriptionFields()
{
    return {field(Field::Text, 'C', SymptomWidth), field(Field::Remedy, 'C', NameWidth)};
}

platform::FieldList tallyFields()
{
    return {field(Field::Remedy, 'C', NameWidth), field(Field::Count, 'N', 10)};
}

} // namespace tirnavole
