#pragma once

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
// first, and hands them out by their instance names.
class PetaluxContext
{
public:
    // `programFolder`: the executable's folder in use, a copy of the
    // shipped tree in tests.
    explicit PetaluxContext(const QString &programFolder);
    PetaluxContext();
    ~PetaluxContext();
    PetaluxContext(const PetaluxContext &) = delete;
    PetaluxContext &operator=(const PetaluxContext &) = delete;

    TElixir *Elixir() const { return m_elixir.get(); }
    TflorsBach *florsBach() const { return m_florsBach; }
    shared::TZm1 *Zm1() const { return m_zm1; }
    TTolcan01 *Tolcan01() const { return m_tolcan01; }
    TAcer *Acer() const { return m_acer; }
    TAcercaDe *AcercaDe() const { return m_acercaDe; }
    shared::TIns2 *Ins2() const { return m_ins2; }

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
