#include "kolvar/KolvarPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace datagen::kolvar {

using ::kolvar::Meridian;
using ::kolvar::Side;

namespace {

const QColor skin(246, 222, 198);
const QColor outline(128, 82, 54);
const QColor detail(190, 140, 110);
const QColor pointColour(24, 72, 168);
const QColor textColour(30, 40, 70);

// The drawings have the thumb or the big toe on the left; these show the
// other hand or foot, or the other face of the hand.
bool mirrored(View view, Side side)
{
    return view == View::Palm ? side == Side::Right : side == Side::Left;
}

QPoint mirror(QPoint p) { return QPoint(PictureWidth - 1 - p.x(), p.y()); }

QPainterPath capsule(QPointF from, QPointF to, qreal width)
{
    QPainterPath line(from);
    line.lineTo(to);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(line);
}

QPainterPath united(const QList<QPainterPath> &parts)
{
    QPainterPath all;
    for (const QPainterPath &part : parts)
        all = all.united(part);
    return all.simplified();
}

QPainterPath handOutline()
{
    QPainterPath palm;
    palm.addRoundedRect(QRectF(62, 150, 134, 132), 30, 30);
    QPainterPath forearm;
    forearm.addRect(QRectF(82, 262, 94, 100));
    return united({palm, forearm, capsule({80, 160}, {80, 62}, 30), capsule({112, 160}, {112, 46}, 30),
                   capsule({144, 160}, {144, 58}, 30), capsule({176, 165}, {178, 90}, 26),
                   capsule({74, 250}, {26, 168}, 32)});
}

QPainterPath footOutline()
{
    QPainterPath body(QPointF(64, 96));
    body.cubicTo(56, 130, 58, 175, 70, 215);
    body.cubicTo(78, 240, 86, 258, 88, 275);
    body.lineTo(90, 362);
    body.lineTo(166, 362);
    body.lineTo(166, 275);
    body.cubicTo(168, 245, 186, 210, 194, 170);
    body.cubicTo(198, 140, 198, 118, 194, 104);
    body.closeSubpath();
    QPainterPath malleoli;
    malleoli.addEllipse(QPointF(90, 272), 11, 11);
    malleoli.addEllipse(QPointF(166, 262), 10, 10);
    return united({body, malleoli, capsule({82, 100}, {80, 48}, 40), capsule({116, 104}, {117, 50}, 25),
                   capsule({143, 106}, {145, 60}, 23), capsule({166, 110}, {168, 72}, 21),
                   capsule({186, 116}, {189, 88}, 18)});
}

void drawLimb(QPainter &p, const QPainterPath &shape)
{
    p.setPen(QPen(outline, 2));
    p.setBrush(skin);
    p.drawPath(shape);
}

void drawNail(QPainter &p, QPointF centre, qreal width, qreal height, qreal angle = 0)
{
    p.save();
    p.translate(centre);
    p.rotate(angle);
    p.setPen(QPen(detail, 1));
    p.setBrush(QColor(252, 238, 226));
    p.drawRoundedRect(QRectF(-width / 2, -height / 2, width, height), width / 3, width / 3);
    p.restore();
}

void drawCrease(QPainter &p, QPointF from, QPointF to)
{
    p.setPen(QPen(detail, 1, Qt::DashLine));
    p.drawLine(from, to);
}

// Lines that tell the palm from the back of the hand.
void drawHandDetails(QPainter &p, View view)
{
    drawCrease(p, {84, 290}, {174, 290});
    p.setBrush(Qt::NoBrush);
    if (view == View::Palm) {
        p.setPen(QPen(detail, 1.5));
        QPainterPath lines(QPointF(190, 178));
        lines.quadTo(140, 168, 96, 186); // heart line
        lines.moveTo(68, 190);
        lines.quadTo(120, 200, 176, 214); // head line
        lines.moveTo(72, 186);
        lines.quadTo(110, 236, 98, 278); // life line
        p.drawPath(lines);
        return;
    }
    for (const QPointF tip : {QPointF(80, 58), QPointF(112, 42), QPointF(144, 54), QPointF(178, 86)})
        drawNail(p, tip + QPointF(0, 8), 16, 18);
    drawNail(p, {34, 180}, 18, 18, -30);
    p.setPen(QPen(detail, 1.2));
    for (const qreal x : {80, 112, 144, 176})
        p.drawArc(QRectF(x - 9, 150, 18, 10), 200 * 16, 140 * 16); // knuckles
}

void drawFootDetails(QPainter &p)
{
    drawNail(p, {80, 44}, 22, 18);
    for (const QPointF tip : {QPointF(117, 46), QPointF(145, 56), QPointF(168, 68), QPointF(189, 84)})
        drawNail(p, tip, 11, 10);
    p.setPen(QPen(detail, 1));
    for (const QLineF bone : {QLineF(86, 118, 100, 200), QLineF(117, 122, 118, 205),
                              QLineF(143, 124, 136, 205), QLineF(166, 128, 152, 205)})
        p.drawLine(bone); // metatarsals
    drawCrease(p, {96, 258}, {160, 258});
}

void drawCaption(QPainter &p, const QString &text)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(textColour);
    p.drawText(QRect(0, 4, PictureWidth, 18), Qt::AlignCenter, text);
}

