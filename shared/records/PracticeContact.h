#pragma once

#include <QString>

namespace platform {
class Table;
}

namespace shared {

// The practice's contact line as printed sheets and report headings show
// it: tax number, telephones, fax, web and e-mail of the current record of
// `centro`, each left out when empty.
QString practiceContactLine(const platform::Table &centro);

} // namespace shared
