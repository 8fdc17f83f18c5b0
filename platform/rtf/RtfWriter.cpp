/*
 * Turns a text document into RTF in two stages: the body is built first, block by block, and the
 * header is then put in front of it. The order matters because the font and colour tables fill up
 * while the body is written, and the header has to list them complete. The body refers to table
 * entries by index, so entries are appended and never moved. Character formatting is written as
 * differences from the state last put out, while paragraph formatting starts afresh in each block.
 * The low-level output methods share a flag that tells whether a space must end the last control
 * word.
 */
#include "platform/rtf/RtfWriter.h"

#include "platform/encoding/Cp1252.h"
#include "platform/rtf/RtfShared.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>

namespace platform {
namespace {

using namespace rtf;

const QString kSymbolFont = QStringLiteral("Symbol");
constexpr char16_t kSymbolBullet = 0x00B7; // byte 0xB7 of the Symbol font

// Good for one document and one run(): the tables and the current character state carry over from
// block to block and are never reset.
class Writer
{
public:
    explicit Writer(const QTextDocument &document);
    QByteArray run();

private:
    void word(const char *name);
    void word(const char *name, int value);
    void symbol(char c);
    void open();
    void close();
    void newline();
    void text(QStringView text);

    void header();
    void paragraph(const QTextBlock &block, bool breakBefore);
    void listItem(const QTextBlock &block, QTextList *list);
    void charProps(const QTextCharFormat &format);
    int fontIndex(const QString &family);
    int colorIndex(const QTextCharFormat &format, QTextFormat::Property property);

