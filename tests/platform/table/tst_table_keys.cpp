#include "tests/platform/table/TableFixture.h"

#include "platform/table/Table.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <iterator>

using namespace platform;
using tablefixture::column;
using tablefixture::field;

// Index keys as they are extracted, sorted, kept across a close and updated
// by writes: whatever the path, the order is the one a fresh build gives.
class TableKeysTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Table> openTable(const QString &index)
    {
        auto t = std::make_unique<Table>();
        t->setDatabaseName(m_dir->path());
        t->setTableName(QStringLiteral("keys.dbf"));
        if (!t->setIndexName(index) || !t->open())
            qFatal("%s", qPrintable(t->errorString()));
        return t;
    }
    std::unique_ptr<Table> makeKeys(const QList<QVariantList> &rows)
    {
        return tablefixture::make(m_dir->path(), QStringLiteral("keys.dbf"),
                                  {field("NUM", 'N', 8, 2), field("TXT", 'C', 20), field("SEQ", 'N', 4)}, rows);
    }
    // The SEQ column of a fresh object in `index` order: the reference.
    QVariantList freshOrder(const QString &index)
    {
        auto t = openTable(index);
        return column(*t, QStringLiteral("SEQ"));
    }

    // The SEQ of each (NUM, SEQ) pair in NUM order, equal numbers as given.
    static QVariantList bySequenceOfNumber(std::vector<std::pair<int, int>> pairs)
    {
        std::stable_sort(pairs.begin(), pairs.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QVariantList sorted;
        for (const auto &pair : pairs)
            sorted << pair.second;
        return sorted;
    }

    // Bytes of the file at `path` that its mappings hold in this process's
    // memory now.
    static qint64 residentBytesOf(const QString &path)
    {
        QFile maps(QStringLiteral("/proc/self/smaps"));
        if (!maps.open(QIODevice::ReadOnly))
            qFatal("%s", qPrintable(maps.errorString()));
        const QByteArray name = QFile::encodeName(QFileInfo(path).canonicalFilePath());
        qint64 bytes = 0;
        bool ofFile = false;
        for (const QByteArray &line : maps.readAll().split('\n')) {
            // A mapping starts with its address range; its figures follow.
            const QByteArray first = line.left(line.indexOf(' '));
            if (first.contains('-') && !first.endsWith(':'))
                ofFile = line.endsWith(name);
            else if (ofFile && line.startsWith("Rss:"))
                bytes += line.mid(4).simplified().split(' ').value(0).toLongLong() * 1024;
        }
        return bytes;
    }

    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // Byte order of the table's code page with letters with marks weighed
    // as their base letter (Á as A), shorter first on a common start, and
    // ties in record order; numbers by value with their sign.
    void keysSortAsTheirBytes_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QVariantList>("expected");
        QTest::newRow("text") << QStringLiteral("TXT") << QVariantList{5, 8, 4, 3, 9, 2, 7, 1, 6};
        QTest::newRow("number") << QStringLiteral("NUM") << QVariantList{6, 5, 4, 3, 7, 9, 2, 1, 8};
    }
    void keysSortAsTheirBytes()
    {
        QFETCH(QString, index);
        QFETCH(QVariantList, expected);
        // Text keys alike in their first eight bytes, a high byte (Á is 0xC1)
        // and an empty one; numbers below zero and fractions.
        makeKeys({{12.5, "ABCDEFGHIJ2", 1},
                  {3, "ABCDEFGHIJ1", 2},
                  {0, "ABCDEFGH", 3},
                  {-0.5, "\u00C1B", 4},
                  {-1, "", 5},
                  {-250, "abc", 6},
                  {0.25, "ABCDEFGHIJ1", 7},
                  {999.99, "\u00C1", 8},
                  {0.25, "ABCDEFGH0", 9}});
        QCOMPARE(freshOrder(index), expected);
    }

    // Names in the Spanish order (á with a, ñ after n) from a fresh build,
    // after writes and in key searches and ranges, which follow that order.
    void spanishOrder()
    {
        const QStringList names = {"Vías biliares", "Útero", "Área", "Uña", "Abdomen", "Ñu", "Ápice",
                                   "Uno", "Nuez", "Oído", "Zona", "Apéndice"};
        QList<QVariantList> rows;
        for (int n = 0; n < names.size(); ++n)
            rows.append({n, names[n], n});
        makeKeys(rows).reset();
        const QStringList expected = {"Abdomen", "Apéndice", "Ápice", "Área", "Nuez", "Ñu", "Oído",
                                      "Uno", "Uña", "Útero", "Vías biliares", "Zona"};
        auto t = openTable(QStringLiteral("TXT"));
        const auto texts = [&t] {
            QStringList list;
            for (const QVariant &text : column(*t, QStringLiteral("TXT")))
                list << text.toString();
            return list;
        };
        QCOMPARE(texts(), expected);

        // A write places its record by the same order.
        QVERIFY(t->append());
        QVERIFY(t->setValue(QStringLiteral("TXT"), QStringLiteral("Ñandú")));
        QVERIFY(t->setValue(QStringLiteral("SEQ"), 99));
        QVERIFY(t->post());
        QStringList withNew = expected;
        withNew.insert(5, QStringLiteral("Ñandú"));
        QCOMPARE(texts(), withNew);

        QVERIFY(t->findKey(QStringLiteral("Útero")));
        QCOMPARE(t->asString(QStringLiteral("TXT")), QStringLiteral("Útero"));
        QVERIFY(t->findKey(QStringLiteral("Ápice")));
        QCOMPARE(t->asString(QStringLiteral("TXT")), QStringLiteral("Ápice"));
        QVERIFY(!t->findKey(QStringLiteral("Ap")));
        QVERIFY(t->findNearest(QStringLiteral("Ar")));
        QCOMPARE(t->asString(QStringLiteral("TXT")), QStringLiteral("Área"));
        QVERIFY(t->findNearest(QStringLiteral("Ñ")));
        QCOMPARE(t->asString(QStringLiteral("TXT")), QStringLiteral("Ñandú"));
        QVERIFY(t->setRange(QStringLiteral("U"), QStringLiteral("Uz")));
        QCOMPARE(texts(), (QStringList{"Uno", "Uña", "Útero"}));
        t->cancelRange();
        // The stored bytes are the written text.
        QVERIFY(t->findKey(QStringLiteral("Ñandú")));
        QCOMPARE(t->value(QStringLiteral("TXT")).toString(), QStringLiteral("Ñandú"));
    }

    // Whole numbers, in order already, close together or far apart: each
    // way of ordering them gives keys by value and ties in record order.
    void wholeNumberKeys_data()
    {
        QTest::addColumn<QVariantList>("keys");
        QTest::addColumn<QVariantList>("expected");
        QTest::newRow("in order") << QVariantList{-3, -3, 0, 7, 7, 8} << QVariantList{1, 2, 3, 4, 5, 6};
        QTest::newRow("close together") << QVariantList{4, -2, 4, 0, -2, 9} << QVariantList{2, 5, 4, 1, 3, 6};
        QTest::newRow("far apart") << QVariantList{50000, -7, 12, -7, 50000, 0} << QVariantList{2, 4, 6, 3, 1, 5};
    }
    void wholeNumberKeys()
    {
        QFETCH(QVariantList, keys);
        QFETCH(QVariantList, expected);
        QList<QVariantList> rows;
        for (int i = 0; i < keys.size(); ++i)
            rows << QVariantList{keys[i], QString(), i + 1};
        makeKeys(rows);
        QCOMPARE(freshOrder(QStringLiteral("NUM")), expected);
    }

    // Rows posted one by one, appended in a batch, edited and deleted keep
    // the order a fresh build of the file gives, keys the same or not.
    void writesKeepTheOrder_data()
    {
        QTest::addColumn<QString>("index");
        QTest::newRow("text") << QStringLiteral("TXT");
        QTest::newRow("number") << QStringLiteral("NUM");
    }
    void writesKeepTheOrder()
    {
        QFETCH(QString, index);
        makeKeys({{5, "mango", 1}, {2, "kiwi", 2}, {5, "mango", 3}, {9, "uva", 4}});
        auto source = tablefixture::make(m_dir->path(), QStringLiteral("batch.dbf"),
                                         {field("NUM", 'N', 8, 2), field("TXT", 'C', 20), field("SEQ", 'N', 4)},
                                         {{5, "mango", 5}, {1, "anis", 6}, {9, "uva", 7}, {7, "pera larga y dulce", 8},
                                          {2, "kiwi", 9}, {7, "pera larga y amarga", 10}});
        auto t = openTable(index);
        QVERIFY2(t->appendFrom(*source), qPrintable(t->errorString()));
        QCOMPARE(column(*t, QStringLiteral("SEQ")), freshOrder(index));

        QVERIFY(t->findKey(index == QLatin1String("NUM") ? QVariant(9) : QVariant(QStringLiteral("uva"))));
        QVERIFY(t->edit());
        QVERIFY(t->setValue(QStringLiteral("NUM"), 0.5));
        QVERIFY(t->setValue(QStringLiteral("TXT"), QStringLiteral("aaa")));
        QVERIFY(t->post());
        QVERIFY(t->append());
        QVERIFY(t->setValue(QStringLiteral("NUM"), 5));
        QVERIFY(t->setValue(QStringLiteral("TXT"), QStringLiteral("mango")));
        QVERIFY(t->setValue(QStringLiteral("SEQ"), 11));
        QVERIFY(t->post());
        t->first();
        QVERIFY(t->remove());
        QCOMPARE(column(*t, QStringLiteral("SEQ")), freshOrder(index));

        // Several records at once, scattered over both orders, one named
        // twice: every built index loses them, and a number out of the file
        // removes nothing.
        const QString other = index == QLatin1String("NUM") ? QStringLiteral("TXT") : QStringLiteral("NUM");
        QVERIFY(t->setIndexName(other));
        QVERIFY(t->setIndexName(index));
        QVERIFY(!t->removeRecords({3, 99}));
        QCOMPARE(column(*t, QStringLiteral("SEQ")).size(), 10);
        QVERIFY2(t->removeRecords({2, 7, 9, 7}), qPrintable(t->errorString()));
        QCOMPARE(column(*t, QStringLiteral("SEQ")), freshOrder(index));
        QCOMPARE(column(*t, QStringLiteral("SEQ")).size(), 7);
        QVERIFY(t->setIndexName(other));
        QCOMPARE(column(*t, QStringLiteral("SEQ")), freshOrder(other));
    }

    // A closed table reopened uses its kept indexes only while nobody wrote
    // to the file: here another object of this process writes, too quickly
    // for the file's timestamp to tell, and the file keeps its size.
    void reopenSeesOtherWriters_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("unchanged") << 0;
        QTest::newRow("edited in place") << 1;
        QTest::newRow("appended") << 2;
        QTest::newRow("emptied") << 3;
    }
    void reopenSeesOtherWriters()
    {
        QFETCH(int, change);
        makeKeys({{3, "c", 1}, {1, "a", 2}, {2, "b", 3}});
        auto mine = openTable(QStringLiteral("NUM"));
        QCOMPARE(column(*mine, QStringLiteral("SEQ")), (QVariantList{2, 3, 1}));
        mine->close();
        {
            auto other = openTable(QString());
            switch (change) {
            case 1:
                QVERIFY(other->edit());
                QVERIFY(other->setValue(QStringLiteral("NUM"), 4));
                QVERIFY(other->post());
                break;
            case 2:
                QVERIFY(other->append());
                QVERIFY(other->setValue(QStringLiteral("NUM"), 0));
                QVERIFY(other->setValue(QStringLiteral("SEQ"), 4));
                QVERIFY(other->post());
                break;
            case 3:
                QVERIFY(other->emptyTable());
                break;
            }
        }
        QVERIFY(mine->open());
        const QVariantList expected = change == 2 ? QVariantList{4, 2, 3, 1}
                                      : change == 3 ? QVariantList{}
                                                    : QVariantList{2, 3, 1};
        QCOMPARE(column(*mine, QStringLiteral("SEQ")), expected);
        QCOMPARE(mine->recordCount(), int(expected.size()));
        if (change == 1) {
            QVERIFY(mine->findKey(4));
            QCOMPARE(mine->asInteger(QStringLiteral("SEQ")), 1);
        }
        QCOMPARE(column(*mine, QStringLiteral("SEQ")), freshOrder(QStringLiteral("NUM")));
    }

    // A scratch table is emptied and refilled like any other; flushing it
    // or a closed one says so.
    void scratchTables()
    {
        auto t = makeKeys({{1, "a", 1}, {2, "b", 2}});
        t->setScratch(true);
        QVERIFY(t->isScratch());
        QVERIFY(t->emptyTable());
        QCOMPARE(t->recordCount(), 0);
        QVERIFY(t->append());
        QVERIFY(t->setValue(QStringLiteral("SEQ"), 3));
        QVERIFY(t->post());
        QVERIFY(t->flush());
        t->close();
        QVERIFY(!t->flush());
        QCOMPARE(freshOrder(QString()), (QVariantList{3}));

        auto durable = openTable(QString());
        QVERIFY(durable->emptyTable());
        QVERIFY(durable->flush());
        QCOMPARE(durable->recordCount(), 0);
    }

    // A file of some 70 MB, its records of 63 KB a few to a read stretch:
    // the keys of its tags on one number are read in the walk that opens
    // it, and the rows and orders are those of any table, deleted rows left
    // out. Walks in record and key order, the latter over rows spread
    // through the file, read the rows without taking the file into this
    // process's memory.
    void largeFile()
    {
        platform::FieldList fields{field("NUM", 'N', 8), field("SEQ", 'N', 6)};
        for (int i = 0; i < 250; ++i)
            fields << field(qPrintable(QStringLiteral("P%1").arg(i)), 'C', 254);
        constexpr int kRows = 1100;
        QVariantList live;
        std::vector<std::pair<int, int>> byNumber; // (NUM, SEQ) of the live rows
        {
            auto t = tablefixture::make(m_dir->path(), QStringLiteral("large.dbf"), fields);
            t->disableControls();
            for (int seq = 1; seq <= kRows; ++seq) {
                const int number = (seq * 37) % 101;
                QVERIFY(t->append() && t->setValue(0, number) && t->setValue(1, seq));
                QVERIFY(t->setValue(2 + seq % 250, QStringLiteral("fila %1").arg(seq)));
                QVERIFY(t->post());
                if (seq % 10 == 0) {
                    QVERIFY(t->remove());
                } else {
                    live << seq;
                    byNumber.emplace_back(number, seq);
                }
            }
        }
        QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("large.dbf"))).size() > (64 << 20));
        const QVariantList sorted = bySequenceOfNumber(byNumber);

        Table t;
        t.setDatabaseName(m_dir->path());
        t.setTableName(QStringLiteral("large.dbf"));
        QVERIFY(t.addIndex(QStringLiteral("BYNUM"), QStringLiteral("NUM")));
        QVERIFY2(t.open(), qPrintable(t.errorString()));
        QCOMPARE(t.recordCount(), int(live.size()));
        QCOMPARE(column(t, QStringLiteral("SEQ")), live);
        for (int pass = 0; pass < 2; ++pass) {
            QVERIFY(t.setIndexName(QStringLiteral("BYNUM")));
            QCOMPARE(column(t, QStringLiteral("SEQ")), sorted);
            QVERIFY(t.setIndexName(QStringLiteral("SEQ")));
            QCOMPARE(column(t, QStringLiteral("SEQ")), live);
            QVERIFY(t.findKey(555));
            QCOMPARE(t.asString(2 + 555 % 250).trimmed(), QStringLiteral("fila 555"));
            const qint64 resident = residentBytesOf(t.filePath());
            QVERIFY2(resident < QFileInfo(t.filePath()).size() / 8, qPrintable(QString::number(resident)));
            // Closed and opened again, unchanged: the same answers.
            t.close();
            QVERIFY(t.open());
        }
    }

    // Many records are walked, counted into place and copied in parts, each
    // on a thread: the live rows and both orders are whole and in place,
    // whichever part a deleted row, or a run of them, falls in. Rows then
    // deleted and added deep inside them leave every order as it should be.
    void manyRecords()
    {
        constexpr int kRows = 300000;
        const QString path = m_dir->filePath(QStringLiteral("many.dbf"));
        QString error;
        QVERIFY2(Table::create(path, {field("NUM", 'N', 6), field("SEQ", 'N', 7)}, &error), qPrintable(error));
        const auto deleted = [](int seq) {
            return seq % 1000 == 0 || (seq > 74990 && seq <= 75010) || (seq > 149000 && seq <= 151000)
                   || seq == kRows;
        };
        const auto number = [](int seq) { return int((qint64(seq) * 7919) % 5003); };
        QVariantList live;
        std::vector<std::pair<int, int>> byNumber; // (NUM, SEQ) of the live rows
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const QByteArray header = file.read(12);
            QVERIFY(file.resize(quint8(header[8]) | quint8(header[9]) << 8));
            QByteArray records;
            for (int seq = 1; seq <= kRows; ++seq) {
                records += (deleted(seq) ? '*' : ' ');
                records += QByteArray::number(number(seq)).rightJustified(6, ' ');
                records += QByteArray::number(seq).rightJustified(7, ' ');
                if (!deleted(seq)) {
                    live << seq;
                    byNumber.emplace_back(number(seq), seq);
                }
            }
            QVERIFY(file.seek(file.size()) && file.write(records) == records.size());
            const quint32 count = kRows;
            QVERIFY(file.seek(4) && file.write(reinterpret_cast<const char *>(&count), 4) == 4);
        }
        const QVariantList sorted = bySequenceOfNumber(byNumber);

        Table t;
        t.setDatabaseName(m_dir->path());
        t.setTableName(QStringLiteral("many.dbf"));
        QVERIFY(t.addIndex(QStringLiteral("BYNUM"), QStringLiteral("NUM")));
        QVERIFY(t.addIndex(QStringLiteral("BYSEQ"), QStringLiteral("SEQ")));
        QVERIFY2(t.open(), qPrintable(t.errorString()));
        QCOMPARE(t.recordCount(), int(live.size()));
        QCOMPARE(column(t, QStringLiteral("SEQ")), live);
        QVERIFY(t.setIndexName(QStringLiteral("BYNUM")));
        QCOMPARE(column(t, QStringLiteral("SEQ")), sorted);
        QVERIFY(t.setIndexName(QStringLiteral("BYSEQ")));
        QCOMPARE(column(t, QStringLiteral("SEQ")), live);
        QVERIFY(t.findKey(148999));
        t.next();
        QCOMPARE(t.asInteger(1), 151001);
        // A tag asked for once the table is open is built apart, alike.
        QVERIFY(t.addIndex(QStringLiteral("LATE"), QStringLiteral("NUM")));
        QVERIFY(t.setIndexName(QStringLiteral("LATE")));
        QCOMPARE(column(t, QStringLiteral("SEQ")), sorted);

        // Deletions and a new row far from the ends of both orders.
        QList<int> gone{3, 60001, 60002, 60003, 199999, 250001};
        for (int seq = 100001; seq <= 100040; ++seq)
            gone << seq;
        QVERIFY2(t.removeRecords(gone), qPrintable(t.errorString()));
        const auto kept = [&](const auto &pair) { return !gone.contains(pair.second); };
        std::vector<std::pair<int, int>> left;
        std::copy_if(byNumber.begin(), byNumber.end(), std::back_inserter(left), kept);
        QVERIFY(t.append() && t.setValue(0, 2500) && t.setValue(1, kRows + 1) && t.post());
        left.emplace_back(2500, kRows + 1);
        QVariantList leftLive;
        for (const auto &pair : left)
            leftLive << pair.second;
        const QVariantList leftSorted = bySequenceOfNumber(left);
        QCOMPARE(column(t, QStringLiteral("SEQ")), leftSorted);
        QVERIFY(t.setIndexName(QStringLiteral("BYSEQ")));
        QCOMPARE(column(t, QStringLiteral("SEQ")), leftLive);
        QVERIFY(t.setIndexName(QString()));
        QCOMPARE(column(t, QStringLiteral("SEQ")), leftLive);
    }
};

QTEST_GUILESS_MAIN(TableKeysTest)
#include "tst_table_keys.moc"
