#pragma once

#include <QString>

#include <memory>

namespace shared {
class TAboutBox1;
class TIns2;
class TValorIndice;
class Tinfo3;
class TsWeb;
} // namespace shared

namespace kolvar {

class TBases;
class TMenuP;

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
    shared::TValorIndice *ValorIndice() const { return m_valorIndice; }
    shared::TsWeb *sWeb() const { return m_sWeb; }
    shared::TIns2 *Ins2() const { return m_ins2; }
    shared::TAboutBox1 *AboutBox1() const { return m_aboutBox1; }
    shared::Tinfo3 *info3() const { return m_info3; }

private:
    std::unique_ptr<TMenuP> m_menuP;
    std::unique_ptr<TBases> m_bases;
    // Dialogs are children of the main window, which deletes them.
    shared::TValorIndice *m_valorIndice = nullptr;
    shared::TsWeb *m_sWeb = nullptr;
    shared::TIns2 *m_ins2 = nullptr;
    shared::TAboutBox1 *m_aboutBox1 = nullptr;
    shared::Tinfo3 *m_info3 = nullptr;
};

} // namespace kolvar
