/*
 * Paints stylised plant pictures with QPainter from a leaf shape, an optional flower colour and a
 * name. drawPlant sets three stems on a ground line, hangs mirrored leaves on them through
 * drawLeaf, tops them with drawFlower when the colour is valid, and writes the name below. It and
 * drawPlaceholder both start from canvas and then scale their painter, so coordinates are in plan
 * units, not pixels.
 */
#include "data/silvarium/PlantPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace datagen::plants {

namespace {

// Drawn on a 320 x 240 plan and shipped smaller, to keep the tree small.
constexpr int Width = 320;
constexpr int Height = 240;
constexpr double Scale = 0.75;

// Gives 240 x 180 pixels at the present scale. The caller must scale its painter by the same
// factor, or plan coordinates would run off the image.
QImage canvas(const QColor &background)
{
    QImage image(qRound(Width * Scale), qRound(Height * Scale), QImage::Format_RGB888);
    image.fill(background);
    return image;
}

const QColor kLeaf(72, 140, 58);
const QColor kStem(60, 100, 40);

// After the translate and rotate, the leaf starts at the origin and runs along x for about size
// units. The painter is saved and restored so that the next leaf does not inherit this position
// and angle.
void drawLeaf(QPainter &painter, const QString &shape, QPointF at, double angle, double size)
{
    painter.save();
    painter.translate(at);
    painter.rotate(angle);
    painter.setBrush(kLeaf);
    painter.setPen(QPen(kLeaf.darker(130), 1));
    QPainterPath path;
    // A needle is one stroke without blade or midrib, so this branch leaves early and must do its
    // own restore.
    if (shape == QLatin1String("aguja")) {
        painter.setPen(QPen(kLeaf.darker(120), 2));
        painter.drawLine(QPointF(0, 0), QPointF(size, 0));
        painter.restore();
        return;
    }
    if (shape == QLatin1String("redonda")) {
        path.addEllipse(QPointF(size * 0.5, 0), size * 0.45, size * 0.4);
    } else if (shape == QLatin1String("lobulada")) {
        for (int lobe = 0; lobe < 3; ++lobe)
            path.addEllipse(QPointF(size * (0.3 + 0.25 * lobe), (lobe % 2 ? 1 : -1) * size * 0.12), size * 0.22,
                            size * 0.2);
    } else {
        // A quadratic curve reaches half its control point's height, so a 34 unit leaf bulges 34 *
        // 0.3 * 1.4 / 2, about 7 units, to each side. Any shape not named above, "ovalada"
        // included, lands here.
        const double width = shape == QLatin1String("lanceolada") ? 0.14 : 0.3;
        path.moveTo(0, 0);
        path.quadTo(size * 0.5, -size * width * 1.4, size, 0);
        path.quadTo(size * 0.5, size * width * 1.4, 0, 0);
    }
    painter.drawPath(path);
    painter.setPen(QPen(kLeaf.darker(150), 1));
    painter.drawLine(QPointF(0, 0), QPointF(size * 0.9, 0));
    painter.restore();
}

void drawFlower(QPainter &painter, QPointF at, const QColor &colour)
{
    painter.setPen(QPen(colour.darker(140), 1));
    painter.setBrush(colour);
    for (int petal = 0; petal < 5; ++petal) {
        const double angle = petal * 72.0 * M_PI / 180.0;
        painter.drawEllipse(at + QPointF(std::cos(angle) * 7, std::sin(angle) * 7), 6, 6);
    }
    painter.setBrush(QColor(250, 210, 60));
    painter.drawEllipse(at, 4, 4);
}

} // namespace

QStringList leafShapes()
{
    return {QStringLiteral("ovalada"), QStringLiteral("lanceolada"), QStringLiteral("aguja"),
            QStringLiteral("lobulada"), QStringLiteral("redonda")};
}

QImage drawPlant(const PlantDrawing &drawing, const QString &name)
{
    QImage image = canvas(QColor(246, 243, 232));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(Scale, Scale);
    // Every plant grows a little differently, so two drawings of one shape differ.
    const size_t seed = qHash(name);
    const double lean = double(seed % 21) - 10;
    painter.setPen(QPen(QColor(150, 120, 80), 3));
    painter.drawLine(QPointF(40, 210), QPointF(280, 210));
    for (int stem = 0; stem < 3; ++stem) {
        const QPointF base(110 + stem * 50, 210);
        // The middle stem has factor 0 and stays upright, while the outer two lean opposite ways
        // by up to 6 units. Tops lie between y 50 and 79.
        const QPointF top(base.x() + lean * (stem - 1) * 0.6, 50 + ((seed >> stem) % 30));
        painter.setPen(QPen(kStem, 3));
        painter.drawLine(base, top);
        for (int pair = 0; pair < 4; ++pair) {
            const double t = 0.25 + 0.18 * pair;
            const QPointF at = base + (top - base) * t;
            const double size = 34 - pair * 4;
            // Positive angles turn clockwise, so -30 points up to the right and 210 is its mirror
            // image on the left.
            drawLeaf(painter, drawing.leaf, at, -30 - pair * 5, size);
            drawLeaf(painter, drawing.leaf, at, 210 + pair * 5, size);
        }
        if (drawing.flower.isValid())
            drawFlower(painter, top, drawing.flower);
    }
    painter.setPen(QColor(80, 80, 80));
    painter.setFont(QFont(QStringLiteral("Verdana"), 11));
    painter.drawText(QRect(0, 214, Width, 24), Qt::AlignCenter, name);
    return image;
}

QImage drawPlaceholder()
{
    QImage image = canvas(QColor(225, 225, 225));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(Scale, Scale);
    painter.setPen(QPen(QColor(160, 160, 160), 4));
    painter.drawRect(QRect(100, 50, 120, 100));
    painter.drawLine(QPointF(100, 50), QPointF(220, 150));
    painter.setPen(QColor(90, 90, 90));
    painter.setFont(QFont(QStringLiteral("Verdana"), 12));
    painter.drawText(QRect(0, 170, Width, 30), Qt::AlignCenter, QString::fromUtf8("Foto no disponible"));
    return image;
}

} // namespace datagen::plants
