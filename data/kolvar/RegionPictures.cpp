/*
 * Draws pictures made of flat coloured regions with black outlines, where given seed points must
 * lie inside their regions. A builder such as clockPicture describes the shapes, seeds, layers and
 * colours; labelMap then decides which region owns each pixel, and drawRegionPicture turns owners
 * into colours, outlines and texts. regionFaults repeats the ownership step and compares it with
 * the drawn image to check the seeds. The emotion picture stands apart: it is painted directly and
 * shares just the element colours and the font.
 */
#include "data/kolvar/RegionPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPathStroker>
#include <QtMath>

#include <limits>

namespace datagen::kolvar {

namespace {

// Owners that are no region are negative, which leaves the numbers from 0 up for indexes into the
// picture's regions.
constexpr int Background = -1;
constexpr int Figure = -2;

const QColor outlineColour(0, 0, 0); // far from every band colour, so no fill crosses it

QFont textFont(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    // Smoothed letters would bring in shades between black and the region colours, while these
    // pictures otherwise hold one exact colour per region.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The axis is left null, so labelMap measures distance to the seeds alone. elementPicture sets the
// axis of its control lines afterwards.
PictureRegion region(const QString &name, const QList<QPoint> &seeds, const QPainterPath &shape, const QColor &colour,
                     int layer = 0)
{
    return {name, seeds, shape, layer, colour, QLineF()};
}

QPainterPath ellipse(QPointF centre, qreal rx, qreal ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A zero vector comes back as zero, which avoids a division by zero when two points coincide.
QPointF unit(QPointF v)
{
    const qreal length = std::hypot(v.x(), v.y());
    return length > 0 ? v / length : QPointF();
}

// Which region owns each pixel: Background, Figure or the region's index.
QList<int> labelMap(const RegionPicture &picture)
{
    const int width = picture.size.width();
    const int height = picture.size.height();
    // Paints a path into a mask that is 0 outside and non-zero inside. Without antialiasing a
    // pixel is either in or out; smoothed edges would give faint values that the tests below would
    // count as inside.
    const auto mask = [&picture](const QPainterPath &path) {
        QImage image(picture.size, QImage::Format_Grayscale8);
        image.fill(0);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(0.5, 0.5); // a seed (x, y) is the centre of its pixel
        p.fillPath(path, Qt::white);
        return image;
    };
    QList<int> labels(width * height, Background);
    const QImage figure = mask(picture.figure);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (figure.constScanLine(y)[x])
                labels[y * width + x] = Figure;
        }
    }
    // Starting from the lowest int lets a region with any higher layer take its pixels from Figure
    // and Background. The zero distances are not compared before a region has set the layer.
    QList<int> layers(width * height, std::numeric_limits<int>::min());
    QList<qreal> distances(width * height, 0);
    for (int r = 0; r < picture.regions.size(); ++r) {
        const PictureRegion &region = picture.regions.at(r);
        const QImage shape = mask(region.shape);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!shape.constScanLine(y)[x])
                    continue;
                const int i = y * width + x;
                qreal nearest = std::numeric_limits<qreal>::max();
                // With an axis, the distance to the endless line through it counts as well as that
                // to the seeds. The cross product with a unit vector gives the perpendicular
                // distance directly.
                if (!region.axis.isNull()) {
                    const QPointF along = unit(region.axis.p2() - region.axis.p1());
                    const QPointF from = QPointF(x, y) - region.axis.p1();
                    nearest = std::abs(from.x() * along.y() - from.y() * along.x());
                }
                for (const QPoint &seed : region.seeds)
                    nearest = std::min(nearest, qreal(std::hypot(seed.x() - x, seed.y() - y)));
                // The higher layer wins, and within a layer the nearest seed or axis. On a tie the
                // region listed first keeps the pixel, because the comparison is strict: (12, 13)
                // in the MC box of the organs picture is 4 away from both seeds and stays with MC
                // izq.
                if (region.layer > layers.at(i) || (region.layer == layers.at(i) && nearest < distances.at(i))) {
                    labels[i] = r;
                    layers[i] = region.layer;
                    distances[i] = nearest;
                }
            }
        }
    }
    return labels;
}

