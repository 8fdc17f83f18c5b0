#include "refs/petalux/PetaluxContext.h"

#include "refs/petalux/TAcer.h"
#include "refs/petalux/TAcercaDe.h"
#include "refs/petalux/TElixir.h"
#include "refs/petalux/TTolcan01.h"
#include "refs/petalux/TflorsBach.h"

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
    m_florsBach = new TflorsBach(*main, main);
    m_zm1 = new shared::TZm1(shared::TZm1::Layout::Petalux, main);
    m_tolcan01 = new TTolcan01(*main, main);
    // The later host in the list wins when both are showing.
    m_zm1->addHost(m_tolcan01, [window = m_tolcan01] { return window->photo(); });
    m_zm1->addHost(m_florsBach, [window = m_florsBach] { return window->photo(); });
    m_acer = new TAcer(main);
    m_acercaDe = new TAcercaDe(*main, main);
    m_ins2 = new shared::TIns2(*main, main);
    m_ins2->setObjectName(QStringLiteral("Ins2"));
}

PetaluxContext::~PetaluxContext() = default;

} // namespace petalux
