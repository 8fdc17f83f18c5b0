#pragma once

#include "kolvar/elements/ElementsHost.h"

namespace kolvar {
class KolvarSettings;
class TBases;
} // namespace kolvar

namespace kolvar::elements {

// The five-element window's view of Kolvar: the data module's tables and
// the program's folders and current client.
class KolvarElementsHost : public ElementsHost
{
public:
    KolvarElementsHost(TBases &bases, KolvarSettings &settings);

    QString programFolder() const override;
    QString imageFolder() const override;
    QString textFolder() const override;
    QString clientSex() const override;
    platform::Table *loadedReading(int selectedReading) const override;
    platform::Table *clients() const override;
    platform::Table *practice() const override;
    platform::Table *pointReference() const override;
    platform::Table *treatmentPoints() const override;

private:
    TBases &m_bases;
    KolvarSettings &m_settings;
};

} // namespace kolvar::elements
