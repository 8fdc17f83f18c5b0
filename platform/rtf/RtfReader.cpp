/*
 * Turns RTF bytes into the content of a QTextDocument in a single pass without recursion. The loop
 * in run() splits the input into braces, control sequences and text; braces push and pop a State,
 * so a formatting change ends with its group, while control words alter the State on top. Text
 * gathers first as raw bytes, then as decoded characters, and is inserted with the formatting in
 * force, so it must be flushed before that State changes. Paragraph properties are applied when a
 * paragraph ends. Damage is collected as a set of problems, and parsing goes on where it can.
 */
#include "platform/rtf/RtfReader.h"

#include "platform/encoding/Cp1252.h"
#include "platform/rtf/RtfShared.h"

#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

using namespace rtf;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Where the content of a group goes. The value sits in State, so nested groups inherit it and the
// closing brace brings back the outer one.
enum class Dest {
    Text,       // shown text
    Skip,       // ignored with all its groups
    FontTable,
    ColorTable,
    ListText,   // the visible bullet or number (\pntext, \listtext)
    Numbering,  // old-style paragraph numbering (\pn)
};

// What a control word means to the parser, with one value for words treated alike: \sect and \row
// end a paragraph as \par does, and \cell becomes a tab, so the cells of a table row end up
// separated by tabs.
enum class Kw {
    // destinations
    Rtf, FontTable, ColorTable, PnText, ListText, Pn, SkipDest,
    // document
    Ansi, Pc, Pca, Mac, AnsiCpg, Deff,
    // font and colour tables
    FCharset, Cpg, Red, Green, Blue,
    // characters
    Plain, F, Fs, B, I, Ul, UlNone, Strike, Super, Sub, NoSuperSub, Cf, Highlight,
    // paragraphs
    Pard, Ql, Qc, Qr, Qj, Fi, Li, Ri, Tx, Tqr, Tqc, Tqdec, Ls, Ilvl, PageBb,
    Par, Line, Page, Tab,
    // numbering
    PnLvlBlt, PnLvlBody, PnStyle,
    // text
    U, Uc, Bin, Char,
};

struct Keyword
{
    Kw kw;
    char16_t ch = 0; // for Kw::Char
};

// Built on first use and then shared read-only by all parsers. The keys are views, so the words
// they point at must outlive the table, as string literals do.
const std::unordered_map<std::string_view, Keyword> &keywords()
{
    static const std::unordered_map<std::string_view, Keyword> table = [] {
        std::unordered_map<std::string_view, Keyword> t = {
            {"rtf", {Kw::Rtf}}, {"fonttbl", {Kw::FontTable}}, {"colortbl", {Kw::ColorTable}},
            {"pntext", {Kw::PnText}}, {"listtext", {Kw::ListText}}, {"pn", {Kw::Pn}},
            {"ansi", {Kw::Ansi}}, {"pc", {Kw::Pc}}, {"pca", {Kw::Pca}}, {"mac", {Kw::Mac}},
            {"ansicpg", {Kw::AnsiCpg}}, {"deff", {Kw::Deff}},
            {"fcharset", {Kw::FCharset}}, {"cpg", {Kw::Cpg}},
            {"red", {Kw::Red}}, {"green", {Kw::Green}}, {"blue", {Kw::Blue}},
            {"plain", {Kw::Plain}}, {"f", {Kw::F}}, {"fs", {Kw::Fs}}, {"b", {Kw::B}},
            {"i", {Kw::I}}, {"ulnone", {Kw::UlNone}}, {"strike", {Kw::Strike}},
            {"striked", {Kw::Strike}}, {"super", {Kw::Super}}, {"sub", {Kw::Sub}},
            {"nosupersub", {Kw::NoSuperSub}}, {"cf", {Kw::Cf}},
            {"highlight", {Kw::Highlight}}, {"cb", {Kw::Highlight}},
            {"pard", {Kw::Pard}}, {"ql", {Kw::Ql}}, {"qc", {Kw::Qc}}, {"qr", {Kw::Qr}},
            {"qj", {Kw::Qj}}, {"fi", {Kw::Fi}}, {"li", {Kw::Li}}, {"ri", {Kw::Ri}},
            {"tx", {Kw::Tx}}, {"tqr", {Kw::Tqr}}, {"tqc", {Kw::Tqc}}, {"tqdec", {Kw::Tqdec}},
            {"ls", {Kw::Ls}}, {"ilvl", {Kw::Ilvl}}, {"pagebb", {Kw::PageBb}},
            {"par", {Kw::Par}}, {"sect", {Kw::Par}}, {"row", {Kw::Par}},
            {"line", {Kw::Line}}, {"page", {Kw::Page}}, {"tab", {Kw::Tab}}, {"cell", {Kw::Tab}},
            {"pnlvlblt", {Kw::PnLvlBlt}}, {"pnlvlbody", {Kw::PnLvlBody}},
            {"u", {Kw::U}}, {"uc", {Kw::Uc}}, {"bin", {Kw::Bin}},
            {"emdash", {Kw::Char, 0x2014}}, {"endash", {Kw::Char, 0x2013}},
            {"bullet", {Kw::Char, 0x2022}}, {"lquote", {Kw::Char, 0x2018}},
            {"rquote", {Kw::Char, 0x2019}}, {"ldblquote", {Kw::Char, 0x201C}},
            {"rdblquote", {Kw::Char, 0x201D}}, {"emspace", {Kw::Char, 0x2003}},
            {"enspace", {Kw::Char, 0x2002}}, {"qmspace", {Kw::Char, 0x2005}},
            {"zwj", {Kw::Char, 0x200D}}, {"zwnj", {Kw::Char, 0x200C}},
        };
        for (const char *word : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb",
                                 "ulhwave", "ulldash", "ulth", "ulthd", "ulthdash", "ulw",
                                 "ulwave", "ululdbwave"}) {
            t.emplace(word, Keyword{Kw::Ul});
        }
        for (const ListStyleWord &entry : kListStyleWords)
            t.emplace(entry.word, Keyword{Kw::PnStyle});
        // Destinations whose content is never shown, starred or not.
        for (const char *word : {"stylesheet", "info", "pict", "object", "header", "headerl",
                                 "headerr", "headerf", "footer", "footerl", "footerr",
                                 "footerf", "footnote", "nonshppict", "shp", "filetbl",
                                 "revtbl", "listtable", "listoverridetable", "fldinst",
                                 "xe", "tc", "txe", "rxe", "pntxta", "pntxtb", "themedata",
                                 "colorschememapping", "latentstyles", "datastore",
                                 "generator", "annotation", "atrfstart", "atrfend"}) {
            t.emplace(word, Keyword{Kw::SkipDest});
        }
        return t;
    }();
    return table;
}

