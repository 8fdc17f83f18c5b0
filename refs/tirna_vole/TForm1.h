#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QPushButton;

namespace tirnavole {

// The splash and about box: the program's name and version over a drawn
// picture; its one button closes it (the box has no system buttons).
class TForm1 : public platform::Form
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    static QPixmap picture(int side);

private slots:
    void Button1Click();

private:
    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label2;
    QPushButton *Button1;
};

} // namespace tirnavole
