/*
 * Builds a push button with its object name set and auto-default off, owned by its parent.
 */
#include "platform/forms/NamedButton.h"

namespace platform {

QPushButton *namedButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace platform
