/*
 * Owns the data module, the settings and the main window, and builds the other windows on demand,
 * keeping each in its own member pointer. The windows receive what they work on by reference and
 * the main window as their parent. When one window wants another it calls a host interface, and
 * the override here fetches the target and runs it, mostly with exec(). Some builders ask for
 * further windows or make a helper object first, so a first request can build more than the window
 * it names.
 */
#include "kolvar/KolvarContext.h"

#include "kolvar/KolvarSettings.h"
#include "kolvar/TBases.h"
#include "kolvar/TCentre1.h"
#include "kolvar/TClient.h"
#include "kolvar/TComm5.h"
#include "kolvar/TMenuP.h"
#include "kolvar/TPuntsAcu.h"
#include "kolvar/TVernal.h"
#include "kolvar/Tconsulta5.h"
#include "kolvar/elements/KolvarElementsHost.h"
#include "kolvar/elements/TEle9.h"
#include "platform/forms/BuiltOnce.h"
#include "platform/paths/Paths.h"
#include "platform/video/SystemVideoDriver.h"
#include "platform/video/VideoCap.h"
#include "refs/reference/PlantHost.h"
#include "refs/reference/TAcer.h"
#include "refs/reference/TPlantes.h"
#include "refs/reference/TTolcan01.h"
#include "refs/reference/TflorsBach.h"
#include "shared/ConsultationPrint.h"
#include "shared/TAboutBox1.h"
#include "shared/TIns2.h"
#include "shared/TValorIndice.h"
#include "shared/TYEditor.h"
#include "shared/TZm1.h"
#include "shared/Tinfo3.h"
#include "shared/TsWeb.h"
#include "shared/capture/TVideo2.h"

