/*
 * Finds a word in the remedies' texts and lists the memo lines that hold it. A WholeWordMatcher
 * folds the word and fills its shift tables once; searchRemedies then runs it over each search
 * text as stored bytes, collecting names. Both foundIn forms feed one findWholeWord, differing
 * only in how a unit is folded, classed and turned into a shift. The line finder is a separate,
 * looser path: a substring test after upper-casing a to z, so it can report a line where the word
 * sits inside a longer one.
 */
#include "refs/tirna_vole/TextSearch.h"

#include "platform/table/Table.h"
#include "refs/tirna_vole/RemedyTables.h"
#include "refs/tirna_vole/TirnaVoleTables.h"

namespace tirnavole {

namespace {

// Lower case of the Latin-1 range by table, the rest through QChar.
const std::array<char16_t, 256> &latinFold()
{
    // Filled on the first call and then only read, so a search pays one array access per Latin-1
    // character. For example 0xC1 (Á) maps to 0xE1 (á).
    static const std::array<char16_t, 256> fold = [] {
        std::array<char16_t, 256> table{};
        for (int c = 0; c < 256; ++c)
            table[size_t(c)] = QChar(c).toLower().unicode();
        return table;
    }();
    return fold;
}

inline char16_t fold(char16_t c)
{
    return c < 256 ? latinFold()[c] : QChar(c).toLower().unicode();
}

inline bool isWordChar(QChar c)
{
    // The underscore joins words as a letter does, so "tos" is not found in "tos_1".
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Each byte of a code page as the matcher sees its character: folded, and
// whether it belongs to a word. Every byte is one character in these pages.
struct ByteClasses
{
    std::array<char16_t, 256> fold{};
    std::array<bool, 256> word{};
};

const ByteClasses &byteClasses(const platform::CodePage &page)
{
    using platform::CodePage;
    // Built once for all code pages and indexed by Id, so the Ids must run from 0 to CodePageCount
    // - 1.
    static const std::array<ByteClasses, CodePageCount> classes = [] {
        std::array<ByteClasses, CodePageCount> all;
        for (size_t id = 0; id < all.size(); ++id) {
            const CodePage each(static_cast<CodePage::Id>(id));
            for (int b = 0; b < 256; ++b) {
                const char byte = char(b);
                const QChar c = each.decode(&byte, 1).at(0);
                all[id].fold[size_t(b)] = fold(c.unicode());
                all[id].word[size_t(b)] = isWordChar(c);
            }
        }
        return all;
    }();
    return classes[size_t(page.id())];
}

// Horspool over folded characters. `shiftOf` tells how far the window may
// move past a character at its end, 0 when it is the word's last character;
// after a failed look at the whole window it moves `shiftAfterLast`.
template <typename Unit, typename Shift, typename Fold, typename IsWord>
bool findWholeWord(const Unit *hay, int n, const QString &folded, int shiftAfterLast, Shift shiftOf, Fold foldOf,
                   IsWord isWord)
{
    const int m = int(folded.size());
    // This also keeps n - m from going negative and the word's last index from being -1.
    if (m == 0 || n < m)
        return false;
    const auto *needle = reinterpret_cast<const char16_t *>(folded.utf16());
    for (int at = 0; at <= n - m;) {
        // Looks at the window's last character first. For "casa" the shifts are c 3, a 2, s 1 and
        // 4 for others, but a final "a" gives 0 and leads to the full comparison.
        if (const int shift = shiftOf(hay[at + m - 1]); shift != 0) {
            at += shift;
            continue;
        }
        // The last character has already matched, so the comparison runs backwards from the one
        // before it.
        int i = m - 2;
        while (i >= 0 && foldOf(hay[at + i]) == needle[i])
            --i;
        // Only the neighbours outside the match are tested, so a phrase may contain spaces, and
        // either end of the text counts as a boundary: "tos" is found in "tos, fiebre" but not in
        // "tosca".
        if (i < 0 && (at == 0 || !isWord(hay[at - 1])) && (at + m == n || !isWord(hay[at + m])))
            return true;
        at += shiftAfterLast;
    }
    return false;
}

// The layout both forms of a remedy's text share.
template <typename Text>
Text composed(const Text &name, const Text &description, const std::array<Text, 4> &memos)
{
    Text text;
    // The 96 covers the fixed parts: 62 characters of headings, 6 for the dashes and 9 line ends
    // make 77. A longer heading would only cost a reallocation.
    text.reserve(name.size() + description.size() + 96 + memos[0].size() + memos[1].size() + memos[2].size()
                 + memos[3].size());
    text += name;
    text += "  --  ";
    text += description;
    text += '\n';
    for (size_t kind = 0; kind < memos.size(); ++kind) {
        text += SymptomKinds[kind].searchHeading; // plain ASCII, the same bytes in every code page
        text += '\n';
        text += memos[kind];
        text += '\n';
    }
    return text;
}

// In the order of SymptomKinds, since foundListMessages uses one index for both the memo and its
// label.
const std::array<const char *, 4> foundListLabels{
    "La palabra está en la línea de SINTOMAS MENTALES: ", "La palabra está en la línea de SINTOMAS GENERALES: ",
    "La palabra está en la línea de DESEOS Y AVERSIONES: ", "La palabra está en la línea de SINTOMAS PARTICULARES: "};

} // namespace

WholeWordMatcher::WholeWordMatcher(const QString &word)
{
    m_folded.reserve(word.size());
    for (QChar c : word)
        m_folded.append(QChar(fold(c.unicode())));
    const int m = int(m_folded.size());
    // A character absent from the word lets the window jump its whole length; the minimum of 1
    // keeps the entries positive for an empty word too.
    m_skip.fill(std::max(m, 1));
    // The last character is left out, so its entry stays above 0 and the search always advances.
    // Characters sharing a low byte share a slot, and the later, smaller shift wins: a collision
    // can shorten a move but never skip a match.
    for (int i = 0; i + 1 < m; ++i)
        m_skip[m_folded[i].unicode() & 0xFF] = m - 1 - i;
    // back() below needs a character; foundIn returns early for an empty word, so the unfilled
    // byte table is not consulted.
    if (m == 0)
        return;
    for (size_t page = 0; page < m_byteShift.size(); ++page) {
        const ByteClasses &classes = byteClasses(platform::CodePage(static_cast<platform::CodePage::Id>(page)));
        for (size_t b = 0; b < 256; ++b)
            m_byteShift[page][b] = classes.fold[b] == m_folded.back() ? 0 : m_skip[classes.fold[b] & 0xFF];
    }
}

int WholeWordMatcher::skipAfterLast() const
{
    // For "casa" this is 2, the distance from the final "a" to the one before it; for "tos" it is
    // the full 3. The word must not be empty.
    return m_skip[m_folded.back().unicode() & 0xFF];
}

bool WholeWordMatcher::foundIn(QStringView text) const
{
    if (isEmpty())
        return false;
    const char16_t last = m_folded.back().unicode();
    return findWholeWord(
        text.utf16(), int(text.size()), m_folded, skipAfterLast(),
        [this, last](char16_t c) {
            // Comparing the whole character, not just its low byte, reserves 0 for a true match of
            // the last one.
            const char16_t folded = fold(c);
            return folded == last ? 0 : m_skip[folded & 0xFF];
        },
        [](char16_t c) { return fold(c); }, [](char16_t c) { return isWordChar(QChar(c)); });
}

bool WholeWordMatcher::foundIn(const StoredText &text) const
{
    if (isEmpty())
        return false;
    // Fold, word class and shift must all come from the text's own code page, as the same byte can
    // be a different letter in another.
    const ByteClasses &classes = byteClasses(text.codePage);
    const std::array<int, 256> &shift = m_byteShift[size_t(text.codePage.id())];
    return findWholeWord(
        reinterpret_cast<const uchar *>(text.bytes.constData()), int(text.bytes.size()), m_folded, skipAfterLast(),
        [&shift](uchar b) { return shift[b]; }, [&classes](uchar b) { return classes.fold[b]; },
        [&classes](uchar b) { return classes.word[b]; });
}

QString composeRemedyText(const QString &name, const QString &description, const std::array<QString, 4> &memos)
{
    return composed(name, description, memos);
}

QByteArray composeRemedyText(const QByteArray &name, const QByteArray &description,
                             const std::array<QByteArray, 4> &memos)
{
    return composed(name, description, memos);
}

QStringList searchRemedies(RemedyTables &tables, const QString &word,
                           const std::function<void(const QString &name, int count)> &found)
{
    QStringList names;
    const WholeWordMatcher matcher(word);
    for (const RemedyTables::SearchText &remedy : tables.searchTexts()) {
        if (!matcher.foundIn(remedy.text))
            continue;
        names << remedy.name;
        // `found` is empty by default, and calling an empty std::function throws. The count passed
        // is the running total, 1 for the first name.
        if (found)
            found(remedy.name, int(names.size()));
    }
    tables.remedies()->last();
    return names;
}

QString searchEndMessage(int count)
{
    return QStringLiteral("Fin de busqueda. %1 encontrados").arg(count);
}

QString asciiUpper(QString text)
{
    for (QChar &c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return text;
}

QList<FoundLine> findLines(const QStringList &lines, const QString &word)
{
    QList<FoundLine> found;
    // Every line contains the empty string, so without this test an empty word would list the
    // whole memo.
    if (word.isEmpty())
        return found;
    // Accented letters stay as they are, so "á" does not find "Á" here, although the whole-word
    // search matches them.
    const QString wanted = asciiUpper(word);
    for (int i = 0; i < lines.size(); ++i) {
        if (asciiUpper(lines[i]).contains(wanted))
            found << FoundLine{i, lines[i]};
    }
    return found;
}

QStringList foundListMessages(const std::array<QStringList, 4> &memoLines, const QString &word)
{
    QStringList messages;
    for (size_t kind = 0; kind < memoLines.size(); ++kind) {
        for (const FoundLine &line : findLines(memoLines[kind], word))
            messages << QString::fromUtf8(foundListLabels[kind]) + QString::number(line.index + 1) + QLatin1Char(' ')
                            + line.text;
    }
    return messages;
}

QStringList headingMessages(const QStringList &lines, const QString &word)
{
    QStringList messages;
    for (const FoundLine &line : findLines(lines, word))
        messages << QStringLiteral("La palabra está en la línea: ") + QString::number(line.index) + QLatin1Char(' ')
                        + line.text;
    return messages;
}

} // namespace tirnavole
