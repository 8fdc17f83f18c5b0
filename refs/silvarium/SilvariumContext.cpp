/*
 * Builds the plant window together with the context and every other window on first request, as a
 * child of the plant window. The plant window receives the context as its host, so requests for
 * the zoom, the about box or the greeting end up here. The zoom asks the plant window for its
 * photo through a callback each time it needs one.
 */
#include "refs/silvarium/SilvariumContext.h"

#include "refs/silvarium/TAcerP.h"
#include "refs/reference/TPlantes.h"

#include "platform/forms/BuiltOnce.h"
#include "platform/paths/Paths.h"
#include "shared/TIns2.h"
#include "shared/TZm1.h"

namespace silvarium {

// The folder is stored with one slash at its end, so "C:/Silva" becomes "C:/Silva/". The plant
// window is created in the body, once the folder is set, because it receives this context.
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
    return platform::once(m_acerP, [this] { return new TAcerP(*this, m_plantes.get()); });
}

shared::TZm1 *SilvariumContext::Zm1()
{
    return platform::once(m_zm1, [this] {
        auto *zoom = new shared::TZm1(shared::TZm1::Layout::Silvarium, m_plantes.get());
        zoom->addHost(m_plantes.get(), [this] { return m_plantes->photo(); });
        return zoom;
    });
}

shared::TIns2 *SilvariumContext::Ins2()
{
    return platform::once(m_ins2, [this] { return new shared::TIns2(*this, m_plantes.get()); });
}

void SilvariumContext::showZoom()
{
    Zm1()->exec();
}

void SilvariumContext::showAbout()
{
    AcerP()->exec();
}

// An agreement refused here ends the greeting before the splash box; one accepted earlier goes
// straight to it.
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
