#pragma once

#include "kolvar/elements/ElementsHost.h"

#include <functional>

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
    int clockOffset() const override;
    platform::Table *pointReference() const override;
    platform::Table *treatmentPoints() const override;
    bool showPrintDialog() const override;
    QImage consultationPhoto() const override;
    QImage consultationChart() const override;

    // The consultation window lives in the program, which hands its pictures.
    void setConsultationPictures(std::function<QImage()> photo, std::function<QImage()> chart);

private:
    TBases &m_bases;
    KolvarSettings &m_settings;
    std::function<QImage()> m_photo;
    std::function<QImage()> m_chart;
};

} // namespace kolvar::elements
