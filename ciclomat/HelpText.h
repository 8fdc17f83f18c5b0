#pragma once

#include "shared/records/RecordResult.h"

#include <QString>

namespace ciclomat {

// The help text the window shows from its "Ayuda" menu, shipped under the
// program folder as Windows-1252 text.
inline constexpr char HelpTextFile[] = "Ciclomat\\Ayuda.txt";

// Reads the help text under `programFolder` into `text`, with plain line
// ends; the failure names the file.
[[nodiscard]] shared::RecordResult readHelpText(const QString &programFolder, QString *text);

} // namespace ciclomat
