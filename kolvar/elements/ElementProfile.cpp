/*
 * Turns a reading and a client's data into emotion words, marked diatheses and text file names.
 * Everything rests on constant tables at the top, and the functions only look things up, so they
 * share no changing state and can be called in any order. The emotion rows are converted once into
 * groups, from which emotionList takes its words. The file functions return a name with a leading
 * backslash for the caller to put after a folder, or no value when nothing matches.
 */
#include "kolvar/elements/ElementProfile.h"

namespace kolvar::elements {

namespace {

struct EmotionRow
{
    MeridianSlot slot;
    const char *suffix;
    const char *rightPrefix; // the right BP label is spelt "LDBp"
    const char *words[13];
};

// The blank at the end of "Alegría " and "Agitación " belongs to the word.
const EmotionRow kEmotions[] = {
    {MeridianSlot::P, "Pu", "Ld",
     {"Autovalor", "Abatido", "Disponibilidad", "Humildad", "Perjuicio", "(In)tolerancia", "Tristeza", "Prejuicio",
      "Superioridad(inf.)", "Vitalidad", "Autoestima", "Ansiedad", "Orgulloso"}},
    {MeridianSlot::IG, "Ig", "Ld",
     {"Frio", "Pánico", "Estimación", "Indiferencia", "Indulgencia", "Despiadado", "Lamentación", "Dejar-Tomar",
      "Entusiasmo", "Culpabilidad", "Liberación", "Satisfacción", "Posesivo"}},
    {MeridianSlot::MC, "Mc", "Ld",
     {"Taciturno", "Calmado-Tranquilo", "Indigencia", "Terquedad", "Inmersión-submersión", "(In)decisión", "Celos",
      "Responsabilidad", "Dependencia", "Perseverancia", "Perdón", "Pensativo", "Impreciso"}},
    {MeridianSlot::TC, "En", "Ld",
     {"Servicio", "Atracción", "Agobio", "Aversión", "Desesperación", "Equilibrio", "Esperanza", "Exaltación",
      "Ligereza", "Pesadez", "Suavidad", "Dinamismo", "Imperceptible"}},
    {MeridianSlot::C, "Co", "Ld",
     {"Abatimiento", "Convicción", "Desolación", "Amargura", "Pasión", "Rencor", "Incondicionalidad",
      "Reconocimiento", "Resentimiento", "Expontaneidad", "Generosidad", "Alegría ", "Fe"}},
    {MeridianSlot::ID, "Id", "Ld",
     {"Oportunismo", "Aflicción", "Asimilación", "Integración", "Calor", "Interiorización", "Des(aprecio)",
      "Posesión", "Ternura", "Transformación", "Sobreexcitación", "Agitación ", "Saturación"}},
    {MeridianSlot::BP, "Bp", "LD",
     {"Necesidad", "Insistente", "Seguridad", "Desconfianza", "Fe en el futuro", "Miedo al futuro", "Confianza",
      "Cinismo", "Simpatia", "Introspección", "Narcicismo", "Egocentrismo", "Juicioso"}},
    {MeridianSlot::H, "Hi", "Ld",
     {"Pletórico", "Hostilidad", "Bondad", "Cólera", "Alegre", "Iracundo", "Malhumorado", "Rencoroso",
      "Responsabilidad", "Celoso", "Imaginación", "Curiosidad", "Rabia"}},
    {MeridianSlot::E, "Es", "Ld",
     {"Duda", "Desanimado", "Conformidad", "Crítico", "Codicia", "Decepción", "Disgusto", "Náuseas", "Hambre",
      "Frustración", "(Des)confiado", "Privación", "Discordancia"}},
    {MeridianSlot::VB, "Vb", "Ld",
     {"Pasividad", "Autoridad", "Susceptibilidad", "Autoafirmación", "Severidad", "Estricto", "Ternura", "Amor",
      "Rabia", "Escandalizado", "Sumisión", "Iracundo", "Indulgente"}},
    {MeridianSlot::R, "Ri", "Ld",
     {"Apatía", "(In)fidelidad", "Despreocupación", "(In)seguridad sexual", "Intransigente", "Irreflexivo",
      "Negligencia", "Ansiedad", "Temeridad", "Rectitud", "Vigor", "Rigidez", "Miedo"}},
    {MeridianSlot::V, "Ve", "Ld",
     {"Paz", "Coraje", "Desorden", "Agitación", "Decidido", "Impaciente", "Abierto", "Armonía", "Permebealidad",
      "Poder", "Ética-moral", "Llanto", "Paz"}},
};

// By diathesis 1 to 5.
const QList<MeridianSlot> kDiathesisSlots[5] = {
    {MeridianSlot::H, MeridianSlot::VB},
    {MeridianSlot::P, MeridianSlot::MC},
    {MeridianSlot::C, MeridianSlot::ID, MeridianSlot::TC, MeridianSlot::IG},
    {MeridianSlot::V, MeridianSlot::R},
    {MeridianSlot::BP, MeridianSlot::E},
};

struct Sign
{
    const char *file;
    int fromDay, fromMonth, toDay, toMonth;
};

// Each sign starts on the day after the one before it ends, and piscis ends the day before aries
// starts. Keep it so when a limit moves: a gap would leave days without a file, and in an overlap
// the earlier row would win.
const Sign kSigns[] = {
    {"aries", 21, 3, 20, 4},      {"tauro", 21, 4, 21, 5},        {"geminis", 22, 5, 21, 6},
    {"cancer", 22, 6, 22, 7},     {"leo", 23, 7, 23, 8},          {"virgo", 24, 8, 23, 9},
    {"libra", 24, 9, 23, 10},     {"escorpio", 24, 10, 22, 11},   {"sagitario", 23, 11, 21, 12},
    {"capricornio", 22, 12, 20, 1}, {"acuario", 21, 1, 18, 2},    {"piscis", 19, 2, 20, 3},
};

// The limits 19 and 81 are themselves in range; 18 and 82 are out.
bool outOfRange(int value)
{
    return value < 19 || value > 81;
}

} // namespace

const QList<EmotionGroup> &emotionGroups()
{
    // Built at the first call and kept for the program's life, so the returned reference stays
    // valid. The words go through UTF-8 because of their accents; the labels are plain ASCII.
    static const QList<EmotionGroup> groups = [] {
        QList<EmotionGroup> list;
        for (const EmotionRow &row : kEmotions) {
            EmotionGroup group{row.slot, QString::fromLatin1(row.rightPrefix) + QLatin1String(row.suffix),
                               QStringLiteral("Li") + QLatin1String(row.suffix), {}};
            for (const char *word : row.words)
                group.words << QString::fromUtf8(word);
            list << group;
        }
        return list;
    }();
    return groups;
}

// Both 26 and 90 give None. These limits are not those of outOfRange: 85 marks a diathesis but is
// no excess, and 20 is a deficit but marks none.
Emotion emotionOf(int value)
{
    if (value > 90)
        return Emotion::Excess;
    if (value < 26)
        return Emotion::Deficit;
    return Emotion::None;
}

QStringList emotionList(const EmotionGroup &group)
{
    // Drops position 0, so the group of P starts at "Abatido" and ends at "Orgulloso".
    return group.words.mid(1);
}

QList<int> markedDiatheses(const ReadingValues &values)
{
    QList<int> marked;
    for (int d = 0; d < 5; ++d) {
        for (MeridianSlot slot : kDiathesisSlots[d]) {
            const size_t i = size_t(slotIndex(slot));
            if (outOfRange(values.right[i]) || outOfRange(values.left[i])) {
                // One meridian out of range on one side is enough. With H at 85 on the right the
                // result holds 1, and the break keeps VB from adding it a second time.
                marked << d + 1;
                break;
            }
        }
    }
    return marked;
}

QString diathesisFile(int diathesis)
{
    return QStringLiteral("\\D%1.RTF").arg(diathesis);
}

std::optional<QString> zodiacFile(int day, int month)
{
    // Month and day become one number that sorts by the calendar: 20 April is 420, inside aries,
    // which runs from 321 to 420.
    const int date = month * 100 + day;
    for (const Sign &sign : kSigns) {
        // For capricornio the start 1222 is greater than the end 120, so a date needs to pass only
        // one limit: 25 December (1225) by the first, 5 January (105) by the second.
        const int from = sign.fromMonth * 100 + sign.fromDay;
        const int to = sign.toMonth * 100 + sign.toDay;
        // Capricorn runs over the turn of the year.
        const bool inside = from <= to ? date >= from && date <= to : date >= from || date <= to;
        // The range test is needed because the numbers alone let impossible dates in: day 0 of
        // April is 400 and would count as aries. Day and month are tested separately, without the
        // month's length.
        if (inside && day >= 1 && day <= 31 && month >= 1 && month <= 12)
            return QStringLiteral("\\%1.txt").arg(QLatin1String(sign.file));
    }
    return std::nullopt;
}

std::optional<QString> bloodGroupFile(const QString &group)
{
    // Blanks and case don't matter: " ab " is read as "AB".
    const QString value = group.trimmed().toUpper();
    // Must come before the test for a first A, which "AB" would pass too.
    if (value == QLatin1String("AB"))
        return QStringLiteral("\\GrupoAB.rtf");
    if (value.startsWith(QLatin1Char('A')))
        return QStringLiteral("\\GrupoA.rtf");
    if (value.startsWith(QLatin1Char('B')))
        return QStringLiteral("\\GrupoB.rtf");
    if (value.startsWith(QLatin1Char('0')) || value.startsWith(QLatin1Char('O')))
        return QStringLiteral("\\Grupo0.rtf");
    return std::nullopt;
}

} // namespace kolvar::elements
