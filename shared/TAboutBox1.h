#pragma once

#include "platform/forms/Form.h"

class QFrame;
class QLabel;
class QTimer;

namespace shared {

class SharedHost;

// The splash and about box of Kolvar and NIVO: a borderless window of
// which only its shapes show. Its timer runs from the box's creation, so
// shown as a splash at start-up it closes at the first tick (or at once
// when start-up took longer); later showings find the timer off and close
// only on a click.
class TAboutBox1 : public platform::Form
{
    Q_OBJECT
public:
    // The program's texts and splash time: Kolvar 2000 ms, NIVO 5000 ms.
    enum class Product { Kolvar, Nivo };

    explicit TAboutBox1(const SharedHost &host, QWidget *parent = nullptr);
    TAboutBox1(const SharedHost &host, Product product, QWidget *parent = nullptr);

    // Starts the timer only when it is not running, so a splash shown after a
    // slow start-up keeps the tick that is already due.
    void startSplashTimer();
    // The start-up showing: closes at the timer's tick or on a click.
    int showAsSplash();
    // The help menu's showing: closes only on a click.
    int showFromMenu();

    // Draws the box's picture.
    static QPixmap picture(int side);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void Timer1Timer();

private:
    QWidget *Shape1 = nullptr;
    QWidget *Shape2 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QFrame *Panel1 = nullptr;
    QTimer *Timer1 = nullptr;
};

} // namespace shared
