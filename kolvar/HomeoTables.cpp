#include "kolvar/HomeoTables.h"

namespace kolvar {

namespace {

using platform::FieldDef;

FieldDef textField(const char *name, int width) { return FieldDef{QString::fromLatin1(name), 'C', width}; }
FieldDef numberField(const char *name, int width) { return FieldDef{QString::fromLatin1(name), 'N', width}; }
FieldDef memoField(const char *name) { return FieldDef{QString::fromLatin1(name), 'M', 10}; }

} // namespace

platform::FieldList homeoListFields()
{
    return {textField("NOM", 40), numberField("CODI", 4)};
}

platform::FieldList homeoLinkFields()
{
    return {numberField("CODI", 4), textField("PRODUCT", 40), numberField("CODI_P", 6)};
}

platform::FieldList homeoProductFields()
{
    return {textField("NOM", 40),       textField("ENVAS", 60),    memoField("INDICA"),
            memoField("POSOL"),         memoField("COMPO"),        memoField("PRESENTA"),
            memoField("OBSERVA"),       numberField("CODI", 2),    numberField("CHAKRA", 2),
            numberField("CODI_P", 6)};
}

} // namespace kolvar
