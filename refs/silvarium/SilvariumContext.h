#pragma once

#include "refs/reference/PlantSettings.h"
#include "refs/silvarium/PlantPrinting.h"
#include "shared/SharedHost.h"

#include <QString>

#include <memory>

namespace shared {
class TIns2;
class TZm1;
} // namespace shared

namespace silvarium {

class TAcerP;
class TPlantes;

// Creates Silvarium's windows in start-up order, the plant window first,
// and is the host of the plant window and of the shared windows.
class SilvariumContext : public shared::SharedHost, public PrintingPlantHost
{
public:
    // `programFolder`: the executable's folder in use, a copy of the
    // shipped tree in tests.
    explicit SilvariumContext(const QString &programFolder);
    SilvariumContext();
    ~SilvariumContext() override;

    TPlantes *Plantes() const { return m_plantes.get(); }
    // The other windows are built the first time they are asked for: the
    // splash box and the agreement after the plant window is on the screen
    // (most starts find the agreement accepted), the zoom at its first use.
    TAcerP *AcerP();
    shared::TZm1 *Zm1();
    shared::TIns2 *Ins2();

    QString programFolder() const override { return m_programFolder; }
    QString settingsFileName() const override { return QString::fromLatin1(PlantSettings::FileName); }
    void showZoom() override;
    void showAbout() override;
    void greet() override;

private:
    QString m_programFolder;
    std::unique_ptr<TPlantes> m_plantes;
    // Children of the plant window, which deletes them.
    TAcerP *m_acerP = nullptr;
    shared::TZm1 *m_zm1 = nullptr;
    shared::TIns2 *m_ins2 = nullptr;
};

} // namespace silvarium
