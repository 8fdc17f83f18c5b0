#include "refs/tirna_vole/TirnaVoleContext.h"

#include "refs/tirna_vole/RemedyTables.h"
#include "refs/tirna_vole/TForm1.h"
#include "refs/tirna_vole/TForm2.h"
#include "refs/tirna_vole/TirnaVoleSettings.h"
#include "shared/TIns2.h"

namespace tirnavole {

TirnaVoleContext::TirnaVoleContext(const QString &programFolder)
    : m_settings(std::make_unique<TirnaVoleSettings>(programFolder)), m_tables(std::make_unique<RemedyTables>()),
      m_form2(std::make_unique<TForm2>(*m_tables, *m_settings, *this))
{
}

TirnaVoleContext::~TirnaVoleContext() = default;

TForm1 *TirnaVoleContext::Form1()
{
    if (!m_form1)
        m_form1 = new TForm1(m_form2.get());
    return m_form1;
}

shared::TIns2 *TirnaVoleContext::Ins2()
{
    if (!m_ins2)
        m_ins2 = new shared::TIns2(*this, m_form2.get());
    return m_ins2;
}

bool TirnaVoleContext::askAgreement()
{
    if (shared::TIns2::isAccepted(*this))
        return true;
    Ins2()->exec();
    return !m_ins2->refused();
}

void TirnaVoleContext::showAbout()
{
    Form1()->exec();
}

QString TirnaVoleContext::programFolder() const
{
    return m_settings->programFolder();
}

QString TirnaVoleContext::settingsFileName() const
{
    return TirnaVoleSettings::settingsFileName();
}

} // namespace tirnavole
