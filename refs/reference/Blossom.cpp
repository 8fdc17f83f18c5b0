/*
 * Paints a flower illustration into a new image from back to front: background, stem, two leaves,
 * then one or more heads over the stem's upper end. Petals, leaves and stem thickness scale with
 * the image's smaller side.
 */
#include "refs/reference/Blossom.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace petalux {

namespace {

void drawHead(QPainter &painter, QPointF centre, double length, double width, const BlossomLook &look)
{
    painter.setPen(QPen(look.petal.darker(140), 1));
    painter.setBrush(look.petal);
    // Each petal is the same upright ellipse, standing on the head's centre and turned about it;
    // five petals are 72 degrees apart.
    for (int petal = 0; petal < look.petals; ++petal) {
        painter.save();
        painter.translate(centre);
        painter.rotate(360.0 * petal / look.petals);
        painter.drawEllipse(QRectF(-width / 2, -length, width, length));
        painter.restore();
    }
    painter.setBrush(look.centre);
    painter.setPen(QPen(look.centre.darker(150), 1));
    painter.drawEllipse(centre, width * 0.6, width * 0.6);
}

} // namespace

QImage drawBlossom(QSize size, const BlossomLook &look)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(look.background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(size.width(), size.height());
    const QPointF top(size.width() / 2.0, size.height() * 0.42);

    // Stem and two leaves.
    painter.setPen(QPen(QColor(60, 120, 50), side * 0.025, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(top, QPointF(top.x(), size.height()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(80, 150, 70));
    for (int leaf = 0; leaf < 2; ++leaf) {
        painter.save();
        painter.translate(top.x(), size.height() * (0.75 + 0.1 * leaf));
        painter.rotate(leaf == 0 ? -40 : 220);
        painter.drawEllipse(QRectF(0, -side * 0.04, side * 0.22, side * 0.08));
        painter.restore();
    }

    // A count of zero or less still draws one head. In a cluster each head is half size and sits
    // on a ring of 1.1 petal lengths around the stem's top: with a side of 100 and petalLength
    // 0.42, length is 21 and the ring's radius 23.1.
    const int heads = std::max(1, look.heads);
    const double scale = heads == 1 ? 1.0 : 0.5;
    const double length = side * look.petalLength * scale;
    const double width = side * look.petalWidth * scale;
    for (int head = 0; head < heads; ++head) {
        QPointF centre = top;
        if (heads > 1) {
            const double angle = 2 * M_PI * head / heads;
            centre += QPointF(std::cos(angle), std::sin(angle)) * length * 1.1;
        }
        drawHead(painter, centre, length, width, look);
    }
    return image;
}

} // namespace petalux
