#pragma once

#include "platform/forms/Form.h"

class QPushButton;

namespace shared {
class SharedHost;
}

namespace petalux {

// Petalux's splash and about box: a small fixed window with a picture, the
// program's name, version and the maker's web address. It has no system
// menu buttons; "Salir" closes it.
class TAcercaDe : public platform::Form
{
    Q_OBJECT
public:
    explicit TAcercaDe(const shared::SharedHost &host, QWidget *parent = nullptr);

private:
    void Button1Click();

    QPushButton *Button1;
};

} // namespace petalux
