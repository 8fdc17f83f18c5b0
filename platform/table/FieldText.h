#pragma once

#include "platform/table/CodePage.h"
#include "platform/table/FieldDef.h"

#include <QString>
#include <QStringView>

namespace platform {

// Why `text` cannot be stored as it is in `field` of a table written in
// `page`: a character the page has no byte for, or, in a text field, more
// characters than the field's width (trailing blanks aside, as the field
// does not keep them). Empty when it can; only text and memo fields are
// looked at. The Spanish reason names the field.
QString textRefusal(const FieldDef &field, const CodePage &page, QStringView text);

} // namespace platform
