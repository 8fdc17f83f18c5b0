#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QPushButton;

namespace shared {
class SharedHost;
}

namespace silvarium {

// Silvarium's splash and about box: its picture, the version and the
// maker's web address; "Entrar" is the only way to close it.
class TAcerP : public platform::Form
{
    Q_OBJECT
public:
    explicit TAcerP(const shared::SharedHost &host, QWidget *parent = nullptr);

    // The box's picture: a sprig of leaves.
    static QPixmap picture(int side);

private slots:
    void Button1Click();

private:
    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label2;
    QPushButton *Button1;
};

} // namespace silvarium