    const QTextDocument &m_document;
    QString m_defaultFamily;
    double m_defaultPointSize;
    QByteArray m_out;
    bool m_needDelimiter = false; // a control word was written last
    // Formatting in force at the current point of the body. It starts with RTF's own defaults,
    // such as 24 half-points, so leading 12 pt text needs no \fs.
    CharProps m_current;
    QStringList m_fonts;
    // Holds no automatic colour, so the colour at position i here is entry i + 1 of the written
    // table.
    QList<QColor> m_colors;
};

Writer::Writer(const QTextDocument &document)
    : m_document(document)
{
    const QFont font = document.defaultFont();
    m_defaultFamily = font.family().isEmpty() ? QStringLiteral("Arial") : font.family();
    // pointSizeF() is -1 for a font sized in pixels; 12 pt is used then.
    m_defaultPointSize = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
    m_fonts << m_defaultFamily; // \deff0
    // Matches \deff0: text in the default family needs no \f word at the start.
    m_current.font = 0;
}

void Writer::word(const char *name)
{
    m_out += '\\';
    m_out += name;
    m_needDelimiter = true;
}

void Writer::word(const char *name, int value)
{
    // The digits follow the name directly, and the flag set here stays on, so text after \fs24
    // still gets its space.
    word(name);
    m_out += QByteArray::number(value);
}

void Writer::symbol(char c)
{
    m_out += '\\';
    m_out += c;
    m_needDelimiter = false;
}

void Writer::open()
{
    m_out += '{';
    m_needDelimiter = false;
}

void Writer::close()
{
    m_out += '}';
    m_needDelimiter = false;
}

// Only written where a backslash or brace follows, so the line break
// never lands inside text.
void Writer::newline()
{
    m_out += "\r\n";
    m_needDelimiter = false;
}

void Writer::text(QStringView text)
{
    for (const QChar qch : text) {
        const char16_t ch = qch.unicode();
        switch (ch) {
        case u'\\':
        case u'{':
        case u'}': symbol(char(ch)); continue;
        case u'\t': word("tab"); continue;
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator: word("line"); continue;
        case QChar::Nbsp: symbol('~'); continue;
        case QChar::SoftHyphen: symbol('-'); continue;
        case 0x2011: symbol('_'); continue;
        case QChar::ObjectReplacementCharacter: continue; // images are not written
        default: break;
        }
        // Tab was handled above; the remaining control characters have no place in RTF text and
        // are dropped.
        if (ch < 0x20)
            continue;
        if (ch < 0x80) {
            // The reader swallows this one space. Without it, bold "old" would come out as \bold,
            // a different control word, and a digit would be taken as the word's number.
            if (m_needDelimiter)
                m_out += ' ';
            m_out += char(ch);
            m_needDelimiter = false;
            continue;
        }
        bool lossless = false;
        const QByteArray encoded = encodeCp1252(QStringView(&qch, 1), &lossless);
        if (lossless) {
            m_out += "\\'" + encoded.toHex();
            m_needDelimiter = false;
        } else {
            word("u", qint16(ch)); // RTF wants a signed 16-bit number
            m_out += '?';
            m_needDelimiter = false;
        }
    }
}

QByteArray Writer::run()
{
    // Carries a break-after policy over to the next block. A block that asks for a break before
    // itself as well still gets one \page, and a break after the last block is not written.
    bool breakAfter = false;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        const auto policy = block.blockFormat().pageBreakPolicy();
        paragraph(block, breakAfter || (policy & QTextFormat::PageBreak_AlwaysBefore));
        breakAfter = policy & QTextFormat::PageBreak_AlwaysAfter;
    }
    // Takes the finished body out and leaves m_out empty, so that header() can write to it with
    // the tables now filled.
    const QByteArray body = std::exchange(m_out, {});
    header();
    m_out += body;
    close();
    return m_out;
}

void Writer::header()
{
    open();
    word("rtf", 1);
    word("ansi");
    word("ansicpg", 1252);
    word("deff", 0);
    word("uc", 1);
    newline();
    open();
    word("fonttbl");
    for (int i = 0; i < m_fonts.size(); ++i) {
        open();
        word("f", i);
        word("fnil");
        word("fcharset", m_fonts[i] == kSymbolFont ? 2 : 0);
        // A semicolon ends a font table entry, so one inside a family name would cut the entry
        // short.
        text(QString(m_fonts[i]).remove(u';'));
        text(u";");
        close();
    }
    close();
    newline();
    open();
    word("colortbl");
    text(u";"); // entry 0: the automatic colour
    for (const QColor &color : std::as_const(m_colors)) {
        word("red", color.red());
        word("green", color.green());
        word("blue", color.blue());
        text(u";");
    }
    close();
    newline();
    word("viewkind", 4);
    newline();
}

void Writer::paragraph(const QTextBlock &block, bool breakBefore)
{
    const QTextBlockFormat format = block.blockFormat();
    // Resets paragraph properties to their defaults, which is why only non-zero indents and
    // non-left alignments follow. It leaves character properties alone, so m_current stays valid
    // across paragraphs.
    word("pard");
    if (breakBefore)
        word("page");
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        word("qc");
    else if (alignment & Qt::AlignJustify)
        word("qj");
    else if (alignment & Qt::AlignRight)
        word("qr");
    // Lengths that round to zero twips are left out; 48 px gives 48 * 15 = \fi720.
    if (const int twips = pixelsToTwips(format.textIndent()))
        word("fi", twips);
    if (const int twips = pixelsToTwips(format.leftMargin()))
        word("li", twips);
    if (const int twips = pixelsToTwips(format.rightMargin()))
        word("ri", twips);
    for (const QTextOption::Tab &tab : format.tabPositions()) {
        // The kind applies to the \tx that follows, so it has to come first. A left tab has no
        // kind word.
        if (tab.type == QTextOption::RightTab)
            word("tqr");
        else if (tab.type == QTextOption::CenterTab)
            word("tqc");
        else if (tab.type == QTextOption::DelimiterTab)
            word("tqdec");
        word("tx", pixelsToTwips(tab.position));
    }
    if (QTextList *list = block.textList())
        listItem(block, list);

    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid() || fragment.charFormat().isImageFormat())
            continue;
        charProps(fragment.charFormat());
        text(fragment.text());
    }
    // The length of a block counts its closing separator, so 1 means no text.
    if (block.length() <= 1) // an empty paragraph keeps its formatting on its mark
        charProps(block.charFormat());
    word("par");
    newline();
}

