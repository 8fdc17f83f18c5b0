#include "platform/startup/AfterPaint.h"

#include <QEvent>
#include <QWidget>

namespace platform {

namespace {

class PaintWait : public QObject
{
public:
    PaintWait(QWidget *window, std::function<void()> then)
        : QObject(window)
        , m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

    void run()
    {
        // Queued: the window's children are painted after it, within the
        // same paint, and the box is shown from a clean event loop.
        QMetaObject::invokeMethod(
            parent(),
            [then = std::move(m_then)] { then(); },
            Qt::QueuedConnection);
        deleteLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == parent() && m_then) {
            watched->removeEventFilter(this);
            run();
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace

void afterNextPaint(QWidget *window, std::function<void()> then)
{
    auto *wait = new PaintWait(window, std::move(then));
    if (!window->isVisible() || window->isMinimized()) {
        window->removeEventFilter(wait);
        wait->run();
    } else if (window->testAttribute(Qt::WA_Mapped)) {
        // Drawn already: one more paint comes at once.
        window->update();
    }
}

} // namespace platform
