#include "tests/platform/table/TableFixture.h"

#include "tests/support/TestSupport.h"
#include "platform/table/Table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <poll.h>
#include <set>
#include <unistd.h>

using namespace platform;
using tablefixture::field;
using testsupport::exitStatus;
using testsupport::spawn;

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<Table> openTable(const QString &path)
{
    auto table = std::make_unique<Table>();
    table->setTableName(path);
    if (!table->open())
        qFatal("%s", qPrintable(table->errorString()));
    return table;
}

// The memo of row `n` of writer `writer`: some empty, some over a block.
QString memoText(int writer, int n)
{
    return QStringLiteral("%1/%2;").arg(writer).arg(n).repeated(n % 97);
}

int appendRows(const QString &path, int writer, int rows)
{
    Table t;
    t.setTableName(path);
    if (!t.open())
        return 2;
    for (int n = 1; n <= rows; ++n) {
        if (!t.append() || !t.setValue("W", writer) || !t.setValue("N", n) || !t.setValue("M", memoText(writer, n))
            || !t.post()) {
            qWarning("writer %d, row %d: %s", writer, n, qPrintable(t.errorString()));
            return 1;
        }
    }
    return 0;
}

// Opens the table again and again, reading every row and memo, until
// `stop` reads as closed; any error ends it with status 1.
int readUntilClosed(const QString &path, int stop)
{
    for (int opens = 1;; ++opens) {
        Table t;
        t.setTableName(path);
        if (!t.open()) {
            qWarning("open %d: %s", opens, qPrintable(t.errorString()));
            return 1;
        }
        for (t.first(); !t.eof(); t.next()) {
            if (!t.value("M").isValid() || t.asInteger("N") < 1) {
                qWarning("open %d, record %d: %s", opens, t.recNo(), qPrintable(t.errorString()));
                return 1;
            }
        }
        pollfd closed{stop, POLLIN, 0};
        if (::poll(&closed, 1, 0) > 0)
            return 0;
    }
}

// A check that numbers new rows of field "N" one past the highest in the
// file, and takes an edit only while its row holds the number it showed.
Table::PostVerdict numberRows(Table &table, QString *)
{
    if (table.state() == Table::State::Edit)
        return table.storedValue("N").toInt() == table.value("N").toInt() ? Table::PostVerdict::Write
                                                                            : Table::PostVerdict::Reread;
    int highest = 0;
    for (const auto &[recNo, value] : table.recordValues("N"))
        highest = std::max(highest, value.toInt());
    return table.setValue("N", highest + 1) ? Table::PostVerdict::Write : Table::PostVerdict::Refuse;
}

int appendNumbered(const QString &path, int writer, int rows)
{
    Table t;
    t.setTableName(path);
    t.setPostCheck(numberRows);
    if (!t.open())
        return 2;
    for (int n = 1; n <= rows; ++n) {
        // The number this process's view would give: another may have taken it.
        if (!t.append() || !t.setValue("W", writer) || !t.setValue("N", t.recordCount() + 1) || !t.post()) {
            qWarning("writer %d, row %d: %s", writer, n, qPrintable(t.errorString()));
            return 1;
        }
    }
    return 0;
}

// Appends `batches` copies of a 24-row batch, each under one number.
int appendBatches(const QString &folder, int writer, int batches)
{
    Table t;
    t.setTableName(QDir(folder).filePath(QStringLiteral("hist.dbf")));
    Table batch;
    batch.setTableName(QDir(folder).filePath(QStringLiteral("batch%1.dbf").arg(writer)));
    if (!t.open() || !batch.open())
        return 2;
    for (int n = 1; n <= batches; ++n) {
        int number = 0;
        if (!t.appendFrom(batch, QStringLiteral("N"), &number) || number < 1) {
            qWarning("writer %d, batch %d: %s", writer, n, qPrintable(t.errorString()));
            return 1;
        }
    }
    return 0;
}

// The memo that goes with name `name` in the edit test: one version of a
// row holds both, each edit a new pair.
QString editedMemo(const QString &name)
{
    return (name + u';').repeated(1 + name.size() % 13);
}

// Edits every row again and again, name and memo of one version together,
// until `stop` reads as closed.
int editUntilClosed(const QString &path, int stop)
{
    Table t;
    t.setTableName(path);
    if (!t.open())
        return 2;
    for (int version = 1;; ++version) {
        for (t.first(); !t.eof(); t.next()) {
            const QString name = QStringLiteral("%1-%2").arg(t.recNo()).arg(version);
            if (!t.edit() || !t.setValue("NOM", name) || !t.setValue("M", editedMemo(name)) || !t.post()) {
                qWarning("edit %d: %s", version, qPrintable(t.errorString()));
                return 1;
            }
        }
        pollfd closed{stop, POLLIN, 0};
        if (::poll(&closed, 1, 0) > 0)
            return 0;
    }
}

} // namespace