void Writer::listItem(const QTextBlock &block, QTextList *list)
{
    const QTextListFormat format = list->format();
    const auto numbering = std::find_if(std::begin(kListStyleWords), std::end(kListStyleWords),
                                        [&](const ListStyleWord &entry) {
                                            return entry.style == format.style();
                                        });
    // Styles missing from the table count as bullets, so disc, circle and square all get the same
    // Symbol bullet.
    const bool bullet = numbering == std::end(kListStyleWords);

    // The visible bullet or number, for readers that know no numbering.
    open();
    word("pntext");
    if (bullet) {
        // Looking the font up also enters it in the font table. The change of font ends with the
        // group, so m_current must not be updated here.
        word("f", fontIndex(kSymbolFont));
        text(QStringView(&kSymbolBullet, 1));
    } else {
        text(list->itemText(block));
    }
    word("tab");
    close();

    open();
    // \* lets readers that don't know \pn skip the whole group and keep the \pntext bullet or
    // number.
    symbol('*');
    word("pn");
    if (bullet) {
        word("pnlvlblt");
        word("pnf", fontIndex(kSymbolFont));
        word("pnindent", 0);
        open();
        word("pntxtb");
        text(QStringView(&kSymbolBullet, 1));
        close();
    } else {
        word("pnlvlbody");
        word("pnindent", 0);
        word("pnstart", 1);
        word(numbering->word);
        if (!format.numberPrefix().isEmpty()) {
            open();
            word("pntxtb");
            text(format.numberPrefix());
            close();
        }
        open();
        word("pntxta");
        // Qt shows "." when the list sets no suffix.
        text(format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral("."));
        close();
    }
    close();
    // Qt counts list indents from 1 and RTF levels from 0: indent 3 gives \ilvl2, and indent 1
    // needs no word.
    if (format.indent() > 1)
        word("ilvl", format.indent() - 1);
}

// Works out the full set of properties, writes a word for each one that differs from m_current,
// then makes the set current. It must run before the text it applies to.
void Writer::charProps(const QTextCharFormat &format)
{
    CharProps props;
    // Only the first family of the list is written; a format without families falls back to the
    // default.
    QString family = format.fontFamilies().toStringList().value(0);
    if (family.isEmpty())
        family = m_defaultFamily;
    props.font = fontIndex(family);
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : m_defaultPointSize;
    // RTF counts font sizes in half-points: 10.5 pt gives \fs21. The bounds keep sizes between 1
    // and 1638 pt.
    props.halfPoints = qBound(2, qRound(points * 2), 3276);
    // RTF has bold on or off only, so DemiBold and heavier count as bold.
    props.bold = format.fontWeight() > QFont::Medium;
    props.italic = format.fontItalic();
    props.underline = format.fontUnderline();
    props.strike = format.fontStrikeOut();
    props.verticalAlignment = format.verticalAlignment();
    props.color = colorIndex(format, QTextFormat::ForegroundBrush);
    props.highlight = colorIndex(format, QTextFormat::BackgroundBrush);

    const auto number = [this](int was, int now, const char *name) {
        if (was != now)
            word(name, now);
    };
    const auto toggle = [this](bool was, bool now, const char *on, const char *off) {
        if (was != now)
            word(now ? on : off);
    };
    number(m_current.font, props.font, "f");
    number(m_current.halfPoints, props.halfPoints, "fs");
    toggle(m_current.bold, props.bold, "b", "b0");
    toggle(m_current.italic, props.italic, "i", "i0");
    toggle(m_current.underline, props.underline, "ul", "ulnone");
    toggle(m_current.strike, props.strike, "strike", "strike0");
    if (m_current.verticalAlignment != props.verticalAlignment) {
        // Alignments other than super- and subscript, such as middle or top, are written as
        // normal.
        word(props.verticalAlignment == QTextCharFormat::AlignSuperScript ? "super"
             : props.verticalAlignment == QTextCharFormat::AlignSubScript ? "sub"
                                                                           : "nosupersub");
    }
    number(m_current.color, props.color, "cf");
    number(m_current.highlight, props.highlight, "highlight");
    m_current = props;
}

int Writer::fontIndex(const QString &family)
{
    // The match is exact, including case. The index returned is already in the body by the time
    // the header is written, so m_fonts must not be sorted or pruned.
    qsizetype index = m_fonts.indexOf(family);
    if (index < 0) {
        index = m_fonts.size();
        m_fonts << family;
    }
    return int(index);
}

// 0, the automatic colour, when the format sets none.
int Writer::colorIndex(const QTextCharFormat &format, QTextFormat::Property property)
{
    if (!format.hasProperty(property))
        return 0;
    const QBrush brush = format.brushProperty(property);
    if (brush.style() == Qt::NoBrush)
        return 0;
    // Converted to RGB so that a colour given in another model, such as HSV, finds its existing
    // entry.
    const QColor color = brush.color().toRgb();
    qsizetype index = m_colors.indexOf(color);
    if (index < 0) {
        index = m_colors.size();
        m_colors << color;
    }
    // Entry 0 is the automatic colour, so the first colour stored gets index 1.
    return int(index) + 1;
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument &document)
{
    return Writer(document).run();
}

} // namespace platform
