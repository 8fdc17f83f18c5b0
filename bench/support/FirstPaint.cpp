/*
 * Catches the moment a window is first painted and passes it between processes. A PaintWatch
 * filters the application's events until a matching widget is painted, then queues its callback
 * and deletes itself. endAtFirstPaint uses one in the child to print the time and quit, and
 * paintedAt finds that line in the parent. The QApplication must exist before a watch is made, as
 * the watch is its child.
 */
#include "bench/support/FirstPaint.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace benchsupport {

namespace {

class PaintWatch : public QObject
{
public:
    PaintWatch(std::function<bool(QWidget *)> matches, std::function<void()> painted)
        : QObject(qApp), m_matches(std::move(matches)), m_painted(std::move(painted))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type is tested before the matcher runs, which makes the cast to QWidget valid.
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType()
            && m_matches(static_cast<QWidget *>(watched))) {
            m_seen = true;
            qApp->removeEventFilter(this);
            // Queued: the window's children are painted after it, within
            // the same event.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_painted();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        // False lets the event go on to its widget, so watching does not stop the painting.
        return false;
    }

private:
    std::function<bool(QWidget *)> m_matches;
    std::function<void()> m_painted;
    bool m_seen = false;
};

} // namespace

qint64 monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void afterFirstPaint(std::function<bool(QWidget *)> matches, std::function<void()> painted)
{
    new PaintWatch(std::move(matches), std::move(painted));
}

void endAtFirstPaint(QWidget *window, std::function<void()> painted)
{
    // The QPointer turns null if the window is destroyed first, and then no widget matches.
    const QPointer<QWidget> target(window);
    afterFirstPaint([target](QWidget *widget) { return widget == target; },
                    [painted = std::move(painted)] {
                        // Taken before `painted` runs, so that its work does not count in the
                        // printed time.
                        const qint64 at = monotonicNs();
                        if (painted)
                            painted();
                        std::printf("painted %lld\n", static_cast<long long>(at));
                        std::fflush(stdout);
                        QCoreApplication::exit(0);
                    });
}

qint64 paintedAt(const QByteArray &childOutput)
{
    for (const QByteArray &line : childOutput.split('\n')) {
        if (line.startsWith("painted "))
            return line.mid(8).trimmed().toLongLong();
    }
    return -1;
}

} // namespace benchsupport
