/*
 * Builds named menus and keeps groups of checkable items in step with fields of a table. Each
 * group stands for one field and each item for a value of it. Choosing an item stores its value
 * and then sets the ticks again, while checkAll() sets them from values the caller supplies.
 */
#include "shared/CentroMenu.h"

#include "platform/messages/Messages.h"
#include "platform/table/Table.h"

#include <QMenu>
#include <QMenuBar>

namespace shared {

QMenu *addNamedMenu(QMenuBar *bar, QMenu *parent, const char *name, const QString &caption)
{
    // `bar` is used only when there is no parent, so it may be null otherwise; addGroup relies on
    // this.
    QMenu *menu = parent ? parent->addMenu(caption) : bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction *addNamedItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

CentroMenu::CentroMenu(QWidget *owner, std::function<platform::Table *()> centro)
    : QObject(owner), m_owner(owner), m_centro(std::move(centro))
{
}

QMenu *CentroMenu::addGroup(QMenu *parent, const char *name, const QString &caption, const QString &hint,
                            const char *field, std::initializer_list<Item> items)
{
    QMenu *menu = addNamedMenu(nullptr, parent, name, caption);
    menu->menuAction()->setStatusTip(hint);
    menu->menuAction()->setToolTip(hint);
    Group group{QString::fromLatin1(field), {}};
    // Taken before the append below, so it is the position this group will get. The handlers keep
    // the index because a pointer into the list could dangle when it grows.
    const int index = int(m_groups.size());
    for (const Item &item : items) {
        QAction *action = addNamedItem(menu, item.name, QString::fromUtf8(item.caption));
        action->setCheckable(true);
        group.items.append({action, item.value});
        const int value = item.value;
        connect(action, &QAction::triggered, this, [this, index, value] { choose(index, value); });
    }
    m_groups.append(group);
    return menu;
}

void CentroMenu::checkAll(const std::function<int(const QString &)> &valueOf)
{
    for (const Group &group : std::as_const(m_groups))
        check(group, valueOf(group.field));
}

void CentroMenu::check(const Group &group, int value)
{
    // A value that belongs to no item clears the whole group. setChecked() does not emit
    // triggered(), so nothing is stored from here.
    for (const auto &[action, itemValue] : group.items)
        action->setChecked(itemValue == value);
}

bool CentroMenu::store(const QString &field, int value)
{
    platform::Table *centro = m_centro();
    // Stops at the first step that fails, so a value that was not accepted is never posted.
    if (centro->edit() && centro->setValue(field, value) && centro->post())
        return true;
    // Read before cancel(), which could replace the error.
    const QString reason = centro->errorString();
    centro->cancel();
    platform::Messages::error(reason, m_owner);
    return false;
}

void CentroMenu::choose(int group, int value)
{
    const Group &items = m_groups.at(group);
    const platform::Table *centro = m_centro();
    if (!store(items.field, value))
        value = centro->isActive() ? centro->asInteger(items.field) : -1;
    // Needed after success too: Qt toggles a checkable action when it is clicked, so choosing the
    // ticked item again would leave the group without a tick.
    check(items, value);
}

} // namespace shared
