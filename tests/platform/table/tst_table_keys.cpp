#include "tests/platform/table/TableFixture.h"

#include "platform/table/Table.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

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

    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // Byte order of the table's code page, shorter first on a common start,
    // and ties in record order; numbers by value with their sign.
    void keysSortAsTheirBytes_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QVariantList>("expected");
        QTest::newRow("text") << QStringLiteral("TXT") << QVariantList{5, 3, 9, 2, 7, 1, 6, 8, 4};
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
};

QTEST_GUILESS_MAIN(TableKeysTest)
#include "tst_table_keys.moc"
