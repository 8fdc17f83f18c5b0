#pragma once

#include "platform/table/CodePage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>

namespace tirnavole {

class RemedyTables;

// How many code pages a table can have: every CodePage::Id, the last being Dos850.
inline constexpr size_t CodePageCount = platform::CodePage::Dos850 + 1;

// A text kept as a table's bytes, which reads as a QString when asked: the
// search looks at the bytes, so a large text is never converted.
struct StoredText
{
    QByteArray bytes;
    platform::CodePage codePage;
    operator QString() const { return codePage.decode(bytes.constData(), bytes.size()); }
};

// Finds a word or phrase as a whole word (not inside a longer word) without
// regard to case, accented letters included, as the old text control's
// whole-word search did.
class WholeWordMatcher
{
public:
    explicit WholeWordMatcher(const QString &word);
    // An empty word matches nothing.
    bool isEmpty() const { return m_folded.isEmpty(); }
    bool foundIn(QStringView text) const;
    // The same answer as for the decoded text.
    bool foundIn(const StoredText &text) const;

private:
    int skipAfterLast() const;

    QString m_folded;
    // How far the window may move past a folded character (by its low
    // byte) that is not the word's last; past the last one, skipAfterLast().
    std::array<int, 256> m_skip{};
    // The same for each byte of each code page a table can have (by Id), 0
    // for the bytes that fold to the word's last character: one look-up per
    // step over bytes.
    std::array<std::array<int, 256>, CodePageCount> m_byteShift{};
};

// The text a remedy is searched in: its name and description on one line,
// then each memo under its heading ("DESEOS" for the desires), so a heading
// word finds every remedy.
QString composeRemedyText(const QString &name, const QString &description, const std::array<QString, 4> &memos);
// The same from the tables' bytes, all in one code page.
QByteArray composeRemedyText(const QByteArray &name, const QByteArray &description,
                             const std::array<QByteArray, 4> &memos);

// Searches every remedy in the order of the remedy table and returns the
// names found; `found` runs for each as it is found. The last remedy is the
// current one afterwards.
QStringList searchRemedies(RemedyTables &tables, const QString &word,
                           const std::function<void(const QString &name, int count)> &found = {});

// "Fin de busqueda. <n> encontrados"
QString searchEndMessage(int count);

// The line finder: the lines (as the memo shows them) that hold `word`,
// both upper-cased in the letters a to z only; an empty word finds none.
struct FoundLine
{
    int index = 0; // from 0
    QString text;
};
QList<FoundLine> findLines(const QStringList &lines, const QString &word);
QString asciiUpper(QString text);

// The messages of the found list's finder over the four memos of a remedy
// (lines counted from 1) and of a click on one memo's heading (from 0).
QStringList foundListMessages(const std::array<QStringList, 4> &memoLines, const QString &word);
QStringList headingMessages(const QStringList &lines, const QString &word);

} // namespace tirnavole
