#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QAbstractButton;

namespace nivo {

// A titled group of radio buttons with one item index, as the old forms'
// radio groups: choosing another item, by a click or by setItemIndex(),
// emits clicked(); choosing the item already chosen does not.
class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    RadioGroup(const QString &title, const QStringList &items, QWidget *parent = nullptr);

    // New buttons, none chosen.
    void setItems(const QStringList &items);
    QStringList items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    // -1 when none is chosen.
    int itemIndex() const;
    // An index beyond the last item chooses the last; below 0 chooses none.
    void setItemIndex(int index);
    QAbstractButton *button(int index) const;

signals:
    void clicked(int index);

private:
    QButtonGroup *m_group;
    QStringList m_items;
};

} // namespace nivo
