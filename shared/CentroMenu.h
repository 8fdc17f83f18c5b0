#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace platform {
class Table;
}

namespace shared {

// Menus built with the object names of the old forms: a submenu and its
// menu item carry the same name.
QMenu *addNamedMenu(QMenuBar *bar, QMenu *parent, const char *name, const QString &caption);
QAction *addNamedItem(QMenu *menu, const char *name, const QString &caption);

// The settings submenus of a main window that store one field of the
// practice record `Centro` each: choosing an item stores its value, checks
// it and unchecks the others of its submenu. A value that could not be
// stored is not shown either.
class CentroMenu : public QObject
{
    Q_OBJECT
public:
    struct Item
    {
        const char *name;
        const char *caption; // UTF-8
        int value;
    };

    // `centro` gives the open practice record; errors are shown over `owner`.
    CentroMenu(QWidget *owner, std::function<platform::Table *()> centro);

    QMenu *addGroup(QMenu *parent, const char *name, const QString &caption, const QString &hint,
                    const char *field, std::initializer_list<Item> items);
    // Checks in each group the item of the value `Centro` holds (nothing
    // for a value outside the group); `valueOf` may read a field otherwise.
    void checkAll(const std::function<int(const QString &field)> &valueOf);
    // Stores `value` in `field` of `Centro` and posts it; false, after
    // telling the user, when it could not.
    bool store(const QString &field, int value);

private:
    struct Group
    {
        QString field;
        QList<QPair<QAction *, int>> items;
    };

    void choose(int group, int value);
    static void check(const Group &group, int value);

    QWidget *m_owner;
    std::function<platform::Table *()> m_centro;
    QList<Group> m_groups;
};

} // namespace shared
