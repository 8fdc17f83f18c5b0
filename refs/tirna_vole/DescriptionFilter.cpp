/*
 * Filters a description table through an in-memory index and keeps the tally of picked remedies.
 * The filter turns a text search into a range on a two-valued key, so the table shows the matches
 * like any other range. Tally installs a check on its table at construction, and each pick then
 * passes through it when posted: pick proposes a record, and the check decides on the count that
 * is written.
 */
#include "refs/tirna_vole/DescriptionFilter.h"

#include "platform/table/CodePage.h"
#include "platform/table/Table.h"
#include "refs/tirna_vole/TirnaVoleTables.h"

#include <functional>

namespace tirnavole {

using shared::RecordResult;

namespace DescriptionFilter {

RecordResult apply(platform::Table &descriptions, const QString &text)
{
    const QString tag = QString::fromLatin1(IndexTag::Filter);
    // Cancelling a filter leaves its tag behind, so the tag of an earlier search has to go before
    // one with a new text can be added.
    if (descriptions.hasIndex(tag) && !descriptions.deleteIndex(tag))
        return RecordResult::failed(descriptions);
    // Encoded once in the table's code page, so the stored bytes are searched without decoding
    // each description.
    const QByteArray needle = descriptions.codePage().encode(text);
    const std::boyer_moore_horspool_searcher searcher(needle.cbegin(), needle.cend());
    // The searcher holds iterators into the needle's bytes. The captured needle shares that buffer
    // and keeps it alive for as long as the predicate exists, so it must stay in the capture list.
    // The empty test is needed because a search for nothing succeeds at the start of a value.
    const auto holds = [needle, searcher](QByteArrayView value) {
        return !needle.isEmpty() && std::search(value.begin(), value.end(), searcher) != value.end();
    };
    if (!descriptions.addPredicateIndex(tag, QString::fromLatin1(Field::Text), holds)
        || !descriptions.setIndexName(tag) || !descriptions.setRange(1, 1))
        return RecordResult::failed(descriptions);
    return RecordResult::done();
}

void cancel(platform::Table &descriptions)
{
    descriptions.cancelRange();
}

QString title(int count)
{
    return QString::number(count) + QStringLiteral(" Descripciones");
}

bool isHighlighted(const QString &description, const QString &filterText, const platform::CodePage &codePage)
{
    // This is an ordering test, not a search: with the filter "b", "casa" is highlighted and "abc"
    // is not.
    return codePage.encode(description).compare(codePage.encode(filterText)) >= 0;
}

} // namespace DescriptionFilter

Tally::Tally(platform::Table &element)
    : m_element(element)
{
    using Verdict = platform::Table::PostVerdict;
    element.setPostCheck([](platform::Table &posting, QString *reason) {
        const QString remedyField = QString::fromLatin1(Field::Remedy);
        const QString countField = QString::fromLatin1(Field::Count);
        const QString remedy = posting.value(remedyField).toString().trimmed();
        if (posting.state() == platform::Table::State::Insert) {
            // Looks through the records for the same name, trimmed on both sides so that padding
            // makes no difference.
            for (const auto &[recNo, value] : posting.recordValues(remedyField)) {
                if (value.toString().trimmed() == remedy) {
                    *reason = QStringLiteral("%1 ya está en la suma").arg(remedy);
                    return Verdict::Refuse;
                }
            }
            return Verdict::Write;
        }
        // The stored record now belongs to another remedy, so adding to its count would credit the
        // wrong one.
        if (posting.storedValue(remedyField).toString().trimmed() != remedy)
            return Verdict::Reread;
        // Replaces the count that pick worked out. If this copy read 3 and another has since
        // stored 4, the result is 5, where pick's own 3 + 1 would lose one.
        if (!posting.setValue(countField, posting.storedValue(countField).toInt() + 1)) {
            *reason = posting.errorString();
            return Verdict::Refuse;
        }
        return Verdict::Write;
    });
}

RecordResult Tally::pick(const QString &remedy)
{
    const QString count = QString::fromLatin1(Field::Count);
    if (!m_element.setIndexName(QString::fromLatin1(IndexTag::TallyByName)))
        return RecordResult::failed(m_element);
    // A remedy another copy added since this one last read the table is
    // refused as new: the second try finds it and counts it there.
    RecordResult result = RecordResult::done();
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The key is looked up in the current index, hence the switch to name order above.
        const bool found = m_element.findKey(remedy);
        const bool ok = found ? m_element.edit() && m_element.setValue(count, m_element.asInteger(count) + 1)
                              : m_element.append() && m_element.setValue(QString::fromLatin1(Field::Remedy), remedy)
                                    && m_element.setValue(count, 1);
        if (ok && m_element.post())
            return RecordResult::done();
        // The reason is taken from the table before cancel and reload act on it.
        result = RecordResult::failed(m_element);
        m_element.cancel();
        // Only a failed new record is worth a second try, and only after a successful reload; a
        // failed edit ends the loop.
        if (found || !m_element.reload())
            break;
    }
    return result;
}

RecordResult Tally::orderByCount()
{
    if (!m_element.setIndexName(QString::fromLatin1(IndexTag::TallyByCount)))
        return RecordResult::failed(m_element);
    return RecordResult::done();
}

// An open table is closed for the emptying and opened again afterwards, while one that was closed
// stays closed.
RecordResult Tally::clear()
{
    const bool wasActive = m_element.isActive();
    m_element.close();
    if (!m_element.emptyTable())
        return RecordResult::failed(m_element);
    if (wasActive && !m_element.open())
        return RecordResult::failed(m_element);
    return RecordResult::done();
}

int Tally::remedies() const
{
    return m_element.recordCount();
}

QString Tally::counterCaption(int remedies)
{
    return QStringLiteral("(Elementos sumados = %1)").arg(remedies);
}

} // namespace tirnavole
