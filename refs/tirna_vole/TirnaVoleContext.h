#pragma once

#include "refs/tirna_vole/TForm2Host.h"
#include "shared/SharedHost.h"

#include <memory>

namespace shared {
class TIns2;
}

namespace tirnavole {

class RemedyTables;
class TForm1;
class TForm2;
class TirnaVoleSettings;

// The program: its tables and its windows, kept until the program ends. The
// main window is created first; the about box and the agreement when they
// are asked for, after the main window is on the screen.
class TirnaVoleContext : public TForm2Host, public shared::SharedHost
{
public:
    // `programFolder`: the executable's folder in use, a copy of the shipped
    // tree in tests.
    explicit TirnaVoleContext(const QString &programFolder);
    ~TirnaVoleContext() override;
    TirnaVoleContext(const TirnaVoleContext &) = delete;
    TirnaVoleContext &operator=(const TirnaVoleContext &) = delete;

    TForm2 *Form2() const { return m_form2.get(); }
    TForm1 *Form1();
    // Most starts find the agreement accepted.
    shared::TIns2 *Ins2();
    RemedyTables *Tables() const { return m_tables.get(); }
    TirnaVoleSettings *Settings() const { return m_settings.get(); }

    // TForm2Host
    bool askAgreement() override;
    void showAbout() override;
    // shared::SharedHost
    QString programFolder() const override;
    QString settingsFileName() const override;

private:
    std::unique_ptr<TirnaVoleSettings> m_settings;
    std::unique_ptr<RemedyTables> m_tables;
    std::unique_ptr<TForm2> m_form2;
    TForm1 *m_form1 = nullptr;
    shared::TIns2 *m_ins2 = nullptr;
};

} // namespace tirnavole
