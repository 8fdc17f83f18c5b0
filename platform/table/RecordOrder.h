#pragma once

#include <QtGlobal>

#include <algorithm>
#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// An allocator for the record lists and key arrays of a large table, which
// are written in parts by several threads: grown without being zeroed
// first, each page is first touched by the thread that fills it.
template <typename T>
struct Unzeroed : std::allocator<T>
{
    template <typename U>
    struct rebind
    {
        using other = Unzeroed<U>;
    };
    Unzeroed() = default;
    template <typename U>
    Unzeroed(const Unzeroed<U> &) noexcept {}
    template <typename U>
    void construct(U *at) noexcept
    {
        ::new (static_cast<void *>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U *at, Args &&...args)
    {
        ::new (static_cast<void *>(at)) U(std::forward<Args>(args)...);
    }
};

using RecordList = std::vector<quint32, Unzeroed<quint32>>;

// Record numbers in an order (an index's, or the file's), kept so that
// taking some out or putting some in does not move the whole list: the
// list is cut into chunks of kChunk entries, each a ring with a start of
// its own. Moving every later entry one place is then a turn of each
// later chunk and one entry handed over from it, not a move of its entries.
// Reading an entry by its place stays a shift and a mask.
class RecordOrder
{
public:
    static constexpr int kChunkBits = 13;
    static constexpr size_t kChunk = size_t(1) << kChunkBits;

private:
    static constexpr size_t kMask = kChunk - 1;
    static size_t slot(const quint32 *starts, size_t at)
    {
        return (at & ~kMask) | ((starts[at >> kChunkBits] + at) & kMask);
    }

public:

    // Holds the order's arrays themselves: a search through an order reads
    // no more than a flat list's would, between comparisons that may not
    // be inlined.
    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = quint32;
        using difference_type = std::ptrdiff_t;
        using pointer = const quint32 *;
        using reference = const quint32 &;

        const_iterator() = default;
        const_iterator(const RecordOrder *order, size_t at)
            : m_slots(order->m_slots.data()), m_starts(order->m_starts.data()), m_at(difference_type(at))
        {
        }
        reference operator*() const { return m_slots[slot(m_starts, size_t(m_at))]; }
        reference operator[](difference_type n) const { return m_slots[slot(m_starts, size_t(m_at + n))]; }
        const_iterator &operator++() { ++m_at; return *this; }
        const_iterator operator++(int) { const_iterator was = *this; ++m_at; return was; }
        const_iterator &operator--() { --m_at; return *this; }
        const_iterator operator--(int) { const_iterator was = *this; --m_at; return was; }
        const_iterator &operator+=(difference_type n) { m_at += n; return *this; }
        const_iterator &operator-=(difference_type n) { m_at -= n; return *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator &a, const const_iterator &b) { return a.m_at - b.m_at; }
        friend bool operator==(const const_iterator &a, const const_iterator &b) { return a.m_at == b.m_at; }
        friend auto operator<=>(const const_iterator &a, const const_iterator &b) { return a.m_at <=> b.m_at; }

    private:
        const quint32 *m_slots = nullptr;
        const quint32 *m_starts = nullptr;
        difference_type m_at = 0;
    };

    RecordOrder() = default;
    // Takes over a list as it is, without a copy.
    explicit RecordOrder(RecordList &&records);

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const quint32 &operator[](size_t at) const { return m_slots[slot(m_starts.data(), at)]; }
    quint32 &operator[](size_t at) { return m_slots[slot(m_starts.data(), at)]; }
    quint32 back() const { return (*this)[m_size - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_size}; }
    // The entries as one flat list, while no chunk has turned (an order
    // built and at most added to at its end).
    std::optional<std::span<const quint32>> flat() const
    {
        return m_turned ? std::nullopt : std::optional(std::span<const quint32>(m_slots.data(), m_size));
    }

    // The first place whose entry is not `before`, the entries being all
    // `before` up to some place and none after. Once chunks have turned,
    // the chunk is found by its first entries, then the place inside it,
    // where a step reads no start.
    template <typename Before>
    size_t partitionPoint(Before before) const
    {
        if (!m_turned)
            return size_t(std::partition_point(m_slots.data(), m_slots.data() + m_size, before) - m_slots.data());
        size_t chunk = 0; // chunks before it begin with an entry `before`
        for (size_t count = (m_size + kMask) >> kChunkBits; count > 0;) {
            const size_t half = count / 2;
            const size_t at = chunk + half;
            if (before(m_slots[(at << kChunkBits) | m_starts[at]])) {
                chunk = at + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
        if (chunk-- == 0)
            return 0;
        const size_t base = chunk << kChunkBits;
        const quint32 *ring = m_slots.data() + base;
        const size_t start = m_starts[chunk];
        size_t place = 1; // the chunk's first entry is `before`
        for (size_t count = std::min(kChunk, m_size - base) - 1; count > 0;) {
            const size_t half = count / 2;
            if (before(ring[(start + place + half) & kMask])) {
                place += half + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
        return base + place;
    }

    void push_back(quint32 recno);
    void append(const std::vector<quint32> &recnos);
    void truncate(size_t size); // keeps the first `size` entries
    // The entries from `from` to `to` into `out`, a stretch at a time.
    void copyOut(size_t from, size_t to, quint32 *out) const;

    // Takes out the entries at these places, given rising.
    void erase(const std::vector<size_t> &at);
    // Puts values[i] in before the entry at[i] has now (at the end when
    // at[i] is the size); the places rise, so values[i] lands at at[i] + i.
    void insert(const std::vector<size_t> &at, const std::vector<quint32> &values);

private:
    void resize(size_t size); // new entries hold anything

    RecordList m_slots;            // whole chunks
    std::vector<quint32> m_starts; // by chunk, the slot of its first entry
    size_t m_size = 0;
    bool m_turned = false; // some chunk's first entry is not in its first slot
};

} // namespace platform
