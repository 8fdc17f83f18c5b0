#pragma once

#include <QString>

#include <array>
#include <optional>

namespace silvarium {

// How a toxicity grade shows: three bars, left to right, red or green, and
// a text. Grades outside 0..3 have no look, so the bars keep what they show.
struct ToxicityLook
{
    std::array<bool, 3> red{};
    QString text;
};

std::optional<ToxicityLook> toxicityLook(int grade);

} // namespace silvarium