// In the order of the texts below.
enum class Problem { Truncated, TrailingData, TooDeep, TooManyGroups, HugeNumber, BadWord };

QString problemText(Problem problem)
{
    static const char *const texts[] = {
        "El documento RTF está incompleto: faltan datos o llaves de cierre.",
        "El documento RTF tiene llaves de cierre de más o datos tras su final.",
        "El documento RTF anida demasiados grupos; se omitió el contenido más interno.",
        "El documento RTF tiene demasiados grupos; solo se leyó el principio.",
        "El documento RTF contiene números fuera de rango; se ajustaron.",
        "El documento RTF contiene palabras de control no válidas.",
    };
    return QString::fromUtf8(texts[int(problem)]);
}

// Code page of the text of a font, from its \fcharset; 0 means the
// document's code page.
int codePageOfCharset(int charset)
{
    static const QHash<int, int> pages = {
        {77, 10000}, {128, 932}, {129, 949}, {134, 936}, {136, 950}, {161, 1253},
        {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251},
        {222, 874}, {238, 1250}, {255, 437},
    };
    return pages.value(charset, 0);
}

// Paragraph properties as last set in the current group. applyParagraph() reads them when the
// paragraph ends, so a word that comes after some of the text still affects the whole paragraph.
struct ParaState
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int firstIndent = 0; // twips
    int leftIndent = 0;
    int rightIndent = 0;
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    int listOverride = 0; // \ls: Word list of the paragraph, 0 for none
    int listLevel = 0;
    bool pageBreakBefore = false;
};

// RTF scopes character and paragraph properties by group.
struct State
{
    Dest dest = Dest::Text;
    CharProps chars;
    ParaState para;
    int unicodeSkip = 1;
};

struct Font
{
    QString family;
    int codePage = 0;
};

// Parses one document in one run(); position, stack and problems are not reset for a second. The
// byte array is held by reference and the cursor edits the document directly, so both must outlive
// the parser.
class Parser
{
public:
    Parser(const QByteArray &data, qsizetype start, QTextDocument *document)
        : m_data(data), m_pos(start), m_cursor(document)
    {
        // The bottom State belongs to no group. It keeps state() valid before the first brace and
        // is never popped.
        m_stack.emplace_back();
    }

