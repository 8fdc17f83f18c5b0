#include "data/kolvar/KolvarPictures.h"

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
const QColor bone(214, 182, 156);
const QColor artery(206, 70, 70);
const QColor pointColour(24, 72, 168);
const QColor textColour(30, 40, 70);

// A dot this far inside the figure's edge counts as lying on it.
constexpr qreal DotReach = 4;

QPoint mirror(QPoint p) { return QPoint(PictureWidth - 1 - p.x(), p.y()); }

QFont font(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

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

// --- Geometry: every outline and landmark of every view, in picture pixels.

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

// Shafts of the second to fifth metacarpals, knuckle to wrist.
const QLineF metacarpals[] = {{80, 166, 92, 272}, {112, 162, 115, 272}, {144, 166, 138, 272}, {176, 172, 160, 272}};

// The foot seen from above; from below, the sole has the same outline
// mirrored, without the ankle bones.
QPainterPath footTopOutline(bool ankleBones = true)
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
    if (ankleBones) {
        malleoli.addEllipse(QPointF(90, 272), 11, 11);
        malleoli.addEllipse(QPointF(166, 262), 10, 10);
    }
    return united({body, malleoli, capsule({82, 100}, {80, 48}, 40), capsule({116, 104}, {117, 50}, 25),
                   capsule({143, 106}, {145, 60}, 23), capsule({166, 110}, {168, 72}, 21),
                   capsule({186, 116}, {189, 88}, 18)});
}

// First to fifth metatarsals seen from above, head to base.
const QLineF metatarsals[] = {
    {82, 112, 96, 214}, {116, 110, 116, 214}, {143, 114, 136, 212}, {166, 120, 152, 208}, {186, 126, 170, 204}};

// The foot from the side, toes on the left and heel on the right; seen
// from inside, the sole rises into the arch.
QPainterPath footSideOutline(bool inner)
{
    QPainterPath foot(QPointF(118, 26));
    foot.lineTo(122, 200);
    foot.cubicTo(112, 228, 84, 246, 50, 262);
    foot.cubicTo(30, 270, 16, 280, 18, 292);
    foot.cubicTo(20, 304, 34, 308, 50, 308);
    if (inner) {
        foot.lineTo(96, 308);
        foot.cubicTo(120, 300, 150, 300, 176, 308);
    }
    foot.lineTo(190, 308);
    foot.cubicTo(214, 308, 224, 292, 220, 272);
    foot.cubicTo(216, 256, 204, 244, 200, 226);
    foot.cubicTo(198, 180, 212, 120, 214, 70);
    foot.lineTo(212, 26);
    foot.closeSubpath();
    return foot;
}

// The forearm from the elbow (bottom) to the wrist and the heel of the
// hand (top), the thumb side on the left.
QPainterPath forearmOutline()
{
    QPainterPath arm(QPointF(80, 84));
    arm.cubicTo(70, 150, 64, 240, 68, 300);
    arm.lineTo(72, 354);
    arm.lineTo(186, 354);
    arm.lineTo(190, 300);
    arm.cubicTo(194, 240, 188, 150, 176, 84);
    arm.closeSubpath();
    QPainterPath hand;
    hand.addRoundedRect(QRectF(66, 26, 124, 70), 26, 26);
    return united({arm, hand, capsule({76, 78}, {50, 36}, 30)});
}

// The leg from the knee (top) to the ankle (bottom), the shin on the left
// and the calf on the right.
QPainterPath legOutline()
{
    QPainterPath leg(QPointF(72, 26));
    leg.cubicTo(80, 120, 86, 220, 98, 296);
    leg.cubicTo(80, 318, 46, 326, 34, 354);
    leg.lineTo(196, 354);
    leg.cubicTo(200, 330, 176, 312, 162, 296);
    leg.cubicTo(164, 250, 204, 190, 198, 130);
    leg.cubicTo(194, 80, 184, 50, 184, 26);
    leg.closeSubpath();
    return leg;
}