// A pixel with a differently owned pixel among its eight neighbours: the
// outline is then two pixels wide between any two owners.
bool onOutline(const QList<int> &labels, QSize size, int x, int y)
{
    // Neighbours beyond the edge of the picture are skipped, so a region that touches the edge
    // gets no outline along it.
    const int own = labels.at(y * size.width() + x);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < size.width() && ny < size.height()
                && labels.at(ny * size.width() + nx) != own)
                return true;
        }
    }
    return false;
}

// Texts are painted over the finished regions in the outline colour, so they have to stay clear of
// the seeds. regionFaults reports a seed whose pixel a text has covered.
void drawTexts(QImage &image, const QList<PictureText> &texts)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setPen(outlineColour);
    for (const PictureText &text : texts) {
        p.setFont(textFont(text.pixels));
        const QRectF box(text.centre - QPointF(40, 20), QSizeF(80, 40));
        p.drawText(box, Qt::AlignCenter, text.text);
    }
}

// --- the five elements -------------------------------------------------

struct Half
{
    const char *meridian;
    // Divides the circle it shares with the element's other entries: a pixel goes to the nearest
    // seed, so the border between two of them runs midway and at right angles to the line joining
    // them.
    QPoint seed;
};

struct Element
{
    QPointF centre;
    qreal radius;
    QColor colour;
    QList<Half> halves;
};

// Fire, Earth, Metal, Water, Wood round the diagram, each split between
// its meridians (fire in four); the seeds are the window's.
const QList<Element> &elements()
{
    // The order must match the enum below and the names in drawEmotionPicture, since both index
    // this list. It is built on the first call and shared by later ones.
    static const QList<Element> list{
        {{124, 58.5}, 25, QColor(255, 226, 214),
         {{"ID", {112, 49}}, {"TC", {136, 49}}, {"C", {112, 68}}, {"MC", {136, 68}}}},
        {{180, 92}, 15, QColor(250, 238, 196), {{"BP", {173, 96}}, {"E", {187, 88}}}},
        {{167, 178}, 19, QColor(232, 232, 240), {{"P", {155, 180}}, {"IG", {179, 176}}}},
        {{95, 187.5}, 15, QColor(212, 228, 250), {{"R", {100, 180}}, {"V", {90, 195}}}},
        {{65, 97}, 15, QColor(218, 244, 212), {{"H", {72, 100}}, {"VB", {58, 94}}}},
    };
    return list;
}
enum { Fire, Earth, Metal, Water, Wood };

// Above the arrows (10 to 19) and the control lines (30 to 34), so a circle keeps its full area
// wherever they run under it.
constexpr int ElementLayer = 100;

// A generation arrow from element `from` to `to`, curved through its seed.
QPainterPath arrow(int from, int to, QPoint seed)
{
    const Element &a = elements().at(from);
    const Element &b = elements().at(to);
    // The curve's source end and the tip lie on the lines from each centre to the seed, 1 outside
    // the first circle and 3 outside the second. Arrow 1 leaves Earth, centre (180, 92) and radius
    // 15, towards (185, 150) and so starts near (181.4, 107.9).
    const QPointF start = a.centre + unit(seed - a.centre) * (a.radius + 1);
    const QPointF tip = b.centre + unit(seed - b.centre) * (b.radius + 3);
    const QPointF end = tip - unit(tip - QPointF(seed)) * 6; // the head covers the rest
    // The middle of a quadratic curve is a quarter of each end plus half the control point.
    // Setting that equal to the seed and solving for the control point gives this line, so the
    // seed lies in the middle of the strip's width.
    const QPointF control = 2 * QPointF(seed) - (start + end) / 2; // halfway along is the seed
    const QPointF direction = unit(tip - control);
    const QPointF across(-direction.y(), direction.x());
    QPainterPath curve(start);
    curve.quadTo(control, end);
    // labelMap fills paths, and a bare curve has no area, so the stroke is turned into a closed
    // shape 6 wide.
    QPainterPathStroker stroker;
    stroker.setWidth(6);
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath head(tip);
    head.lineTo(tip - direction * 10 + across * 5);
    head.lineTo(tip - direction * 10 - across * 5);
    head.closeSubpath();
    return stroker.createStroke(curve).united(head);
}

