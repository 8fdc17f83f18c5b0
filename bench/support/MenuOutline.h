#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class QMenuBar;
class QWidget;

namespace benchsupport {

// The menus of a window and the way it is shown, written by the run of a
// program and read by the bare window that is measured beside it. One line
// per entry: tabs for the depth, then "m " and a menu's title, "a " and an
// item's text, or "s" for a separator.
struct MenuOutline
{
    bool maximized = true;
    QSize size;
    QStringList lines;

    // The first menu bar among `window`'s children; none leaves no lines.
    static MenuOutline of(const QWidget *window);
    static MenuOutline read(const QString &path);
    bool write(const QString &path) const;
    void build(QMenuBar *bar) const;
};

} // namespace benchsupport
