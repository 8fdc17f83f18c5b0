#pragma once

#include "refs/petalux/ReferenceHost.h"
#include "shared/SharedHost.h"

#include <QMainWindow>

namespace petalux {

class PetaluxContext;

// Petalux's main window "ESENCIAS FLORALES": its menu opens the elixir and
// Bach-flower windows; it applies "Reg_Flors.INI", shows the user agreement
// and the splash at start-up, keeps the window colour, and is the host of
// the shared and reference windows.
class TElixir : public QMainWindow, public shared::SharedHost, public ReferenceHost
{
    Q_OBJECT
public:
    TElixir(PetaluxContext &context, const QString &programFolder, QWidget *parent = nullptr);

    // shared::SharedHost and ReferenceHost
    QString programFolder() const override { return m_programFolder; }
    QString settingsFileName() const override;
    // ReferenceHost
    void showPictureZoom() override;
    bool hasSymptomSearch() const override { return true; }
    bool hasElixirAbout() const override { return true; }
    void showElixirAbout() override;

    // The window colour as six hexadecimal digits, and as a colour value.
    QString windowColor() const { return m_windowColor; }
    quint32 windowColorValue() const { return m_colorValue; }

    void FormShow();
    void ElixiresTolcanas1Click();
    void FloresdeBach1Click();
    void Colorventanaprincipal1Click();
    void Acercade1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setColorValue(quint32 value);

    PetaluxContext &m_context;
    bool m_shownOnce = false;
    QString m_programFolder;
    QString m_windowColor;
    quint32 m_colorValue = 0;
};

} // namespace petalux
