#pragma once

#include <QDialog>

#include <functional>

class QCloseEvent;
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
// - Closing a window that holds unsaved work (its close box, or anything
//   that calls close()) asks first; see UnsavedWork.
class Form : public QDialog
{
public:
    // What the window would lose if it closed now.
    enum class UnsavedWork {
        None,
        // Changes that can be stored as they stand: "Salvar Cambios <name>?"
        // Sí stores them (saveWork()), No drops them (discardWork()),
        // Cancelar keeps the window and the changes.
        Changes,
        // Work that cannot be stored half done, such as a reading being
        // taken: the window's own question. Sí drops it (discardWork()), No
        // keeps the window and the work.
        Unfinished,
    };

    explicit Form(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    // Asks as closing does, when the window holds unsaved work. True when
    // the work may go: there was none, it was stored or the user dropped it.
    [[nodiscard]] bool confirmDropWork();

protected:
    // The window's showing steps; nothing by default.
    virtual void FormShow() {}

    virtual UnsavedWork unsavedWork() const { return UnsavedWork::None; }
    // Changes: what "Salvar Cambios" names (may be empty). Unfinished: the
    // whole question.
    virtual QString unsavedWorkText() const { return {}; }
    // Stores the changes; false, after the window's own message, keeps the
    // window as it is.
    [[nodiscard]] virtual bool saveWork() { return true; }
    virtual void discardWork() {}

    // The question of unsaved changes, for a window that moves on to other
    // work (another record) with changes of `name`: true when it may go.
    [[nodiscard]] bool confirmDropChanges(const QString &name, const std::function<bool()> &save,
                                          const std::function<void()> &discard);

    // Centred on the screen at every showing, the window system's frame
    // counted, wherever the main window stands. Called once, when the window
    // is made.
    void keepCentredOnScreen();
    // Sizes the window again once the window system has framed it otherwise
    // than expected (a window whose size is given with its frame); nothing
    // by default.
    virtual void fitToFrame() {}

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QObject *m_buttonEnter;
};

// True for a showing the program asked for, false when the window system
// restores or exposes the window again (after minimising, for instance).
[[nodiscard]] bool isProgramShowing(const QShowEvent *event);

} // namespace platform
