/*
 * Owns the settings, tables and main window, and creates the two dialogs on first request. The
 * main window calls back through TForm2Host for the agreement and the about box, and both run
 * modally.
 */
#include "refs/tirna_vole/TirnaVoleContext.h"

#include "refs/tirna_vole/RemedyTables.h"
#include "refs/tirna_vole/TForm1.h"
#include "refs/tirna_vole/TForm2.h"
#include "refs/tirna_vole/TirnaVoleSettings.h"
#include "platform/forms/BuiltOnce.h"
#include "shared/TIns2.h"

namespace tirnavole {

// Members are built in declaration order, so the settings and tables exist before the window that
// takes references to them, and outlive it on destruction.
TirnaVoleContext::TirnaVoleContext(const QString &programFolder)
    : m_settings(std::make_unique<TirnaVoleSettings>(programFolder)), m_tables(std::make_unique<RemedyTables>()),
      m_form2(std::make_unique<TForm2>(*m_tables, *m_settings, *this))
{
}

TirnaVoleContext::~TirnaVoleContext() = default;

TForm1 *TirnaVoleContext::Form1()
{
    return platform::once(m_form1, [this] { return new TForm1(m_form2.get()); });
}

shared::TIns2 *TirnaVoleContext::Ins2()
{
    return platform::once(m_ins2, [this] { return new shared::TIns2(*this, m_form2.get()); });
}

bool TirnaVoleContext::askAgreement()
{
    if (shared::TIns2::isAccepted(*this))
        return true;
    Ins2()->exec();
    // exec() returns once the dialog has closed, so the answer is known here.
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
