/*
 * Shrinks and moves windows so that they fit the free area of their screen.
 * fitEveryWindowToScreen() puts one event filter on the application, which passes each widget
 * being shown to fitToScreen(); that function sorts out the real windows and does the arithmetic.
 * scrollable() complements it by letting contents scroll once their window has been made smaller.
 */
#include "platform/startup/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

namespace platform {
namespace {

// A window manager's usual frame: the frame is unknown before the first
// showing, and some platforms report a thinner one.
const QMargins kUsualFrame(4, 30, 4, 4);

class ScreenFitter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sees child widgets too; fitToScreen() turns them away.
        if (event->type() == QEvent::Show && watched->isWidgetType())
            fitToScreen(static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

void fitToScreen(QWidget *window)
{
    // Popups, tool tips and the like place themselves, and a maximised or full-screen window
    // already has its size from the system.
    const Qt::WindowType type = window->windowType();
    if (!window->isWindow() || (type != Qt::Window && type != Qt::Dialog)
        || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
    if (!(window->windowFlags() & Qt::FramelessWindowHint))
        frame = QMargins(qMax(frame.left(), kUsualFrame.left()), qMax(frame.top(), kUsualFrame.top()),
                         qMax(frame.right(), kUsualFrame.right()), qMax(frame.bottom(), kUsualFrame.bottom()));

    // The minimum size wins over the room. With 1366x728 free and the usual frame the room is
    // 1358x694: a 1400x900 window shrinks to that, but one with a minimum height of 750 stays 750
    // high.
    const QSize room = free.size().shrunkBy(frame);
    const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);

    // The frame inside the free area, the top left corner first.
    QRect placed = window->geometry().marginsAdded(frame);
    // Left and top come last, so a window still too large overflows to the right and below,
    // keeping its title bar in reach.
    placed.moveRight(qMin(placed.right(), free.right()));
    placed.moveBottom(qMin(placed.bottom(), free.bottom()));
    placed.moveLeft(qMax(placed.left(), free.left()));
    placed.moveTop(qMax(placed.top(), free.top()));
    const QPoint shift = placed.topLeft() - window->geometry().marginsAdded(frame).topLeft();
    if (!shift.isNull())
        window->move(window->pos() + shift);
}

void fitEveryWindowToScreen()
{
    QCoreApplication *application = QCoreApplication::instance();
    const QString name = QStringLiteral("ScreenFitter");
    // The named child marks the work as done; a second call adds no second filter.
    if (application->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *fitter = new ScreenFitter(application);
    fitter->setObjectName(name);
    application->installEventFilter(fitter);
}

QScrollArea *scrollable(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setObjectName(content->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // The area takes ownership of the content.
    area->setWidget(content);
    return area;
}

} // namespace platform
