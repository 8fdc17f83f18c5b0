#include "platform/table/SortOrder.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

namespace platform {

namespace {

using Weights = std::array<char, 256>;

// Every byte is placed by its base letter when its character is a Latin
// letter with marks (ñ just after n), by itself when plain ASCII, and after
// all of those otherwise; the places are then numbered, so a weight still
// fits in one byte and ASCII keeps its order.
Weights weightsOf(const CodePage &page)
{
    std::array<std::pair<int, int>, 256> place;
    for (int b = 0; b < 256; ++b) {
        place[b] = {b < 0x80 ? b : 0x100 + b, 0};
        if (b < 0x80)
            continue;
        const char c = static_cast<char>(b);
        const QString parts = page.decode(&c, 1).normalized(QString::NormalizationForm_D);
        const char16_t base = parts.isEmpty() ? 0 : parts.front().unicode();
        if (parts.size() > 1 && base < 0x80 && QChar::isLetter(base)) {
            const bool enye = (base == u'n' || base == u'N') && parts.at(1) == QChar(0x0303);
            place[b] = {base, enye ? 1 : 0};
        }
    }
    std::array<std::pair<int, int>, 256> sorted = place;
    std::sort(sorted.begin(), sorted.end());
    const auto last = std::unique(sorted.begin(), sorted.end());
    Weights weights;
    for (int b = 0; b < 256; ++b)
        weights[b] = static_cast<char>(std::lower_bound(sorted.begin(), last, place[b]) - sorted.begin());
    return weights;
}

} // namespace

void toSortKey(const CodePage &page, char *data, qsizetype size)
{
    // Built once per code page and shared by every table.
    static std::once_flag built[3];
    static Weights weights[3];
    const int id = page.id();
    std::call_once(built[id], [&] { weights[id] = weightsOf(page); });
    const Weights &w = weights[id];
    for (qsizetype i = 0; i < size; ++i)
        data[i] = w[static_cast<unsigned char>(data[i])];
}

} // namespace platform
