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

// Creates Petalux's windows once, in start-up order with the main window
// first, hands them out by their instance names, and is the host of the
// main window and of the flower and elixir windows.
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
    TflorsBach *florsBach() const { return m_florsBach; }
    shared::TZm1 *Zm1() const { return m_zm1; }
    TTolcan01 *Tolcan01() const { return m_tolcan01; }
    TAcer *Acer() const { return m_acer; }
    TAcercaDe *AcercaDe() const { return m_acercaDe; }
    shared::TIns2 *Ins2() const { return m_ins2; }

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
