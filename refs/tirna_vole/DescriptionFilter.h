#pragma once

#include "shared/records/RecordResult.h"

#include <QString>

namespace platform {
class CodePage;
class Table;
} // namespace platform

namespace tirnavole {

// Narrows a description table to the descriptions whose DESCRIPCIO holds a
// text (case as given) through an in-memory tag "DESCP" whose key is 1 for
// those and -1 for the others; the table's files are never touched.
namespace DescriptionFilter {

// An empty text holds in no description, as in the old index expression.
shared::RecordResult apply(platform::Table &descriptions, const QString &text);
// Shows every description again; the order of the tag stays (matches last).
void cancel(platform::Table &descriptions);

// "<n> Descripciones"
QString title(int count);

// The grid's highlight: a description not less than the filter text,
// compared byte by byte in the table's code page.
bool isHighlighted(const QString &description, const QString &filterText, const platform::CodePage &codePage);

} // namespace DescriptionFilter

// The tally of remedies picked from descriptions, in `element`.
class Tally
{
public:
    // Another copy of the program may tally into the same table: every
    // post of `element` counts a remedy in one record only, and an edit
    // adds one to the count the file holds as it is written.
    explicit Tally(platform::Table &element);

    // One more for `remedy` (a new record with 1 the first time), stored at
    // once; the table is left in name order.
    shared::RecordResult pick(const QString &remedy);
    // The tally grid by ascending count.
    shared::RecordResult orderByCount();
    shared::RecordResult clear();
    int remedies() const;
    // "(Elementos sumados = <n>)"
    static QString counterCaption(int remedies);

private:
    platform::Table &m_element;
};

} // namespace tirnavole
