/*
 * Answers the ElementsHost questions from Kolvar's data module and settings. Tables come from
 * m_bases and folders, client sex and the print dialog choice from m_settings, asked anew at each
 * call. The consultation's photo and chart come through callbacks given to
 * setConsultationPictures, and are null images until then.
 */
#include "kolvar/elements/KolvarElementsHost.h"

#include "kolvar/KolvarSettings.h"
#include "kolvar/KolvarTables.h"
#include "kolvar/TBases.h"

#include "platform/table/Table.h"

namespace kolvar::elements {

// Both objects are held by reference and must outlive the host.
KolvarElementsHost::KolvarElementsHost(TBases &bases, KolvarSettings &settings)
    : m_bases(bases), m_settings(settings)
{
}

QString KolvarElementsHost::programFolder() const
{
    return m_settings.programFolder();
}

QString KolvarElementsHost::imageFolder() const
{
    return m_settings.imageFolder();
}

QString KolvarElementsHost::textFolder() const
{
    return m_settings.textFolder();
}

QString KolvarElementsHost::clientSex() const
{
    return m_settings.clientSex();
}

platform::Table *KolvarElementsHost::loadedReading(int selectedReading) const
{
    // Comparison readings are numbered 1 and 2; another number, such as 0, gives null, which
    // callers have to expect.
    if (selectedReading != 1 && selectedReading != 2)
        return nullptr;
    return m_bases.comparison(selectedReading).reading;
}

platform::Table *KolvarElementsHost::clients() const
{
    return m_bases.clients();
}

platform::Table *KolvarElementsHost::practice() const
{
    return m_bases.practice();
}

int KolvarElementsHost::clockOffset() const
{
    platform::Table *centro = m_bases.practice();
    // A missing or closed practice table counts as no shift, and its field is not read.
    return centro && centro->isActive() ? centro->asInteger(QLatin1String(PracticeField::TimeShift)) : 0;
}

platform::Table *KolvarElementsHost::pointReference() const
{
    return m_bases.pointReference();
}

platform::Table *KolvarElementsHost::treatmentPoints() const
{
    return m_bases.tkir();
}

bool KolvarElementsHost::showPrintDialog() const
{
    return m_settings.showPrintDialog();
}

QImage KolvarElementsHost::consultationPhoto() const
{
    return m_photo ? m_photo() : QImage();
}

QImage KolvarElementsHost::consultationChart() const
{
    return m_chart ? m_chart() : QImage();
}

void KolvarElementsHost::setConsultationPictures(std::function<QImage()> photo, std::function<QImage()> chart)
{
    m_photo = std::move(photo);
    m_chart = std::move(chart);
}

} // namespace kolvar::elements