class TableWritersTest : public QObject
{
    Q_OBJECT

private slots:
    // With the disk full every write fails with "disco lleno" and leaves the
    // table and its memos byte for byte as they were; with the room back
    // the same operation succeeds.
    void fullDisk_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("memoFails"); // else the table's own file
        QTest::newRow("create over a table") << "create" << false;
        QTest::newRow("empty") << "empty" << false;
        QTest::newRow("pack") << "pack" << false;
        QTest::newRow("post a long memo") << "memo" << true;
        QTest::newRow("append a record") << "append" << false;
    }

    void fullDisk()
    {
        QFETCH(QString, operation);
        QFETCH(bool, memoFails);
        testsupport::SmallDisk disk;
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        const FieldList fields = {field("N", 'N', 8), field("T", 'C', 100), field("M", 'M')};
        const QString dbf = QDir(disk.path()).filePath(QStringLiteral("t.dbf"));
        const QString dbt = QDir(disk.path()).filePath(QStringLiteral("t.dbt"));
        auto t = tablefixture::make(disk.path(), QStringLiteral("t.dbf"), fields,
                                    {{1, "uno", "primero"}, {2, "dos", QString(2000, QLatin1Char('d'))}, {3, "tres", ""}});
        QVERIFY(t->goToRecord(2));
        QVERIFY(t->remove());
        // Rows until the next record needs a new page of the file: a write
        // inside a page the file already has would find room.
        const auto crossesPage = [&] {
            const qint64 size = QFileInfo(dbf).size();
            const int recordLength = 1 + 8 + 100 + 10;
            return (size + recordLength + 4095) / 4096 > (size + 4095) / 4096;
        };
        for (int n = 4; !crossesPage(); ++n) {
            QVERIFY(t->append());
            QVERIFY(t->setValue("N", n));
            QVERIFY(t->post());
        }
        const int rows = t->recordCount();
        if (operation == QLatin1String("create"))
            t->close();

        const QString failing = memoFails ? dbt : dbf;
        const QString other = memoFails ? dbf : dbt;
        const QByteArray otherBefore = contents(other);
        int calls = 0;
        bool otherKept = true;
        const auto save = [&]() -> QString {
            QString error;
            bool ok = false;
            if (operation == QLatin1String("create")) {
                ok = Table::create(dbf, fields, &error);
            } else if (operation == QLatin1String("empty")) {
                ok = t->emptyTable();
            } else if (operation == QLatin1String("pack")) {
                ok = t->pack();
            } else {
                // A failed post stays pending and is tried again as it is.
                if (t->state() == Table::State::Browse
                    && !(t->append() && t->setValue("N", 99)
                         && t->setValue("M", operation == QLatin1String("memo") ? QString(20000, QLatin1Char('m'))
                                                                                : QString())))
                    return t->errorString();
                ok = t->post();
            }
            if (!ok && error.isEmpty())
                error = t->errorString();
            if (calls++ == 0)
                otherKept = contents(other) == otherBefore;
            return ok ? QString() : error;
        };
        testsupport::checkFullDiskSave(disk, failing, save);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(otherKept);

        t = openTable(dbf);
        const int expected = operation == QLatin1String("create") || operation == QLatin1String("empty")
                                 ? 0
                                 : rows + (operation == QLatin1String("pack") ? 0 : 1);
        QCOMPARE(t->recordCount(), expected);
        if (operation == QLatin1String("memo")) {
            t->last();
            QCOMPARE(t->asString("M"), QString(20000, QLatin1Char('m')));
        }
    }

    // Two processes append with memos while a third opens and reads the
    // table over and over: no row lost or doubled, every memo its own, and
    // the reader never fails.
    void twoProcessesAppend()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dos.dbf"));
        tablefixture::make(dir.path(), QStringLiteral("dos.dbf"), {field("W", 'N', 1), field("N", 'N', 6), field("M", 'M')});
        constexpr int kRows = 1000;
        int writing[2];
        QVERIFY(::pipe(writing) == 0);
        const int reader = spawn([&] {
            ::close(writing[1]);
            return readUntilClosed(path, writing[0]);
        });
        ::close(writing[0]);
        const int first = spawn([&] { return appendRows(path, 1, kRows); });
        const int second = spawn([&] { return appendRows(path, 2, kRows); });
        const int firstStatus = exitStatus(first);
        const int secondStatus = exitStatus(second);
        ::close(writing[1]);
        QCOMPARE(exitStatus(reader), 0);
        QCOMPARE(firstStatus, 0);
        QCOMPARE(secondStatus, 0);

        auto t = openTable(path);
        QCOMPARE(t->recordCount(), 2 * kRows);
        std::set<std::pair<int, int>> seen;
        for (t->first(); !t->eof(); t->next()) {
            const int writer = t->asInteger("W");
            const int n = t->asInteger("N");
            QVERIFY2(seen.emplace(writer, n).second, qPrintable(QStringLiteral("%1/%2 twice").arg(writer).arg(n)));
            QCOMPARE(t->asString("M"), memoText(writer, n));
        }
        QCOMPARE(seen.size(), size_t(2 * kRows));
        QCOMPARE(*seen.begin(), std::make_pair(1, 1));
        QCOMPARE(*seen.rbegin(), std::make_pair(2, kRows));
    }

    // A reader in one process while another edits every row: the name and
    // the memo read from a row are always of one version.
    void rowReadWhileAnotherProcessEdits()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("edit.dbf"));
        QList<QVariantList> rows;
        for (int n = 1; n <= 20; ++n)
            rows.append({QStringLiteral("%1-0").arg(n), editedMemo(QStringLiteral("%1-0").arg(n))});
        tablefixture::make(dir.path(), QStringLiteral("edit.dbf"), {field("NOM", 'C', 12), field("M", 'M')}, rows);
        int writing[2];
        QVERIFY(::pipe(writing) == 0);
        const int editor = spawn([&] {
            ::close(writing[1]);
            return editUntilClosed(path, writing[0]);
        });
        ::close(writing[0]);

        Table t;
        t.setTableName(path);
        QVERIFY(t.open());
        int mixed = 0;
        int changes = 0;
        QString firstName;
        for (int pass = 0; pass < 400; ++pass) {
            for (t.first(); !t.eof(); t.next()) {
                const QString name = t.asString("NOM");
                if (t.asString("M") != editedMemo(name))
                    ++mixed;
            }
            t.first();
            changes += t.asString("NOM") != firstName;
            firstName = t.asString("NOM");
        }
        ::close(writing[1]);
        QCOMPARE(exitStatus(editor), 0);
        QCOMPARE(mixed, 0);
        QVERIFY(changes > 1); // the edits ran meanwhile
    }

    // Two processes number their new rows in a post check: it runs under
    // the write lock after the other's rows joined the view, so no number
    // is given twice.
    void postCheckNumbersUnderTheLock()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("num.dbf"));
        tablefixture::make(dir.path(), QStringLiteral("num.dbf"), {field("W", 'N', 1), field("N", 'N', 6)});
        constexpr int kRows = 500;
        QCOMPARE(testsupport::runAsTwoPrograms([&](int writer) { return appendNumbered(path, writer, kRows); }),
                 std::make_pair(0, 0));

        auto t = openTable(path);
        std::set<int> numbers;
        int byFirst = 0;
        for (t->first(); !t->eof(); t->next()) {
            QVERIFY2(numbers.insert(t->asInteger("N")).second, qPrintable(t->asString("N")));
            byFirst += t->asInteger("W") == 1;
        }
        QCOMPARE(int(numbers.size()), 2 * kRows);
        QCOMPARE(*numbers.rbegin(), 2 * kRows);
        QCOMPARE(byFirst, kRows);
    }

    // Two processes append batches of rows numbered as they go in: every
    // number holds one whole batch of one writer.
    void numberedBatchesFromTwoProcesses()
    {
        QTemporaryDir dir;
        const FieldList fields{field("W", 'N', 1), field("N", 'N', 6), field("R", 'N', 3)};
        tablefixture::make(dir.path(), QStringLiteral("hist.dbf"), fields);
        for (const int writer : {1, 2}) {
            QList<QVariantList> rows;
            for (int r = 1; r <= 24; ++r)
                rows << QVariantList{writer, 0, r};
            tablefixture::make(dir.path(), QStringLiteral("batch%1.dbf").arg(writer), fields, rows);
        }
        constexpr int kBatches = 100;
        QCOMPARE(testsupport::runAsTwoPrograms([&](int writer) { return appendBatches(dir.path(), writer, kBatches); }),
                 std::make_pair(0, 0));

        auto t = openTable(dir.filePath(QStringLiteral("hist.dbf")));
        QCOMPARE(t->recordCount(), 2 * kBatches * 24);
        std::map<int, std::pair<int, std::set<int>>> batches; // number -> writer, rows
        for (t->first(); !t->eof(); t->next()) {
            auto &[writer, rows] = batches.try_emplace(t->asInteger("N"), t->asInteger("W"), std::set<int>()).first->second;
            QCOMPARE(t->asInteger("W"), writer);
            QVERIFY(rows.insert(t->asInteger("R")).second);
        }
        QCOMPARE(int(batches.size()), 2 * kBatches);
        QCOMPARE(batches.rbegin()->first, 2 * kBatches);
    }

    // An edit of a row another open changed or deleted meanwhile is not
    // written when the check or the deletion says so: the change is
    // dropped, the view read again shows the other's row, the file keeps it.
    void staleEditIsRefused_data()
    {
        QTest::addColumn<QString>("other");  // what the other open does to the row
        QTest::addColumn<int>("recNo");      // the row: 2 read at the open, 4 appended after it
        QTest::addColumn<QVariantList>("left"); // N in the file afterwards
        QTest::newRow("renumbered") << "renumber" << 2 << QVariantList{1, 20, 3, 4};
        QTest::newRow("deleted") << "delete" << 2 << QVariantList{1, 3, 4};
        QTest::newRow("appended row renumbered") << "renumber" << 4 << QVariantList{1, 2, 3, 20};
        QTest::newRow("appended row deleted") << "delete" << 4 << QVariantList{1, 2, 3};
    }
    void staleEditIsRefused()
    {
        QFETCH(QString, other);
        QFETCH(int, recNo);
        QFETCH(QVariantList, left);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("e.dbf"));
        auto a = tablefixture::make(dir.path(), QStringLiteral("e.dbf"), {field("N", 'N', 4), field("T", 'C', 10)},
                                    {{1, "uno"}, {2, "dos"}, {3, "tres"}});
        a->setPostCheck(numberRows);
        QVERIFY(a->append());
        QVERIFY(a->setValue("T", "cuatro"));
        QVERIFY(a->post());
        auto b = openTable(path);
        QVERIFY(b->goToRecord(recNo));
        if (other == QLatin1String("delete")) {
            QVERIFY(b->remove());
        } else {
            QVERIFY(b->edit());
            QVERIFY(b->setValue("N", 20));
            QVERIFY(b->post());
        }

        QVERIFY(a->goToRecord(recNo));
        QVERIFY(a->edit());
        QVERIFY(a->setValue("N", recNo)); // the number a showed
        QVERIFY(a->setValue("T", "cambiado"));
        QVERIFY(!a->post());
        QVERIFY(a->errorString().startsWith(QStringLiteral("Otro programa ha modificado o borrado")));
        QCOMPARE(a->state(), Table::State::Browse);
        QCOMPARE(tablefixture::column(*a, "N"), left);
        QVERIFY(!tablefixture::column(*a, "T").contains(QVariant("cambiado")));
        QCOMPARE(tablefixture::column(*openTable(path), "N"), left);
    }

    // Two opens of one table in one process: each write goes after the rows
    // the other added, and the count written counts them.
    void writesFollowOtherOpens()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ab.dbf"));
        auto a = tablefixture::make(dir.path(), QStringLiteral("ab.dbf"), {field("N", 'N', 4), field("M", 'M')}, {{1, "uno"}});
        auto b = openTable(path);
        for (Table *t : {a.get(), b.get(), a.get()}) {
            QVERIFY(t->append());
            QVERIFY(t->setValue("N", t == a.get() ? 10 : 20));
            QVERIFY(t->setValue("M", t == a.get() ? "de a" : "de b"));
            QVERIFY2(t->post(), qPrintable(t->errorString()));
        }
        QCOMPARE(b->recordCount(), 3); // a's second row came after b's post
        QVERIFY(b->goToRecord(1));
        QVERIFY(b->edit());
        QVERIFY(b->setValue("N", 2));
        QVERIFY(b->post());
        QVERIFY(b->goToRecord(3));
        QVERIFY(b->remove());

        auto check = openTable(path);
        QCOMPARE(tablefixture::column(*check, "N"), (QVariantList{2, 10, 10}));
        QCOMPARE(tablefixture::column(*check, "M"), (QVariantList{"uno", "de a", "de a"}));
    }

    // A walk reads the rows ahead of it in batches: in record order past
    // deleted rows, in the order of an index, over rows appended after the
    // open, every value is the file's, and a row written through another
    // open ahead of the walk shows when the walk reaches it.
    void walksReadWhatTheFileHolds_data()
    {
        QTest::addColumn<QString>("index");
        QTest::newRow("record order") << QString();
        QTest::newRow("index order") << QStringLiteral("N");
    }

    void walksReadWhatTheFileHolds()
    {
        QFETCH(QString, index);
        constexpr int kRows = 700; // several batches of rows ahead
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("walk.dbf"));
        QList<QVariantList> rows;
        for (int r = 0; r < kRows; ++r)
            rows.append({(r * 37) % kRows, QStringLiteral("t%1").arg(r)});
        auto a = tablefixture::make(dir.path(), QStringLiteral("walk.dbf"), {field("N", 'N', 6), field("T", 'C', 8)}, rows);
        for (int r = kRows - 7; r >= 0; r -= 7) {
            QVERIFY(a->goToRecord(r + 1));
            QVERIFY(a->remove());
        }
        a->close();
        QVERIFY(a->open());
        QVERIFY(a->setIndexName(index));
        for (int r = kRows; r < kRows + 300; ++r) { // after the open: not in its mapping
            QVERIFY(a->append());
            QVERIFY(a->setValue("N", r));
            QVERIFY(a->setValue("T", QStringLiteral("t%1").arg(r)));
            QVERIFY(a->post());
        }
        std::map<int, int> expected; // N of each live record, by record number
        for (int r = 0; r < kRows + 300; ++r) {
            if (r >= kRows || r % 7 != 0)
                expected[r + 1] = r < kRows ? (r * 37) % kRows : r;
        }
        auto b = openTable(path);
        const int last = kRows - 2; // a row of the file as opened, which the walk reaches late
        QVERIFY(b->goToRecord(last));
        int walked = 0;
        int previous = -1;
        for (a->first(); !a->eof(); a->next()) {
            if (++walked == 300) {
                QVERIFY(b->edit());
                QVERIFY(b->setValue("T", "nuevo"));
                QVERIFY(b->post());
            }
            const int recNo = a->recNo();
            QVERIFY(expected.count(recNo));
            QCOMPARE(a->value("N").toInt(), expected[recNo]);
            QCOMPARE(a->value("T").toString(),
                     recNo == last && walked > 300 ? QStringLiteral("nuevo") : QStringLiteral("t%1").arg(recNo - 1));
            QVERIFY(index.isEmpty() ? recNo > previous : a->value("N").toInt() > previous);
            previous = index.isEmpty() ? recNo : a->value("N").toInt();
        }
        QCOMPARE(walked, int(expected.size()));
    }

    // A window that answers a change by writing through another open of
    // the same table finds the write lock already given back.
    void signalsComeAfterTheLock()
    {
        QTemporaryDir dir;
        auto a = tablefixture::make(dir.path(), QStringLiteral("s.dbf"), {field("N", 'N', 4)});
        auto b = openTable(dir.filePath(QStringLiteral("s.dbf")));
        bool followed = false;
        connect(a.get(), &Table::rowsChanged, b.get(), [&] {
            if (followed)
                return;
            followed = b->append() && b->setValue("N", 2) && b->post();
        });
        QVERIFY(a->append());
        QVERIFY(a->setValue("N", 1));
        QVERIFY(a->post());
        QVERIFY2(followed, qPrintable(b->errorString()));
        QCOMPARE(tablefixture::column(*openTable(a->filePath()), "N"), (QVariantList{1, 2}));
    }

    // Another process's unfinished append leaves the file longer than its
    // count says: the table opens, and the next append goes over the rest.
    void fileLongerThanAnnouncedOpens()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("l.dbf"));
        tablefixture::make(dir.path(), QStringLiteral("l.dbf"), {field("A", 'C', 20)}, {{"uno"}, {"dos"}});
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append));
            QVERIFY(file.write(" medio regis") > 0);
        }
        auto t = openTable(path);
        QCOMPARE(t->recordCount(), 2);
        QVERIFY(t->append());
        QVERIFY(t->setValue("A", "tres"));
        QVERIFY(t->post());
        t = openTable(path);
        QCOMPARE(tablefixture::column(*t, "A"), (QVariantList{"uno", "dos", "tres"}));
    }
};

QTEST_GUILESS_MAIN(TableWritersTest)
#include "tst_table_writers.moc"
