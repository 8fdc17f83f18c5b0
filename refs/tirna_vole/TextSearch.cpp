#include "refs/tirna_vole/TextSearch.h"

#include "platform/table/Table.h"
#include "refs/tirna_vole/RemedyTables.h"
#include "refs/tirna_vole/TirnaVoleTables.h"

namespace tirnavole {

namespace {

// Lower case of the Latin-1 range by table, the rest through QChar.
const std::array<char16_t, 256> &latinFold()
{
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
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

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
    m_skip.fill(std::max(m, 1));
    for (int i = 0; i + 1 < m; ++i)
        m_skip[m_folded[i].unicode() & 0xFF] = m - 1 - i;
}

bool WholeWordMatcher::foundIn(QStringView text) const
{
    const int m = int(m_folded.size());
    const int n = int(text.size());
    if (m == 0 || n < m)
        return false;
    const char16_t *hay = text.utf16();
    const auto *needle = reinterpret_cast<const char16_t *>(m_folded.utf16());
    const char16_t lastNeedle = needle[m - 1];
    // Horspool over folded characters; the skip table is keyed by the low
    // byte, which only ever shortens a skip.
    for (int at = 0; at <= n - m;) {
        const char16_t last = fold(hay[at + m - 1]);
        if (last == lastNeedle) {
            int i = m - 2;
            while (i >= 0 && fold(hay[at + i]) == needle[i])
                --i;
            if (i < 0 && (at == 0 || !isWordChar(QChar(hay[at - 1])))
                && (at + m == n || !isWordChar(QChar(hay[at + m]))))
                return true;
        }
        at += m_skip[last & 0xFF];
    }
    return false;
}

QString composeRemedyText(const QString &name, const QString &description, const std::array<QString, 4> &memos)
{
    QString text;
    text.reserve(name.size() + description.size() + 96 + memos[0].size() + memos[1].size() + memos[2].size()
                 + memos[3].size());
    text += name + QStringLiteral("  --  ") + description + QLatin1Char('\n');
    for (size_t kind = 0; kind < memos.size(); ++kind) {
        text += QLatin1String(SymptomKinds[kind].searchHeading) + QLatin1Char('\n');
        text += memos[kind] + QLatin1Char('\n');
    }
    return text;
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
    if (word.isEmpty())
        return found;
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
