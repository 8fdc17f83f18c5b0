/*
 * Replaces QDialog's handling of keys, showing and closing. A showing asked for by the program
 * prepares the buttons the window has by then and runs FormShow. Closing a visible window passes
 * through confirmDropWork, which puts the question that unsavedWork calls for and leads to
 * saveWork, discardWork or a refused close. Derived windows supply the state, the texts and the
 * storing; the order of steps is kept here.
 */
#include "platform/forms/Form.h"

#include "platform/messages/Messages.h"
#include "platform/placement/WindowPlacement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

namespace platform {
namespace {

// Enter on a focused button clicks it, as the old forms did; the button
// itself no longer does so once it is not auto-default.
class ButtonEnter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            auto *button = qobject_cast<QPushButton *>(watched);
            if (button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                // Returning true ends the key press here, so neither the button nor the form sees
                // it after the click.
                button->click();
                return true;
            }
        }
        return false;
    }
};

} // namespace

Form::Form(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_buttonEnter(new ButtonEnter(this))
{
}

bool isProgramShowing(const QShowEvent *event)
{
    return !event->spontaneous();
}

void Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!isProgramShowing(event))
        return;
    // Without auto-default buttons QDialog picks no default button to
    // press on Enter.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        // Showing the window again installs the same filter again; Qt then only moves it, so one
        // Enter still gives one click.
        button->installEventFilter(m_buttonEnter);
    }
    // Runs last: a button that FormShow creates is not prepared until the next showing.
    FormShow();
}

bool Form::confirmDropWork()
{
    switch (unsavedWork()) {
    case UnsavedWork::None:
        return true;
    case UnsavedWork::Changes:
        return confirmDropChanges(unsavedWorkText(), [this] { return saveWork(); }, [this] { discardWork(); });
    case UnsavedWork::Unfinished:
        if (!Messages::askYesNo(unsavedWorkText(), std::nullopt, this))
            return false;
        discardWork();
        return true;
    }
    return true;
}

bool Form::confirmDropChanges(const QString &name, const std::function<bool()> &save,
                              const std::function<void()> &discard)
{
    const QString question =
        name.isEmpty() ? QStringLiteral("Salvar Cambios?") : QStringLiteral("Salvar Cambios %1?").arg(name);
    switch (Messages::askYesNoCancel(question, std::nullopt, this)) {
    case MessageAnswer::Yes:
        // A failed save answers false, which keeps the window open with its changes.
        return save();
    case MessageAnswer::No:
        discard();
        return true;
    default:
        return false;
    }
}

void Form::closeEvent(QCloseEvent *event)
{
    // A hidden window loses nothing by closing again.
    if (isVisible() && !confirmDropWork()) {
        // An ignored close event makes close() return false and leaves the window showing.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void Form::keepCentredOnScreen()
{
    // Qualified because the member of the same name hides the free function.
    platform::keepCentredOnScreen(this, [this] { fitToFrame(); });
}

void Form::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Accepted, so the key goes no further and QDialog does not reject on Escape.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace platform
