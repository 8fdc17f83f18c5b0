#pragma once

#include <QTextCharFormat>
#include <QTextListFormat>

// Details shared by the RTF reader and writer; not part of the public API.
namespace platform::rtf {

// Qt keeps format lengths (margins, indents, tab stops) in pixels at
// 96 dpi; RTF counts twips (1/20 point).
constexpr double kTwipsPerPixel = 15.0;

inline double twipsToPixels(int twips) { return twips / kTwipsPerPixel; }
inline int pixelsToTwips(double pixels) { return qRound(pixels * kTwipsPerPixel); }

// The character properties RTF keeps; fonts and colours are indices into
// the document's tables.
struct CharProps
{
    int font = -1; // -1: the default font (\deff)
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QTextCharFormat::VerticalAlignment verticalAlignment = QTextCharFormat::AlignNormal;
    int color = 0; // 0: automatic
    int highlight = 0;
};

// Old-style paragraph numbering (\pn...) words and the list styles they map to.
struct ListStyleWord
{
    QTextListFormat::Style style;
    const char *word;
};
inline constexpr ListStyleWord kListStyleWords[] = {
    {QTextListFormat::ListDecimal, "pndec"},
    {QTextListFormat::ListLowerAlpha, "pnlcltr"},
    {QTextListFormat::ListUpperAlpha, "pnucltr"},
    {QTextListFormat::ListLowerRoman, "pnlcrm"},
    {QTextListFormat::ListUpperRoman, "pnucrm"},
};

inline bool isBulletStyle(QTextListFormat::Style style)
{
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
        || style == QTextListFormat::ListSquare;
}

} // namespace platform::rtf
