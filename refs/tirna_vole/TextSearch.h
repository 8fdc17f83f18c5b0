#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>

namespace tirnavole {

class RemedyTables;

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

private:
    QString m_folded;
    std::array<int, 256> m_skip{};
};

// The text a remedy is searched in: its name and description on one line,
// then each memo under its heading ("DESEOS" for the desires), so a heading
// word finds every remedy.
QString composeRemedyText(const QString &name, const QString &description, const std::array<QString, 4> &memos);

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
