#pragma once

#include "shared/records/RecordResult.h"

#include <QString>

namespace silvarium {

// Silvarium's settings file in the program folder, as the plant window
// reads and writes it.
class PlantSettings
{
public:
    static constexpr char FileName[] = "Reg_Plantas.INI";

    // `programFolder` ends in a separator.
    explicit PlantSettings(const QString &programFolder);

    // "Seleccionar impresora": the print dialog comes before each printout.
    bool showPrintDialog() const;
    [[nodiscard]] shared::RecordResult setShowPrintDialog(bool shown);

private:
    QString m_path;
};

} // namespace silvarium
