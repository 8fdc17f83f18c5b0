#pragma once

#include <QDialog>

class QKeyEvent;
class QShowEvent;

namespace platform {

// Base of the suite's dialog-based windows, so that they keep the old
// forms' keys and showings instead of QDialog's:
// - Esc and Enter that no control of the window took do nothing: no window
//   closes on Esc and no default button is pressed from an edit (the old
//   forms named neither a cancel nor a default button). A focused button
//   still takes Enter.
// - FormShow runs for the program's own showings (show(), exec()) only; a
//   window that the window system restores or exposes again keeps its state.
class Form : public QDialog
{
public:
    explicit Form(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

protected:
    // The window's showing steps; nothing by default.
    virtual void FormShow() {}

    // Centred on the screen, wherever the main window stands.
    void centreOnScreen();

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QObject *m_buttonEnter;
};

// True for a showing the program asked for, false when the window system
// restores or exposes the window again (after minimising, for instance).
[[nodiscard]] bool isProgramShowing(const QShowEvent *event);

} // namespace platform
