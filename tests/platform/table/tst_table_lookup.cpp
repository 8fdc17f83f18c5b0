/*
 * Runs Table and Database on small tables written into a temporary folder: a test builds its rows,
 * sets an index with a range or a link, and reads the result back as a column, a count or a record
 * number. The predicate tests share one five-record table whose record order and letter case
 * decide the expected lists. The last test takes a whole folder, from the names the Database gives
 * to an exclusive open and a pack of each table.
 */
#include "tests/platform/table/TableFixture.h"

#include "platform/table/Database.h"
#include "platform/table/Table.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// What a reference window needs from the engine: a filter tag whose key is
// a predicate, text-keyed master and detail, packing every table of a
// folder under an exclusive open, physical record numbers.
using namespace platform;
using tablefixture::column;
using tablefixture::field;

class TableLookupTest : public QObject
{
    Q_OBJECT

private:
    // Record numbers count from 1 in this order, so Aconitum is 2 and Phosphorus 5; the expected
    // lists and numbers in several tests depend on it, as they do on the mix of capitals and small
    // letters.
    std::unique_ptr<Table> descriptions()
    {
        return tablefixture::make(m_dir->path(), QStringLiteral("sint_gen.dbf"),
                                  {field("DESCRIPCIO", 'C', 60), field("ELEMENTO", 'C', 30), field("NOTA", 'M')},
                                  {{"Dolor de cabeza", "Belladonna", ""}, {"Fiebre alta", "Aconitum", ""},
                                   {"Cabeza pesada", "Gelsemium", ""}, {"dolores de muelas", "Chamomilla", ""},
                                   {"Sed de agua \"fría\"", "Phosphorus", ""}});
    }
    // The predicate gets the field's bytes, so the text is encoded once here and compared byte for
    // byte, which keeps "Dolor" and "dolor" apart. The lambda holds its own copy of the needle
    // because the table still calls it after this function has returned, for instance when a row
    // is posted.
    static Table::FieldPredicate contains(const QString &text)
    {
        const QByteArray needle = CodePage().encode(text);
        return [needle](QByteArrayView value) { return value.contains(needle); };
    }

    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    // QTest calls this before each test function and each data row, so no file carries over.
    // Assigning the new folder destroys the previous one together with its files.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    // The expected remedies stand in record order: "abeza" is found in records 1 and 3, hence
    // Belladonna before Gelsemium. The "zzz" row covers a range that holds nothing.
    void predicateTag_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("shown");
        QTest::newRow("case kept") << QStringLiteral("Dolor") << QVariantList{"Belladonna"};
        QTest::newRow("lower case") << QStringLiteral("dolor") << QVariantList{"Chamomilla"};
        QTest::newRow("inside a word") << QStringLiteral("abeza") << QVariantList{"Belladonna", "Gelsemium"};
        QTest::newRow("quote") << QStringLiteral("\"") << QVariantList{"Phosphorus"};
        QTest::newRow("accent") << QStringLiteral("fría") << QVariantList{"Phosphorus"};
        QTest::newRow("nowhere") << QStringLiteral("zzz") << QVariantList{};
    }

    void predicateTag()
    {
        QFETCH(QString, text);
        QFETCH(QVariantList, shown);
        auto t = descriptions();
        // The table calls this field DESCRIPCIO, so the call also needs field names to be found
        // whatever their case.
        QVERIFY2(t->addPredicateIndex(QStringLiteral("DESCP"), QStringLiteral("descripcio"), contains(text)),
                 qPrintable(t->errorString()));
        QVERIFY(t->setIndexName(QStringLiteral("DESCP")));
        // Rows that satisfy the predicate have the key 1, so the range from 1 to 1 leaves just the
        // matches.
        QVERIFY(t->setRange(1, 1));
        QCOMPARE(column(*t, "ELEMENTO"), shown);
        QCOMPARE(t->recordCount(), shown.size());
        // Without the range the matches come last, each part in record order.
        t->cancelRange();
        QCOMPARE(t->recordCount(), 5);
        t->last();
        // For "abeza" the full order is records 2, 4, 5 and then 1, 3, so last() lands on
        // Gelsemium. Without a match there is no such row to compare.
        if (!shown.isEmpty())
            QCOMPARE(t->value("ELEMENTO"), shown.last());
    }

    void predicateTagFollowsWritesAndReopen()
    {
        auto t = descriptions();
        QVERIFY(t->addPredicateIndex(QStringLiteral("DESCP"), QStringLiteral("DESCRIPCIO"), contains("Cabeza")));
        QVERIFY(t->setIndexName(QStringLiteral("DESCP")));
        QVERIFY(t->setRange(1, 1));
        // Only "Cabeza pesada" counts here, as "Dolor de cabeza" has a small c.
        QCOMPARE(t->recordCount(), 1);
        QVERIFY(t->append());
        QVERIFY(t->setValue("DESCRIPCIO", "Cabeza caliente"));
        QVERIFY(t->setValue("ELEMENTO", "Glonoinum"));
        QVERIFY(t->post());
        QCOMPARE(column(*t, "ELEMENTO"), (QVariantList{"Gelsemium", "Glonoinum"}));
        t->close();
        QVERIFY(t->open());
        // The tag outlives close() in the Table object, so it is selected again without a new
        // addPredicateIndex, and under a name in another case.
        QVERIFY(t->setIndexName(QStringLiteral("descp")));
        QVERIFY(t->setRange(1, 1));
        QCOMPARE(column(*t, "ELEMENTO"), (QVariantList{"Gelsemium", "Glonoinum"}));
        QVERIFY(t->deleteIndex(QStringLiteral("DESCP")));
        // Deleting the tag in use ends its range too: the count goes from 2 matches to all 6 rows.
        QCOMPARE(t->recordCount(), 6);
        // The file itself never learns of the tag.
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("sint_gen.mdx"))));
    }

    void predicateTagRefusals()
    {
        auto t = descriptions();
        const auto any = [](QByteArrayView) { return true; };
        // A memo field and a field the table lacks are both refused. Neither attempt may use up
        // the name X, or the valid call after them would fail as a duplicate.
        QVERIFY(!t->addPredicateIndex(QStringLiteral("X"), QStringLiteral("NOTA"), any));
        QVERIFY(!t->addPredicateIndex(QStringLiteral("X"), QStringLiteral("FALTA"), any));
        QVERIFY(t->addPredicateIndex(QStringLiteral("X"), QStringLiteral("ELEMENTO"), any));
        QVERIFY(!t->addPredicateIndex(QStringLiteral("x"), QStringLiteral("ELEMENTO"), any));
        QVERIFY(t->errorString().contains(QStringLiteral("ya existe")));
        t->close();
        QVERIFY(!t->addPredicateIndex(QStringLiteral("Y"), QStringLiteral("ELEMENTO"), any));
    }

    // Remedies and their symptoms linked by name, as the materia medica does.
    void textKeyedMasterDetail()
    {
        auto remedies = tablefixture::make(m_dir->path(), QStringLiteral("S_Men.DBF"),
                                           {field("NOM", 'C', 50), field("SINT_MEN", 'M')},
                                           {{"Sulphur", "a"}, {"Aconitum napellus", "b"}, {"Arnica montana", "c"}});
        auto general = tablefixture::make(m_dir->path(), QStringLiteral("S_Gen.DBF"),
                                          {field("NOM", 'C', 50), field("SINT_GEN", 'M')},
                                          {{"Arnica montana", "golpes"}, {"Aconitum napellus", "frío seco"},
                                           {"Sulphur", "calor"}});
        QVERIFY(remedies->setIndexName(QStringLiteral("NOM")));
        QVERIFY(general->setIndexName(QStringLiteral("NOM")));
        // The detail shows the rows whose NOM equals that of the master's current row. The two
        // tables store the names in different orders, so pairing by position would give other
        // texts; in NOM order the master goes Aconitum, Arnica, Sulphur.
        QVERIFY(general->setMasterLink(remedies.get(), QStringLiteral("NOM"), QStringLiteral("NOM")));
        QStringList seen;
        for (remedies->first(); !remedies->eof(); remedies->next())
            seen << general->asString("SINT_GEN");
        QCOMPARE(seen, (QStringList{"frío seco", "golpes", "calor"}));
        // A name that is a prefix of another finds only itself.
        QVERIFY(remedies->findKey(QStringLiteral("Arnica montana")));
        QCOMPARE(general->recordCount(), 1);
        QVERIFY(!remedies->findKey(QStringLiteral("Arnica")));
    }

    void physicalRecordNumberUnderAnIndex()
    {
        auto t = descriptions();
        QVERIFY(t->setIndexName(QStringLiteral("ELEMENTO")));
        t->first();
        QCOMPARE(t->asString("ELEMENTO"), QStringLiteral("Aconitum"));
        // recNo() tells the place in the file, not in the index: Aconitum comes first by name but
        // is stored second.
        QCOMPARE(t->recNo(), 2);
        t->last();
        QCOMPARE(t->recNo(), 5);
    }

    void packEveryTableOfAFolder()
    {
        descriptions()->close();
        tablefixture::make(m_dir->path(), QStringLiteral("ELEMENT.DBF"), {field("ELEMENTO", 'C', 30), field("CODI", 'N', 5)},
                           {{"Sulphur", 2}, {"Arnica", 1}, {"Sepia", 3}})
            ->close();
        QFile::copy(m_dir->filePath(QStringLiteral("ELEMENT.DBF")), m_dir->filePath(QStringLiteral("copia.Dbf")));
        QFile note(m_dir->filePath(QStringLiteral("notas.txt")));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.close();
        Database db;
        db.setFolder(m_dir->path());
        // The extension counts in any case, names sort without regard to case, and the text file
        // is left out.
        QCOMPARE(db.tableNames(), (QStringList{"copia.Dbf", "ELEMENT.DBF", "sint_gen.dbf"}));

        // One record deleted in each table first.
        for (const QString &name : db.tableNames()) {
            auto t = db.table(name);
            QVERIFY(t->open());
            // A fresh open stands on the first record, so ELEMENT.DBF and its copy both lose
            // Sulphur.
            QVERIFY(t->remove());
            t->close();
        }
        auto reader = db.table(QStringLiteral("element"));
        QVERIFY(reader->open());
        for (const QString &name : db.tableNames()) {
            auto t = db.table(name);
            t->setExclusive(true);
            if (name == QStringLiteral("ELEMENT.DBF")) {
                // Someone else has it open: refused, nothing lost.
                QVERIFY(!t->open());
                QVERIFY(t->errorString().contains(QStringLiteral("en uso")));
                // The refused object stays usable: once the reader lets go, the same t opens on
                // the next try.
                reader->close();
            }
            QVERIFY2(t->open(), qPrintable(t->errorString()));
            QVERIFY(t->setIndexName(t->field(0).name));
            QVERIFY2(t->pack(), qPrintable(t->errorString()));
            QCOMPARE(t->indexName(), t->field(0).name);
            t->close();
        }
        auto element = db.table(QStringLiteral("element"));
        QVERIFY(element->open());
        QVERIFY(element->setIndexName(QStringLiteral("ELEMENTO")));
        QCOMPARE(column(*element, "ELEMENTO"), (QVariantList{"Arnica", "Sepia"}));
        element->last();
        // Sepia was record 3 and moves up to 2 once the deleted record 1 is packed away.
        QCOMPARE(element->recNo(), 2);
        // The copy began with the same bytes and lost the same record, so both packed files must
        // have the same length.
        QCOMPARE(QFileInfo(m_dir->filePath(QStringLiteral("copia.Dbf"))).size(),
                 QFileInfo(m_dir->filePath(QStringLiteral("ELEMENT.DBF"))).size());
    }
};

QTEST_GUILESS_MAIN(TableLookupTest)
#include "tst_table_lookup.moc"