// The person seen from the front, arms down.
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

// Where the overview pictures show the measuring places: the wrist and
// the foot of the person's right side, in body pixels.
const QPointF overviewWrist(74, 196);
const QPointF overviewFoot(110, 292);

QPainterPath figureOutline(View view)
{
    switch (view) {
    case View::Palm:
    case View::BackOfHand:
        return handOutline();
    case View::FootTop:
        return footTopOutline();
    case View::FootInner:
        return footSideOutline(true);
    case View::FootOuter:
        return footSideOutline(false);
    case View::ForearmFront:
    case View::ForearmBack:
        return forearmOutline();
    case View::LegOuter:
    case View::LegInner:
        return legOutline();
    case View::Sole:
        return footTopOutline(false);
    case View::Body:
        break;
    }
    return bodyOutline();
}

// --- Drawing

void drawFigure(QPainter &p, const QPainterPath &shape)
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

void drawBones(QPainter &p, const QList<QLineF> &shafts)
{
    p.setPen(QPen(bone, 3, Qt::SolidLine, Qt::RoundCap));
    for (const QLineF &shaft : shafts)
        p.drawLine(shaft);
}

void drawTendon(QPainter &p, const QList<QPointF> &course)
{
    p.setPen(QPen(detail, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(course.data(), int(course.size()));
}

void drawArtery(QPainter &p, const QList<QPointF> &course)
{
    p.setPen(QPen(artery, 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(course.data(), int(course.size()));
}

void drawBoneTip(QPainter &p, QPointF centre, qreal rx, qreal ry)
{
    p.setPen(QPen(outline, 1.2));
    p.setBrush(QColor(238, 208, 182));
    p.drawEllipse(centre, rx, ry);
}

// Landmarks of the wrist and hand: creases, tendons, bone tips and the
// radial pulse a practitioner locates the points by.
void drawHandDetails(QPainter &p, View view)
{
    drawBones(p, {std::begin(metacarpals), std::end(metacarpals)});
    drawBoneTip(p, {86, 304}, 5, 8); // radial styloid
    drawCrease(p, {84, 290}, {174, 290});
    if (view == View::Palm) {
        drawCrease(p, {86, 280}, {172, 280});
        p.setPen(QPen(detail, 1.5));
        p.setBrush(Qt::NoBrush);
        QPainterPath lines(QPointF(190, 178));
        lines.quadTo(140, 168, 96, 186); // heart line
        lines.moveTo(68, 190);
        lines.quadTo(120, 200, 176, 214); // head line
        lines.moveTo(72, 186);
        lines.quadTo(110, 236, 98, 270); // life line
        p.drawPath(lines);
        drawTendon(p, {{116, 360}, {117, 296}}); // flexor carpi radialis
        drawTendon(p, {{141, 360}, {139, 296}}); // palmaris longus
        drawTendon(p, {{172, 360}, {171, 302}}); // flexor carpi ulnaris
        drawBoneTip(p, {170, 302}, 5, 5);         // pisiform
        drawArtery(p, {{103, 360}, {102, 296}});  // radial artery, where the pulse is taken
        return;
    }
    for (const QPointF tip : {QPointF(80, 58), QPointF(112, 42), QPointF(144, 54), QPointF(178, 86)})
        drawNail(p, tip + QPointF(0, 8), 16, 18);
    drawNail(p, {34, 180}, 18, 18, -30);
    p.setPen(QPen(detail, 1.2));
    p.setBrush(Qt::NoBrush);
    for (const qreal x : {80, 112, 144, 176})
        p.drawArc(QRectF(x - 9, 150, 18, 10), 200 * 16, 140 * 16); // knuckles
    drawTendon(p, {{126, 360}, {124, 296}, {118, 200}});             // extensor digitorum
    drawTendon(p, {{62, 226}, {84, 280}, {86, 320}});                // short extensor of the thumb
    drawTendon(p, {{68, 216}, {100, 282}, {110, 330}});              // long extensor of the thumb
    drawBoneTip(p, {174, 306}, 6, 6);                                // ulnar styloid
}

void drawFootTopDetails(QPainter &p)
{
    drawBones(p, {std::begin(metatarsals), std::end(metatarsals)});
    drawNail(p, {80, 44}, 22, 18);
    for (const QPointF tip : {QPointF(117, 46), QPointF(145, 56), QPointF(168, 68), QPointF(189, 84)})
        drawNail(p, tip, 11, 10);
    drawTendon(p, {{108, 300}, {92, 170}, {82, 104}}); // long extensor of the big toe
    drawArtery(p, {{128, 300}, {127, 214}, {112, 150}}); // dorsal artery of the foot
    drawBoneTip(p, {90, 272}, 8, 8);                    // inner ankle bone
    drawBoneTip(p, {166, 262}, 7, 7);                   // outer ankle bone
    drawCrease(p, {96, 258}, {160, 258});
}

void drawFootSideDetails(QPainter &p, bool inner)
{
    p.setPen(QPen(bone, 1));
    p.setBrush(QColor(240, 212, 188));
    p.drawEllipse(QPointF(194, 284), 20, 15); // heel bone
    drawTendon(p, {{206, 110}, {196, 250}});   // heel tendon
    drawNail(p, {28, 280}, 10, 12, -20);
    // Where the skin of the sole meets the skin of the side.
    p.setPen(QPen(detail, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    QPainterPath border(QPointF(26, 300));
    if (inner) {
        border.lineTo(96, 302);
        border.cubicTo(120, 294, 150, 294, 176, 301);
    }
    border.lineTo(206, 300);
    p.drawPath(border);
    if (inner) {
        drawBones(p, {QLineF(140, 280, 70, 294)}); // first metatarsal
        drawBoneTip(p, {66, 295}, 8, 7);           // its head
        drawBoneTip(p, {134, 270}, 5, 5);          // navicular
        drawBoneTip(p, {164, 222}, 10, 10);        // inner ankle bone
        return;
    }
    drawBones(p, {QLineF(140, 296, 66, 300)});           // fifth metatarsal
    drawBoneTip(p, {62, 300}, 6, 6);                     // its head
    drawBoneTip(p, {144, 297}, 6, 5);                    // its base
    drawTendon(p, {{124, 204}, {96, 238}, {52, 264}});   // long extensor of the toes
    drawBoneTip(p, {172, 230}, 10, 10);                  // outer ankle bone
}

// The forearm's creases, tendons and bone tips: the palm side with the
// pulse, or the back with the two bones and the elbow.
void drawForearmDetails(QPainter &p, View view)
{
    drawCrease(p, {82, 88}, {176, 88});
    if (view == View::ForearmFront) {
        drawCrease(p, {68, 292}, {190, 292});
        drawTendon(p, {{108, 88}, {104, 180}});  // flexor carpi radialis
        drawTendon(p, {{126, 88}, {128, 170}});  // palmaris longus
        drawTendon(p, {{164, 88}, {172, 200}});  // flexor carpi ulnaris
        drawTendon(p, {{104, 272}, {100, 340}}); // biceps tendon
        drawArtery(p, {{94, 88}, {92, 170}});    // radial artery
        drawBoneTip(p, {84, 98}, 5, 8);          // radial styloid
        return;
    }
    drawBones(p, {QLineF(92, 100, 96, 286), QLineF(166, 100, 146, 292)}); // radius and ulna
    drawTendon(p, {{128, 88}, {124, 36}});                                 // extensor digitorum
    drawBoneTip(p, {170, 96}, 6, 6);                                       // ulnar styloid
    drawBoneTip(p, {142, 306}, 12, 10);                                    // olecranon
    drawBoneTip(p, {80, 292}, 7, 7);                                       // outer epicondyle
    drawBoneTip(p, {184, 290}, 7, 8);                                      // inner epicondyle
}

void drawLegDetails(QPainter &p, View view)
{
    const bool outer = view == View::LegOuter;
    drawCrease(p, {162, 40}, {184, 40}); // back of the knee
    drawBones(p, {QLineF(84, 40, 104, 280)}); // front edge of the shin bone
    if (outer) {
        drawBones(p, {QLineF(150, 72, 132, 282)}); // fibula
        drawBoneTip(p, {150, 64}, 8, 8);           // its head
        drawBoneTip(p, {132, 292}, 11, 12);        // outer ankle bone
        return;
    }
    drawTendon(p, {{170, 200}, {166, 300}}); // heel tendon
    drawBoneTip(p, {110, 52}, 14, 12);       // inner knob of the shin bone
    drawBoneTip(p, {128, 290}, 11, 11);      // inner ankle bone
}

void drawSoleDetails(QPainter &p)
{
    p.setPen(QPen(detail, 1));
    p.setBrush(QColor(240, 210, 186));
    for (const QRectF pad : {QRectF(66, 32, 30, 34), QRectF(108, 40, 18, 20), QRectF(137, 50, 16, 18),
                             QRectF(161, 64, 14, 16), QRectF(183, 80, 12, 14)})
        p.drawEllipse(pad);
    p.drawEllipse(QPointF(128, 326), 34, 28); // heel pad
    drawCrease(p, {66, 128}, {194, 138});     // ball of the foot
    p.setPen(QPen(detail, 1.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath arch(QPointF(70, 190));
    arch.cubicTo(84, 230, 92, 262, 96, 290); // inner edge of the arch
    p.drawPath(arch);
}

void drawDetails(QPainter &p, View view)
{
    switch (view) {
    case View::Palm:
    case View::BackOfHand:
        drawHandDetails(p, view);
        break;
    case View::FootTop:
        drawFootTopDetails(p);
        break;
    case View::FootInner:
    case View::FootOuter:
        drawFootSideDetails(p, view == View::FootInner);
        break;
    case View::ForearmFront:
    case View::ForearmBack:
        drawForearmDetails(p, view);
        break;
    case View::LegOuter:
    case View::LegInner:
        drawLegDetails(p, view);
        break;
    case View::Sole:
        drawSoleDetails(p);
        break;
    case View::Body:
        break;
    }
}

void drawCaption(QPainter &p, const QString &text)
{
    p.setFont(font(12, true));
    p.setPen(textColour);
    p.drawText(QRect(0, 4, PictureWidth, 18), Qt::AlignCenter, text);
}

void drawDot(QPainter &p, QPointF place, qreal radius)
{
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(pointColour);
    p.drawEllipse(place, radius, radius);
}

// A measuring point: a filled dot (the marker covers it) with its code and
// Ryodoraku name; a browser point: a smaller dot with its code.
void drawPoint(QPainter &p, const Point &point, QPoint place, QPoint labelCentre)
{
    const bool measuring = !point.ryodoraku.isEmpty();
    drawDot(p, place, measuring ? 6.5 : 5.5);
    p.setPen(textColour);
    if (!measuring) {
        p.setFont(font(9));
        p.drawText(QRect(labelCentre.x() - 22, labelCentre.y() - 6, 44, 12), Qt::AlignCenter, point.code);
        return;
    }
    p.setFont(font(10, true));
    p.drawText(QRect(labelCentre.x() - 22, labelCentre.y() - 11, 44, 12), Qt::AlignCenter, point.code);
    p.setFont(font(9));
    p.drawText(QRect(labelCentre.x() - 22, labelCentre.y(), 44, 11), Qt::AlignCenter, point.ryodoraku);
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
    case View::FootTop:
        return left ? QStringLiteral("Pie izquierdo - desde arriba") : QStringLiteral("Pie derecho - desde arriba");
    case View::FootInner:
        return left ? QStringLiteral("Pie izquierdo - cara interna") : QStringLiteral("Pie derecho - cara interna");
    case View::FootOuter:
        return left ? QStringLiteral("Pie izquierdo - cara externa") : QStringLiteral("Pie derecho - cara externa");
    case View::ForearmFront:
        return left ? QStringLiteral("Antebrazo izquierdo - cara palmar")
                    : QStringLiteral("Antebrazo derecho - cara palmar");
    case View::ForearmBack:
        return left ? QStringLiteral("Antebrazo izquierdo - cara dorsal")
                    : QStringLiteral("Antebrazo derecho - cara dorsal");
    case View::LegOuter:
        return left ? QStringLiteral("Pierna izquierda - cara externa") : QStringLiteral("Pierna derecha - cara externa");
    case View::LegInner:
        return left ? QStringLiteral("Pierna izquierda - cara interna") : QStringLiteral("Pierna derecha - cara interna");
    case View::Sole:
        return left ? QStringLiteral("Pie izquierdo - planta") : QStringLiteral("Pie derecho - planta");
    case View::Body:
        break;
    }
    return QStringLiteral("Cuerpo - vista de frente");
}

void drawSideNames(QPainter &p, int y, int leftX, int rightX)
{
    // Seen from the front: the person's right side is on the viewer's left.
    p.setFont(font(10));
    p.setPen(textColour);
    p.drawText(QRect(leftX, y, 60, 14), Qt::AlignLeft, QStringLiteral("Derecha"));
    p.drawText(QRect(rightX - 60, y, 60, 14), Qt::AlignRight, QStringLiteral("Izquierda"));
}

} // namespace

bool mirrored(View view, Side side)
{
    switch (view) {
    case View::Palm:
    case View::FootOuter:
    case View::ForearmFront:
    case View::LegOuter:
    case View::Sole:
        return side == Side::Right; // drawn as the left one
    default:
        return side == Side::Left;
    }
}

QPoint pointPlace(const Point &point, Side side)
{
    return point.view && mirrored(*point.view, side) ? mirror(point.place) : point.place;
}

QPoint markerPosition(QPoint place)
{
    return place + QPoint(PictureControlOffset - MarkerSize / 2, PictureControlOffset - MarkerSize / 2);
}

bool liesOnFigure(View view, QPoint place)
{
    const QPainterPath figure = figureOutline(view);
    for (const QPointF reach : {QPointF(0, 0), QPointF(DotReach, 0), QPointF(-DotReach, 0), QPointF(0, DotReach),
                                QPointF(0, -DotReach)}) {
        if (!figure.contains(QPointF(place) + reach))
            return false;
    }
    return true;
}

QImage drawPointPicture(const PointCatalogue &points, View view, Side side, bool withBrowserPoints)
{
    QImage image = blankPicture(PictureWidth, PictureHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (view == View::Body) {
        drawFigure(p, bodyOutline());
        drawSideNames(p, 120, 4, PictureWidth - 4);
    } else {
        p.save();
        if (mirrored(view, side))
            p.setTransform(QTransform::fromTranslate(PictureWidth - 1, 0).scale(-1, 1));
        drawFigure(p, figureOutline(view));
        drawDetails(p, view);
        p.restore();
    }
    drawCaption(p, pictureCaption(view, side));
    for (const Point &point : points.onView(view, withBrowserPoints)) {
        // The body shows both sides of a paired point at once.
        const QList<Side> sides = view != View::Body ? QList<Side>{side}
                                  : point.meridian   ? QList<Side>{Side::Right, Side::Left}
                                                     : QList<Side>{Side::Right};
        for (const Side at : sides) {
            const QPoint offset(mirrored(view, at) ? -point.labelOffset.x() : point.labelOffset.x(),
                                point.labelOffset.y());
            const QPoint place = pointPlace(point, at);
            drawPoint(p, point, place, place + offset);
        }
    }
    return image;
}

// The body in the left half, the start badge on the marker's spot and the
// legend on the right, so the parked marker covers nothing of the figure.
QImage drawOverview(const PointCatalogue &points, bool withMeasuringPoints)
{
    QImage image = blankPicture(PictureWidth, PictureHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawCaption(p, withMeasuringPoints ? QStringLiteral("PUNTOS RYODORAKU") : QStringLiteral("PUNTOS LIBRES"));
    const QTransform body = QTransform::fromTranslate(-46, 40).scale(0.78, 0.78);
    p.save();
    p.setTransform(body);
    drawFigure(p, bodyOutline());
    p.restore();
    p.setFont(font(9));
    p.setPen(textColour);
    p.drawText(QRect(0, 52, 56, 12), Qt::AlignCenter, QStringLiteral("Derecha"));
    p.drawText(QRect(56, 52, 56, 12), Qt::AlignCenter, QStringLiteral("Izquierda"));

    const QPointF start = QPointF(StartMarker - QPoint(PictureControlOffset, PictureControlOffset))
                          + QPointF(MarkerSize / 2, MarkerSize / 2);
    p.setPen(QPen(QColor(150, 150, 150), 1.5, Qt::DashLine));
    p.setBrush(QColor(236, 236, 236));
    p.drawEllipse(start, 11, 11);
    p.setFont(font(9, true));
    p.setPen(textColour);
    p.drawText(QRectF(start.x() - 20, start.y() + 13, 40, 12), Qt::AlignCenter, QStringLiteral("INICIO"));

    if (!withMeasuringPoints) {
        p.setFont(font(10));
        p.drawText(QRect(146, 120, 106, 80), Qt::AlignLeft | Qt::TextWordWrap,
                   QStringLiteral("Puntos elegidos por el terapeuta"));
        return image;
    }
    for (const Side side : {Side::Right, Side::Left}) {
        for (const QPointF place : {overviewWrist, overviewFoot}) {
            const QPointF at = side == Side::Right ? place : QPointF(256 - place.x(), place.y());
            drawDot(p, body.map(at), 4.5);
        }
    }
    p.setPen(textColour);
    p.setFont(font(9));
    p.drawText(QRectF(0, 214, 30, 12), Qt::AlignCenter, QStringLiteral("H"));
    p.drawText(QRectF(82, 214, 30, 12), Qt::AlignCenter, QStringLiteral("H"));
    p.drawText(QRectF(28, 280, 30, 12), Qt::AlignCenter, QStringLiteral("F"));
    p.drawText(QRectF(56, 280, 30, 12), Qt::AlignCenter, QStringLiteral("F"));

    int y = 52;
    const auto legend = [&](const QString &title, int from) {
        p.setFont(font(10, true));
        p.drawText(QRect(148, y, 104, 14), Qt::AlignLeft, title);
        y += 16;
        p.setFont(font(10));
        for (int m = from; m < from + 6; ++m) {
            const Point &point = points.measuring.at(m);
            p.drawText(QRect(152, y, 100, 13), Qt::AlignLeft, point.ryodoraku + QStringLiteral("   ") + point.code);
            y += 14;
        }
        y += 8;
    };
    legend(QStringLiteral("Muñeca"), 0);
    legend(QStringLiteral("Pie y tobillo"), 6);
    p.setFont(font(9));
    p.drawText(QRect(4, 300, PictureWidth - 8, 50), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Orden: mano izquierda, mano derecha, pie izquierdo, pie derecho"));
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
    p.setFont(font(27, true));
    p.setPen(green);
    p.drawText(QRect(166, 36, 230, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Centro de"));
    p.drawText(QRect(166, 68, 230, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Terapias"));
    p.setFont(font(18));
    p.setPen(QColor(80, 90, 80));
    p.drawText(QRect(166, 104, 230, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Salud natural"));
    return image;
}

} // namespace datagen::kolvar