    QStringList run();

private:
    State &state() { return m_stack.back(); }
    bool atEnd() const { return m_pos >= m_data.size(); }
    char peek() const { return m_data.at(m_pos); }
    void report(Problem problem) { m_problems.insert(problem); }

    void openGroup();
    void closeGroup();
    void controlSequence();
    void controlSymbol(char symbol);
    void controlWord(std::string_view word, bool hasParam, int param);
    void destinationWord(Kw kw);
    void textWord(const Keyword &keyword, bool hasParam, int param);
    void skipBinary(int count);

    void textByte(char byte);
    void appendChar(char16_t ch);
    void flushBytes();
    void flushText();
    QTextCharFormat charFormat() const;
    int codePage() const;
    QString decode(int codePage, QByteArrayView bytes);

    void ensureBlock();
    void endParagraph();
    void pageBreak();
    void applyParagraph();
    void attachToList();
    void finish();
    void commitFont();
    void commitColor();

    const QByteArray &m_data;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    std::vector<State> m_stack;
    std::set<Problem> m_problems;
    int m_groups = 0;
    int m_overflowDepth = 0; // groups past kMaxDepth, read but ignored
    bool m_starred = false;  // "\*" seen: the next destination may be skipped
    bool m_finished = false;
    int m_pendingSkip = 0;   // fallback characters still to skip after \uN

    int m_documentCodePage = 1252;
    int m_defaultFont = 0;
    QHash<int, Font> m_fonts;
    int m_tableFont = 0;
    QByteArray m_fontName;
    QList<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;
    std::map<int, std::unique_ptr<QStringDecoder>> m_decoders;

    QByteArray m_bytes; // text bytes not yet decoded
    QString m_text;     // decoded text not yet inserted
    bool m_needBlock = false; // the last paragraph was ended by \par

    // Per paragraph, outside the group scoping: Word writes the bullet
    // text and \pn groups before or after \pard.
    bool m_hasListText = false;
    QByteArray m_listText;
    QTextListFormat::Style m_numbering = QTextListFormat::ListStyleUndefined;
    bool m_pageBreakPending = false;
    std::vector<QTextList *> m_openLists; // by level, while paragraphs are list items
};

QStringList Parser::run()
{
    while (!atEnd() && !m_finished) {
        const char c = m_data.at(m_pos++);
        switch (c) {
        case '{': openGroup(); break;
        case '}': closeGroup(); break;
        case '\\': controlSequence(); break;
        case '\r':
        case '\n': break;
        default: textByte(c);
        }
    }
    // The data ended before the outermost group closed. Too many groups also lead here, because
    // openGroup() jumps to the end of the data, and that is not reported as truncation as well.
    // finish() keeps the last, unfinished paragraph.
    if (!m_finished) {
        if (!m_problems.count(Problem::TooManyGroups))
            report(Problem::Truncated);
        finish();
    } else {
        for (; !atEnd(); ++m_pos) {
            if (!isBlank(peek()) && peek() != '\0') {
                report(Problem::TrailingData);
                break;
            }
        }
    }
    QStringList texts;
    for (Problem problem : m_problems)
        texts << problemText(problem);
    return texts;
}

void Parser::openGroup()
{
    m_pendingSkip = 0;
    flushText();
    if (++m_groups > RtfReader::kMaxGroups) {
        report(Problem::TooManyGroups);
        m_pos = m_data.size();
        return;
    }
    // The stack holds one State more than there are open groups, so up to kMaxDepth groups can be
    // open. Deeper ones are just counted, so that closeGroup() can match their braces and resume
    // at the right level.
    if (m_overflowDepth > 0 || int(m_stack.size()) > RtfReader::kMaxDepth) {
        report(Problem::TooDeep);
        ++m_overflowDepth;
        return;
    }
    m_stack.push_back(state());
}

void Parser::closeGroup()
{
    m_pendingSkip = 0;
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    // Written while the inner State is still on top, so that the text gets the group's own
    // formatting.
    flushText();
    // A font name may end at the brace without a semicolon. After a semicolon the name is already
    // empty and this changes nothing.
    if (state().dest == Dest::FontTable)
        commitFont();
    if (m_stack.size() <= 2) { // the end of the outermost group ends the document
        finish();
        m_finished = true;
        return;
    }
    m_stack.pop_back();
}

