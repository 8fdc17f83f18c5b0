/*
 * Holds a table of acupuncture points and derives from it both the records of the point browser
 * and the pictures those records name. Each point is entered once, for one side; placeOn and keyOf
 * work out the other side when needed. Records and pictures meet in two places that must stay in
 * step: pictureOf names the picture for both, and placeOn gives both the marker's position and the
 * drawn dot. The pictures start from the drawings of the measuring points, and drawPoints adds the
 * dots and codes on top.
 */
#include "kolvar/PuntsAcuData.h"

#include "kolvar/KolvarPictures.h"
#include "kolvar/KolvarPoints.h"

#include <QFont>
#include <QPainter>

#include <optional>

namespace datagen::kolvar {

using ::kolvar::Meridian;
using ::kolvar::Side;

namespace {

// Palm, BackOfHand and Foot have one picture per side, Body has a single picture with both sides
// on it, and None stands for a point without picture.
enum class Figure { Palm, BackOfHand, Foot, Body, None };

// Groups of the point keys that belong to no meridian.
constexpr int GoverningVessel = 50;
constexpr int ConceptionVessel = 51;
// Like the two groups above, this takes the place of the prefix that pointKey supplies for a
// meridian: EX-HN3 gets the key 5803.
constexpr int Extraordinary = 58;

// One table row, entered once even for a paired point. The rows of the table fill these fields by
// position, so adding or moving a field here means changing the rows as well.
struct BrowserPoint
{
    // Decoded as Latin-1 and also drawn beside the dot, so it should stay plain ASCII and fit a
    // box 44 pixels wide.
    const char *code;                  // "IG4", "DM20"
    // Decides more than the key: a point with a meridian gives two records, marked d and i, and
    // two dots on the body; a point without one gives a single unmarked record and at most one
    // dot.
    std::optional<Meridian> meridian;  // none: a point of the midline
    // Not read when a meridian is set; those rows hold 0.
    int group;                         // key group of a midline point
    // Padded to two digits in the key, so it has to stay below 100 for the keys of a group to keep
    // one length.
    int number;
    // Texts are UTF-8.
    const char *chinese;
    const char *meaning;
    const char *region;
    const char *location;
    const char *traits;
    const char *indications;
    // With None the record gets an empty DirPic and xp and yp of 0, whatever the place holds.
    Figure figure;
    // Place on the drawing as KolvarPoints.h gives it (thumb or big toe on
    // the left; the body with its right side on the left).
    QPoint place;
    // Entered for the same side as the place. On the mirrored side x changes its sign and y stays:
    // the (-24, 0) of IG11 puts the label left of the dot on the right arm and right of it on the
    // left arm.
    QPoint labelOffset; // from the place to the label's centre
};

// Twenty paired points and seven midline ones, which make 47 records. The browser records follow
// this order. A place has to be entered for the side its drawing shows unmirrored, the left hand
// for the palm and the right side for the others, or the dots of both sides come out swapped.
const BrowserPoint points[] = {
    // Palm
    {"P10", Meridian::P, 0, 10, "Yuji", "Borde del pez", "Eminencia tenar",
     "En la palma, en el punto medio del primer metacarpiano, en el límite entre la piel de la palma y la del dorso.",
     "Punto fuego (manantial, ying) del meridiano de Pulmón.",
     "Según la tradición: garganta seca o dolorida, tos y ronquera.", Figure::Palm, {70, 226}, {24, -6}},
    {"P11", Meridian::P, 0, 11, "Shaoshang", "Pequeño mercader", "Pulgar, ángulo de la uña",
     "En el lado externo (radial) del pulgar, a un décimo de pulgada del ángulo de la uña.",
     "Punto pozo (jing) y punto madera del meridiano de Pulmón.",
     "Según la tradición: dolor de garganta, fiebre y desmayo; se usa en primeros auxilios.", Figure::Palm,
     {26, 170}, {0, -20}},
    {"MC8", Meridian::MC, 0, 8, "Laogong", "Palacio del trabajo", "Centro de la palma",
     "En el centro de la palma, entre el segundo y el tercer metacarpiano, donde toca la punta del dedo medio al "
     "cerrar el puño.",
     "Punto fuego (manantial, ying) del meridiano de Maestro Corazón.",
     "Según la tradición: agitación, calor en las palmas, llagas en la boca y mal aliento.", Figure::Palm,
     {120, 204}, {0, 18}},
    {"C8", Meridian::C, 0, 8, "Shaofu", "Pequeña morada", "Palma, lado del meñique",
     "En la palma, entre el cuarto y el quinto metacarpiano, donde toca la punta del meñique al cerrar el puño.",
     "Punto fuego (manantial, ying) del meridiano de Corazón.",
     "Según la tradición: palpitaciones, dolor en el pecho, picor y calor en las palmas.", Figure::Palm,
     {164, 198}, {0, 18}},
    // Back of the hand
    {"IG4", Meridian::IG, 0, 4, "Hegu", "Valle de la unión", "Dorso de la mano, entre pulgar e índice",
     "En el dorso de la mano, entre el primer y el segundo metacarpiano, en el punto medio del segundo, del lado "
     "del pulgar.",
     "Punto fuente (yuan) del meridiano de Intestino Grueso; punto de mando de la cara y la boca.",
     "Según la tradición: dolor de cabeza, de muelas y de la cara, resfriado y congestión nasal. No se punciona en "
     "el embarazo.",
     Figure::BackOfHand, {72, 206}, {26, 0}},
    {"IG1", Meridian::IG, 0, 1, "Shangyang", "Yang del mercader", "Índice, ángulo de la uña",
     "En el lado del pulgar (radial) del dedo índice, a un décimo de pulgada del ángulo de la uña.",
     "Punto pozo (jing) y punto metal del meridiano de Intestino Grueso.",
     "Según la tradición: dolor de garganta, dolor de muelas y fiebre.", Figure::BackOfHand, {70, 62},
     {-20, 14}},
    {"TC3", Meridian::TC, 0, 3, "Zhongzhu", "Isla del medio", "Dorso de la mano, entre anular y meñique",
     "En el dorso de la mano, en la depresión entre el cuarto y el quinto metacarpiano, por detrás de los "
     "nudillos.",
     "Punto madera (arroyo, shu) del meridiano de Triple Calentador.",
     "Según la tradición: zumbido de oídos, sordera, dolor de cabeza lateral y dolor de los dedos.",
     Figure::BackOfHand, {160, 190}, {0, 18}},
    {"ID3", Meridian::ID, 0, 3, "Houxi", "Arroyo de atrás", "Borde del meñique de la mano",
     "En el borde de la mano del lado del meñique, por detrás de la articulación del quinto metacarpiano con el "
     "dedo, al final del pliegue que se forma al cerrar el puño.",
     "Punto madera (arroyo, shu) del meridiano de Intestino Delgado; abre el vaso gobernador.",
     "Según la tradición: rigidez de la nuca, dolor de espalda, dolor de cabeza y tortícolis.",
     Figure::BackOfHand, {192, 182}, {-4, 24}},
    // Foot
    {"BP1", Meridian::BP, 0, 1, "Yinbai", "Blanco escondido", "Dedo gordo del pie, ángulo interno de la uña",
     "En el lado interno del dedo gordo del pie, a un décimo de pulgada del ángulo de la uña.",
     "Punto pozo (jing) y punto madera del meridiano de Bazo-Páncreas.",
     "Según la tradición: reglas abundantes, pequeñas hemorragias y sueños agitados.", Figure::Foot, {66, 42},
     {-22, 18}},
    {"H2", Meridian::H, 0, 2, "Xingjian", "Paso intermedio", "Pie, entre el primer y el segundo dedo",
     "En el dorso del pie, en el borde de la membrana entre el primer y el segundo dedo.",
     "Punto fuego (manantial, ying) del meridiano de Hígado.",
     "Según la tradición: irritabilidad, ojos enrojecidos, dolor de cabeza e insomnio.", Figure::Foot, {100, 102},
     {0, 16}},
    {"E44", Meridian::E, 0, 44, "Neiting", "Patio interior", "Pie, entre el segundo y el tercer dedo",
     "En el dorso del pie, en el borde de la membrana entre el segundo y el tercer dedo.",
     "Punto agua (manantial, ying) del meridiano de Estómago.",
     "Según la tradición: dolor de muelas, encías inflamadas, acidez y digestión pesada.", Figure::Foot,
     {131, 106}, {0, 16}},
    {"VB41", Meridian::VB, 0, 41, "Zulinqi", "Lágrimas del pie", "Dorso del pie, entre el cuarto y el quinto dedo",
     "En el dorso del pie, en la depresión por delante de la unión del cuarto y el quinto metatarsiano.",
     "Punto madera (arroyo, shu) del meridiano de Vesícula Biliar; abre el vaso de cintura.",
     "Según la tradición: dolor de cabeza lateral, dolor de costado y molestias del pecho.", Figure::Foot,
     {172, 178}, {6, 20}},
    {"V67", Meridian::V, 0, 67, "Zhiyin", "Llegada del yin", "Dedo pequeño del pie, ángulo externo de la uña",
     "En el lado externo del dedo pequeño del pie, a un décimo de pulgada del ángulo de la uña.",
     "Punto pozo (jing) y punto metal del meridiano de Vejiga.",
     "Según la tradición: dolor de cabeza de la nuca, congestión nasal y molestias de los ojos.", Figure::Foot,
     {194, 86}, {18, -16}},
    // Body, front
    {"IG11", Meridian::IG, 0, 11, "Quchi", "Estanque de la curva", "Codo, extremo externo del pliegue",
     "Con el codo doblado, en el extremo externo del pliegue del codo.",
     "Punto tierra (mar, he) del meridiano de Intestino Grueso.",
     "Según la tradición: fiebre, picor de la piel, dolor del codo y del brazo.", Figure::Body, {80, 144},
     {-24, 0}},
    {"MC6", Meridian::MC, 0, 6, "Neiguan", "Barrera interna", "Antebrazo, cara anterior",
     "En la cara anterior del antebrazo, a dos pulgadas del pliegue de la muñeca, entre los tendones del palmar "
     "largo y del flexor radial del carpo.",
     "Punto de enlace (luo) del meridiano de Maestro Corazón; abre el vaso de unión yin.",
     "Según la tradición: náuseas y mareo, palpitaciones, ansiedad y opresión en el pecho.", Figure::Body,
     {77, 178}, {-24, 0}},
    {"E36", Meridian::E, 0, 36, "Zusanli", "Tres distancias del pie", "Pierna, debajo de la rodilla",
     "Tres pulgadas por debajo de la rodilla, a un través de dedo por fuera del borde anterior de la tibia.",
     "Punto tierra (mar, he) del meridiano de Estómago; punto de mando del vientre.",
     "Según la tradición: cansancio, digestión lenta, falta de apetito y debilidad general.", Figure::Body,
     {107, 262}, {-30, 2}},
    {"BP6", Meridian::BP, 0, 6, "Sanyinjiao", "Cruce de los tres yin", "Pierna, cara interna sobre el tobillo",
     "Tres pulgadas por encima de la punta del maléolo interno, junto al borde posterior de la tibia.",
     "Punto de cruce de los tres meridianos yin del pie: Bazo-Páncreas, Hígado y Riñón.",
     "Según la tradición: molestias menstruales, digestión pesada e insomnio. No se punciona en el embarazo.",
     Figure::Body, {116, 280}, {-28, 16}},
    {"VB34", Meridian::VB, 0, 34, "Yanglingquan", "Fuente de la colina yang", "Pierna, cara externa bajo la rodilla",
     "En la cara externa de la pierna, en la depresión por delante y por debajo de la cabeza del peroné.",
     "Punto tierra (mar, he) del meridiano de Vesícula Biliar; punto de reunión de los tendones.",
     "Según la tradición: calambres, rigidez muscular, dolor de la rodilla y dolor de costado.", Figure::Body,
     {103, 250}, {-24, -4}},
    // Back: no picture
    {"V23", Meridian::V, 0, 23, "Shenshu", "Punto de asentimiento del Riñón", "Zona lumbar",
     "En la zona lumbar, a una pulgada y media por fuera del borde inferior de la apófisis espinosa de la segunda "
     "vértebra lumbar.",
     "Punto de asentimiento (shu de la espalda) del Riñón, en el meridiano de Vejiga.",
     "Según la tradición: dolor lumbar, cansancio, zumbido de oídos y frío en las piernas.", Figure::None, {}, {}},
    {"VB20", Meridian::VB, 0, 20, "Fengchi", "Estanque del viento", "Nuca",
     "En la nuca, bajo el hueso occipital, en la depresión entre el músculo esternocleidomastoideo y el trapecio.",
     "Punto de cruce del meridiano de Vesícula Biliar con el vaso de unión yang.",
     "Según la tradición: dolor de cabeza, rigidez de la nuca, mareo y resfriado.", Figure::None, {}, {}},
    // Midline
    {"RM17", std::nullopt, ConceptionVessel, 17, "Shanzhong", "Centro del pecho", "Esternón, centro del pecho",
     "Sobre el esternón, a la altura del cuarto espacio entre las costillas, en el punto medio entre los pezones.",
     "Punto de alarma (mu) del Maestro Corazón; punto de reunión de la energía.",
     "Según la tradición: opresión en el pecho, respiración corta, tos y poca leche materna.", Figure::Body,
     {128, 112}, {24, 0}},
    {"RM12", std::nullopt, ConceptionVessel, 12, "Zhongwan", "Centro del estómago", "Abdomen, sobre el ombligo",
     "En la línea media del abdomen, a cuatro pulgadas por encima del ombligo.",
     "Punto de alarma (mu) del Estómago; punto de reunión de las vísceras.",
     "Según la tradición: dolor de estómago, náuseas, hinchazón y digestión lenta.", Figure::Body, {128, 132},
     {24, 0}},
    {"RM6", std::nullopt, ConceptionVessel, 6, "Qihai", "Mar de la energía", "Abdomen, bajo el ombligo",
     "En la línea media del abdomen, a una pulgada y media por debajo del ombligo.",
     "Punto del mar de la energía del bajo vientre.",
     "Según la tradición: cansancio, debilidad, molestias del bajo vientre y frío.", Figure::Body, {128, 162},
     {24, 0}},
    {"DM20", std::nullopt, GoverningVessel, 20, "Baihui", "Cien reuniones", "Coronilla",
     "En lo alto de la cabeza, en la línea media, en el cruce con la línea que une los vértices de las orejas.",
     "Punto de reunión de los meridianos yang en la cabeza.",
     "Según la tradición: dolor de cabeza, mareo, falta de concentración y ánimo bajo.", Figure::Body,
     {128, 40}, {26, -4}},
    {"DM26", std::nullopt, GoverningVessel, 26, "Shuigou", "Surco del agua", "Labio superior",
     "En el surco del labio superior, en la unión de su tercio superior con el medio.",
     "Punto de cruce del vaso gobernador con los meridianos de Intestino Grueso y Estómago.",
     "Según la tradición: desmayo y pérdida de conocimiento; se usa en primeros auxilios.", Figure::Body,
     {128, 68}, {28, 4}},
    {"EX-HN3", std::nullopt, Extraordinary, 3, "Yintang", "Sala del sello", "Entrecejo",
     "En la frente, en el punto medio entre los extremos internos de las cejas.",
     "Punto extraordinario de la cabeza y el cuello.",
     "Según la tradición: nerviosismo, insomnio, dolor de cabeza frontal y congestión nasal.", Figure::Body,
     {128, 52}, {-30, -4}},
    {"DM14", std::nullopt, GoverningVessel, 14, "Dazhui", "Gran vértebra", "Base del cuello, en la espalda",
     "En la línea media de la espalda, bajo la apófisis espinosa de la séptima vértebra cervical.",
     "Punto de reunión de los meridianos yang.",
     "Según la tradición: fiebre, resfriado, rigidez de la nuca y cansancio.", Figure::None, {}, {}},
};

// The view that drawPointPicture needs for a figure. Body gives none because bodyPicture builds
// that picture from the overview, and None has no picture at all. The switch has no default label,
// so a compiler that checks enum switches can point out a figure added later without a case.
std::optional<View> viewOf(Figure figure)
{
    switch (figure) {
    case Figure::Palm:
        return View::Palm;
    case Figure::BackOfHand:
        return View::BackOfHand;
    case Figure::Foot:
        return View::Foot;
    case Figure::Body:
    case Figure::None:
        break;
    }
    return std::nullopt;
}

// The drawing of the palm shows the left hand, the others the right side:
// the other side is mirrored.
bool mirrored(Figure figure, Side side)
{
    // P10 on the palm keeps its entered x of 70 for the left hand and is mirrored for the right;
    // IG4 on the back of the hand keeps 72 for the right hand and is mirrored for the left. For
    // Body the side is that of the point, since the picture itself has no side.
    return figure == Figure::Palm ? side == Side::Right : side == Side::Left;
}

// The 1 is subtracted because columns run from 0 to PictureWidth - 1: the first and last columns
// change places, and mirroring twice gives the entered x again. The y coordinate is the same for
// both sides.
QPoint placeOn(const BrowserPoint &point, Side side)
{
    return mirrored(point.figure, side) ? QPoint(PictureWidth - 1 - point.place.x(), point.place.y()) : point.place;
}

// Names the picture both in a record's DirPic and in browserPictures, so a change here reaches
// both ends together. The body ignores the side, as one picture serves left and right. None gives
// an empty name.
QString pictureOf(Figure figure, Side side)
{
    if (const std::optional<View> view = viewOf(figure))
        return QStringLiteral("ACU_") + pictureName(*view, side);
    return figure == Figure::Body ? QStringLiteral("ACU_CUERPO") : QString();
}

QString keyOf(const BrowserPoint &point, Side side)
{
    // Taking the prefix from pointKey keeps these points in the key groups of the measuring
    // points. A midline point uses its own group, and the side then plays no part: DM20 gives 5020
    // and RM6, padded, gives 5106.
    const int group = point.meridian ? pointKey(*point.meridian, side).left(2).toInt() : point.group;
    return QStringLiteral("%1%2").arg(group).arg(point.number, 2, 10, QLatin1Char('0'));
}

// An empty side means a midline point. It is treated as the right side for its place and for NOMX,
// but gets neither the d or i mark nor the side in its region text. IG4 gives dIG4 with NOMX IG4,
// and iIG4 with an empty NOMX; DM20 gives one record with DM20 in both fields.
QVariantMap record(const BrowserPoint &point, std::optional<Side> side)
{
    const Side at = side.value_or(Side::Right);
    const bool shown = point.figure != Figure::None;
    // The place is mirrored before it is turned into a marker position, so the marker falls on the
    // dot that drawPoints paints for the same side. The test on shown matters because points
    // without picture have no place to convert; they keep (0, 0).
    const QPoint marker = shown ? markerPosition(placeOn(point, at)) : QPoint();
    QString label = QString::fromLatin1(point.code);
    QString region = QString::fromUtf8(point.region);
    if (side) {
        // Paired points as the measuring points: "d"/"i" before the code,
        // the code itself only on the right-side record.
        label.prepend(at == Side::Right ? u'd' : u'i');
        region += at == Side::Right ? QStringLiteral(" (lado derecho)") : QStringLiteral(" (lado izquierdo)");
    }
    // The code and the Chinese name are decoded as Latin-1, the other texts as UTF-8. An accent or
    // tone mark written into the Chinese name would therefore come out as two wrong characters, so
    // that field has to stay ASCII.
    return {{"NOMA", label},
            {"NOM_XI", QString::fromLatin1(point.chinese)},
            {"NOMP", keyOf(point, at)},
            {"NOMX", at == Side::Right ? QString::fromLatin1(point.code) : QString()},
            {"LOCALIT", region},
            {"SIGN", QString::fromUtf8(point.meaning)},
            {"LOC", QString::fromUtf8(point.location)},
            {"CARAC", QString::fromUtf8(point.traits)},
            {"INDIC", QString::fromUtf8(point.indications)},
            {"DirPic", shown ? pictureOf(point.figure, at) : QString()},
            {"xp", marker.x()},
            {"yp", marker.y()}};
}

// The points of one drawing as the measuring points are drawn: a filled
// dot (the marker covers it) with the code beside it.
void drawPoints(QImage &image, Figure figure, Side side)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    p.setFont(font);
    for (const BrowserPoint &point : points) {
        if (point.figure != figure)
            continue;
        const bool paired = point.meridian.has_value();
        // Serves the limbs, where the whole picture belongs to one side. For the body the side of
        // the loop pass decides instead, so the side argument has no effect there.
        const bool flip = mirrored(figure, side);
        // On a limb one of the two passes draws, the one equal to the picture's side. On the body
        // a paired point draws in both passes and a midline point in the right-side pass alone; a
        // second pass would put a mirrored copy of its dot and label beside the first.
        for (const Side at : {Side::Right, Side::Left}) {
            // The body shows both sides at once; the limbs one side each.
            if ((figure == Figure::Body) ? (!paired && at == Side::Left) : at != side)
                continue;
            const bool flipHere = figure == Figure::Body ? mirrored(figure, at) : flip;
            const QPoint place = placeOn(point, at);
            // The label follows the dot to the mirrored side. P10 at (70, 226) with offset (24,
            // -6) has its label centred at (94, 220) on the left hand; on the right hand the
            // centre lies 24 to the left of the mirrored dot, still 6 above it.
            const QPoint label = place + QPoint(flipHere ? -point.labelOffset.x() : point.labelOffset.x(),
                                                point.labelOffset.y());
            p.setPen(QPen(Qt::white, 1.5));
            p.setBrush(QColor(24, 72, 168));
            p.drawEllipse(QPointF(place), 5.5, 5.5);
            p.setPen(QColor(30, 40, 70));
            // The box is 44 by 12 around the label's centre. The text is the bare code on both
            // sides, without the d or i that the record's label carries.
            p.drawText(QRect(label.x() - 22, label.y() - 6, 44, 12), Qt::AlignCenter, QString::fromLatin1(point.code));
        }
    }
}

QImage bodyPicture()
{
    QImage image = drawOverview(false);
    QPainter p(&image);
    // Clears the top 24 rows of the overview for this picture's own title, whose box covers rows 4
    // to 21 and so stays within the cleared band.
    p.fillRect(QRect(0, 0, PictureWidth, 24), Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(30, 40, 70));
    p.drawText(QRect(0, 4, PictureWidth, 18), Qt::AlignCenter, QStringLiteral("Cuerpo - vista de frente"));
    // drawPoints opens a painter of its own on this image, and a QImage takes one active painter
    // at a time, so this one has to end first.
    p.end();
    drawPoints(image, Figure::Body, Side::Right);
    return image;
}

} // namespace

