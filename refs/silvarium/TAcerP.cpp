/*
 * Shows a modal box with a picture, a version line, an address supplied by the host and one
 * button, stacked in a single column. The picture is drawn in code, so the box needs no image
 * file.
 */
#include "refs/silvarium/TAcerP.h"

#include "shared/SharedHost.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace silvarium {

// Qt::CustomizeWindowHint turns off the default title bar buttons, and only the title is asked for
// again.
TAcerP::TAcerP(const shared::SharedHost &host, QWidget *parent)
    : Form(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("AcerP"));
    setWindowTitle(QStringLiteral("Silvarium"));
    setModal(true);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(picture(160));
    Image1->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(QString::fromUtf8("versión 2.3"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(host.makerWebAddress(), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Button1 = new QPushButton(QStringLiteral("Entrar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &TAcerP::Button1Click);
    auto *layout = new QVBoxLayout(this);
    for (QWidget *widget : {static_cast<QWidget *>(Image1), static_cast<QWidget *>(Label1),
                            static_cast<QWidget *>(Label2), static_cast<QWidget *>(Button1)})
        layout->addWidget(widget);
    // The size is fixed at what the layout needs but never below 300 x 280, so a longer address
    // widens the box.
    setFixedSize(sizeHint().expandedTo(QSize(300, 280)));
}

void TAcerP::Button1Click()
{
    accept();
}

QPixmap TAcerP::picture(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(QColor(240, 248, 232));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on the drawing uses a 100 x 100 grid whatever the side; a side of 160 gives a
    // factor of 1.6.
    painter.scale(side / 100.0, side / 100.0);
    painter.setPen(QPen(QColor(70, 110, 40), 2));
    painter.drawLine(QPointF(50, 92), QPointF(50, 18));
    painter.setBrush(QColor(90, 160, 60));
    // Four pairs of leaves leave the stem at y = 30, 46, 62 and 78. The sign of side_ mirrors a
    // leaf: the first pair has its tips at (20, 24) and (80, 24).
    for (int i = 0; i < 4; ++i) {
        const double y = 30 + i * 16;
        for (const int side_ : {-1, 1}) {
            QPainterPath leaf;
            leaf.moveTo(50, y);
            leaf.quadTo(50 + side_ * 14, y - 14, 50 + side_ * 30, y - 6);
            leaf.quadTo(50 + side_ * 16, y + 4, 50, y);
            painter.drawPath(leaf);
        }
    }
    // Drawn last so that it covers the stem's upper end: the disc spans y = 10 to 22 and the stem
    // ends at 18.
    painter.setBrush(QColor(250, 220, 80));
    painter.drawEllipse(QPointF(50, 16), 6, 6);
    return pixmap;
}

} // namespace silvarium
