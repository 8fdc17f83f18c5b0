#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

namespace petalux {

// How a drawn flower looks: the suite ships drawings, never photos.
struct BlossomLook
{
    int petals = 5;
    QColor petal = QColor(240, 200, 60);
    QColor centre = QColor(250, 240, 200);
    QColor background = QColor(214, 236, 214);
    double petalLength = 0.42; // of the smaller side
    double petalWidth = 0.16;
    int heads = 1;             // 1: one large blossom; more: a small cluster
};

// A simple illustration: a stem with leaves and one or several blossoms.
QImage drawBlossom(QSize size, const BlossomLook &look);

} // namespace petalux
