/*
 * Builds the program's windows on demand and connects them to one another. The constructor makes
 * only the main window and the data module; a dialog's accessor returns the stored pointer, or on
 * the first call builds the dialog as a child of the main window. The show and run methods serve
 * the windows through the host interfaces: they fetch a dialog by its accessor, set it up where
 * needed and, the about box aside, run it with exec(), which returns when the dialog closes.
 */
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

#include "platform/forms/BuiltOnce.h"
#include "platform/paths/Paths.h"
#include "platform/video/SystemVideoDriver.h"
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
    // The main window comes before the data module, so m_bases is still null while TMenuP is being
    // constructed and bases() cannot be used from its constructor.
    m_menuP = std::make_unique<TMenuP>(*this, m_settings);
    m_bases = std::make_unique<TBases>();
}

// Defaulted here, where TMenuP, TBases and VideoCap are complete types: unique_ptr needs that to
// delete them, and the header only declares them.
NivoContext::~NivoContext() = default;

using platform::named;
using platform::once;

Tconsulta *NivoContext::consulta()
{
    // It touches no table until shown.
    return once(m_consulta, [this] { return new Tconsulta(*this, m_menuP.get()); });
}

shared::TValorIndice *NivoContext::ValorIndice()
{
    return once(m_valorIndice,
                [this] { return named(new shared::TValorIndice(*m_menuP, m_menuP.get()), "ValorIndice"); });
}

shared::TsWeb *NivoContext::sWeb()
{
    return once(m_sWeb, [this] { return named(new shared::TsWeb(*m_menuP, m_menuP.get()), "sWeb"); });
}

shared::TIns2 *NivoContext::Ins2()
{
    return once(m_ins2, [this] { return named(new shared::TIns2(*m_menuP, m_menuP.get()), "Ins2"); });
}

shared::TCentre1 *NivoContext::Centre1()
{
    return once(m_centre1, [this] {
        return new shared::TCentre1(m_bases->practiceSource(),
                                    {platform::joinPath(folders().programFolder, QStringLiteral("LOGO.BMP"))},
                                    m_menuP.get());
    });
}

shared::TAboutBox1 *NivoContext::AboutBox1()
{
    return once(m_aboutBox1, [this] {
        return named(new shared::TAboutBox1(*m_menuP, shared::TAboutBox1::Product::Nivo, m_menuP.get()),
                     "AboutBox1");
    });
}

TClient *NivoContext::Client()
{
    return once(m_client, [this] { return new TClient(*this, m_menuP.get()); });
}

platform::VideoCap &NivoContext::videoCap()
{
    // Held by a unique_ptr, since it is not a child of the main window as the dialogs are;
    // Video2() and Video() get the same object, whichever is asked for first.
    if (!m_videoCap)
        m_videoCap = std::make_unique<platform::VideoCap>(platform::createSystemVideoDriver());
    return *m_videoCap;
}

shared::TVideo2 *NivoContext::Video2()
{
    // Its host is the client window.
    return once(m_video2, [this] { return new shared::TVideo2(*Client(), videoCap(), m_menuP.get()); });
}

TAuri1 *NivoContext::Auri1()
{
    return once(m_auri1, [this] { return new TAuri1(*this, m_menuP.get()); });
}

TAuri2 *NivoContext::Auri2()
{
    return once(m_auri2, [this] { return new TAuri2(*this, m_menuP.get()); });
}

TVideo *NivoContext::Video()
{
    return once(m_video, [this] {
        // A grabbed photo goes to the reading window's photo page.
        TAuri1 *reading = Auri1();
        auto *video = new TVideo(folders().capturePrefix, videoCap(), m_menuP.get());
        // Connected inside the builder, so only once; a connection made at each call would deliver
        // one photo several times.
        QObject::connect(video, &TVideo::photoGrabbed, &reading->photosPage(), &EarPhotosPage::showCapturedPhoto);
        return video;
    });
}

TBrDateForm *NivoContext::BrDateForm()
{
    return once(m_brDateForm, [this] { return new TBrDateForm(m_menuP.get()); });
}

