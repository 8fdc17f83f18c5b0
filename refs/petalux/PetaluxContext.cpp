#include "refs/petalux/PetaluxContext.h"

#include "refs/reference/TAcer.h"
#include "refs/petalux/TAcercaDe.h"
#include "refs/petalux/TElixir.h"
#include "refs/reference/TTolcan01.h"
#include "refs/reference/TflorsBach.h"

#include "shared/TIns2.h"
#include "shared/TZm1.h"

#include "platform/paths/Paths.h"

namespace petalux {

PetaluxContext::PetaluxContext()
    : PetaluxContext(platform::programFolder())
{
}

PetaluxContext::PetaluxContext(const QString &programFolder)
{
    m_elixir = std::make_unique<TElixir>(*this, programFolder);
    TElixir *main = m_elixir.get();
    m_florsBach = new TflorsBach(*this, main);
    m_zm1 = new shared::TZm1(shared::TZm1::Layout::Petalux, main);
    m_tolcan01 = new TTolcan01(*this, main);
    // The later host in the list wins when both are showing.
    m_zm1->addHost(m_tolcan01, [window = m_tolcan01] { return window->photo(); });
    m_zm1->addHost(m_florsBach, [window = m_florsBach] { return window->photo(); });
    m_acer = new TAcer(main);
    m_acercaDe = new TAcercaDe(*main, main);
    m_ins2 = new shared::TIns2(*main, main);
    m_ins2->setObjectName(QStringLiteral("Ins2"));
}

PetaluxContext::~PetaluxContext() = default;

bool PetaluxContext::showAgreement()
{
    m_ins2->exec();
    return !m_ins2->refused();
}

void PetaluxContext::showAbout()
{
    m_acercaDe->exec();
}

void PetaluxContext::showElixirs()
{
    m_tolcan01->exec();
}

void PetaluxContext::showBachFlowers()
{
    m_florsBach->exec();
}

QString PetaluxContext::programFolder() const
{
    return m_elixir->programFolder();
}

void PetaluxContext::showPictureZoom()
{
    m_zm1->exec();
}

void PetaluxContext::showElixirAbout()
{
    m_acer->exec();
}

} // namespace petalux