// Reads what follows a backslash: one symbol, or letters with an optional signed number and one
// optional space that belongs to the word. "\fs24 Hi" gives the word fs with 24 and leaves "Hi" as
// text.
void Parser::controlSequence()
{
    if (atEnd()) {
        report(Problem::Truncated);
        return;
    }
    if (!isLetter(peek())) {
        controlSymbol(m_data.at(m_pos++));
        return;
    }
    const qsizetype start = m_pos;
    while (!atEnd() && isLetter(peek()))
        ++m_pos;
    const std::string_view word(m_data.constData() + start, size_t(m_pos - start));
    if (word.size() > 32)
        report(Problem::BadWord);

    bool hasParam = false;
    qint64 value = 0;
    // A minus is a sign only with a digit behind it; in "\b-x" it is text.
    const bool negative = !atEnd() && peek() == '-' && m_pos + 1 < m_data.size()
        && isDigit(m_data.at(m_pos + 1));
    if (negative)
        ++m_pos;
    int digits = 0;
    for (; !atEnd() && isDigit(peek()); ++m_pos, ++digits) {
        if (digits < 10)
            value = value * 10 + (peek() - '0');
        hasParam = true;
    }
    if (digits > 10)
        report(Problem::HugeNumber);
    // The lower limit is -INT_MAX rather than INT_MIN, so that a parameter can be passed to qAbs()
    // without overflow.
    value = std::clamp<qint64>(negative ? -value : value, -INT_MAX, INT_MAX);
    if (!atEnd() && peek() == ' ')
        ++m_pos;
    controlWord(word, hasParam, int(value));
}

void Parser::controlSymbol(char symbol)
{
    if (symbol == '\'') {
        const auto hex = [this](qsizetype at) {
            return at < m_data.size() ? hexValue(m_data.at(at)) : -1;
        };
        const int high = hex(m_pos);
        const int low = hex(m_pos + 1);
        // The byte that is not a hex digit stays unread, so a brace after a broken escape still
        // opens or closes its group.
        if (high < 0 || low < 0) {
            report(m_pos + 1 >= m_data.size() ? Problem::Truncated : Problem::BadWord);
            m_pos += high >= 0 ? 1 : 0; // a lone digit is part of the broken escape
            return;
        }
        // \'e9 gives 14 * 16 + 9 = 233. Going through textByte() makes the escape count as one
        // fallback character and lets it form part of a multi-byte one.
        m_pos += 2;
        textByte(char(high * 16 + low));
        return;
    }
    // Handled before the skip below, because textByte() counts down the fallback characters
    // itself; going through both would count this one twice.
    if (symbol == '\\' || symbol == '{' || symbol == '}') {
        textByte(symbol);
        return;
    }
    if (m_pendingSkip > 0) {
        --m_pendingSkip;
        return;
    }
    switch (symbol) {
    case '*': m_starred = true; break;
    case '~': appendChar(0x00A0); break;
    case '-': appendChar(0x00AD); break;
    case '_': appendChar(0x2011); break;
    // With a backslash before CR LF, the CR ends the paragraph and run() drops the LF, so just one
    // paragraph end results.
    case '\r':
    case '\n':
        if (state().dest == Dest::Text && m_overflowDepth == 0)
            endParagraph();
        break;
    default: break; // \: \| and unknown symbols have no text
    }
}

