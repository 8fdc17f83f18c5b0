#pragma once

#include "platform/table/CodePage.h"

namespace platform {

// Rewrites text bytes of `page` in place so that comparing them byte by
// byte orders them as Spanish does: a letter with marks weighs as its base
// letter ("Área" with "Area", Ü with U) and ñ comes between n and o. Case
// still counts, and letters of the same weight tie. Index keys are kept in
// this form, so sorting and key searches agree; the file is not touched.
void toSortKey(const CodePage &page, char *data, qsizetype size);

} // namespace platform
