/*
 * Converts between Windows-1252 bytes and QString, one byte for one UTF-16 unit, so positions
 * match in both directions. Only 0x80..0x9F needs the table: decoding indexes it, encoding
 * searches it. Help pages are first checked for signs of UTF-8.
 */
#include "platform/encoding/Cp1252.h"

#include <array>

namespace platform {
namespace {

// Characters of bytes 0x80..0x9F; the rest of the code page matches Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString decodeCp1252(QByteArrayView bytes)
{
    // Qt's vectorised Latin-1 decoder, then the bytes 0x80..0x9F, which few
    // texts hold.
    QString out = QString::fromLatin1(bytes);
    QChar *dst = nullptr;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // The top three bits single out 0x80..0x9F: 0x93 passes and takes entry 0x13, U+201C.
        if ((b & 0xE0) != 0x80)
            continue;
        // data() may detach the string, so it is called once and only when a byte needs replacing.
        if (!dst)
            dst = out.data();
        dst[i] = QChar(kHigh[b - 0x80]);
    }
    return out;
}

QByteArray encodeCp1252(QStringView text, bool *lossless)
{
    // Each unit writes exactly one byte, so the whole buffer gets filled; a surrogate pair becomes
    // two '?'.
    QByteArray out(text.size(), Qt::Uninitialized);
    bool kept = true;
    char *dst = out.data();
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *dst++ = static_cast<char>(u);
            continue;
        }
        // Stays '?' when the search fails, as for U+0085, which is not in the table. A '?' in the
        // text itself took the branch above and counts as kept.
        char mapped = '?';
        bool found = false;
        for (size_t i = 0; i < kHigh.size(); ++i) {
            if (kHigh[i] == u) {
                mapped = static_cast<char>(0x80 + i);
                found = true;
                break;
            }
        }
        kept = kept && found;
        *dst++ = mapped;
    }
    if (lossless)
        *lossless = kept;
    return out;
}

QString decodeHelpPage(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.toByteArray().toLower().contains("charset=utf-8"))
        return QString::fromUtf8(bytes);
    return decodeCp1252(bytes);
}

} // namespace platform
