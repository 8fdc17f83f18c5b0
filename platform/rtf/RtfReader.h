#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace platform {

// Reads Rich Text Format (as written by word processors and by RtfWriter)
// into a QTextDocument: text in the document's or each font's code page,
// \'xx and \uN characters, fonts, sizes, bold, italic, underline,
// strike-out, super/subscript, text and highlight colours, paragraph
// alignment, first-line/left/right indents, tab stops, bullets and
// numbering (old \pn style and Word's \ls lists), tabs, line and page
// breaks. Pictures, objects, headers, footnotes, style sheets and unknown
// destinations are skipped.
//
// Lengths land in Qt's layout units, pixels at 96 dpi (1 px = 15 twips,
// 1 pt = 4/3 px). Every character gets an explicit point size, and the
// family when the font table names it. Bulleted paragraphs join a QTextList whose indent is the list level
// + 1; the block keeps the paragraph's own indents.
class RtfReader
{
public:
    // Limits that keep a damaged or hostile file from exhausting memory.
    static constexpr int kMaxDepth = 256;
    static constexpr int kMaxGroups = 2'000'000;
    static constexpr int kMaxTableEntries = 4096; // fonts, colours, tab stops
    static constexpr int kMaxIndentTwips = 31680; // 22 inches

    RtfReader() = delete;

    // Replaces the content of `document` with the RTF in `data`. Returns
    // false when `data` is not RTF or is damaged (unbalanced braces,
    // truncated, out-of-range numbers, limits exceeded); the document then
    // holds what could be read and `error`, when given, says what was wrong.
    // On success `error` is cleared.
    static bool read(const QByteArray &data, QTextDocument *document, QString *error = nullptr);

    // Whether `data` starts like an RTF file: "{\rtf", maybe after blanks.
    static bool looksLikeRtf(QByteArrayView data);
};

} // namespace platform
