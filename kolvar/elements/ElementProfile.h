#pragma once

#include "kolvar/elements/ElementBands.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QDate;

// The words the pages "Emociones", "Diatesis" and "Perfil" take from the
// reading and the client.
namespace kolvar::elements {

// Twelve groups of thirteen emotion words, one group per meridian, each
// with its label on the right ("Ld" + suffix) and left ("Li" + suffix).
struct EmotionGroup
{
    MeridianSlot slot;
    QString rightLabel; // "LdPu"
    QString leftLabel;  // "LiPu"
    QStringList words;  // positions 0 to 12
};
const QList<EmotionGroup> &emotionGroups();

enum class Emotion { None, Excess, Deficit };
// Excess above 90, deficit below 26.
Emotion emotionOf(int value);
// The word a label shows is drawn from positions 0 to 11, the list a click
// opens holds positions 1 to 12.
inline constexpr int EmotionLabelWords = 12;
QStringList emotionList(const EmotionGroup &group);

// The diatheses D1 to D5 that the out-of-range meridians (below 19 or
// above 81, either side) point to, in order, as numbers 1 to 5.
QList<int> markedDiatheses(const ReadingValues &values);
// "\D0.RTF" for 0 (the general text) to "\D5.RTF", under the text folder.
QString diathesisFile(int diathesis);

// The zodiac sign's text file ("\aries.txt") of a day and month, both
// limits included; none for a day no month has.
std::optional<QString> zodiacFile(int day, int month);
// The file of a blood group: "AB" whole gives "\GrupoAB.rtf", else by the
// first character A, B, 0 or O; none for any other value.
std::optional<QString> bloodGroupFile(const QString &group);

} // namespace kolvar::elements
