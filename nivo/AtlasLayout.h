#pragma once

#include "shared/records/RecordResult.h"

#include <QString>

namespace nivo {

// How the ear map opens: the ear in view ("Lado"), the picture set
// ("Imagen") and the selection page, kept as Con1, Con2 and Con3 of section
// Test1 of "Reg.INI". The atlas and the reading window read and write the
// same keys, so the one closed last decides how both open.
struct AtlasLayout
{
    int side = 0;     // 0 "Izquierdo", 1 "Derecho"
    int pictures = 0; // 0 "Normal" to 5 "Fase3"
    int page = 0;     // 0 "Puntos" to 4 "Tipos"

    // Missing keys, or a missing file, read as 0; values beyond the items
    // are kept as stored (the radio groups and the notebook deal with them).
    static AtlasLayout read(const QString &settingsFile);
    [[nodiscard]] shared::RecordResult write(const QString &settingsFile) const;
};

} // namespace nivo
