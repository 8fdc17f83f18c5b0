/*
 * Turns a window's menus into a flat list of indented lines and back. of() walks the menu bar
 * through the recursive outline(), write() puts the window's state in a head line before the
 * entries, read() takes the two apart and build() recreates the menus on another bar. Only the
 * tabs and the order of the lines tie an item to its menu.
 */
#include "bench/support/MenuOutline.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <vector>

namespace benchsupport {

namespace {

void outline(const QList<QAction *> &actions, int depth, QStringList *lines)
{
    const QString indent(depth, u'\t');
    for (const QAction *action : actions) {
        if (action->isSeparator()) {
            lines->append(indent + u's');
        } else if (QMenu *menu = action->menu()) {
            // The menu's line goes before its entries, because build() must have the menu open
            // when they come.
            lines->append(indent + QStringLiteral("m ") + action->text());
            outline(menu->actions(), depth + 1, lines);
        } else {
            lines->append(indent + QStringLiteral("a ") + action->text());
        }
    }
}

} // namespace

MenuOutline MenuOutline::of(const QWidget *window)
{
    MenuOutline result;
    result.maximized = window->isMaximized();
    result.size = window->size();
    if (const QMenuBar *bar = window->findChild<QMenuBar *>())
        outline(bar->actions(), 0, &result.lines);
    return result;
}

MenuOutline MenuOutline::read(const QString &path)
{
    MenuOutline result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return result;
    const QStringList head = lines.takeFirst().split(u' ');
    // A head of "0 800 600" means not maximised, 800 by 600. With another number of parts the
    // defaults stay, and the line is still left out of the entries.
    if (head.size() == 3) {
        result.maximized = head[0] == u'1';
        result.size = QSize(head[1].toInt(), head[2].toInt());
    }
    result.lines = lines;
    return result;
}

bool MenuOutline::write(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString head = QStringLiteral("%1 %2 %3").arg(maximized ? 1 : 0).arg(size.width()).arg(size.height());
    return file.write((QStringList{head} + lines).join(u'\n').toUtf8() + '\n') >= 0;
}

void MenuOutline::build(QMenuBar *bar) const
{
    // The menu open at each depth; depth 0 is the bar.
    std::vector<QWidget *> open{bar};
    for (const QString &line : lines) {
        qsizetype depth = 0;
        while (depth < line.size() && line[depth] == u'\t')
            ++depth;
        // A line deeper than the menus now open has no parent to go to and is skipped.
        if (depth >= qsizetype(open.size()))
            continue;
        // Closes the deeper menus: with the bar, a menu and its submenu open, a line at depth 1
        // cuts the list to 2 and the menu is the parent again.
        open.resize(size_t(depth) + 1);
        QWidget *parent = open.back();
        // Skips the tabs, the kind letter and the space after it: at depth 1 the text starts at
        // index 3.
        const QString text = line.mid(depth + 2);
        const QChar kind = depth < line.size() ? line[depth] : u's';
        if (kind == u'm') {
            QMenu *menu = depth == 0 ? static_cast<QMenuBar *>(parent)->addMenu(text)
                                     : static_cast<QMenu *>(parent)->addMenu(text);
            open.push_back(menu);
        } else if (kind == u'a') {
            if (depth == 0)
                static_cast<QMenuBar *>(parent)->addAction(text);
            else
                static_cast<QMenu *>(parent)->addAction(text);
        } else if (depth > 0) {
            static_cast<QMenu *>(parent)->addSeparator();
        } else {
            static_cast<QMenuBar *>(parent)->addSeparator();
        }
    }
}

} // namespace benchsupport
