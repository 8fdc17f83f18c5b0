#pragma once

#include "shared/SharedHost.h"

#include <QMainWindow>

namespace petalux {

class ElixirHost;

// Petalux's main window "ESENCIAS FLORALES": its menu opens the elixir and
// Bach-flower windows; it applies "Reg_Flors.INI", shows the user agreement
// and the splash at start-up, keeps the window colour, and is the host of
// the shared windows.
class TElixir : public QMainWindow, public shared::SharedHost
{
    Q_OBJECT
public:
    TElixir(ElixirHost &host, const QString &programFolder, QWidget *parent = nullptr);

    // shared::SharedHost
    QString programFolder() const override { return m_programFolder; }
    QString settingsFileName() const override;

    // The window colour as six hexadecimal digits, and as a colour value.
    QString windowColor() const { return m_windowColor; }
    quint32 windowColorValue() const { return m_colorValue; }

    // The stored colour, before the window's first paint.
    void FormShow();
    void ElixiresTolcanas1Click();
    void FloresdeBach1Click();
    void Colorventanaprincipal1Click();
    void Acercade1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setColorValue(quint32 value);
    // The agreement and the splash, over the window painted in its colour.
    void greet();

    ElixirHost &m_host;
    bool m_shownOnce = false;
    bool m_agreementAccepted = false; // as the settings said at the start
    QString m_programFolder;
    QString m_windowColor;
    quint32 m_colorValue = 0;
};

} // namespace petalux