void Parser::controlWord(std::string_view word, bool hasParam, int param)
{
    // The star applies to the next word alone, so it is cleared even if that word is ignored
    // below. Among starred words, \pn and \bin can still be acted on.
    const bool starred = std::exchange(m_starred, false);
    const auto found = keywords().find(word);
    const Keyword keyword = found != keywords().end() ? found->second : Keyword{Kw::SkipDest};
    const bool known = found != keywords().end();

    // The raw bytes may contain braces and backslashes, so they are jumped over even in groups
    // that are otherwise ignored.
    if (keyword.kw == Kw::Bin) {
        skipBinary(hasParam ? param : 0);
        return;
    }
    if (m_overflowDepth > 0 || state().dest == Dest::Skip)
        return;
    if (m_pendingSkip > 0) {
        --m_pendingSkip;
        return;
    }
    if (keyword.kw != Kw::U)
        flushText();

    // "{\*\word" marks a destination to skip unless the reader knows it.
    if ((starred && keyword.kw != Kw::Pn) || (known && keyword.kw == Kw::SkipDest)) {
        state().dest = Dest::Skip;
        return;
    }
    if (!known)
        return;

    switch (state().dest) {
    case Dest::FontTable:
        // In a table without a group for each font, the previous name ends here. Once the table is
        // full a new number gets no entry, and the contains() tests then discard its charset and
        // name.
        if (keyword.kw == Kw::F) {
            commitFont();
            m_tableFont = param;
            if (m_fonts.size() < RtfReader::kMaxTableEntries || m_fonts.contains(param))
                m_fonts[param];
        } else if (keyword.kw == Kw::FCharset && m_fonts.contains(m_tableFont)) {
            m_fonts[m_tableFont].codePage = codePageOfCharset(param);
        } else if (keyword.kw == Kw::Cpg && m_fonts.contains(m_tableFont) && param > 0) {
            m_fonts[m_tableFont].codePage = param;
        }
        return;
    case Dest::ColorTable: {
        const int component = qBound(0, param, 255);
        if (keyword.kw == Kw::Red)
            m_red = component;
        else if (keyword.kw == Kw::Green)
            m_green = component;
        else if (keyword.kw == Kw::Blue)
            m_blue = component;
        else
            return;
        m_colorSet = true;
        return;
    }
    case Dest::Numbering:
        // \pnlvlblt wins over a number style, and \pnlvlbody supplies decimal numbers only while
        // no style is set, so these words may come in any order.
        if (keyword.kw == Kw::PnLvlBlt) {
            m_numbering = QTextListFormat::ListDisc;
        } else if (keyword.kw == Kw::PnLvlBody && m_numbering == QTextListFormat::ListStyleUndefined) {
            m_numbering = QTextListFormat::ListDecimal;
        } else if (keyword.kw == Kw::PnStyle && m_numbering != QTextListFormat::ListDisc) {
            for (const ListStyleWord &entry : kListStyleWords) {
                if (word == entry.word)
                    m_numbering = entry.style;
            }
        }
        return;
    case Dest::ListText:
        // A placeholder is enough, because attachToList() just looks for digits in this text.
        if (keyword.kw == Kw::U || keyword.kw == Kw::Char)
            m_listText += '?';
        return;
    case Dest::Skip:
        return;
    case Dest::Text:
        break;
    }
    // A word that opens a destination changes `dest` and is not formatting, so textWord() is then
    // left out.
    destinationWord(keyword.kw);
    if (state().dest == Dest::Text)
        textWord(keyword, hasParam, param);
}

void Parser::destinationWord(Kw kw)
{
    switch (kw) {
    case Kw::FontTable: state().dest = Dest::FontTable; break;
    case Kw::ColorTable: state().dest = Dest::ColorTable; break;
    case Kw::Pn: state().dest = Dest::Numbering; break;
    case Kw::PnText:
    case Kw::ListText:
        state().dest = Dest::ListText;
        m_hasListText = true;
        break;
    default: break;
    }
}

