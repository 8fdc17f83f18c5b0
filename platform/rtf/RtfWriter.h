#pragma once

#include <QByteArray>

class QTextDocument;

namespace platform {

// Writes a QTextDocument as RTF 1.x in Windows-1252 (\ansicpg1252, other
// characters as \uN with a '?' fallback) with a font and a colour table:
// fonts, sizes, bold, italic, underline, strike-out, super/subscript, text
// and highlight colours, paragraph alignment, indents and tab stops in
// twips (1 px = 15 twips, see RtfReader), tabs, line and page breaks.
// List items are written the way word processors write bullets, a \pn group
// plus the visible \pntext bullet, so that readers without list support
// still show them. Images and tables are left out; table cells become
// paragraphs.
class RtfWriter
{
public:
    RtfWriter() = delete;

    static QByteArray write(const QTextDocument &document);
};

} // namespace platform
