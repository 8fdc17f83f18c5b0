#pragma once

#include "platform/forms/Form.h"

class QPushButton;

namespace petalux {

// The elixir range's about box: a borderless box centred on the screen with
// the supplier's credits and contacts; "Cerrar" closes it.
class TAcer : public platform::Form
{
    Q_OBJECT
public:
    explicit TAcer(QWidget *parent = nullptr);

private:
    void Button1Click();

    QPushButton *Button1;
};

} // namespace petalux
