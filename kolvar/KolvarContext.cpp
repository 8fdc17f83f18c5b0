#include "kolvar/KolvarContext.h"

#include "kolvar/TBases.h"
#include "kolvar/TCentre1.h"
#include "kolvar/TClient.h"
#include "kolvar/TComm5.h"
#include "kolvar/TMenuP.h"
#include "kolvar/TPuntsAcu.h"
#include "kolvar/TVernal.h"
#include "kolvar/Tconsulta5.h"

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

KolvarContext::KolvarContext()
    : KolvarContext(platform::programFolder())
{
}

KolvarContext::KolvarContext(const QString &programFolder)
{
    // The start-up order; windows not built yet are left out of it.
    m_menuP = std::make_unique<TMenuP>(*this, programFolder);
    // Created before the data module: it binds to the tables when shown.
    m_consulta5 = new Tconsulta5(*this, m_menuP.get());
    m_puntsAcu = new TPuntsAcu(*this, m_menuP.get());
    m_bases = std::make_unique<TBases>();
    m_valorIndice = new shared::TValorIndice(*m_menuP, m_menuP.get());
    m_valorIndice->setObjectName(QStringLiteral("ValorIndice"));
    m_comm5 = new TComm5(*this, m_menuP.get());
    m_sWeb = new shared::TsWeb(*m_menuP, m_menuP.get());
    m_sWeb->setObjectName(QStringLiteral("sWeb"));
    m_ins2 = new shared::TIns2(*m_menuP, m_menuP.get());
    m_ins2->setObjectName(QStringLiteral("Ins2"));
    m_centre1 = new TCentre1(*this, m_menuP.get());
    m_aboutBox1 = new shared::TAboutBox1(*m_menuP, m_menuP.get());
    m_aboutBox1->setObjectName(QStringLiteral("AboutBox1"));
    // The capture window's host is the client window, so the two are made
    // together, in the client window's place.
    m_client = new TClient(*this, m_menuP.get());
    m_videoCap = std::make_unique<platform::VideoCap>(std::make_unique<platform::QtCameraDriver>());
    m_video2 = new shared::TVideo2(*m_client, *m_videoCap, m_menuP.get());
    m_zm1 = new shared::TZm1(shared::TZm1::Layout::Kolvar, m_menuP.get());
    m_zm1->addHost(m_client, [client = m_client] { return client->photo(); });
    m_zm1->addHost(m_consulta5, [consulta = m_consulta5] { return consulta->photo(); });
    m_vernal = new TVernal(*this, m_menuP.get());
    m_info3 = new shared::Tinfo3(m_menuP.get());
    m_info3->setObjectName(QStringLiteral("info3"));
    m_yEditor = new shared::TYEditor(*m_menuP, m_menuP.get());
}

KolvarContext::~KolvarContext() = default;

} // namespace kolvar
