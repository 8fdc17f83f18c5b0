#include "kolvar/KolvarPoints.h"

#include <array>

namespace datagen::kolvar {

using ::kolvar::Meridian;
using ::kolvar::Side;

namespace {

const std::array<MeasuringPoint, ::kolvar::MeridianCount> points = {{
    {Meridian::P, "H1", "P9", "Taiyuan", "Gran abismo",
     "Muñeca, cara palmar, lado del pulgar",
     "En el pliegue palmar de la muñeca, lado del pulgar (radial), en la depresión junto a "
     "la arteria radial, donde se toma el pulso.",
     "Punto fuente (yuan) y punto tierra del meridiano de Pulmón; punto de reunión de los "
     "vasos. Punto de medida H1 de Ryodoraku.",
     "Según la tradición: tos, respiración corta, molestias de garganta, cansancio y dolor "
     "de la muñeca.",
     View::Palm, {94, 290}, {0, 18}},
    {Meridian::MC, "H2", "MC7", "Daling", "Gran colina",
     "Muñeca, cara palmar, centro",
     "En el centro del pliegue palmar de la muñeca, entre los tendones del palmar largo y "
     "del flexor radial del carpo.",
     "Punto fuente (yuan) y punto tierra del meridiano de Maestro Corazón (Pericardio). "
     "Punto de medida H2 de Ryodoraku.",
     "Según la tradición: palpitaciones, opresión en el pecho, nerviosismo, insomnio y "
     "dolor de la muñeca.",
     View::Palm, {129, 290}, {0, 18}},
    {Meridian::C, "H3", "C7", "Shenmen", "Puerta del espíritu",
     "Muñeca, cara palmar, lado del meñique",
     "En el pliegue palmar de la muñeca, lado del meñique (cubital), en la depresión junto "
     "al tendón del flexor cubital del carpo.",
     "Punto fuente (yuan) y punto tierra del meridiano de Corazón. Punto de medida H3 de "
     "Ryodoraku.",
     "Según la tradición: inquietud, ansiedad, insomnio, palpitaciones y falta de memoria.",
     View::Palm, {164, 290}, {0, 18}},
    {Meridian::ID, "H4", "ID5", "Yanggu", "Valle del yang",
     "Muñeca, borde del meñique",
     "En el borde de la muñeca del lado del meñique, en la depresión entre la apófisis "
     "estiloides del cúbito y el hueso piramidal.",
     "Punto fuego (río, jing) del meridiano de Intestino Delgado. Punto de medida H4 de "
     "Ryodoraku.",
     "Según la tradición: dolor de la muñeca y del lado externo del brazo, zumbido de "
     "oídos y molestias del cuello.",
     View::BackOfHand, {168, 292}, {0, 18}},
    {Meridian::TC, "H5", "TC4", "Yangchi", "Estanque del yang",
     "Muñeca, cara dorsal, centro",
     "En el pliegue dorsal de la muñeca, en la depresión del lado del meñique del tendón "
     "del extensor común de los dedos.",
     "Punto fuente (yuan) del meridiano de Triple Calentador. Punto de medida H5 de "
     "Ryodoraku.",
     "Según la tradición: dolor de la muñeca, del hombro y del brazo, sed y sensación de "
     "frío en las manos.",
     View::BackOfHand, {129, 286}, {0, 18}},
    {Meridian::IG, "H6", "IG5", "Yangxi", "Arroyo del yang",
     "Muñeca, cara dorsal, lado del pulgar",
     "En el lado del pulgar del pliegue dorsal de la muñeca, en la tabaquera anatómica, "
     "entre los tendones extensores del pulgar (se marcan al levantar el pulgar).",
     "Punto fuego (río, jing) del meridiano de Intestino Grueso. Punto de medida H6 de "
     "Ryodoraku.",
     "Según la tradición: dolor de cabeza, ojos enrojecidos, dolor de muelas y de la "
     "muñeca.",
     View::BackOfHand, {92, 288}, {0, 18}},
    {Meridian::BP, "F1", "BP3", "Taibai", "Gran blanco",
     "Pie, borde interno",
     "En el borde interno del pie, por detrás y debajo de la cabeza del primer "
     "metatarsiano, en el límite entre la piel del dorso y la de la planta.",
     "Punto fuente (yuan) y punto tierra del meridiano de Bazo-Páncreas. Punto de medida "
     "F1 de Ryodoraku.",
     "Según la tradición: digestiones pesadas, hinchazón del vientre, cansancio y "
     "pesadez del cuerpo.",
     View::Foot, {70, 132}, {-30, 0}},
    {Meridian::H, "F2", "H3", "Taichong", "Gran impulso",
     "Pie, dorso, entre el primer y el segundo dedo",
     "En el dorso del pie, en la depresión por delante de la unión de los metatarsianos "
     "primero y segundo.",
     "Punto fuente (yuan) y punto tierra del meridiano de Hígado. Punto de medida F2 de "
     "Ryodoraku.",
     "Según la tradición: irritabilidad, dolor de cabeza, mareo, tensión y molestias "
     "menstruales.",
     View::Foot, {98, 165}, {0, 18}},
    {Meridian::R, "F3", "R3", "Taixi", "Gran arroyo",
     "Tobillo, cara interna",
     "En la cara interna del tobillo, en la depresión entre el maléolo interno y el "
     "tendón de Aquiles, a la altura de la punta del maléolo.",
     "Punto fuente (yuan) y punto tierra del meridiano de Riñón. Punto de medida F3 de "
     "Ryodoraku.",
     "Según la tradición: cansancio, dolor de la zona lumbar, zumbido de oídos, sueño "
     "ligero y pies fríos.",
     View::Foot, {98, 296}, {-34, 0}},
    {Meridian::V, "F4", "V65", "Shugu", "Hueso atado",
     "Pie, borde externo",
     "En el borde externo del pie, por detrás de la cabeza del quinto metatarsiano, en el "
     "límite entre la piel del dorso y la de la planta.",
     "Punto madera (arroyo, shu) del meridiano de Vejiga. Punto de medida F4 de "
     "Ryodoraku.",
     "Según la tradición: dolor de cabeza y de nuca, rigidez del cuello y dolor de la "
     "espalda baja.",
     View::Foot, {186, 140}, {30, 0}},
    {Meridian::VB, "F5", "VB40", "Qiuxu", "Montículo de ruinas",
     "Tobillo, cara externa",
     "Delante y debajo del maléolo externo, en la depresión del lado externo del tendón "
     "del extensor largo de los dedos.",
     "Punto fuente (yuan) del meridiano de Vesícula Biliar. Punto de medida F5 de "
     "Ryodoraku.",
     "Según la tradición: dolor del costado, del cuello y del tobillo, y suspiros "
     "frecuentes.",
     View::Foot, {160, 250}, {32, 0}},
    {Meridian::E, "F6", "E42", "Chongyang", "Yang impetuoso",
     "Pie, punto más alto del dorso",
     "En el punto más alto del dorso del pie, entre los metatarsianos segundo y tercero y "
     "la cuña, donde se nota el latido de la arteria pedia.",
     "Punto fuente (yuan) del meridiano de Estómago. Punto de medida F6 de Ryodoraku.",
     "Según la tradición: molestias de estómago, falta de apetito, dolor de muelas y "
     "debilidad del pie.",
     View::Foot, {128, 212}, {0, 18}},
}};

// Meridian group of the right-side key, as the point browser names them.
int rightGroup(Meridian meridian)
{
    static const int groups[::kolvar::MeridianCount] = {10, 14, 18, 19, 17, 12,
                                                         30, 31, 38, 39, 37, 33};
    return groups[int(meridian)];
}

} // namespace

const MeasuringPoint &measuringPoint(Meridian meridian)
{
    return points[size_t(meridian)];
}

QString pointKey(Meridian meridian, Side side)
{
    const QString code = QString::fromLatin1(measuringPoint(meridian).code);
    const int number = code.mid(::kolvar::meridianCode(meridian).size()).toInt();
    const int group = rightGroup(meridian) + (side == Side::Left ? 10 : 0);
    return QStringLiteral("%1%2").arg(group).arg(number, 2, 10, QLatin1Char('0'));
}

QString referenceLabel(Meridian meridian, Side side)
{
    return (side == Side::Right ? QStringLiteral("d") : QStringLiteral("i"))
           + QString::fromLatin1(measuringPoint(meridian).code);
}

QString rowLabel(Meridian meridian, Side side)
{
    return QString::fromLatin1(measuringPoint(meridian).code)
           + (side == Side::Right ? QStringLiteral(" der") : QStringLiteral(" izq"));
}

QString pictureName(View view, Side side)
{
    static const char *const views[] = {"MANO_PALMA", "MANO_DORSO", "PIE"};
    return QString::fromLatin1(views[int(view)]) + (side == Side::Right ? QStringLiteral("_D") : QStringLiteral("_I"));
}

QString pictureName(Meridian meridian, Side side)
{
    return pictureName(measuringPoint(meridian).view, side);
}

} // namespace datagen::kolvar
