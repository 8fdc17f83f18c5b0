#pragma once

#include <QWidget>

#include <functional>

namespace platform {

// A page of a tab widget whose controls are made the first time it is
// shown or asked for (build()), so that the pages hidden behind the first
// one cost nothing while the window starts.
class DeferredPage : public QWidget
{
    Q_OBJECT
public:
    // `make` fills the page given to it; it runs once.
    explicit DeferredPage(std::function<void(QWidget *page)> make, QWidget *parent = nullptr);

    // Makes the controls now, when they are not made yet.
    Q_INVOKABLE void build();
    bool isBuilt() const { return !m_make; }

    void setVisible(bool visible) override;

private:
    std::function<void(QWidget *page)> m_make;
};

} // namespace platform
