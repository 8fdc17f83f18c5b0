/*
 * Builds the field lists of the homeopathy tables, each field as a name, a type letter and a
 * width, in the order of the columns.
 */
#include "kolvar/HomeoTables.h"

namespace kolvar {

namespace {

using platform::FieldDef;

FieldDef textField(const char *name, int width) { return FieldDef{QString::fromLatin1(name), 'C', width}; }
FieldDef numberField(const char *name, int width) { return FieldDef{QString::fromLatin1(name), 'N', width}; }
// In a dBASE record a memo field holds only a ten-character block number; the text itself lies in
// the memo file, so this width does not limit it.
FieldDef memoField(const char *name) { return FieldDef{QString::fromLatin1(name), 'M', 10}; }

} // namespace

platform::FieldList homeoListFields()
{
    return {textField(HomeoField::Name, 40), numberField(HomeoField::Code, 4)};
}

platform::FieldList homeoLinkFields()
{
    return {numberField(HomeoField::Code, 4), textField(HomeoField::Product, 40),
            numberField(HomeoField::ProductKey, 6)};
}

platform::FieldList homeoProductFields()
{
    using namespace HomeoField;
    return {textField(Name, 40),        textField(Container, 60),  memoField(Indications),
            memoField(Dosage),          memoField(Composition),    memoField(Presentation),
            memoField(Notes),           numberField(Code, 2),      numberField(Chakra, 2),
            numberField(ProductKey, 6)};
}

} // namespace kolvar
