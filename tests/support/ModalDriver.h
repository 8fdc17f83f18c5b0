#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

namespace testsupport {

// Answers modal windows as a user would. Every few milliseconds it looks
// at the modal window in front: a visible one it does not pass over is
// noted in `seen` (its object name) and answered; an answer closes it or
// leaves it for a later look. The looks stop with the driver, so a driver
// on the stack never outlives what its answer refers to.
//
// A test answers its program's windows in a class derived from this one
// (answer(), passOver()), or gives the answer as a function.
class ModalDriver : public QObject
{
public:
    using Answer = std::function<void(QWidget *modal)>;

    // Every modal window goes to `answer`; without one it is closed.
    explicit ModalDriver(Answer answer = {});
    // Only `window`, once: `steps` run when it is the modal window in front
    // (shown by the exec() the caller starts next) and close it; when a
    // failed check left it open, it is closed for them. Until then the other
    // drivers leave that window alone.
    ModalDriver(QWidget *window, std::function<void()> steps);
    ~ModalDriver() override;
    ModalDriver(const ModalDriver &) = delete;
    ModalDriver &operator=(const ModalDriver &) = delete;

    QStringList seen; // object names of the windows answered, in order

    // Once mode: the steps ran.
    bool ran() const { return m_ran; }

protected:
    virtual void answer(QWidget *modal);
    // Windows left alone: the window under test, one whose answer is queued.
    virtual bool passOver(QWidget *modal) const;

private:
    void look();
    void release(); // the claim of a driver in once mode

    Answer m_answer;
    bool m_once = false;
    QPointer<QWidget> m_only; // in once mode
    const QWidget *m_claim = nullptr; // `m_only` while its steps are to come or run
    bool m_ran = false;
    QTimer m_poll;
};

} // namespace testsupport
