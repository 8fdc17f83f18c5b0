#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

namespace datagen::plants {

// A plant drawn in code for its photo: the shape of its leaves and, when
// it flowers visibly, the colour of its flowers.
struct PlantDrawing
{
    QString leaf; // one of leafShapes()
    QColor flower; // invalid: no flowers
};

QStringList leafShapes();
QImage drawPlant(const PlantDrawing &drawing, const QString &name);
// The picture shown for a plant without photo.
QImage drawPlaceholder();

} // namespace datagen::plants
