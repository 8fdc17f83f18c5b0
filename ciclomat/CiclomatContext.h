#pragma once

#include <memory>

namespace ciclomat {

class TAboutBox1;
class TBioR;

// Creates Ciclomat's windows in start-up order (the main window first) and
// hands them out by their instance names.
class CiclomatContext
{
public:
    CiclomatContext();
    ~CiclomatContext();

    TBioR *BioR() const { return m_bioR.get(); }
    TAboutBox1 *AboutBox1() const { return m_aboutBox1.get(); }

private:
    // The about box is a child of the main window, so it is declared last
    // and released first.
    std::unique_ptr<TBioR> m_bioR;
    std::unique_ptr<TAboutBox1> m_aboutBox1;
};

} // namespace ciclomat