void Parser::textWord(const Keyword &keyword, bool hasParam, int param)
{
    CharProps &chars = state().chars;
    ParaState &para = state().para;
    // A switch is on without a number or with one other than 0: \b and \b1 set bold, \b0 clears
    // it.
    const bool on = !hasParam || param != 0;
    const auto indent = [&](int value) {
        if (qAbs(value) > RtfReader::kMaxIndentTwips)
            report(Problem::HugeNumber);
        return qBound(-RtfReader::kMaxIndentTwips, value, RtfReader::kMaxIndentTwips);
    };
    switch (keyword.kw) {
    case Kw::Ansi: m_documentCodePage = 1252; break;
    case Kw::Pc: m_documentCodePage = 437; break;
    case Kw::Pca: m_documentCodePage = 850; break;
    case Kw::Mac: m_documentCodePage = 10000; break;
    case Kw::AnsiCpg:
        if (param > 0)
            m_documentCodePage = param;
        break;
    case Kw::Deff: m_defaultFont = param; break;
    case Kw::Plain: chars = CharProps(); break;
    case Kw::F: chars.font = param; break;
    // Sizes are in half points: \fs24 is 12 pt, and so is a bare \fs. The limits amount to 1 and
    // 1638 pt.
    case Kw::Fs: chars.halfPoints = hasParam ? qBound(2, param, 3276) : 24; break;
    case Kw::B: chars.bold = on; break;
    case Kw::I: chars.italic = on; break;
    case Kw::Ul: chars.underline = on; break;
    case Kw::UlNone: chars.underline = false; break;
    case Kw::Strike: chars.strike = on; break;
    case Kw::Super: chars.verticalAlignment = QTextCharFormat::AlignSuperScript; break;
    case Kw::Sub: chars.verticalAlignment = QTextCharFormat::AlignSubScript; break;
    case Kw::NoSuperSub: chars.verticalAlignment = QTextCharFormat::AlignNormal; break;
    case Kw::Cf: chars.color = param; break;
    case Kw::Highlight: chars.highlight = param; break;
    case Kw::Pard: para = ParaState(); break;
    case Kw::Ql: para.alignment = Qt::AlignLeft; break;
    case Kw::Qc: para.alignment = Qt::AlignHCenter; break;
    case Kw::Qr: para.alignment = Qt::AlignRight; break;
    case Kw::Qj: para.alignment = Qt::AlignJustify; break;
    case Kw::Fi: para.firstIndent = indent(param); break;
    case Kw::Li: para.leftIndent = indent(param); break;
    case Kw::Ri: para.rightIndent = indent(param); break;
    case Kw::Tqr: para.nextTabType = QTextOption::RightTab; break;
    case Kw::Tqc: para.nextTabType = QTextOption::CenterTab; break;
    case Kw::Tqdec: para.nextTabType = QTextOption::DelimiterTab; break;
    case Kw::Tx:
        // The stop takes its type from a \tq word before it: "\tqr\tx1440" is a right tab at 1440
        // twips, one inch. A negative position becomes 0. Past the limit the stop is dropped, but
        // the type still returns to left for the next one.
        if (para.tabs.size() < RtfReader::kMaxTableEntries) {
            const QChar delimiter = para.nextTabType == QTextOption::DelimiterTab ? QChar(u'.') : QChar();
            para.tabs.append(QTextOption::Tab(twipsToPixels(qBound(0, indent(param), RtfReader::kMaxIndentTwips)),
                                              para.nextTabType, delimiter));
        }
        para.nextTabType = QTextOption::LeftTab;
        break;
    case Kw::Ls: para.listOverride = param; break;
    // attachToList() sizes its vector of lists from this level, so it must not be negative.
    case Kw::Ilvl: para.listLevel = qBound(0, param, 8); break;
    case Kw::PageBb: para.pageBreakBefore = on; break;
    case Kw::Par: endParagraph(); break;
    case Kw::Line: appendChar(QChar::LineSeparator); break;
    case Kw::Page: pageBreak(); break;
    case Kw::Tab: appendChar(u'\t'); break;
    case Kw::Char: appendChar(keyword.ch); break;
    case Kw::Uc: state().unicodeSkip = qBound(0, param, 16); break;
    case Kw::U:
        appendChar(char16_t(param < 0 ? param + 65536 : qBound(0, param, 0xFFFF)));
        m_pendingSkip = state().unicodeSkip;
        break;
    default: break;
    }
}

void Parser::skipBinary(int count)
{
    if (count <= 0)
        return;
    if (count > m_data.size() - m_pos) {
        report(Problem::Truncated);
        m_pos = m_data.size();
        return;
    }
    m_pos += count;
}

void Parser::textByte(char byte)
{
    if (m_overflowDepth > 0)
        return;
    if (m_pendingSkip > 0) {
        --m_pendingSkip;
        return;
    }
    switch (state().dest) {
    // The byte is just collected here: a double-byte character may come as two escapes, like
    // \'82\'a0 in code page 932, and has to be decoded in one piece.
    case Dest::Text:
        if (byte != '\0')
            m_bytes += byte;
        break;
    case Dest::FontTable:
        if (byte == ';')
            commitFont();
        else
            m_fontName += byte;
        break;
    case Dest::ColorTable:
        if (byte == ';')
            commitColor();
        break;
    case Dest::ListText:
        m_listText += byte;
        break;
    case Dest::Skip:
    case Dest::Numbering:
        break;
    }
}

void Parser::appendChar(char16_t ch)
{
    if (m_overflowDepth > 0 || state().dest != Dest::Text)
        return;
    // Bytes read earlier must be decoded first, or this character would end up in front of them.
    flushBytes();
    m_text += QChar(ch);
}

int Parser::codePage() const
{
    const CharProps &chars = m_stack.back().chars;
    // A negative font number selects the \deff font. It is looked up on use, because \deff may
    // come before the font table that defines it. A font's own code page wins over the document's.
    const auto font = m_fonts.constFind(chars.font < 0 ? m_defaultFont : chars.font);
    return font != m_fonts.cend() && font->codePage > 0 ? font->codePage : m_documentCodePage;
}

