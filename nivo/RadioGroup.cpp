/*
 * Shows a list of texts as exclusive radio buttons whose ids are their list positions, and emits
 * clicked() when one becomes checked, by the user or through setItemIndex(). Choosing the checked
 * item again emits nothing.
 */
#include "nivo/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace nivo {

RadioGroup::RadioGroup(const QString &title, const QStringList &items, QWidget *parent)
    : QGroupBox(title, parent)
    , m_group(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    // A change toggles two buttons, the old one off and the new one on; the test lets one signal
    // out.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit clicked(id);
    });
    setItems(items);
}

// The checked button goes with the rest, so itemIndex() is -1 afterwards.
void RadioGroup::setItems(const QStringList &items)
{
    for (QAbstractButton *button : m_group->buttons()) {
        m_group->removeButton(button);
        delete button;
    }
    m_items = items;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), this);
        m_group->addButton(button, i);
        layout()->addWidget(button);
    }
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (m_items.isEmpty())
        return;
    // Too large an index selects the last item: 9 among three items becomes 2.
    index = std::min(index, count() - 1);
    if (index < 0) {
        // An exclusive group cannot uncheck its checked button directly.
        m_group->setExclusive(false);
        if (QAbstractButton *checked = m_group->checkedButton())
            checked->setChecked(false);
        m_group->setExclusive(true);
        return;
    }
    m_group->button(index)->setChecked(true);
}

QAbstractButton *RadioGroup::button(int index) const
{
    return m_group->button(index);
}

} // namespace nivo
