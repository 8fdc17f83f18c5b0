#pragma once

#include <QPushButton>

namespace platform {

// A push button carrying its control name. It is never an auto-default
// button: the old forms named none, so Enter in an edit presses nothing.
QPushButton *namedButton(const char *name, const QString &caption, QWidget *parent = nullptr);

} // namespace platform
