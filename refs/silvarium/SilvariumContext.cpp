#include "refs/silvarium/SilvariumContext.h"

#include "refs/silvarium/TAcerP.h"
#include "refs/reference/TPlantes.h"

#include "platform/paths/Paths.h"
#include "shared/TIns2.h"
#include "shared/TZm1.h"

namespace silvarium {

SilvariumContext::SilvariumContext(const QString &programFolder)
    : m_programFolder(programFolder.endsWith(u'/') ? programFolder : programFolder + u'/')
{
    m_plantes = std::make_unique<TPlantes>(TPlantes::Variant::Silvarium, *this);
}

SilvariumContext::SilvariumContext()
    : SilvariumContext(platform::programFolder())
{
}

SilvariumContext::~SilvariumContext() = default;

TAcerP *SilvariumContext::AcerP()
{
    if (!m_acerP)
        m_acerP = new TAcerP(*this, m_plantes.get());
    return m_acerP;
}

shared::TZm1 *SilvariumContext::Zm1()
{
    if (!m_zm1) {
        m_zm1 = new shared::TZm1(shared::TZm1::Layout::Silvarium, m_plantes.get());
        m_zm1->addHost(m_plantes.get(), [this] { return m_plantes->photo(); });
    }
    return m_zm1;
}

shared::TIns2 *SilvariumContext::Ins2()
{
    if (!m_ins2)
        m_ins2 = new shared::TIns2(*this, m_plantes.get());
    return m_ins2;
}

void SilvariumContext::showZoom()
{
    Zm1()->exec();
}

void SilvariumContext::showAbout()
{
    AcerP()->exec();
}

void SilvariumContext::greet()
{
    if (!shared::TIns2::isAccepted(*this)) {
        Ins2()->exec();
        if (m_ins2->refused())
            return; // the program is ending
    }
    showAbout();
}

} // namespace silvarium
