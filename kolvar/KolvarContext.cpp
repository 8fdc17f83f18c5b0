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
#include "refs/silvarium/PlantHost.h"
#include "refs/silvarium/TPlantes.h"

#include "refs/petalux/TAcer.h"
#include "refs/petalux/TTolcan01.h"
#include "refs/petalux/TflorsBach.h"
#include "shared/capture/TVideo2.h"
#include "platform/paths/Paths.h"
#include "shared/TAboutBox1.h"
#include "shared/TIns2.h"
#include "shared/TValorIndice.h"
#include "shared/TYEditor.h"
#include "shared/TZm1.h"
#include "shared/Tinfo3.h"
#include "shared/TsWeb.h"
#include "platform/video/QtCameraDriver.h"
#include "platform/video/VideoCap.h"


namespace kolvar {

namespace {

// Kolvar's plant window works on "plantas\" of the program folder and
// shows its photo in Kolvar's zoom window.
class KolvarPlantHost : public silvarium::PlantHost
{
public:
    KolvarPlantHost(QString programFolder, shared::TZm1 &zoom)
        : m_programFolder(std::move(programFolder))
        , m_zoom(zoom)
    {
    }
    QString programFolder() const override { return m_programFolder; }
    void showZoom() override { m_zoom.exec(); }

private:
    QString m_programFolder;
    shared::TZm1 &m_zoom;
};

} // namespace

KolvarContext::KolvarContext()
    : KolvarContext(platform::programFolder())
{
}

KolvarContext::KolvarContext(const QString &programFolder)
{
    m_bases = std::make_unique<TBases>();
    m_settings = std::make_unique<KolvarSettings>(programFolder);
    // The start-up order; windows not built yet are left out of it.
    m_menuP = std::make_unique<TMenuP>(*m_bases, *m_settings, *this);
    m_consulta5 = new Tconsulta5(*m_bases, *m_settings, *this, m_menuP.get());
    m_puntsAcu = new TPuntsAcu(*m_bases, *m_settings, m_menuP.get());
    m_valorIndice = new shared::TValorIndice(*m_menuP, m_menuP.get());
    m_valorIndice->setObjectName(QStringLiteral("ValorIndice"));
    m_comm5 = new TComm5(*m_bases, *m_settings, m_menuP.get());
    m_sWeb = new shared::TsWeb(*m_menuP, m_menuP.get());
    m_sWeb->setObjectName(QStringLiteral("sWeb"));
    m_ins2 = new shared::TIns2(*m_menuP, m_menuP.get());
    m_ins2->setObjectName(QStringLiteral("Ins2"));
    m_centre1 = new TCentre1(*m_bases, *m_settings, m_menuP.get());
    m_aboutBox1 = new shared::TAboutBox1(*m_menuP, m_menuP.get());
    m_aboutBox1->setObjectName(QStringLiteral("AboutBox1"));
    // The capture window's host is the client window, so the two are made
    // together, in the client window's place.
    m_client = new TClient(*m_bases, *m_settings, *this, m_menuP.get());
    m_videoCap = std::make_unique<platform::VideoCap>(std::make_unique<platform::QtCameraDriver>());
    m_video2 = new shared::TVideo2(*m_client, *m_videoCap, m_menuP.get());
    m_zm1 = new shared::TZm1(shared::TZm1::Layout::Kolvar, m_menuP.get());
    m_zm1->addHost(m_client, [client = m_client] { return client->photo(); });
    m_zm1->addHost(m_consulta5, [consulta = m_consulta5] { return consulta->photo(); });
    // The zoom tests its hosts in this order: flowers before plants.
    m_florsBach = new petalux::TflorsBach(*this, m_menuP.get());
    m_zm1->addHost(m_florsBach, [window = m_florsBach] { return window->photo(); });
    m_plantHost = std::make_unique<KolvarPlantHost>(m_settings->programFolder(), *m_zm1);
    m_plantes = new silvarium::TPlantes(silvarium::TPlantes::Variant::Kolvar, *m_plantHost, m_menuP.get());
    m_zm1->addHost(m_plantes, [plantes = m_plantes] { return plantes->photo(); });
    m_elementsHost = std::make_unique<elements::KolvarElementsHost>(*m_bases, *m_settings);
    m_ele9 = new elements::TEle9(*m_elementsHost, m_menuP.get());
    m_vernal = new TVernal(*m_settings, m_menuP.get());
    m_info3 = new shared::Tinfo3(m_menuP.get());
    m_info3->setObjectName(QStringLiteral("info3"));
    m_yEditor = new shared::TYEditor(*m_menuP, m_menuP.get());
    m_tolcan01 = new petalux::TTolcan01(*this, m_menuP.get());
    m_zm1->addHost(m_tolcan01, [window = m_tolcan01] { return window->photo(); });
    m_acer = new petalux::TAcer(m_menuP.get());
}

KolvarContext::~KolvarContext() = default;

bool KolvarContext::askAgreement()
{
    m_ins2->exec();
    return !m_ins2->refused();
}

void KolvarContext::showSplash()
{
    m_aboutBox1->showAsSplash();
}

void KolvarContext::showAbout()
{
    m_aboutBox1->showFromMenu();
}

void KolvarContext::showHelpPage(const QString &path)
{
    m_sWeb->setStartPage(path);
    m_sWeb->exec();
}

void KolvarContext::openClients()
{
    m_client->exec();
}

void KolvarContext::openConsultation()
{
    m_consulta5->setWindowState(m_consulta5->windowState() | Qt::WindowMaximized);
    m_consulta5->exec();
}

void KolvarContext::openPracticeData()
{
    m_centre1->exec();
}

void KolvarContext::openHomeopathy()
{
    m_vernal->exec();
}

void KolvarContext::openPlants()
{
    m_plantes->exec();
}

void KolvarContext::openBachFlowers()
{
    m_florsBach->exec();
}

void KolvarContext::openElixirs()
{
    m_tolcan01->exec();
}

QString KolvarContext::programFolder() const
{
    return m_settings->programFolder();
}

void KolvarContext::showPictureZoom()
{
    m_zm1->exec();
}

void KolvarContext::openPointBrowser()
{
    m_puntsAcu->exec();
}

void KolvarContext::openFullScale()
{
    m_valorIndice->exec();
}

void KolvarContext::startReading()
{
    m_comm5->exec();
}

void KolvarContext::capturePhoto()
{
    m_video2->exec();
}

void KolvarContext::showEnlargedPhoto()
{
    m_zm1->exec();
}

void KolvarContext::showFiveElements(int selectedReading)
{
    m_ele9->showReading(selectedReading);
}

bool KolvarContext::showTextFile(const QString &path)
{
    if (!m_info3->loadFile(path))
        return false;
    m_info3->exec();
    return true;
}

shared::TYEditor &KolvarContext::reportEditor()
{
    return *m_yEditor;
}

} // namespace kolvar
