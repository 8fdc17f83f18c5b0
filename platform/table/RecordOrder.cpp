#include "platform/table/RecordOrder.h"

#include <algorithm>

namespace platform {

RecordOrder::RecordOrder(RecordList &&records)
    : m_slots(std::move(records)), m_size(m_slots.size())
{
    resize(m_size);
}

void RecordOrder::resize(size_t size)
{
    const size_t chunks = (size + kMask) >> kChunkBits;
    if (chunks > m_starts.size()) {
        m_slots.resize(chunks << kChunkBits);
        m_starts.resize(chunks, 0);
    }
    m_size = size;
}

void RecordOrder::push_back(quint32 recno)
{
    resize(m_size + 1);
    (*this)[m_size - 1] = recno;
}

void RecordOrder::append(const std::vector<quint32> &recnos)
{
    size_t at = m_size;
    resize(m_size + recnos.size());
    for (const quint32 recno : recnos)
        (*this)[at++] = recno;
}

void RecordOrder::truncate(size_t size)
{
    m_size = std::min(m_size, size);
}

void RecordOrder::copyOut(size_t from, size_t to, quint32 *out) const
{
    while (from < to) {
        // Up to the end of the chunk, or of its slots where its ring wraps.
        const size_t first = slot(m_starts.data(), from);
        const size_t run = std::min({to - from, kChunk - (from & kMask), kChunk - (first & kMask)});
        out = std::copy_n(m_slots.data() + first, run, out);
        from += run;
    }
}

void RecordOrder::erase(const std::vector<size_t> &at)
{
    if (at.empty())
        return;
    const size_t gone = at.size();
    // The entries up to the end of the last one's chunk close up one by
    // one; a batch of a chunk or more moves everything so.
    const size_t stop = gone < kChunk ? std::min(m_size, (at.back() | kMask) + 1) : m_size;
    size_t to = at.front();
    size_t next = 0;
    for (size_t from = at.front(); from < stop; ++from) {
        if (next < gone && at[next] == from)
            ++next;
        else
            (*this)[to++] = (*this)[from];
    }
    // Every later chunk hands its first entries to the one before and
    // turns, so that its next entry comes first.
    for (size_t chunk = stop; chunk < m_size; chunk += kChunk) {
        const size_t handed = std::min(gone, m_size - chunk);
        for (size_t i = 0; i < handed; ++i)
            (*this)[chunk - gone + i] = (*this)[chunk + i];
        quint32 &start = m_starts[chunk >> kChunkBits];
        start = quint32((start + gone) & kMask);
        m_turned = true;
    }
    m_size -= gone;
}

void RecordOrder::insert(const std::vector<size_t> &at, const std::vector<quint32> &values)
{
    const size_t added = values.size();
    if (added == 0)
        return;
    const size_t oldSize = m_size;
    const size_t last = at.back();
    resize(m_size + added);
    // The chunks after the last new entry's turn back, each taking the last
    // entries of the one before, from the end on; a batch of a chunk or
    // more moves everything one by one.
    const size_t turned = added < kChunk ? (last | kMask) + 1 : m_size;
    for (size_t chunk = (m_size - 1) & ~kMask; chunk >= turned; chunk -= kChunk) {
        quint32 &start = m_starts[chunk >> kChunkBits];
        start = quint32((start - added) & kMask);
        m_turned = true;
        for (size_t i = 0; i < added; ++i)
            (*this)[chunk + i] = (*this)[chunk - added + i];
    }
    // The rest of the last new entry's chunk moves along.
    for (size_t from = std::min(turned - added, oldSize); from-- > last;)
        (*this)[from + added] = (*this)[from];
    // Before it, each stretch between two new entries moves by the number
    // of new entries before its end.
    size_t end = last;
    for (size_t i = added; i-- > 0;) {
        for (size_t from = end; from-- > at[i];)
            (*this)[from + i + 1] = (*this)[from];
        (*this)[at[i] + i] = values[i];
        end = at[i];
    }
}

} // namespace platform