namespace kolvar {

namespace {

// Kolvar's plant window works on "plantas\" of the program folder and
// shows its photo in Kolvar's zoom window.
class KolvarPlantHost : public silvarium::PlantHost
{
public:
    // The context owns this host, so the reference stays valid as long as the host exists.
    explicit KolvarPlantHost(KolvarContext &context)
        : m_context(context)
    {
    }
    QString programFolder() const override { return m_context.programFolder(); }
    void showZoom() override { m_context.showPictureZoom(); }

private:
    KolvarContext &m_context;
};

} // namespace

using platform::named;
using platform::once;

KolvarContext::KolvarContext()
    : KolvarContext(platform::programFolder())
{
}

KolvarContext::KolvarContext(const QString &programFolder)
{
    // The main window comes last because it takes references to the other two. It also takes this
    // context as its host while m_menuP is still null, so its constructor must not ask the context
    // for a window: that window would get no parent.
    m_bases = std::make_unique<TBases>();
    m_settings = std::make_unique<KolvarSettings>(programFolder);
    m_menuP = std::make_unique<TMenuP>(*m_bases, *m_settings, *this);
}

// Defined here because the unique_ptr members need the complete classes to delete them. They go in
// reverse order of declaration, the main window and its child dialogs first, then the helpers, the
// settings and the data module those dialogs refer to.
KolvarContext::~KolvarContext() = default;

Tconsulta5 *KolvarContext::consulta5()
{
    return once(m_consulta5, [this] { return new Tconsulta5(*m_bases, *m_settings, *this, m_menuP.get()); });
}

TPuntsAcu *KolvarContext::PuntsAcu()
{
    return once(m_puntsAcu, [this] { return new TPuntsAcu(*m_bases, *m_settings, m_menuP.get()); });
}

shared::TValorIndice *KolvarContext::ValorIndice()
{
    // The shared windows know nothing of this context: they take the main window twice, by
    // reference as their host and by pointer as their parent.
    return once(m_valorIndice,
                [this] { return named(new shared::TValorIndice(*m_menuP, m_menuP.get()), "ValorIndice"); });
}

TComm5 *KolvarContext::Comm5()
{
    return once(m_comm5, [this] { return new TComm5(*m_bases, *m_settings, m_menuP.get()); });
}

shared::TsWeb *KolvarContext::sWeb()
{
    return once(m_sWeb, [this] { return named(new shared::TsWeb(*m_menuP, m_menuP.get()), "sWeb"); });
}

shared::TIns2 *KolvarContext::Ins2()
{
    return once(m_ins2, [this] { return named(new shared::TIns2(*m_menuP, m_menuP.get()), "Ins2"); });
}

TCentre1 *KolvarContext::Centre1()
{
    return once(m_centre1, [this] { return new TCentre1(*m_bases, *m_settings, m_menuP.get()); });
}

shared::TAboutBox1 *KolvarContext::AboutBox1()
{
    return once(m_aboutBox1,
                [this] { return named(new shared::TAboutBox1(*m_menuP, m_menuP.get()), "AboutBox1"); });
}

TClient *KolvarContext::Client()
{
    return once(m_client, [this] { return new TClient(*m_bases, *m_settings, *this, m_menuP.get()); });
}

shared::TVideo2 *KolvarContext::Video2()
{
    return once(m_video2, [this] {
        // The capture must exist before the window that takes a reference to it. Client() in the
        // next statement builds the client window too if it has not been asked for yet.
        m_videoCap = std::make_unique<platform::VideoCap>(platform::createSystemVideoDriver());
        return new shared::TVideo2(*Client(), *m_videoCap, m_menuP.get());
    });
}

shared::TZm1 *KolvarContext::Zm1()
{
    return once(m_zm1, [this] {
        // Each host is added as a function and not as a picture, so photo() is read when the zoom
        // calls it, not when the zoom is built.
        auto *zoom = new shared::TZm1(shared::TZm1::Layout::Kolvar, m_menuP.get());
        // The zoom tests its hosts in this order, a later one winning
        // (flowers before plants), so it is built with all of them.
        auto addHost = [zoom](auto *window) { zoom->addHost(window, [window] { return window->photo(); }); };
        // These calls build whichever of the five windows do not exist yet, so the first zoom can
        // take longer than later ones.
        addHost(Client());
        addHost(consulta5());
        addHost(florsBach());
        addHost(Plantes());
        addHost(Tolcan01());
        return zoom;
    });
}

petalux::TflorsBach *KolvarContext::florsBach()
{
    return once(m_florsBach, [this] { return new petalux::TflorsBach(*this, m_menuP.get()); });
}

silvarium::TPlantes *KolvarContext::Plantes()
{
    return once(m_plantes, [this] {
        // Made first and kept in the context, since the plant window only holds a reference to it.
        m_plantHost = std::make_unique<KolvarPlantHost>(*this);
        return new silvarium::TPlantes(silvarium::TPlantes::Variant::Kolvar, *m_plantHost, m_menuP.get());
    });
}

elements::TEle9 *KolvarContext::Ele9()
{
    return once(m_ele9, [this] {
        m_elementsHost = std::make_unique<elements::KolvarElementsHost>(*m_bases, *m_settings);
        // The report prints the consultation's photo and the chart on view
        // there, as its own printout does.
        auto photo = [this] { return consulta5()->photo(); };
        // Both functions look up the consultation when they are called, so building this window
        // does not build that one. The result of shownChart() is dereferenced, so a chart must be
        // there by then.
        auto chart = [this] { return shared::printedChart(*consulta5()->shownChart()); };
        m_elementsHost->setConsultationPictures(photo, chart);
        return new elements::TEle9(*m_elementsHost, m_menuP.get());
    });
}

TVernal *KolvarContext::Vernal()
{
    return once(m_vernal, [this] { return new TVernal(*m_settings, m_menuP.get()); });
}

shared::Tinfo3 *KolvarContext::info3()
{
    return once(m_info3, [this] { return named(new shared::Tinfo3(m_menuP.get()), "info3"); });
}

shared::TYEditor *KolvarContext::YEditor()
{
    return once(m_yEditor, [this] { return new shared::TYEditor(*m_menuP, m_menuP.get()); });
}

petalux::TTolcan01 *KolvarContext::Tolcan01()
{
    return once(m_tolcan01, [this] { return new petalux::TTolcan01(*this, m_menuP.get()); });
}

petalux::TAcer *KolvarContext::Acer()
{
    return once(m_acer, [this] { return new petalux::TAcer(m_menuP.get()); });
}

bool KolvarContext::askAgreement()
{
    shared::TIns2 *agreement = Ins2();
    // exec() returns once the dialog is closed, and only then does refused() hold the user's
    // answer.
    agreement->exec();
    return !agreement->refused();
}

void KolvarContext::showSplash()
{
    // The same window object serves as the splash and, in showAbout(), as the menu's about box.
    AboutBox1()->showAsSplash();
}

void KolvarContext::showAbout()
{
    AboutBox1()->showFromMenu();
}

void KolvarContext::showHelpPage(const QString &path)
{
    shared::TsWeb *browser = sWeb();
    // The page has to be set first, because exec() does not return until the browser is closed.
    browser->setStartPage(path);
    browser->exec();
}

void KolvarContext::openClients()
{
    Client()->exec();
}

void KolvarContext::openConsultation()
{
    Tconsulta5 *consulta = consulta5();
    // Adds the maximized bit and keeps the other state bits. It is done at every opening, so a
    // window the user had made smaller comes back maximized.
    consulta->setWindowState(consulta->windowState() | Qt::WindowMaximized);
    consulta->exec();
}

void KolvarContext::openPracticeData()
{
    Centre1()->exec();
}

void KolvarContext::openHomeopathy()
{
    Vernal()->exec();
}

void KolvarContext::openPlants()
{
    Plantes()->exec();
}

void KolvarContext::openBachFlowers()
{
    florsBach()->exec();
}

void KolvarContext::openElixirs()
{
    Tolcan01()->exec();
}

QString KolvarContext::programFolder() const
{
    // The settings' copy of the folder, which ends in a separator even if the constructor's
    // argument did not.
    return m_settings->programFolder();
}

void KolvarContext::showPictureZoom()
{
    // Shows the same zoom as showEnlargedPhoto(); the caller is not passed on, as the zoom finds
    // the photo through the hosts it was built with.
    Zm1()->exec();
}

void KolvarContext::openPointBrowser()
{
    PuntsAcu()->exec();
}

void KolvarContext::openFullScale()
{
    ValorIndice()->exec();
}

void KolvarContext::startReading()
{
    Comm5()->exec();
}

void KolvarContext::capturePhoto()
{
    Video2()->exec();
}

void KolvarContext::showEnlargedPhoto()
{
    Zm1()->exec();
}

void KolvarContext::showFiveElements(int selectedReading)
{
    Ele9()->showReading(selectedReading);
}

bool KolvarContext::showTextFile(const QString &path)
{
    shared::Tinfo3 *viewer = info3();
    // A file that cannot be loaded leaves the viewer unshown. On success, true comes back only
    // after the user has closed it.
    if (!viewer->loadFile(path))
        return false;
    viewer->exec();
    return true;
}

shared::TYEditor &KolvarContext::reportEditor()
{
    return *YEditor();
}

} // namespace kolvar
