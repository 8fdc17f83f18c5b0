#include "platform/forms/DeferredPage.h"

#include <utility>

namespace platform {

DeferredPage::DeferredPage(std::function<void(QWidget *page)> make, QWidget *parent)
    : QWidget(parent), m_make(std::move(make))
{
}

void DeferredPage::build()
{
    // Cleared first: a control the page makes may ask for the page again.
    if (auto make = std::exchange(m_make, nullptr))
        make(this);
}

void DeferredPage::setVisible(bool visible)
{
    // Made while still hidden, so the controls show with the page.
    if (visible)
        build();
    QWidget::setVisible(visible);
}

} // namespace platform
