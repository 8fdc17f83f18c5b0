/*
 * Waits for a window's first paint by means of an event filter, then queues a callback on that
 * window.
 */
#include "shared/AfterFirstPaint.h"

#include <QEvent>
#include <QWidget>

namespace shared {

namespace {

class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(QWidget *window, std::function<void()> then)
        : QObject(window), m_window(window), m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            // Removed at once, so a second paint cannot queue the callback again after m_then has
            // been moved from.
            m_window->removeEventFilter(this);
            // Queued: the children are painted after the window, within
            // the same event.
            QMetaObject::invokeMethod(m_window, std::move(m_then), Qt::QueuedConnection);
            // The object is still inside its own handler, so deletion waits for the event loop.
            deleteLater();
        }
        // The event is only observed; returning true would stop the window from painting.
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_then;
};

} // namespace

void afterFirstPaint(QWidget *window, std::function<void()> then)
{
    new FirstPaintWatch(window, std::move(then));
}

} // namespace shared
