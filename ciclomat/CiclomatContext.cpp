/*
 * Makes the main window with this object as its host, parents the about box to it and runs the box
 * on request.
 */
#include "ciclomat/CiclomatContext.h"

#include "ciclomat/TAboutBox1.h"
#include "ciclomat/TBioR.h"

namespace ciclomat {

CiclomatContext::CiclomatContext(const QString &programFolder)
    : m_programFolder(programFolder)
    , m_bioR(std::make_unique<TBioR>(*this))
    , m_aboutBox1(std::make_unique<TAboutBox1>(m_bioR.get()))
{
}

CiclomatContext::~CiclomatContext() = default;

void CiclomatContext::showAbout()
{
    m_aboutBox1->exec();
}

} // namespace ciclomat