// A control line through its two seeds, from one element's centre to the
// other's; the element circles cover its ends.
QPainterPath controlLine(int from, int to, QPoint first, QPoint second)
{
    const QPointF along = unit(second - first);
    const auto foot = [&](const Element &element) {
        return QPointF(first) + along * QPointF::dotProduct(element.centre - first, along);
    };
    QPainterPath line(foot(elements().at(from)));
    line.lineTo(foot(elements().at(to)));
    QPainterPathStroker stroker;
    stroker.setWidth(6);
    stroker.setCapStyle(Qt::FlatCap);
    return stroker.createStroke(line);
}

} // namespace

// Both variants hold the same 12 regions on the element circles; the cycles add 10 arrows and 10
// control lines, 32 regions in all.
RegionPicture elementPicture(bool withCycles)
{
    RegionPicture picture;
    picture.fileName = withCycles ? QStringLiteral("5ele3.bmp") : QStringLiteral("5ele3a.bmp");
    picture.size = QSize(245, 245);
    for (const Element &element : elements()) {
        const QPainterPath circle = ellipse(element.centre, element.radius, element.radius);
        // Entries of one element get the same circle, layer and colour, and the seeds alone divide
        // it. In Fire the pixel (120, 50) is 8.1 from ID, 16.0 from TC, 19.7 from C and 24.1 from
        // MC, so it belongs to ID.
        for (const Half &half : element.halves)
            picture.regions << region(QLatin1String(half.meridian), {half.seed}, circle, element.colour, ElementLayer);
    }
    if (!withCycles)
        return picture;
    // Arrows 1 to 5 are the yin meridians', 6 to 10 the yang ones' of the
    // same step of the generation cycle.
    struct Step
    {
        int from, to;
        QPoint yin, yang;
    };
    const Step steps[] = {{Earth, Metal, {185, 150}, {191, 151}},
                          {Metal, Water, {115, 191}, {113, 198}},
                          {Water, Wood, {66, 138}, {57, 140}},
                          {Wood, Fire, {95, 69}, {93, 62}},
                          {Fire, Earth, {166, 79}, {172, 73}}};
    const QColor arrowColour(244, 240, 222);
    for (int s = 0; s < 5; ++s) {
        const Step &step = steps[s];
        // Each arrow has a layer of its own, 10 and 11 for arrows 1 and 6 up to 18 and 19 for
        // arrows 5 and 10. Where two overlap, the higher one stays whole instead of being split by
        // distance to the seeds.
        picture.regions << region(QStringLiteral("flecha %1").arg(s + 1), {step.yin},
                                  arrow(step.from, step.to, step.yin), arrowColour, 10 + 2 * s);
        picture.regions << region(QStringLiteral("flecha %1").arg(s + 6), {step.yang},
                                  arrow(step.from, step.to, step.yang), arrowColour, 11 + 2 * s);
    }
    // Lines 1 to 5 yin, 6 to 10 yang, of the same pair of the control cycle;
    // the layers, where pairs cross, keep every seed uncovered.
    struct Control
    {
        int from, to;
        QPoint yin[2], yang[2];
        int layer;
    };
    const Control controls[] = {{Metal, Fire, {{148, 138}, {132, 99}}, {{155, 141}, {137, 97}}, 34},
                                {Wood, Metal, {{93, 118}, {144, 155}}, {{88, 125}, {138, 158}}, 31},
                                {Earth, Wood, {{157, 112}, {98, 112}}, {{156, 108}, {98, 108}}, 32},
                                {Water, Earth, {{109, 159}, {158, 120}}, {{115, 163}, {160, 125}}, 33},
                                {Fire, Water, {{122, 93}, {101, 147}}, {{118, 91}, {96, 146}}, 30}};
    const QColor lineColour(236, 236, 228);
    for (int c = 0; c < 5; ++c) {
        const Control &control = controls[c];
        for (const int line : {c + 1, c + 6}) {
            const QPoint *seeds = line <= 5 ? control.yin : control.yang;
            PictureRegion strip = region(QStringLiteral("línea %1").arg(line), {seeds[0], seeds[1]},
                                         controlLine(control.from, control.to, seeds[0], seeds[1]), lineColour,
                                         control.layer);
            strip.axis = QLineF(seeds[0], seeds[1]);
            picture.regions << strip;
        }
    }
    return picture;
}