QString Parser::decode(int codePage, QByteArrayView bytes)
{
    // A handful of code pages per file is plenty; a hostile file could name thousands.
    if (codePage != 1252 && (m_decoders.count(codePage) || m_decoders.size() < 8)) {
        // Reached for a page already in the map or while it holds fewer than 8; other pages fall
        // through to Windows-1252. An invalid decoder stays in the map too, so its name is not
        // looked up again.
        auto &decoder = m_decoders[codePage];
        if (!decoder) {
            const QByteArray name = codePage >= 1250 && codePage <= 1258
                ? "windows-" + QByteArray::number(codePage)
                : codePage == 10000 ? QByteArray("macintosh") : "CP" + QByteArray::number(codePage);
            // Stateless, so that an incomplete character at the end of one run of bytes does not
            // carry over into the next.
            decoder = std::make_unique<QStringDecoder>(name.constData(), QStringConverter::Flag::Stateless);
        }
        if (decoder->isValid())
            return decoder->decode(bytes);
    }
    return decodeCp1252(bytes);
}

void Parser::flushBytes()
{
    if (!m_bytes.isEmpty()) {
        m_text += decode(codePage(), m_bytes);
        m_bytes.clear();
    }
}

void Parser::flushText()
{
    flushBytes();
    if (m_text.isEmpty())
        return;
    // \uN may leave half of a surrogate pair; the document must not get
    // one, nor controls it would take for paragraph or frame marks.
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        // A valid pair is stepped over whole and a lone half becomes U+FFFD. After a removal the
        // index steps back, so that the character that moved into the gap is checked as well.
        const char16_t ch = m_text.at(i).unicode();
        if (QChar::isHighSurrogate(ch) && i + 1 < m_text.size() && m_text.at(i + 1).isLowSurrogate())
            ++i;
        else if (QChar::isSurrogate(ch))
            m_text[i] = QChar::ReplacementCharacter;
        else if ((ch < 0x20 && ch != u'\t') || ch == QChar::ObjectReplacementCharacter
                 || ch == 0xFDD0 || ch == 0xFDD1)
            m_text.remove(i--, 1);
    }
    if (m_text.isEmpty())
        return;
    // Called only once there is something left to insert, so that text made up of dropped
    // characters does not start a paragraph.
    ensureBlock();
    m_cursor.insertText(m_text, charFormat());
    m_text.clear();
}

QTextCharFormat Parser::charFormat() const
{
    const CharProps &chars = m_stack.back().chars;
    QTextCharFormat format;
    const Font font = m_fonts.value(chars.font < 0 ? m_defaultFont : chars.font);
    if (!font.family.isEmpty())
        format.setFontFamilies(QStringList{font.family});
    format.setFontPointSize(chars.halfPoints / 2.0);
    if (chars.bold)
        format.setFontWeight(QFont::Bold);
    if (chars.italic)
        format.setFontItalic(true);
    if (chars.underline)
        format.setFontUnderline(true);
    if (chars.strike)
        format.setFontStrikeOut(true);
    if (chars.verticalAlignment != QTextCharFormat::AlignNormal)
        format.setVerticalAlignment(chars.verticalAlignment);
    // Index 0, and entries without colour components, mean "automatic".
    const QColor color = m_colors.value(chars.color);
    if (chars.color > 0 && color.isValid())
        format.setForeground(color);
    const QColor highlight = m_colors.value(chars.highlight);
    if (chars.highlight > 0 && highlight.isValid())
        format.setBackground(highlight);
    return format;
}

// \par merely asks for a new block; it is made here when text or another paragraph end arrives. So
// "a\par b\par" gives two blocks and no empty third, while "a\par\par b" keeps its empty middle
// paragraph. The fresh format stops the margins and list membership of the previous block from
// carrying over.
void Parser::ensureBlock()
{
    if (m_needBlock) {
        m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        m_needBlock = false;
    }
}

void Parser::endParagraph()
{
    flushText();
    // An empty paragraph had no text to flush, so its block has to be created here before it is
    // formatted.
    ensureBlock();
    applyParagraph();
    m_needBlock = true;
}

void Parser::pageBreak()
{
    flushText();
    // A block's length includes its separator, so more than 1 means that it has text; that
    // paragraph is ended first. The flag is set afterwards because applyParagraph() clears it, and
    // so the break falls before the next paragraph.
    if (!m_needBlock && m_cursor.block().length() > 1)
        endParagraph();
    m_pageBreakPending = true;
}

