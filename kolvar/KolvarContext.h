#pragma once

#include "kolvar/ClientHost.h"
#include "kolvar/ConsultationHost.h"
#include "kolvar/MenuHost.h"
#include "refs/reference/ReferenceHost.h"

#include <QString>

#include <memory>

namespace platform {
class VideoCap;
}

namespace silvarium {
class PlantHost;
class TPlantes;
} // namespace silvarium

namespace shared {
class TAboutBox1;
class TIns2;
class TValorIndice;
class TVideo2;
class TYEditor;
class TZm1;
class Tinfo3;
class TsWeb;
} // namespace shared

namespace kolvar::elements {
class KolvarElementsHost;
class TEle9;
} // namespace kolvar::elements

namespace petalux {
class TAcer;
class TTolcan01;
class TflorsBach;
} // namespace petalux

namespace kolvar {

class KolvarSettings;
class TBases;
class TCentre1;
class TClient;
class TComm5;
class TMenuP;
class TPuntsAcu;
class TVernal;
class Tconsulta5;

// Creates the data module, the settings and the main window, and hands out
// Kolvar's other windows by their instance names, each built once, the first
// time it is asked for: the start-up shows the main window without waiting
// for windows the user may never open. It is the host through which the windows open each other;
// the main window is the host of the shared windows.
class KolvarContext : public MenuHost, public ClientHost, public ConsultationHost, public petalux::ReferenceHost
{
public:
    // `programFolder` is the folder the program works in: the executable's
    // folder in use, a copy of the shipped tree in tests.
    explicit KolvarContext(const QString &programFolder);
    KolvarContext();
    ~KolvarContext() override;
    KolvarContext(const KolvarContext &) = delete;
    KolvarContext &operator=(const KolvarContext &) = delete;

    TMenuP *MenuP() const { return m_menuP.get(); }
    TBases *Bases() const { return m_bases.get(); }
    KolvarSettings *Settings() const { return m_settings.get(); }
    // The other windows are built when first asked for.
    Tconsulta5 *consulta5();
    shared::TValorIndice *ValorIndice();
    TComm5 *Comm5();
    shared::TsWeb *sWeb();
    shared::TIns2 *Ins2();
    shared::TAboutBox1 *AboutBox1();
    shared::Tinfo3 *info3();
    shared::TYEditor *YEditor();
    TPuntsAcu *PuntsAcu();
    TCentre1 *Centre1();
    shared::TVideo2 *Video2();
    TClient *Client();
    shared::TZm1 *Zm1();
    elements::TEle9 *Ele9();
    TVernal *Vernal();
    petalux::TflorsBach *florsBach();
    petalux::TTolcan01 *Tolcan01();
    petalux::TAcer *Acer();
    silvarium::TPlantes *Plantes();

    // MenuHost
    bool askAgreement() override;
    void showSplash() override;
    void showAbout() override;
    void showHelpPage(const QString &path) override;
    void openClients() override;
    void openConsultation() override;
    void openPracticeData() override;
    void openHomeopathy() override;
    void openBachFlowers() override;
    void openElixirs() override;
    void openPlants() override;
    void openPointBrowser() override;
    void openFullScale() override;

    // ClientHost and ConsultationHost
    void startReading() override;
    void capturePhoto() override;
    void showEnlargedPhoto() override;
    void showFiveElements(int selectedReading) override;
    bool showTextFile(const QString &path) override;
    shared::TYEditor &reportEditor() override;

    // petalux::ReferenceHost: Kolvar's flower window has no symptom search
    // and its elixir window no "Acerca de...".
    QString programFolder() const override;
    void showPictureZoom() override;

private:
    std::unique_ptr<TBases> m_bases;
    std::unique_ptr<KolvarSettings> m_settings;
    // Declared before the main window so that they outlive the windows
    // that hold references to them.
    // The one capture window of the run, shared by the photo windows.
    std::unique_ptr<platform::VideoCap> m_videoCap;
    std::unique_ptr<elements::KolvarElementsHost> m_elementsHost;
    std::unique_ptr<silvarium::PlantHost> m_plantHost;
    std::unique_ptr<TMenuP> m_menuP;
    // Dialogs are children of the main window, which deletes them.
    Tconsulta5 *m_consulta5 = nullptr;
    shared::TValorIndice *m_valorIndice = nullptr;
    TComm5 *m_comm5 = nullptr;
    shared::TsWeb *m_sWeb = nullptr;
    shared::TIns2 *m_ins2 = nullptr;
    shared::TAboutBox1 *m_aboutBox1 = nullptr;
    shared::Tinfo3 *m_info3 = nullptr;
    shared::TYEditor *m_yEditor = nullptr;
    TPuntsAcu *m_puntsAcu = nullptr;
    TCentre1 *m_centre1 = nullptr;
    shared::TVideo2 *m_video2 = nullptr;
    TClient *m_client = nullptr;
    shared::TZm1 *m_zm1 = nullptr;
    elements::TEle9 *m_ele9 = nullptr;
    TVernal *m_vernal = nullptr;
    petalux::TflorsBach *m_florsBach = nullptr;
    petalux::TTolcan01 *m_tolcan01 = nullptr;
    petalux::TAcer *m_acer = nullptr; // created as in Petalux, never shown
    silvarium::TPlantes *m_plantes = nullptr;
};

} // namespace kolvar
