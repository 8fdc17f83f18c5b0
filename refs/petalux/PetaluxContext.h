#pragma once

#include "refs/petalux/ElixirHost.h"
#include "refs/reference/ReferenceHost.h"

#include <QString>

#include <memory>

namespace shared {
class TIns2;
class TZm1;
} // namespace shared

namespace petalux {

class TAcer;
class TAcercaDe;
class TElixir;
class TTolcan01;
class TflorsBach;

// Creates Petalux's windows once, the main window first and every other one
// the first time it is asked for (the agreement and the splash box after
// the main window is on the screen), hands them out by their instance
// names, and is the host of the main window and of the flower and elixir
// windows.
class PetaluxContext : public ElixirHost, public ReferenceHost
{
public:
    // `programFolder`: the executable's folder in use, a copy of the
    // shipped tree in tests.
    explicit PetaluxContext(const QString &programFolder);
    PetaluxContext();
    ~PetaluxContext() override;
    PetaluxContext(const PetaluxContext &) = delete;
    PetaluxContext &operator=(const PetaluxContext &) = delete;

    TElixir *Elixir() const { return m_elixir.get(); }
    TflorsBach *florsBach();
    shared::TZm1 *Zm1();
    TTolcan01 *Tolcan01();
    TAcer *Acer();
    TAcercaDe *AcercaDe();
    shared::TIns2 *Ins2();

    // ElixirHost
    bool showAgreement() override;
    void showAbout() override;
    void showElixirs() override;
    void showBachFlowers() override;
    // ReferenceHost: Petalux's flower window has the symptom search and its
    // elixir window the about box.
    QString programFolder() const override;
    void showPictureZoom() override;
    bool hasSymptomSearch() const override { return true; }
    bool hasElixirAbout() const override { return true; }
    void showElixirAbout() override;

private:
    std::unique_ptr<TElixir> m_elixir;
    // Dialogs are children of the main window, which deletes them.
    TflorsBach *m_florsBach = nullptr;
    shared::TZm1 *m_zm1 = nullptr;
    TTolcan01 *m_tolcan01 = nullptr;
    TAcer *m_acer = nullptr;
    TAcercaDe *m_acercaDe = nullptr;
    shared::TIns2 *m_ins2 = nullptr;
};

} // namespace petalux