// A measuring point: a filled dot (the marker covers it) and its codes.
void drawPoint(QPainter &p, QPoint place, QPoint labelCentre, const QString &code, const QString &ryodoraku)
{
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(pointColour);
    p.drawEllipse(QPointF(place), 6.5, 6.5);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(textColour);
    p.drawText(QRect(labelCentre.x() - 22, labelCentre.y() - 11, 44, 12), Qt::AlignCenter, code);
    font.setBold(false);
    font.setPixelSize(9);
    p.setFont(font);
    p.drawText(QRect(labelCentre.x() - 22, labelCentre.y(), 44, 11), Qt::AlignCenter, ryodoraku);
}

QImage blankPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QString pictureCaption(View view, Side side)
{
    const bool left = side == Side::Left;
    switch (view) {
    case View::Palm:
        return left ? QStringLiteral("Mano izquierda - palma") : QStringLiteral("Mano derecha - palma");
    case View::BackOfHand:
        return left ? QStringLiteral("Mano izquierda - dorso") : QStringLiteral("Mano derecha - dorso");
    case View::Foot:
        break;
    }
    return left ? QStringLiteral("Pie izquierdo - visto desde arriba")
                : QStringLiteral("Pie derecho - visto desde arriba");
}

// The body seen from the front, arms down, in the overview pictures.
QPainterPath bodyOutline()
{
    QPainterPath head;
    head.addEllipse(QPointF(128, 58), 18, 20);
    QPainterPath torso;
    torso.addRoundedRect(QRectF(101, 84, 54, 100), 16, 16);
    QList<QPainterPath> parts{head, torso, capsule({128, 70}, {128, 90}, 14)};
    for (const bool other : {false, true}) {
        const auto side = [other](qreal x, qreal y) { return QPointF(other ? 256 - x : x, y); };
        parts << capsule(side(106, 92), side(84, 144), 15) << capsule(side(84, 144), side(74, 192), 13)
              << capsule(side(74, 194), side(71, 214), 16) << capsule(side(116, 176), side(112, 248), 22)
              << capsule(side(112, 248), side(110, 292), 17) << capsule(side(110, 296), side(100, 302), 13);
    }
    return united(parts);
}

} // namespace

QPoint pointPlace(Meridian meridian, Side side)
{
    const MeasuringPoint &point = measuringPoint(meridian);
    return mirrored(point.view, side) ? mirror(point.place) : point.place;
}

QPoint markerPosition(QPoint place)
{
    return place + QPoint(PictureControlOffset - MarkerSize / 2, PictureControlOffset - MarkerSize / 2);
}