// --- the organ clock ---------------------------------------------------

RegionPicture clockPicture()
{
    RegionPicture picture;
    picture.fileName = QStringLiteral("5ele1.bmp");
    picture.size = QSize(313, 313);
    const QPointF centre(156.5, 156.5);
    constexpr qreal outer = 150;
    constexpr qreal inner = 92;
    // The disc stops 3 short of the ring, so a strip of background separates the two.
    picture.figure = ellipse(centre, inner - 3, inner - 3);
    picture.figureColour = QColor(250, 248, 240);
    // Clockwise from the top, two hours each, the heart's 11 to 13 at noon.
    struct Sector
    {
        const char *meridian;
        QPoint seed;
        QColor colour;
    };
    const QColor fire(255, 226, 214), earth(250, 238, 196), metal(232, 232, 240), water(212, 228, 250),
        wood(218, 244, 212);
    const Sector sectors[] = {{"C", {140, 25}, fire},    {"ID", {240, 50}, fire},   {"V", {280, 100}, water},
                              {"R", {290, 170}, water},  {"MC", {260, 240}, fire},  {"TC", {240, 260}, fire},
                              {"VB", {175, 280}, wood},  {"H", {110, 280}, wood},   {"P", {50, 235}, metal},
                              {"IG", {25, 130}, metal},  {"E", {60, 70}, earth},    {"BP", {80, 55}, earth}};
    const QRectF outerBox(centre - QPointF(outer, outer), QSizeF(2 * outer, 2 * outer));
    const QRectF innerBox(centre - QPointF(inner, inner), QSizeF(2 * inner, 2 * inner));
    for (int k = 0; k < 12; ++k) {
        // Sector 0 sweeps from 105 down to 75 degrees, centred on the top at 90; sector 3 sweeps
        // from 15 to -15, centred on the right.
        const qreal start = 105 - 30 * k; // Qt counts counter-clockwise from three o'clock
        QPainterPath sector;
        sector.arcMoveTo(outerBox, start);
        sector.arcTo(outerBox, start, -30);
        // arcTo first draws a straight line to the start of its arc, which makes one side of the
        // sector. The inner arc runs back in the opposite sense, and closing the path adds the
        // other side.
        sector.arcTo(innerBox, start - 30, 30);
        sector.closeSubpath();
        picture.regions << region(QLatin1String(sectors[k].meridian), {sectors[k].seed}, sector, sectors[k].colour);
        // Hours past midnight wrap round: sector 6 reads 23-1 and sector 11 reads 9-11.
        const auto hour = [](int h) { return h % 24 == 0 ? 24 : h % 24; };
        const qreal middle = qDegreesToRadians(30.0 * k);
        // Here angles run clockwise from the top with y pointing down, so sector 3 gives (1, 0). A
        // distance of 116 puts the hours inside the ring, which spans 92 to 150, and 70 puts the
        // meridian names on the inner disc.
        const QPointF direction(std::sin(middle), -std::cos(middle));
        picture.texts << PictureText{centre + direction * 116,
                                     QStringLiteral("%1-%2").arg(hour(11 + 2 * k)).arg(hour(13 + 2 * k)), 10};
        picture.texts << PictureText{centre + direction * 70, QLatin1String(sectors[k].meridian), 12};
    }
    picture.texts << PictureText{centre, QStringLiteral("HORARIO"), 12};
    return picture;
}

// --- the body ----------------------------------------------------------

