/*
 * Makes each change twice, once on a RecordOrder and once on a plain vector that serves as the
 * model, and then asks sameAs whether both hold the same entries. The data functions supply a size
 * and a list of places, worked out from kChunk so that they fall on, before or across chunk
 * borders. Places are ascending and refer to the list as it was before the change. Searches are
 * checked against std::lower_bound on the vector, and a last test mixes the kinds of change at
 * random on one order.
 */
#include "platform/table/RecordOrder.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <numeric>

using namespace platform;

namespace {

constexpr size_t kChunk = RecordOrder::kChunk;

using Places = std::vector<size_t>;

// An order of `size` entries 0, 1, … as a flat list would hold them.
RecordOrder orderOf(size_t size, std::vector<quint32> *flat)
{
    flat->resize(size);
    std::iota(flat->begin(), flat->end(), 0u);
    RecordList list(flat->begin(), flat->end());
    return RecordOrder(std::move(list));
}

// Works from the last place to the first, so an erasure never shifts a place still to come. This
// needs the places ascending and without repeats.
void eraseFlat(std::vector<quint32> &flat, const Places &at)
{
    for (size_t i = at.size(); i-- > 0;)
        flat.erase(flat.begin() + std::ptrdiff_t(at[i]));
}

// Going backwards keeps the earlier places valid and also keeps the order of values that share a
// place: a and b both put at 1 in {0, 1} give 0, b, 1 and then 0, a, b, 1.
void insertFlat(std::vector<quint32> &flat, const Places &at, const std::vector<quint32> &values)
{
    for (size_t i = at.size(); i-- > 0;)
        flat.insert(flat.begin() + std::ptrdiff_t(at[i]), values[i]);
}

// Every way of reading the order gives the flat list's entries.
bool sameAs(const RecordOrder &order, const std::vector<quint32> &flat)
{
    // The sizes are compared first because std::equal takes its length from the order alone and
    // would read past the end of a shorter vector.
    if (order.size() != flat.size() || !std::equal(order.begin(), order.end(), flat.begin()))
        return false;
    for (size_t i = 0; i < flat.size(); ++i) {
        if (order[i] != flat[i])
            return false;
    }
    std::vector<quint32> copied(flat.size());
    order.copyOut(0, flat.size(), copied.data());
    return copied == flat;
}

// `count` places from `from` on, `step` apart.
Places run(size_t from, size_t count, size_t step = 1)
{
    Places at;
    for (size_t i = 0; i < count; ++i)
        at.push_back(from + i * step);
    return at;
}

} // namespace

// A record order cut into turning chunks reads, loses and takes entries as
// a flat list does, wherever the places fall against the chunks.
class TableOrderTest : public QObject
{
    Q_OBJECT

private slots:
    void erase_data()
    {
        QTest::addColumn<qulonglong>("size");
        QTest::addColumn<Places>("at");
        // Five chunks' worth and 17 entries over, so the last chunk is a short one.
        const size_t many = 5 * kChunk + 17;
        QTest::newRow("one, first chunk of many") << qulonglong(many) << Places{3};
        // Five of the twelve places lie before the border at 2 * kChunk and seven from it on.
        QTest::newRow("a run over a chunk's end") << qulonglong(many) << run(2 * kChunk - 5, 12);
        QTest::newRow("scattered") << qulonglong(many) << run(11, 40, kChunk / 16);
        // Takes the 17 entries past the last border and 13 more from before it.
        QTest::newRow("the last entries") << qulonglong(many) << run(many - 30, 30);
        QTest::newRow("more than the short last chunk holds") << qulonglong(many) << run(kChunk, 40);
        QTest::newRow("a chunk's worth and more") << qulonglong(many) << run(100, kChunk + 3);
        QTest::newRow("within one chunk") << qulonglong(kChunk / 2) << run(7, 9, 3);
        // Leaves nothing, so erase() skips its second round and the push_back meets an empty
        // order.
        QTest::newRow("everything") << qulonglong(2 * kChunk + 1) << run(0, 2 * kChunk + 1);
    }
    void erase()
    {
        QFETCH(qulonglong, size);
        QFETCH(Places, at);
        std::vector<quint32> flat;
        RecordOrder order = orderOf(size, &flat);
        order.erase(at);
        eraseFlat(flat, at);
        QVERIFY(sameAs(order, flat));
        // The turned chunks go on serving later changes.
        if (!flat.empty()) {
            // The second place must lie inside what is left, so a data row has to leave either
            // nothing or at least three entries: with 3 left the places are 0 and 2.
            const Places again{0, flat.size() / 2 + 1};
            order.erase(again);
            eraseFlat(flat, again);
        }
        order.push_back(99999);
        flat.push_back(99999);
        QVERIFY(sameAs(order, flat));
    }

