/*
 * Builds a fixed-size modal dialog with a painted picture on the left and the name, version and
 * exit button on the right. The constructor creates and lays out the widgets, and the picture is
 * drawn by code, so no image file has to be found at run time. Pressing the button runs
 * Button1Click, which accepts the dialog and so ends it.
 */
#include "refs/tirna_vole/TForm1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tirnavole {

TForm1::TForm1(QWidget *parent)
    : Form(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Image1(new QLabel(this)),
      Label1(new QLabel(QStringLiteral("TIRNA-VOLE"), this)), Label2(new QLabel(QStringLiteral("1.5"), this)),
      Button1(new QPushButton(QStringLiteral("Salir"), this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Acerca de TIRNA-VOLE"));
    setModal(true);
    keepCentredOnScreen();
    Image1->setObjectName(QStringLiteral("Image1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Image1->setPixmap(picture(120));
    QFont big = Label1->font();
    big.setPointSize(20);
    big.setBold(true);
    Label1->setFont(big);
    Label1->setAlignment(Qt::AlignCenter);
    Label2->setAlignment(Qt::AlignCenter);

    auto *texts = new QVBoxLayout;
    texts->addStretch();
    texts->addWidget(Label1);
    texts->addWidget(Label2);
    texts->addStretch();
    texts->addWidget(Button1, 0, Qt::AlignRight);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Image1);
    layout->addLayout(texts, 1);
    setFixedSize(380, 170);

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
}

void TForm1::Button1Click()
{
    accept();
}

QPixmap TForm1::picture(int side)
{
    // A mortar with a pestle and three drops: the pharmacy of remedies.
    QPixmap pixmap(side, side);
    // A new pixmap holds undefined pixels, so it is filled before the painter starts.
    pixmap.fill(QColor(236, 244, 236));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shapes below are given in a 100 by 100 space whatever the side. For a side of 120 the
    // factor is 1.2, so the rim from 18 to 82 lands on 21.6 to 98.4. Dividing by 100.0 matters:
    // integer division would give 1.
    painter.scale(side / 100.0, side / 100.0);
    painter.setPen(QPen(QColor(40, 80, 40), 2));
    painter.setBrush(QColor(190, 210, 170));
    QPainterPath bowl;
    bowl.moveTo(18, 50);
    bowl.lineTo(82, 50);
    bowl.cubicTo(80, 78, 62, 86, 50, 86);
    bowl.cubicTo(38, 86, 20, 78, 18, 50);
    painter.drawPath(bowl);
    painter.setBrush(QColor(150, 120, 80));
    painter.drawRoundedRect(QRectF(56, 12, 8, 46), 4, 4);
    painter.setBrush(QColor(70, 140, 200));
    for (const QPointF &drop : {QPointF(26, 24), QPointF(36, 14), QPointF(40, 32)})
        painter.drawEllipse(drop, 4, 4);
    return pixmap;
}

} // namespace tirnavole
