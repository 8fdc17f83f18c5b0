/*
 * Finds out whether a shown window can be used on its screen, and gives tests an offscreen screen
 * of a chosen size. fitProblems() compares the window's frame with the screen's free area and
 * follows each visible button up through its parents with cutOff(). checkFits() gathers those
 * problems for the page in view and then for the other notebook pages, and fails the test only
 * after the last, so one run names them all.
 */
#include "tests/support/ScreenFit.h"

#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QMargins>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>

namespace testsupport {
namespace {

// A window manager's usual frame, for platforms that report a thinner one.
const QMargins kUsualFrame(4, 30, 4, 4);

QString describe(const QRect &r)
{
    return QStringLiteral("%1×%2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// The part of `widget` that the user can see or scroll to: what shows of
// it through its ancestors, up to the window or to the scroll area that
// holds it (which is then what has to show).
QString cutOff(const QWidget *widget, const QWidget *window)
{
    const QWidget *part = widget;
    QRect shown = widget->rect();
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        // Moves the rectangle into the parent's coordinates at each step: a button at (10, 5) in a
        // panel at (100, 50) is compared as (10, 5) with the panel and as (110, 55) with the
        // window.
        shown.translate(part->pos());
        // A viewport is a child of its scroll area, so the area is found one level above `parent`.
        if (auto *scroll = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
            scroll && scroll->viewport() == parent) {
            // Inside a scroll area: the area itself must show.
            return cutOff(scroll, window);
        }
        if (!parent->rect().contains(shown))
            return QStringLiteral("cut off by %1 (%2 shows %3 of it)")
                .arg(parent->objectName().isEmpty() ? QString::fromLatin1(parent->metaObject()->className())
                                                    : parent->objectName(),
                     describe(parent->rect()), describe(parent->rect() & shown));
        // Tested after the comparison, so the window's own edges count too.
        if (parent == window)
            return QString();
        part = parent;
    }
    return QString();
}

} // namespace

void useOffscreenScreen(const QSize &size)
{
    // With no platform named the test goes offscreen; another one, such as xcb, is kept.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("offscreen"))
        return;
    // The size in the name keeps tests for different screens from overwriting each other's file.
    const QString config = QDir::temp().filePath(
        QStringLiteral("suite-screen-%1x%2.json").arg(size.width()).arg(size.height()));
    const QByteArray json = QStringLiteral(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, )"
                                           R"("width": %1, "height": %2, "logicalDpi": 96, "dpr": 1}]})")
                                .arg(size.width())
                                .arg(size.height())
                                .toUtf8();
    if (!writeFile(config, json))
        qFatal("cannot write %s", qPrintable(config));
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
}

QStringList fitProblems(const QWidget *window)
{
    QStringList problems;
    const QRect free = window->screen()->availableGeometry();
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins reported(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                            outer.bottom() - inner.bottom());
    // Each side takes the larger margin: where the platform draws no frame, a 1000×700 window
    // counts as 1008×734.
    const QRect frame = inner.marginsAdded(
        window->windowFlags() & Qt::FramelessWindowHint
            ? reported
            : QMargins(qMax(reported.left(), kUsualFrame.left()), qMax(reported.top(), kUsualFrame.top()),
                       qMax(reported.right(), kUsualFrame.right()), qMax(reported.bottom(), kUsualFrame.bottom())));
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        ; // the window system gives it the screen
    else if (frame.width() > free.width() || frame.height() > free.height())
        problems << QStringLiteral("%1 is %2 with its frame, the screen's free area %3")
                        .arg(window->objectName(), describe(frame), describe(free));
    else if (!free.contains(frame))
        problems << QStringLiteral("%1 stands at %2, outside the screen's free area %3")
                        .arg(window->objectName(), describe(frame), describe(free));

    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        // Leaves out buttons on hidden pages, which checkFits() brings up in turn, and those of
        // child windows, which findChildren() also returns.
        if (!button->isVisibleTo(window) || button->window() != window)
            continue;
        const QString problem = cutOff(button, window);
        if (!problem.isEmpty())
            problems << QStringLiteral("%1 button \"%2\" %3")
                            .arg(window->objectName(), button->text().isEmpty() ? button->objectName() : button->text(),
                                 problem);
    }
    return problems;
}

void checkFits(QWidget *window, const QString &shotName)
{
    QStringList problems = fitProblems(window);
    saveShot(window, shotName);
    // Every page of the window's notebooks.
    for (QTabWidget *notebook : window->findChildren<QTabWidget *>()) {
        if (notebook->window() != window)
            continue;
        const int shown = notebook->currentIndex();
        for (int page = 0; page < notebook->count(); ++page) {
            if (page == shown)
                continue;
            notebook->setCurrentIndex(page);
            problems << fitProblems(window);
            saveShot(window, shotName + u'_' + notebook->tabText(page).remove(u'&'));
        }
        // The page shown at first comes back, so the test goes on with the window as it was.
        notebook->setCurrentIndex(shown);
    }
    // A problem outside the notebook turns up again with each page.
    problems.removeDuplicates();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
}

} // namespace testsupport
