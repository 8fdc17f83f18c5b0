/*
 * Creates and hands out the program's windows and answers the requests of the windows it hosts.
 * The main window is built in the constructor; each accessor builds its dialog on first use
 * through platform::once and returns the same one later. The show methods run those dialogs
 * modally with exec(). The main window is parent to the dialogs, so it has to exist before any
 * accessor is called.
 */
#include "refs/petalux/PetaluxContext.h"

#include "refs/reference/TAcer.h"
#include "refs/petalux/TAcercaDe.h"
#include "refs/petalux/TElixir.h"
#include "refs/reference/TTolcan01.h"
#include "refs/reference/TflorsBach.h"

#include "shared/TIns2.h"
#include "shared/TZm1.h"

#include "platform/forms/BuiltOnce.h"
#include "platform/paths/Paths.h"

namespace petalux {

PetaluxContext::PetaluxContext()
    : PetaluxContext(platform::programFolder())
{
}

PetaluxContext::PetaluxContext(const QString &programFolder)
{
    // The main window gets a reference to a context still under construction; its constructor only
    // stores it and calls nothing on it.
    m_elixir = std::make_unique<TElixir>(*this, programFolder);
}

// Defined here because deleting the main window needs the full TElixir type, which the header only
// declares.
PetaluxContext::~PetaluxContext() = default;

TflorsBach *PetaluxContext::florsBach()
{
    return platform::once(m_florsBach, [this] { return new TflorsBach(*this, m_elixir.get()); });
}

// Building the zoom window also builds the elixir and flower windows if they do not exist yet,
// because it takes its pictures from them.
shared::TZm1 *PetaluxContext::Zm1()
{
    return platform::once(m_zm1, [this] {
        auto *zoom = new shared::TZm1(shared::TZm1::Layout::Petalux, m_elixir.get());
        TTolcan01 *elixirs = Tolcan01();
        TflorsBach *flowers = florsBach();
        // The later host in the list wins when both are showing.
        zoom->addHost(elixirs, [elixirs] { return elixirs->photo(); });
        zoom->addHost(flowers, [flowers] { return flowers->photo(); });
        return zoom;
    });
}

TTolcan01 *PetaluxContext::Tolcan01()
{
    return platform::once(m_tolcan01, [this] { return new TTolcan01(*this, m_elixir.get()); });
}

TAcer *PetaluxContext::Acer()
{
    return platform::once(m_acer, [this] { return new TAcer(m_elixir.get()); });
}

TAcercaDe *PetaluxContext::AcercaDe()
{
    return platform::once(m_acercaDe, [this] { return new TAcercaDe(*m_elixir, m_elixir.get()); });
}

shared::TIns2 *PetaluxContext::Ins2()
{
    return platform::once(m_ins2, [this] { return platform::named(new shared::TIns2(*m_elixir, m_elixir.get()), "Ins2"); });
}

bool PetaluxContext::showAgreement()
{
    Ins2()->exec();
    // The answer comes from refused(), not from the result of exec(). Ins2() has filled m_ins2 by
    // then.
    return !m_ins2->refused();
}

void PetaluxContext::showAbout()
{
    AcercaDe()->exec();
}

void PetaluxContext::showElixirs()
{
    Tolcan01()->exec();
}

void PetaluxContext::showBachFlowers()
{
    florsBach()->exec();
}

QString PetaluxContext::programFolder() const
{
    return m_elixir->programFolder();
}

void PetaluxContext::showPictureZoom()
{
    Zm1()->exec();
}

void PetaluxContext::showElixirAbout()
{
    Acer()->exec();
}

} // namespace petalux