shared::TZm1 *NivoContext::Zm1()
{
    return once(m_zm1, [this] {
        // The zoom tests its hosts in this order, a later one winning, so
        // it is built with all of them.
        TClient *client = Client();
        Tconsulta *consultation = consulta();
        TAuri1 *reading = Auri1();
        auto *zoom = new shared::TZm1(shared::TZm1::Layout::Nivo, m_menuP.get());
        // Each host gives a function, not an image, so the zoom can fetch the photo its window
        // holds at that moment.
        zoom->addHost(client, [client] { return client->photo(); });
        zoom->addHost(consultation, [consultation] { return consultation->photo(); });
        zoom->addHost(reading, [reading] { return reading->photo(); });
        return zoom;
    });
}

shared::TYEditor *NivoContext::YEditor()
{
    return once(m_yEditor, [this] { return new shared::TYEditor(*m_menuP, m_menuP.get()); });
}

Tenferm2 *NivoContext::enferm2()
{
    return once(m_enferm2, [this] { return new Tenferm2(*m_bases, m_menuP.get()); });
}

bool NivoContext::runAgreement()
{
    // exec() waits for the answer, and the second Ins2() returns the same dialog, so refused()
    // tells what was just chosen.
    Ins2()->exec();
    return !Ins2()->refused();
}

void NivoContext::showSplash()
{
    AboutBox1()->showAsSplash();
    // The history of a long practice takes a moment to index: done now,
    // the consultation and the reading window open it at once.
    m_bases->prepareHistory();
}

void NivoContext::showAbout()
{
    AboutBox1()->showFromMenu();
}

void NivoContext::showWindow(MenuWindow window)
{
    // There is no default, so a MenuWindow value added without a case here would open nothing.
    switch (window) {
    case MenuWindow::Atlas:
        Auri2()->exec();
        break;
    case MenuWindow::Clients:
        Client()->exec();
        break;
    case MenuWindow::Consultation:
        // The OR keeps the other state bits; it is applied at each opening because the same dialog
        // is reused and may have been restored to a smaller size.
        consulta()->setWindowState(consulta()->windowState() | Qt::WindowMaximized);
        consulta()->exec();
        break;
    case MenuWindow::Diseases:
        enferm2()->exec();
        break;
    case MenuWindow::Practice:
        Centre1()->exec();
        break;
    case MenuWindow::FullScale:
        ValorIndice()->exec();
        break;
    }
}

void NivoContext::showHelp(const QString &page)
{
    sWeb()->setStartPage(page);
    sWeb()->exec();
}

void NivoContext::showReading()
{
    Auri1()->exec();
}

void NivoContext::showCapture()
{
    Video2()->exec();
}

void NivoContext::showZoom()
{
    Zm1()->exec();
}

// Uses m_client and not Client(), which is not const and would build the window; until the window
// exists the answer is 0, no client.
int NivoContext::readingClientCode() const
{
    // The reading starts from the client window, which is built by then.
    return m_client ? m_client->clientCode() : 0;
}

QString NivoContext::readingClientName() const
{
    return m_client ? m_client->clientName() : QString();
}

QImage NivoContext::readingClientPhoto() const
{
    return m_client ? m_client->photo() : QImage();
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
    Video()->exec();
}

std::optional<QDate> NivoContext::pickDate(const QDate &initial)
{
    TBrDateForm *form = BrDateForm();
    // The form is kept between calls, so the date is set each time; otherwise it would open on the
    // last one picked.
    form->setDate(initial);
    // Closing without accepting gives nullopt, so that the caller can tell it from picking the
    // initial date again.
    if (form->exec() != QDialog::Accepted)
        return std::nullopt;
    return form->date();
}

shared::TYEditor &NivoContext::reportEditor()
{
    return *YEditor();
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
    // The overlay and the rows have to go in before exec(), which returns only once the atlas is
    // closed.
    m_menuP->setAtlasOverlay(1);
    Auri2()->setOverlayReading(rows);
    Auri2()->exec();
}

} // namespace nivo
