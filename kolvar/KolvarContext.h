#pragma once

#include <QString>

#include <memory>

namespace platform {
class VideoCap;
}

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

namespace kolvar {

class TBases;
class TCentre1;
class TClient;
class TComm5;
class TMenuP;
class TPuntsAcu;
class TVernal;
class Tconsulta5;

// Creates Kolvar's windows once, in start-up order with the main window
// first, and hands them out by their instance names; windows reach each
// other through it. The main window is the host of the shared windows.
class KolvarContext
{
public:
    // `programFolder` is the folder the program works in: the executable's
    // folder in use, a copy of the shipped tree in tests.
    explicit KolvarContext(const QString &programFolder);
    KolvarContext();
    ~KolvarContext();
    KolvarContext(const KolvarContext &) = delete;
    KolvarContext &operator=(const KolvarContext &) = delete;

    TMenuP *MenuP() const { return m_menuP.get(); }
    TBases *Bases() const { return m_bases.get(); }
    Tconsulta5 *consulta5() const { return m_consulta5; }
    shared::TValorIndice *ValorIndice() const { return m_valorIndice; }
    TComm5 *Comm5() const { return m_comm5; }
    shared::TsWeb *sWeb() const { return m_sWeb; }
    shared::TIns2 *Ins2() const { return m_ins2; }
    shared::TAboutBox1 *AboutBox1() const { return m_aboutBox1; }
    shared::Tinfo3 *info3() const { return m_info3; }
    shared::TYEditor *YEditor() const { return m_yEditor; }
    TPuntsAcu *PuntsAcu() const { return m_puntsAcu; }
    TCentre1 *Centre1() const { return m_centre1; }
    shared::TVideo2 *Video2() const { return m_video2; }
    TClient *Client() const { return m_client; }
    shared::TZm1 *Zm1() const { return m_zm1; }
    TVernal *Vernal() const { return m_vernal; }

private:
    std::unique_ptr<TMenuP> m_menuP;
    std::unique_ptr<TBases> m_bases;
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
    // The one capture window of the run, shared by the photo windows.
    std::unique_ptr<platform::VideoCap> m_videoCap;
    shared::TVideo2 *m_video2 = nullptr;
    TClient *m_client = nullptr;
    shared::TZm1 *m_zm1 = nullptr;
    TVernal *m_vernal = nullptr;
};

} // namespace kolvar