QImage drawPointPicture(View view, Side side)
{
    QImage image = blankPicture(PictureWidth, PictureHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const bool flip = mirrored(view, side);
    p.save();
    if (flip)
        p.setTransform(QTransform::fromTranslate(PictureWidth - 1, 0).scale(-1, 1));
    if (view == View::Foot) {
        drawLimb(p, footOutline());
        drawFootDetails(p);
    } else {
        drawLimb(p, handOutline());
        drawHandDetails(p, view);
    }
    p.restore();
    drawCaption(p, pictureCaption(view, side));
    for (int m = 0; m < ::kolvar::MeridianCount; ++m) {
        const MeasuringPoint &point = measuringPoint(Meridian(m));
        if (point.view != view)
            continue;
        const QPoint offset(flip ? -point.labelOffset.x() : point.labelOffset.x(), point.labelOffset.y());
        const QPoint place = pointPlace(Meridian(m), side);
        drawPoint(p, place, place + offset, QString::fromLatin1(point.code), QString::fromLatin1(point.ryodoraku));
    }
    return image;
}

QImage drawOverview(bool withMeasuringPoints)
{
    QImage image = blankPicture(PictureWidth, PictureHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawCaption(p, withMeasuringPoints ? QStringLiteral("PUNTOS RYODORAKU") : QStringLiteral("PUNTOS LIBRES"));
    drawLimb(p, bodyOutline());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(textColour);
    // Seen from the front: the person's right side is on the viewer's left.
    p.drawText(QRect(4, 120, 60, 14), Qt::AlignLeft, QStringLiteral("Derecha"));
    p.drawText(QRect(PictureWidth - 64, 120, 60, 14), Qt::AlignRight, QStringLiteral("Izquierda"));
    if (!withMeasuringPoints)
        return image;
    for (const bool other : {false, true}) {
        const auto side = [other](qreal x, qreal y) { return QPointF(other ? 256 - x : x, y); };
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(pointColour);
        p.drawEllipse(side(74, 196), 5, 5);
        p.drawEllipse(side(110, 292), 5, 5);
        p.setPen(textColour);
        const QPointF hand = side(other ? 30 : 48, 200);
        const QPointF foot = side(other ? 66 : 84, 296);
        p.drawText(QRectF(hand.x() - 22, hand.y() - 6, 44, 12), Qt::AlignCenter, QStringLiteral("H1-H6"));
        p.drawText(QRectF(foot.x() - 22, foot.y() - 6, 44, 12), Qt::AlignCenter, QStringLiteral("F1-F6"));
    }
    font.setPixelSize(9);
    p.setFont(font);
    p.drawText(QRect(0, 318, PictureWidth, 14), Qt::AlignCenter,
               QStringLiteral("H1 P   H2 MC   H3 C   H4 ID   H5 TC   H6 IG"));
    p.drawText(QRect(0, 334, PictureWidth, 14), Qt::AlignCenter,
               QStringLiteral("F1 BP   F2 H   F3 R   F4 V   F5 VB   F6 E"));
    return image;
}

QImage drawLogo()
{
    QImage image = blankPicture(400, 170);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(46, 125, 82);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawEllipse(QPointF(85, 85), 66, 66);
    QPainterPath leaf(QPointF(58, 122));
    leaf.cubicTo(40, 70, 80, 36, 122, 40);
    leaf.cubicTo(124, 90, 96, 128, 58, 122);
    p.setBrush(Qt::white);
    p.drawPath(leaf);
    p.setPen(QPen(green, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(58, 122), QPointF(108, 56));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(27);
    font.setBold(true);
    p.setFont(font);
    p.setPen(green);
    p.drawText(QRect(166, 36, 230, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Centro de"));
    p.drawText(QRect(166, 68, 230, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Terapias"));
    font.setBold(false);
    font.setPixelSize(18);
    p.setFont(font);
    p.setPen(QColor(80, 90, 80));
    p.drawText(QRect(166, 104, 230, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Salud natural"));
    return image;
}

} // namespace datagen::kolvar
