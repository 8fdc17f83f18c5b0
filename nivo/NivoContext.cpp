#include "nivo/NivoContext.h"

#include "nivo/EarPhotosPage.h"
#include "nivo/TAuri1.h"
#include "nivo/TAuri2.h"
#include "nivo/Tconsulta.h"
#include "nivo/Tenferm2.h"
#include "nivo/TBases.h"
#include "nivo/TBrDateForm.h"
#include "nivo/TClient.h"
#include "nivo/TMenuP.h"
#include "nivo/TVideo.h"

#include "platform/paths/Paths.h"
#include "platform/video/QtCameraDriver.h"
#include "platform/video/VideoCap.h"
#include "shared/TAboutBox1.h"
#include "shared/TCentre1.h"
#include "shared/TIns2.h"
#include "shared/TValorIndice.h"
#include "shared/TYEditor.h"
#include "shared/TZm1.h"
#include "shared/TsWeb.h"
#include "shared/capture/TVideo2.h"

namespace nivo {

NivoContext::NivoContext()
    : NivoContext(platform::programFolder())
{
}

NivoContext::NivoContext(const QString &programFolder)
    : m_settings(programFolder)
{
    m_menuP = std::make_unique<TMenuP>(*this, m_settings);
    TMenuP *menu = m_menuP.get();
    // Created before the data module: it touches no table until shown.
    m_consulta = new Tconsulta(*this, menu);
    m_bases = std::make_unique<TBases>();
    m_valorIndice = new shared::TValorIndice(*menu, menu);
    m_valorIndice->setObjectName(QStringLiteral("ValorIndice"));
    m_sWeb = new shared::TsWeb(*menu, menu);
    m_sWeb->setObjectName(QStringLiteral("sWeb"));
    m_ins2 = new shared::TIns2(*menu, menu);
    m_ins2->setObjectName(QStringLiteral("Ins2"));
    m_centre1 = new shared::TCentre1(
        m_bases->practiceSource(),
        {platform::joinPath(folders().programFolder, QStringLiteral("LOGO.BMP"))}, menu);
    m_aboutBox1 = new shared::TAboutBox1(*menu, shared::TAboutBox1::Product::Nivo, menu);
    m_aboutBox1->setObjectName(QStringLiteral("AboutBox1"));
    // The capture window's host is the client window, so the two are made
    // together, in the client window's place.
    m_client = new TClient(*this, menu);
    m_videoCap = std::make_unique<platform::VideoCap>(std::make_unique<platform::QtCameraDriver>());
    m_video2 = new shared::TVideo2(*m_client, *m_videoCap, menu);
    m_auri1 = new TAuri1(*this, menu);
    m_auri2 = new TAuri2(*this, menu);
    m_video = new TVideo(folders().capturePrefix, *m_videoCap, menu);
    QObject::connect(m_video, &TVideo::photoGrabbed, &m_auri1->photosPage(), &EarPhotosPage::showCapturedPhoto);
    m_brDateForm = new TBrDateForm(menu);
    m_zm1 = new shared::TZm1(shared::TZm1::Layout::Nivo, menu);
    m_zm1->addHost(m_client, [client = m_client] { return client->photo(); });
    m_zm1->addHost(m_consulta, [consulta = m_consulta] { return consulta->photo(); });
    m_zm1->addHost(m_auri1, [auri1 = m_auri1] { return auri1->photo(); });
    m_yEditor = new shared::TYEditor(*menu, menu);
    m_enferm2 = new Tenferm2(*m_bases, menu);
}

NivoContext::~NivoContext() = default;

bool NivoContext::runAgreement()
{
    m_ins2->exec();
    return !m_ins2->refused();
}

void NivoContext::showSplash()
{
    m_aboutBox1->showAsSplash();
}

void NivoContext::showAbout()
{
    m_aboutBox1->showFromMenu();
}

void NivoContext::showWindow(MenuWindow window)
{
    switch (window) {
    case MenuWindow::Atlas:
        m_auri2->exec();
        break;
    case MenuWindow::Clients:
        m_client->exec();
        break;
    case MenuWindow::Consultation:
        m_consulta->setWindowState(m_consulta->windowState() | Qt::WindowMaximized);
        m_consulta->exec();
        break;
    case MenuWindow::Diseases:
        m_enferm2->exec();
        break;
    case MenuWindow::Practice:
        m_centre1->exec();
        break;
    case MenuWindow::FullScale:
        m_valorIndice->exec();
        break;
    }
}

void NivoContext::showHelp(const QString &page)
{
    m_sWeb->setStartPage(page);
    m_sWeb->exec();
}

void NivoContext::showReading()
{
    m_auri1->exec();
}

void NivoContext::showCapture()
{
    m_video2->exec();
}

void NivoContext::showZoom()
{
    m_zm1->exec();
}

int NivoContext::readingClientCode() const
{
    return m_client->clientCode();
}

QString NivoContext::readingClientName() const
{
    return m_client->clientName();
}

QImage NivoContext::readingClientPhoto() const
{
    return m_client->photo();
}

bool NivoContext::serialMode() const
{
    return m_settings.serialMode();
}

QString NivoContext::readingScale() const
{
    return m_settings.readingScale();
}

void NivoContext::showEarCapture()
{
    m_video->exec();
}

std::optional<QDate> NivoContext::pickDate(const QDate &initial)
{
    m_brDateForm->setDate(initial);
    if (m_brDateForm->exec() != QDialog::Accepted)
        return std::nullopt;
    return m_brDateForm->date();
}

shared::TYEditor &NivoContext::reportEditor()
{
    return *m_yEditor;
}

int NivoContext::atlasOverlay() const
{
    return m_menuP->atlasOverlay();
}

void NivoContext::setAtlasOverlay(int overlay)
{
    m_menuP->setAtlasOverlay(overlay);
}

void NivoContext::showOnAtlas(const QList<EarReadingRow> &rows)
{
    m_menuP->setAtlasOverlay(1);
    m_auri2->setOverlayReading(rows);
    m_auri2->exec();
}

} // namespace nivo
