/*
 * Maps a grade to its bars and text: the grade is the number of red bars, filled from the left, so
 * 2 gives red, red, green.
 */
#include "refs/reference/Toxicity.h"

namespace silvarium {

std::optional<ToxicityLook> toxicityLook(int grade)
{
    switch (grade) {
    case 0:
        return ToxicityLook{{false, false, false}, QStringLiteral("Sin toxicidad")};
    case 1:
        return ToxicityLook{{true, false, false}, QStringLiteral("Puede presentar toxicidad")};
    case 2:
        return ToxicityLook{{true, true, false}, QStringLiteral("Toxicidad. Precaución")};
    case 3:
        return ToxicityLook{{true, true, true}, QStringLiteral("Toxicidad elevada. Margen terapéutico estrecho")};
    default:
        return std::nullopt;
    }
}

} // namespace silvarium
