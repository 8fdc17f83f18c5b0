#pragma once

#include <QString>

namespace platform {

// Tables, memo files, pictures and reports are never reached through a
// symbolic link that leads outside the program folder: another user's link
// must not make the programs show or change a file elsewhere. Returns the
// Spanish refusal naming `path` when it is reached so; empty when it may be
// used (no link on the way, or one whose target is inside the folder).
QString outsideLinkRefusal(const QString &path);

} // namespace platform