RegionPicture organsPicture(bool female)
{
    // The female flag changes the file name, the trunk and the hair. Organs, seeds and texts are
    // common to both pictures, so moving one of them has to suit both bodies.
    RegionPicture picture;
    picture.fileName = female ? QStringLiteral("Organs2.bmp") : QStringLiteral("Organs1.bmp");
    picture.size = QSize(136, 313);
    picture.figureColour = QColor(252, 234, 216);
    QPolygonF trunk{{44, 50}, {92, 50}, {122, 56}, {132, 70}, {133, 230}, {124, 260}, {118, 302},
                    {18, 302}, {12, 260}, {3, 230}, {4, 70}, {14, 56}};
    if (female) // narrower shoulders, wider hips
        trunk = QPolygonF{{48, 50}, {88, 50}, {116, 58}, {131, 74}, {133, 180}, {133, 240}, {126, 302},
                          {10, 302}, {3, 240}, {3, 180}, {5, 74}, {20, 58}};
    QPainterPath figure;
    figure.addPolygon(trunk);
    figure.closeSubpath();
    figure.addRect(60, 40, 16, 12); // neck
    figure.addEllipse(QPointF(68, 27), 16, 20);
    if (female)
        figure.addEllipse(QPointF(68, 30), 22, 24); // hair
    picture.figure = figure.simplified();

    const QColor lung(250, 214, 222), heart(246, 188, 190), liver(226, 196, 178), stomach(246, 226, 188),
        spleen(232, 204, 226), gall(214, 236, 190), kidney(236, 206, 180), colon(240, 224, 200),
        intestine(250, 226, 206), bladder(214, 226, 246), box(236, 236, 236);
    const QPainterPath masterBox = roundedRect(QRectF(3, 5, 19, 17), 3);
    const QPainterPath tripleBox = roundedRect(QRectF(114, 5, 19, 17), 3);
    const QPainterPath heartShape = ellipse({68, 62}, 13, 11);
    const QPainterPath liverShape = ellipse({42, 104}, 34, 13);
    const QPainterPath stomachShape = ellipse({86, 110}, 20, 14);
    const QPainterPath gallShape = ellipse({28, 128}, 8, 7);
    const QPainterPath intestineShape = ellipse({66, 197}, 33, 28);
    const QPainterPath bladderShape = ellipse({53, 244}, 16, 10);
    const QPainterPath genitalShape = ellipse({63, 287}, 12, 10);
    // The body faces the viewer, so der. regions have their seeds left of the izq. ones. Layers
    // settle overlaps between organs: (70, 108) lies in both the liver and the stomach shape, the
    // stomach's layer 2 beats the liver's 1, and of the two stomach seeds (75, 118) is nearer, so
    // the pixel goes to E der.
    picture.regions = {
        region("P izq.", {{108, 74}}, ellipse({102, 80}, 18, 22), lung),
        region("P der.", {{30, 75}}, ellipse({34, 80}, 18, 22), lung),
        region("MC izq.", {{16, 13}}, masterBox, box),
        region("MC der.", {{8, 13}}, masterBox, box),
        region("C izq.", {{75, 60}}, heartShape, heart),
        region("C der.", {{62, 57}}, heartShape, heart),
        region("ID izq.", {{90, 193}}, intestineShape, intestine),
        region("ID izq. (alto)", {{80, 150}}, ellipse({82, 150}, 14, 9), intestine),
        region("ID der.", {{52, 219}}, intestineShape, intestine),
        region("TC izq.", {{128, 13}}, tripleBox, box),
        region("TC der.", {{120, 13}}, tripleBox, box),
        region("IG izq.", {{110, 207}}, roundedRect(QRectF(102, 168, 18, 60), 7), colon),
        region("IG der.", {{16, 176}}, roundedRect(QRectF(10, 166, 14, 62), 6), colon),
        region("BP izq.", {{112, 112}}, ellipse({115, 114}, 9, 12), spleen, 2),
        region("BP der.", {{60, 131}}, ellipse({66, 131}, 16, 6), spleen),
        region("H izq.", {{60, 96}}, liverShape, liver, 1),
        region("H der.", {{22, 108}}, liverShape, liver, 1),
        region("E izq.", {{97, 102}}, stomachShape, stomach, 2),
        region("E der.", {{75, 118}}, stomachShape, stomach, 2),
        region("VB izq.", {{31, 127}}, gallShape, gall),
        region("VB der.", {{26, 129}}, gallShape, gall),
        region("V izq.", {{58, 247}}, bladderShape, bladder),
        region("V izq. (genital)", {{66, 289}}, genitalShape, bladder),
        region("V der.", {{47, 240}}, bladderShape, bladder),
        region("V der. (genital)", {{60, 285}}, genitalShape, bladder),
        region("R izq.", {{120, 150}}, ellipse({123, 152}, 7, 12), kidney),
        region("R der.", {{12, 150}}, ellipse({13, 152}, 7, 12), kidney),
    };
    picture.texts = {{{12, 30}, QStringLiteral("MC"), 8}, {{124, 30}, QStringLiteral("TC"), 8}};
    return picture;
}

