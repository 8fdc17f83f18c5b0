#pragma once

#include "nivo/AtlasHost.h"
#include "nivo/ClientHost.h"
#include "nivo/ConsultationHost.h"
#include "nivo/EarReadingHost.h"
#include "nivo/EarReadingRow.h"
#include "nivo/MenuHost.h"
#include "nivo/NivoSettings.h"

#include <QList>

#include <memory>

namespace platform {
class VideoCap;
}

namespace shared {
class TAboutBox1;
class TCentre1;
class TIns2;
class TValorIndice;
class TVideo2;
class TYEditor;
class TZm1;
class TsWeb;
} // namespace shared

namespace nivo {

class TBases;
class TBrDateForm;
class TClient;
class TAuri1;
class TAuri2;
class Tconsulta;
class Tenferm2;
class TMenuP;
class TVideo;

// Creates the data module and the main window, and hands out NIVO's other
// windows by their instance names, each built once, the first time it is
// asked for: the start-up shows the main window without waiting for windows
// the user may never open. A window built with others it needs (the zoom
// with its hosts, the capture windows with theirs) builds them first. It
// works out the folder tree before any window and is the host through which
// the windows reach each other.
class NivoContext : public MenuHost,
                    public ClientHost,
                    public AtlasHost,
                    public EarReadingHost,
                    public ConsultationHost
{
public:
    // `programFolder` is the folder the program works in: the executable's
    // folder in use, a copy of the shipped tree in tests.
    explicit NivoContext(const QString &programFolder);
    NivoContext();
    ~NivoContext() override;
    NivoContext(const NivoContext &) = delete;
    NivoContext &operator=(const NivoContext &) = delete;

    TMenuP *MenuP() const { return m_menuP.get(); }
    TBases *Bases() const { return m_bases.get(); }
    // The other windows are built when first asked for.
    Tconsulta *consulta();
    shared::TValorIndice *ValorIndice();
    shared::TsWeb *sWeb();
    shared::TIns2 *Ins2();
    shared::TCentre1 *Centre1();
    shared::TAboutBox1 *AboutBox1();
    shared::TVideo2 *Video2();
    TClient *Client();
    TAuri1 *Auri1();
    TAuri2 *Auri2();
    TVideo *Video();
    TBrDateForm *BrDateForm();
    shared::TZm1 *Zm1();
    shared::TYEditor *YEditor();
    Tenferm2 *enferm2();

    // MenuHost and ClientHost
    TBases &bases() const override { return *m_bases; }
    const NivoFolders &folders() const override { return m_settings.folders(); }
    const NivoSettings &settings() const override { return m_settings; }
    bool runAgreement() override;
    void showSplash() override;
    void showAbout() override;
    void showWindow(MenuWindow window) override;
    void showHelp(const QString &page) override;
    void showReading() override;
    void showCapture() override;
    void showZoom() override;
    // EarReadingHost
    int readingClientCode() const override;
    QString readingClientName() const override;
    QImage readingClientPhoto() const override;
    bool serialMode() const override;
    QString readingScale() const override;
    void showEarCapture() override;
    std::optional<QDate> pickDate(const QDate &initial) override;
    shared::TYEditor &reportEditor() override;
    // AtlasHost
    int atlasOverlay() const override;
    void setAtlasOverlay(int overlay) override;
    // ConsultationHost
    void showOnAtlas(const QList<EarReadingRow> &rows) override;

private:
    // The one capture window of the run, shared by the two capture windows.
    platform::VideoCap &videoCap();

    NivoSettings m_settings;
    std::unique_ptr<TMenuP> m_menuP;
    std::unique_ptr<TBases> m_bases;
    // Dialogs are children of the main window, which deletes them.
    Tconsulta *m_consulta = nullptr;
    shared::TValorIndice *m_valorIndice = nullptr;
    shared::TsWeb *m_sWeb = nullptr;
    shared::TIns2 *m_ins2 = nullptr;
    shared::TCentre1 *m_centre1 = nullptr;
    shared::TAboutBox1 *m_aboutBox1 = nullptr;
    std::unique_ptr<platform::VideoCap> m_videoCap;
    shared::TVideo2 *m_video2 = nullptr;
    TClient *m_client = nullptr;
    TAuri1 *m_auri1 = nullptr;
    TAuri2 *m_auri2 = nullptr;
    TVideo *m_video = nullptr;
    TBrDateForm *m_brDateForm = nullptr;
    shared::TZm1 *m_zm1 = nullptr;
    shared::TYEditor *m_yEditor = nullptr;
    Tenferm2 *m_enferm2 = nullptr;
};

} // namespace nivo
