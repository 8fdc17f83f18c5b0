/*
 * Centres windows on their screen with the frame counted in, and corrects the position once the
 * real frame is known. keepCentredOnScreen attaches an event filter to the window: a showing by
 * the program places it with an expected frame, and later expose or move events compare that guess
 * with the frame the window system gave. When they differ, the window is fitted and placed again.
 * Frames learned this way are kept per window and in one program-wide value, the fallback guess
 * for windows not framed yet.
 */
#include "platform/placement/WindowPlacement.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {

QMargins &programFrame()
{
    static QMargins frame;
    return frame;
}

bool isFrameless(const QWidget *window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    const Qt::WindowType type = window->windowType();
    return (flags & Qt::FramelessWindowHint) || type == Qt::Popup || type == Qt::ToolTip
           || type == Qt::SplashScreen
           || ((flags & Qt::CustomizeWindowHint) && !(flags & Qt::WindowTitleHint));
}

bool isMaximised(const QWidget *window)
{
    return window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// The frame the window system has put around the window; none before it
// has framed it (and on platforms that draw no frames).
QMargins framedWith(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    // A hidden window counts as unframed even if it was framed before; Centring's known frame
    // covers that gap.
    return handle && handle->isVisible() ? handle->frameMargins() : QMargins();
}

class Centring : public QObject
{
public:
    // The window is the QObject parent, so it deletes this filter with itself.
    Centring(QWidget *window, std::function<void()> fitToFrame)
        : QObject(window)
        , m_window(window)
        , m_fitToFrame(std::move(fitToFrame))
    {
        setObjectName(name());
        window->installEventFilter(this);
    }

    static QString name() { return QStringLiteral("WindowCentring"); }

    static Centring *of(const QWidget *window)
    {
        // Without Q_OBJECT the class cannot be searched for by type: the name finds the child and
        // the cast confirms it.
        return dynamic_cast<Centring *>(window->findChild<QObject *>(name(), Qt::FindDirectChildrenOnly));
    }

    // The window's frame as last seen framed.
    QMargins knownFrame() const { return m_known; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sits on both the widget and its native window; expose events are taken from
        // the latter.
        if (watched != m_window) {
            if (event->type() == QEvent::Expose && watched == m_window->windowHandle()
                && m_window->windowHandle()->isExposed()) {
                m_exposed = true;
                checkFrame();
            }
            return false;
        }
        switch (event->type()) {
        case QEvent::Show:
            if (event->spontaneous())
                break;
            // The native window exists from the first showing on.
            if (QWindow *handle = m_window->windowHandle())
                handle->installEventFilter(this);
            // Each showing starts over, so the frame is checked again after the next expose.
            m_exposed = false;
            m_settled = false;
            place();
            break;
        case QEvent::Resize:
            // Sized by its own showing steps: centred with the new size.
            if (m_window->isVisible() && !m_exposed && !m_placing)
                place();
            break;
        case QEvent::Move:
            if (m_exposed)
                checkFrame();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void place()
    {
        const QScreen *screen = m_window->screen();
        if (!screen || isMaximised(m_window))
            return;
        // setGeometry can send a Resize at once; the flag keeps that from calling place() again.
        const QScopedValueRollback placing(m_placing, true);
        m_expected = expectedFrame(m_window);
        m_window->setGeometry(centredGeometry(screen->availableGeometry(), m_window->size(), m_expected));
    }

    // Once the window system has framed the window: placed again when the
    // frame is not the one it was placed with.
    void checkFrame()
    {
        if (m_settled)
            return;
        const bool frameless = isFrameless(m_window);
        const QMargins frame = frameless ? QMargins() : framedWith(m_window);
        // Margins not reported yet: m_settled stays false, so a later expose or move tries again.
        if (!frameless && frame.isNull())
            return;
        // Set before placing, because the move that causes would otherwise enter here again.
        m_settled = true;
        if (!frameless && !isMaximised(m_window)) {
            m_known = frame;
            rememberFrame(frame);
        }
        if (frame == m_expected)
            return;
        // Fitting comes first, since place() centres the size the window has by then.
        if (m_fitToFrame) {
            const QScopedValueRollback placing(m_placing, true);
            m_fitToFrame();
        }
        place();
    }

    QWidget *m_window;
    std::function<void()> m_fitToFrame;
    QMargins m_expected; // the frame the window was placed with
    QMargins m_known;
    bool m_exposed = false;
    bool m_settled = false;
    bool m_placing = false;
};

} // namespace

QRect centredGeometry(const QRect &area, const QSize &clientSize, const QMargins &frame)
{
    // With an area of 1920x1040 at 0,0, a client of 800x600 and margins 8, 31, 8, 8 (left, top,
    // right, bottom), the outer size is 816x639, its corner 552,200 and the client's corner
    // 560,231.
    const QSize outer = clientSize.grownBy(frame);
    const QPoint corner(area.left() + qMax(0, (area.width() - outer.width()) / 2),
                        area.top() + qMax(0, (area.height() - outer.height()) / 2));
    return QRect(corner + QPoint(frame.left(), frame.top()), clientSize);
}

QSize innerSize(const QSize &outer, const QMargins &frame)
{
    return outer.shrunkBy(frame).expandedTo(QSize(0, 0));
}

QMargins expectedFrame(const QWidget *window)
{
    if (isFrameless(window))
        return {};
    if (const QMargins own = framedWith(window); !own.isNull())
        return own;
    if (const Centring *centring = Centring::of(window); centring && !centring->knownFrame().isNull())
        return centring->knownFrame();
    return programFrame();
}

void rememberFrame(const QMargins &frame)
{
    programFrame() = frame;
}

void keepCentredOnScreen(QWidget *window, std::function<void()> fitToFrame)
{
    // The first call wins: on a window already kept centred, a later fitToFrame is ignored.
    if (!Centring::of(window))
        new Centring(window, std::move(fitToFrame));
}

} // namespace platform