QList<RegionPicture> regionPictures()
{
    return {organsPicture(false), organsPicture(true), elementPicture(false), elementPicture(true), clockPicture()};
}

QImage drawRegionPicture(const RegionPicture &picture)
{
    const QList<int> labels = labelMap(picture);
    QImage image(picture.size, QImage::Format_RGB888);
    for (int y = 0; y < picture.size.height(); ++y) {
        for (int x = 0; x < picture.size.width(); ++x) {
            const int label = labels.at(y * picture.size.width() + x);
            QColor colour = Qt::white;
            if (label == Figure)
                colour = picture.figureColour;
            else if (label >= 0)
                colour = picture.regions.at(label).colour;
            // Runs after the colour is chosen and replaces it. Pixels on both sides of a border
            // are darkened, so a region loses its own rim and a very thin one can turn entirely
            // black.
            if (onOutline(labels, picture.size, x, y))
                colour = outlineColour;
            image.setPixelColor(x, y, colour);
        }
    }
    drawTexts(image, picture.texts);
    return image;
}

QImage drawEmotionPicture()
{
    // The five elements with their names: the labels stand round them.
    QImage image(313, 313, QImage::Format_RGB888);
    image.fill(QColor(252, 250, 244));
    QPainter p(&image);
    // Smooth edges are used here because no region or seed depends on the exact colour of a pixel.
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(156.5, 156.5);
    const char *const names[] = {"FUEGO", "TIERRA", "METAL", "AGUA", "MADERA"};
    QPolygonF ring;
    for (int e = 0; e < 5; ++e) {
        // Steps of 72 degrees clockwise from the top, so Fire lies at (156.5, 86.5) and Earth
        // follows on the right.
        const qreal angle = qDegreesToRadians(72.0 * e);
        ring << centre + QPointF(std::sin(angle), -std::cos(angle)) * 70;
    }
    p.setPen(QPen(QColor(200, 190, 170), 2));
    p.drawPolygon(ring);
    p.setFont(textFont(11));
    // The circles are painted after the ring and cover its corners, leaving the stretches between
    // them as connecting lines.
    for (int e = 0; e < 5; ++e) {
        p.setBrush(elements().at(e).colour);
        p.setPen(QPen(QColor(150, 140, 120), 2));
        p.drawEllipse(ring.at(e), 26, 26);
        p.setPen(QColor(90, 80, 60));
        p.drawText(QRectF(ring.at(e) - QPointF(30, 10), QSizeF(60, 20)), Qt::AlignCenter, QLatin1String(names[e]));
    }
    return image;
}

// Ownership is worked out afresh from the description while colours are read from the image, so
// the image must be the one drawn from this same picture. An empty list means that the seeds
// passed.
QStringList regionFaults(const RegionPicture &picture, const QImage &image)
{
    QStringList faults;
    const QList<int> labels = labelMap(picture);
    const QSize size = picture.size;
    for (int r = 0; r < picture.regions.size(); ++r) {
        const PictureRegion &region = picture.regions.at(r);
        for (const QPoint &seed : region.seeds) {
            // The bounds test has to come first, since the lookups after it need a pixel within
            // the picture; it also rejects the outermost rows and columns. The colour test adds
            // what the labels cannot show, such as a text painted over the pixel.
            const auto interior = [&](QPoint at) {
                return at.x() > 0 && at.y() > 0 && at.x() < size.width() - 1 && at.y() < size.height() - 1
                       && labels.at(at.y() * size.width() + at.x()) == r && !onOutline(labels, size, at.x(), at.y())
                       && image.pixelColor(at) == region.colour;
            };
            int neighbours = 0;
            for (const QPoint &step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                neighbours += interior(seed + step) ? 1 : 0;
            // One of the four neighbours may fail, so a seed can lie right beside an outline on
            // one side. In a corner, or in a passage one pixel wide, at least two fail and the
            // seed is reported.
            const bool inside = interior(seed) && neighbours >= 3;
            if (!inside)
                faults << QStringLiteral("the seed %1, %2 of %3 is not well inside its region")
                              .arg(seed.x())
                              .arg(seed.y())
                              .arg(region.name);
        }
    }
    return faults;
}

} // namespace datagen::kolvar
