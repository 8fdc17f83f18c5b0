#include "kolvar/KolvarContext.h"

#include "kolvar/TBases.h"
#include "kolvar/TMenuP.h"

#include "paths/Paths.h"
#include "shared/TAboutBox1.h"
#include "shared/TIns2.h"
#include "shared/TValorIndice.h"
#include "shared/Tinfo3.h"
#include "shared/TsWeb.h"

namespace kolvar {

KolvarContext::KolvarContext()
    : KolvarContext(platform::programFolder())
{
}

KolvarContext::KolvarContext(const QString &programFolder)
{
    // The start-up order; windows not built yet are left out of it.
    m_menuP = std::make_unique<TMenuP>(*this, programFolder);
    m_bases = std::make_unique<TBases>();
    m_valorIndice = new shared::TValorIndice(*m_menuP, m_menuP.get());
    m_valorIndice->setObjectName(QStringLiteral("ValorIndice"));
    m_sWeb = new shared::TsWeb(*m_menuP, m_menuP.get());
    m_sWeb->setObjectName(QStringLiteral("sWeb"));
    m_ins2 = new shared::TIns2(*m_menuP, m_menuP.get());
    m_ins2->setObjectName(QStringLiteral("Ins2"));
    m_aboutBox1 = new shared::TAboutBox1(*m_menuP, m_menuP.get());
    m_aboutBox1->setObjectName(QStringLiteral("AboutBox1"));
    m_info3 = new shared::Tinfo3(m_menuP.get());
    m_info3->setObjectName(QStringLiteral("info3"));
}

KolvarContext::~KolvarContext() = default;

} // namespace kolvar
