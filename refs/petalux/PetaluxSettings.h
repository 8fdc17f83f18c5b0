#pragma once

#include "shared/records/RecordResult.h"

#include <QString>

namespace petalux {

// Petalux's settings file in its program folder: the accepted agreement and
// the main window's colour.
class PetaluxSettings
{
public:
    static constexpr char FileName[] = "Reg_Flors.INI";

    // `path`: the settings file.
    explicit PetaluxSettings(QString path);

    // Empty until the agreement was accepted.
    QString agreement() const;
    // The stored window colour as six hexadecimal digits or fewer; empty
    // when none is stored.
    QString windowColor() const;
    [[nodiscard]] shared::RecordResult setWindowColor(const QString &text);

private:
    QString m_path;
};

} // namespace petalux
