#pragma once

#include "nivo/ClientHost.h"
#include "nivo/MenuHost.h"
#include "nivo/NivoFolders.h"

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

class PendingWindow;
class TBases;
class TBrDateForm;
class TClient;
class TMenuP;

// Creates NIVO's windows once, in start-up order with the main window
// first and the consultation before the data module, and hands them out by
// their instance names. It works out the folder tree before any window and
// is the host through which the windows reach each other.
class NivoContext : public MenuHost, public ClientHost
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
    PendingWindow *consulta() const { return m_consulta; }
    TBases *Bases() const { return m_bases.get(); }
    shared::TValorIndice *ValorIndice() const { return m_valorIndice; }
    shared::TsWeb *sWeb() const { return m_sWeb; }
    shared::TIns2 *Ins2() const { return m_ins2; }
    shared::TCentre1 *Centre1() const { return m_centre1; }
    shared::TAboutBox1 *AboutBox1() const { return m_aboutBox1; }
    shared::TVideo2 *Video2() const { return m_video2; }
    TClient *Client() const { return m_client; }
    PendingWindow *Auri1() const { return m_auri1; }
    PendingWindow *Auri2() const { return m_auri2; }
    PendingWindow *Video() const { return m_video; }
    TBrDateForm *BrDateForm() const { return m_brDateForm; }
    shared::TZm1 *Zm1() const { return m_zm1; }
    shared::TYEditor *YEditor() const { return m_yEditor; }
    PendingWindow *enferm2() const { return m_enferm2; }

    // MenuHost and ClientHost
    TBases &bases() const override { return *m_bases; }
    const NivoFolders &folders() const override { return m_folders; }
    bool runAgreement() override;
    void showSplash() override;
    void showAbout() override;
    void showWindow(MenuWindow window) override;
    void showHelp(const QString &page) override;
    void showReading() override;
    void showCapture() override;
    void showZoom() override;

private:
    NivoFolders m_folders;
    std::unique_ptr<TMenuP> m_menuP;
    std::unique_ptr<TBases> m_bases;
    // Dialogs are children of the main window, which deletes them.
    PendingWindow *m_consulta = nullptr;
    shared::TValorIndice *m_valorIndice = nullptr;
    shared::TsWeb *m_sWeb = nullptr;
    shared::TIns2 *m_ins2 = nullptr;
    shared::TCentre1 *m_centre1 = nullptr;
    shared::TAboutBox1 *m_aboutBox1 = nullptr;
    // The one capture window of the run.
    std::unique_ptr<platform::VideoCap> m_videoCap;
    shared::TVideo2 *m_video2 = nullptr;
    TClient *m_client = nullptr;
    PendingWindow *m_auri1 = nullptr;
    PendingWindow *m_auri2 = nullptr;
    PendingWindow *m_video = nullptr;
    TBrDateForm *m_brDateForm = nullptr;
    shared::TZm1 *m_zm1 = nullptr;
    shared::TYEditor *m_yEditor = nullptr;
    PendingWindow *m_enferm2 = nullptr;
};

} // namespace nivo
