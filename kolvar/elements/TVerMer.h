#pragma once

#include "platform/forms/Form.h"

class QLabel;

namespace kolvar::elements {

class ElementsHost;

// "PUNTO ACUPUNTURA": one acupuncture point of a treatment diagram, with
// its name and side, its picture and a marker on its place.
class TVerMer : public platform::Form
{
    Q_OBJECT
public:
    explicit TVerMer(ElementsHost &host, QWidget *parent = nullptr);

    // The label's caption ("+E36") and its diagram's side, "D" right or "I"
    // left; the code is kept as the view normalised it.
    QString PointCode;
    QString PointSide;

    void FormShow() override;
    void FormClose();

protected:
    void done(int result) override;

private:
    void showPicture(const QString &picture, int xp, int yp);

    ElementsHost &m_host;
    QLabel *Label1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *xpun = nullptr;
};

} // namespace kolvar::elements