void Parser::applyParagraph()
{
    const ParaState &para = state().para;
    QTextBlockFormat format;
    if (para.alignment != Qt::AlignLeft)
        format.setAlignment(para.alignment);
    if (para.firstIndent != 0)
        format.setTextIndent(twipsToPixels(para.firstIndent));
    if (para.leftIndent != 0)
        format.setLeftMargin(twipsToPixels(para.leftIndent));
    if (para.rightIndent != 0)
        format.setRightMargin(twipsToPixels(para.rightIndent));
    if (!para.tabs.isEmpty())
        format.setTabPositions(para.tabs);
    if (para.pageBreakBefore || m_pageBreakPending)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    m_cursor.setBlockFormat(format);
    m_cursor.setBlockCharFormat(charFormat());
    // Has to follow setBlockFormat(): Qt keeps list membership in the block format, so replacing
    // the format later would take the block out of its list.
    attachToList();

    // These describe one paragraph, so they are reset here and not by \pard or the end of a group.
    m_hasListText = false;
    m_listText.clear();
    m_numbering = QTextListFormat::ListStyleUndefined;
    m_pageBreakPending = false;
}

void Parser::attachToList()
{
    const ParaState &para = state().para;
    // A style from \pn takes precedence. Otherwise list text or \ls makes the paragraph a list
    // item, and a digit in the text decides the style: "1." gives a numbered list, "*" a bullet.
    QTextListFormat::Style style = m_numbering;
    if (style == QTextListFormat::ListStyleUndefined && (m_hasListText || para.listOverride > 0)) {
        // Word's lists live in \listtable; the visible bullet text tells
        // numbers from bullets well enough.
        const bool numbered = std::any_of(m_listText.cbegin(), m_listText.cend(), isDigit);
        style = numbered ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc;
    }
    if (style == QTextListFormat::ListStyleUndefined) {
        // An ordinary paragraph ends all open lists, so the next list item starts a new list.
        m_openLists.clear();
        return;
    }
    // A shallower level drops the deeper lists. With one style and levels 0, 1, 0, 1, the third
    // item continues the first list and the fourth starts a new nested one.
    m_openLists.resize(para.listLevel + 1);
    QTextList *&list = m_openLists.back();
    if (list && list->format().style() == style) {
        list->add(m_cursor.block());
        return;
    }
    QTextListFormat format;
    format.setStyle(style);
    format.setIndent(para.listLevel + 1);
    // `list` refers to the slot in m_openLists, so the next paragraph at this level can find the
    // new list. The document owns it.
    list = m_cursor.createList(format);
}

void Parser::finish()
{
    flushText();
    // After a final \par there is no open paragraph. Otherwise the last one lacks its end mark and
    // gets its properties here, from the State still on top.
    if (!m_needBlock)
        applyParagraph();
}

void Parser::commitFont()
{
    const QString name = decodeCp1252(m_fontName).trimmed();
    // Emptied even when the name is not stored, so that it cannot run into the name of the next
    // font.
    m_fontName.clear();
    if (!name.isEmpty() && m_fonts.contains(m_tableFont))
        m_fonts[m_tableFont].family = name;
}

void Parser::commitColor()
{
    // An entry without components is stored as an invalid colour to keep the numbering right: in
    // "\colortbl;\red255;" index 0 is automatic and index 1 is red.
    if (m_colors.size() < RtfReader::kMaxTableEntries)
        m_colors.append(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
    m_red = m_green = m_blue = 0;
    m_colorSet = false;
}

} // namespace

bool RtfReader::looksLikeRtf(QByteArrayView data)
{
    qsizetype start = 0;
    while (start < data.size() && isBlank(data.at(start)))
        ++start;
    return data.sliced(start).startsWith("{\\rtf");
}

bool RtfReader::read(const QByteArray &data, QTextDocument *document, QString *error)
{
    if (error)
        error->clear();
    if (!document)
        return false;
    // Emptied before the format check, so the old content is gone even when the data is refused.
    document->clear();
    if (!looksLikeRtf(data)) {
        if (error)
            *error = QStringLiteral("El archivo no es un documento RTF.");
        return false;
    }
    const bool undo = document->isUndoRedoEnabled();
    // Loading is not an undoable step, and turning undo off also discards the history. The
    // caller's setting comes back after the parse.
    document->setUndoRedoEnabled(false);
    QTextCursor batch(document);
    // Joins the parser's many edits into one, so that the document reports its change once, at the
    // end.
    batch.beginEditBlock();
    // Only blanks can precede the first brace after looksLikeRtf(), so parsing starts there.
    const QStringList problems = Parser(data, data.indexOf('{'), document).run();
    batch.endEditBlock();
    document->setUndoRedoEnabled(undo);
    if (error)
        *error = problems.join(u'\n');
    return problems.isEmpty();
}

} // namespace platform