    void insert_data()
    {
        QTest::addColumn<qulonglong>("size");
        QTest::addColumn<Places>("at");
        const size_t many = 4 * kChunk + 100;
        QTest::newRow("one at the start of many") << qulonglong(many) << Places{0};
        // Round brackets make this 24 copies of one place, so the values go in side by side; the
        // braces in the row above list the places themselves.
        QTest::newRow("a run together") << qulonglong(many) << Places(24, kChunk + 9);
        QTest::newRow("before a chunk's end") << qulonglong(many) << run(2 * kChunk - 3, 8);
        QTest::newRow("scattered") << qulonglong(many) << run(5, 30, kChunk / 16);
        // A place equal to the size is valid and means after the last entry.
        QTest::newRow("at the end") << qulonglong(many) << Places(50, many);
        // The list ends 10 short of a border, so 30 new entries fill that room and leave 20 to go
        // beyond it.
        QTest::newRow("filling the last chunk and past it") << qulonglong(5 * kChunk - 10) << Places(30, 3 * kChunk);
        QTest::newRow("a chunk's worth and more") << qulonglong(many) << Places(kChunk + 5, 70);
        QTest::newRow("into an empty order") << qulonglong(0) << Places(3, 0);
    }
    void insert()
    {
        QFETCH(qulonglong, size);
        QFETCH(Places, at);
        std::vector<quint32> flat;
        RecordOrder order = orderOf(size, &flat);
        std::vector<quint32> values(at.size());
        std::iota(values.begin(), values.end(), 1000000u);
        order.insert(at, values);
        insertFlat(flat, at, values);
        QVERIFY(sameAs(order, flat));
        // Both calls work out the same place, since the vector has not changed yet when the order
        // is given its own.
        order.erase({flat.size() / 2});
        eraseFlat(flat, {flat.size() / 2});
        QVERIFY(sameAs(order, flat));
    }

    // A search over a sorted order with turned chunks finds what a search
    // over the flat list finds, wherever the answer lies.
    void searches()
    {
        const size_t size = 3 * kChunk + 40;
        std::vector<quint32> flat(size);
        for (size_t i = 0; i < size; ++i)
            flat[i] = quint32(2 * i);
        RecordOrder order(RecordList(flat.begin(), flat.end()));
        // The entries are 0, 2, 4 and so on, so those below 2 * kChunk + 1 are 0 to 2 * kChunk,
        // which makes kChunk + 1 of them.
        QCOMPARE(order.partitionPoint([](quint32 entry) { return entry < 2 * kChunk + 1; }), kChunk + 1);
        const Places gone = run(kChunk - 2, 5, 1);
        order.erase(gone);
        eraseFlat(flat, gone);
        const Places at{0, 10, 2 * kChunk, flat.size()};
        // Each value fits between its neighbours, so the list stays sorted as a search needs: 19
        // goes between 18 and 20, the third just below the entry at its place, the fourth above
        // the last. The first repeats the 0 already there, so a search must find the earlier of
        // two equal entries.
        const std::vector<quint32> values{0, 19, flat[2 * kChunk] - 1, flat.back() + 1};
        order.insert(at, values);
        insertFlat(flat, at, values);
        QVERIFY(std::is_sorted(flat.begin(), flat.end()));
        // Includes entries that were erased: 2 * kChunk and 2 * kChunk - 3 both fall into the gap
        // and must give place kChunk, where 2 * kChunk + 6 now stands. The last one lies above
        // every entry and must give the size.
        for (const quint32 sought : {0u, 1u, 19u, 20u, quint32(2 * kChunk), quint32(2 * kChunk - 3), values[2],
                                     values[2] + 1, values[3], values[3] + 1}) {
            const size_t expected = size_t(std::lower_bound(flat.begin(), flat.end(), sought) - flat.begin());
            QCOMPARE(order.partitionPoint([&](quint32 entry) { return entry < sought; }), expected);
        }
        QCOMPARE(RecordOrder().partitionPoint([](quint32) { return true; }), size_t(0));
    }

    // Batches of every kind, one after another on the same order.
    void mixedChanges()
    {
        // The fixed seed repeats the same run of changes, so the round named in a failure can be
        // reached again.
        QRandomGenerator random(20261218);
        std::vector<quint32> flat;
        RecordOrder order = orderOf(3 * kChunk + 5, &flat);
        // New entries take numbers not used before, so one that is lost, doubled or misplaced
        // shows in the comparison.
        quint32 next = quint32(flat.size());
        for (int round = 0; round < 300; ++round) {
            const int kind = random.bounded(4);
            // About half the batches have fewer than 40 entries; the others can exceed a whole
            // chunk.
            const size_t count = random.bounded(2) ? random.bounded(1, 40) : random.bounded(1, int(kChunk) + 50);
            if (kind == 0 && !flat.empty()) {
                Places at;
                for (size_t i = 0; i < count; ++i)
                    at.push_back(random.bounded(quint64(flat.size())));
                std::sort(at.begin(), at.end());
                // Random places may repeat, and an entry can be erased only once, so a batch may
                // end up smaller than count.
                at.erase(std::unique(at.begin(), at.end()), at.end());
                order.erase(at);
                eraseFlat(flat, at);
            } else if (kind == 1) {
                Places at;
                std::vector<quint32> values;
                for (size_t i = 0; i < count; ++i) {
                    // The extra 1 lets a place fall after the last entry and gives an empty list
                    // its one valid place, 0. Repeats are kept here.
                    at.push_back(random.bounded(quint64(flat.size()) + 1));
                    values.push_back(next++);
                }
                std::sort(at.begin(), at.end());
                order.insert(at, values);
                insertFlat(flat, at, values);
            } else if (kind == 2) {
                std::vector<quint32> values(count);
                std::iota(values.begin(), values.end(), next);
                next += quint32(count);
                order.append(values);
                flat.insert(flat.end(), values.begin(), values.end());
            } else {
                // Cuts at most what is there: with 10 entries and a count of 40, keep is 0. An
                // erase drawn on an empty list also ends up here and truncates to 0.
                const size_t keep = flat.size() - std::min(flat.size(), count);
                order.truncate(keep);
                flat.resize(keep);
            }
            QVERIFY2(sameAs(order, flat), qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }
};

QTEST_GUILESS_MAIN(TableOrderTest)
#include "tst_table_order.moc"