QList<QVariantMap> browserPointRecords()
{
    QList<QVariantMap> records;
    for (const BrowserPoint &point : points) {
        // A midline point gets one record: keyOf ignores the side for it, so a record per side
        // would give two with the same key.
        if (!point.meridian) {
            records << record(point, std::nullopt);
            continue;
        }
        // Right before left, so the record that carries the code in NOMX comes first of the two.
        for (const Side side : {Side::Right, Side::Left})
            records << record(point, side);
    }
    return records;
}

// Seven pictures: the body, and both sides of the palm, the back of the hand and the foot.
// Together they cover the picture names that records can hold; a new figure with a picture has to
// be added here too, or its records name a picture that is not made.
QList<NamedPicture> browserPictures()
{
    QList<NamedPicture> pictures{{pictureOf(Figure::Body, Side::Right), bodyPicture()}};
    for (const Figure figure : {Figure::Palm, Figure::BackOfHand, Figure::Foot}) {
        for (const Side side : {Side::Right, Side::Left}) {
            // The dereference relies on viewOf having a view for the three figures of this loop.
            // Body and None have none and must not be added to the list.
            QImage image = drawPointPicture(*viewOf(figure), side);
            drawPoints(image, figure, side);
            pictures.append({pictureOf(figure, side), image});
        }
    }
    return pictures;
}

} // namespace datagen::kolvar
