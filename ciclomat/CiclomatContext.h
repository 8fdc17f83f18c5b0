#pragma once

#include "ciclomat/BioRHost.h"

#include <memory>

namespace ciclomat {

class TAboutBox1;
class TBioR;

// Creates Ciclomat's windows in start-up order (the main window first),
// hands them out by their instance names and serves the main window as its
// host.
class CiclomatContext : public BioRHost
{
public:
    // `programFolder`: the executable's folder in use, ending in a separator.
    explicit CiclomatContext(const QString &programFolder);
    ~CiclomatContext() override;
    CiclomatContext(const CiclomatContext &) = delete;
    CiclomatContext &operator=(const CiclomatContext &) = delete;

    TBioR *BioR() const { return m_bioR.get(); }
    TAboutBox1 *AboutBox1() const { return m_aboutBox1.get(); }

    // BioRHost
    QString programFolder() const override { return m_programFolder; }
    void showAbout() override;

private:
    QString m_programFolder;
    // The about box is a child of the main window, so it is declared last
    // and released first.
    std::unique_ptr<TBioR> m_bioR;
    std::unique_ptr<TAboutBox1> m_aboutBox1;
};

} // namespace ciclomat
