/*
 * Checks the generated Bach and elixir tables, then the two browsers that walk them, without
 * opening a window. The shipped folders are written once and shared, so a test that needs other
 * data builds its own folder and leaves the shared one as written. The completeness tests read the
 * tables straight as rows. The browser tests go through a fixed order: program folder, open, mode
 * or filter, then the choice whose effect on the dependent tables is compared.
 */
#include "tests/refs/petalux/PetaluxFixture.h"
#include "tests/support/TestSupport.h"

#include "refs/reference/BachBrowser.h"
#include "refs/reference/ElixirBrowser.h"
#include "refs/reference/PetaluxTables.h"

#include "platform/paths/Paths.h"
#include "platform/pictures/Pictures.h"
#include "platform/table/Table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace petalux;

class TestPetaluxData : public QObject
{
    Q_OBJECT

    QTemporaryDir m_shipped; // written once, copied where a test changes it

    QString bachData() const { return platform::joinPath(m_shipped.path(), QString::fromLatin1(BachTable::DataFolder)); }
    QString elixirData() const
    {
        return platform::joinPath(m_shipped.path(), QString::fromLatin1(ElixirTable::DataFolder));
    }
    QList<QVariantMap> rows(const QString &folder, const char *table, const QStringList &fields) const
    {
        return testsupport::tableRows(folder, QString::fromLatin1(table), fields);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_shipped.isValid());
        const QStringList errors = petaluxtest::writeShippedFolders(m_shipped.path());
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }

    // The 38 remedies with both names, a key phrase, a photo and sixteen texts.
    void flowersAreWhole()
    {
        const QStringList mainFields{"CODI", "FLOR", "FLOR2", "FLOR3", "CLAVE", "FOTO", "PRINCIPIO", "PARA",
                                     "SINTOMA_CL", "SINTOMA_BL", "POTENCIAL", "RECOMENDA", "PLANTA"};
        // FOTO is among these fields, so a flower without a photo name already fails in the field
        // loop, before a picture is looked for.
        const QList<QVariantMap> flowers = rows(bachData(), BachTable::Flowers, mainFields);
        QCOMPARE(flowers.size(), 38);
        const QString images = platform::joinPath(m_shipped.path(), QString::fromLatin1(BachTable::ImageFolder));
        for (const QVariantMap &flower : flowers) {
            for (const QString &field : mainFields)
                QVERIFY2(!flower.value(field).toString().trimmed().isEmpty(),
                         qPrintable(flower.value("FLOR").toString() + ' ' + field));
            // The picture is really loaded, so a file that exists but cannot be decoded fails as
            // well as a missing one.
            const platform::PictureResult photo =
                platform::loadPicture(platform::resolvePath(images + flower.value("FOTO").toString().trimmed()));
            QVERIFY2(photo.ok() && !photo.image.isNull(), qPrintable(flower.value("FOTO").toString()));
        }
        QStringList textFields{"CODI"};
        // The fields come from the same page table that the program uses: a page marked
        // inFlowerTexts is looked for in the second table, and a page added there is checked here
        // without a change to this test.
        for (const FlowerPage &page : flowerPages) {
            if (page.inFlowerTexts)
                textFields << QString::fromLatin1(page.field);
        }
        const QList<QVariantMap> texts = rows(bachData(), BachTable::FlowerTexts, textFields);
        QCOMPARE(texts.size(), 38);
        for (const QVariantMap &text : texts) {
            for (const QString &field : textFields)
                QVERIFY(!text.value(field).toString().trimmed().isEmpty());
        }
        QVERIFY(platform::pathExists(images + QString::fromLatin1(BachTable::StartPicture)));
    }

    void listsAndIndex()
    {
        // The fixed lists must match exactly. The symptoms and their index have only a lower
        // bound, so that entries can be added to the content.
        QCOMPARE(rows(bachData(), BachTable::Groups, {"NGRUP"}).size(), 7);
        QCOMPARE(rows(bachData(), BachTable::Signs, {"A_COD"}).size(), 12);
        QCOMPARE(rows(bachData(), BachTable::Keys, {"CODI"}).size(), 38);
        QCOMPARE(rows(bachData(), BachTable::FlowerList, {"CODI"}).size(), 38);
        QVERIFY(rows(bachData(), BachTable::Symptoms, {"INDICA"}).size() >= 250);
        const QList<QVariantMap> index = rows(bachData(), BachTable::SymptomIndex, {"INDICA", "CODI"});
        QVERIFY(index.size() >= 300);
        // Each index row must point to one of the 38 flowers. An empty or unreadable code turns
        // into 0 and fails the lower bound.
        for (const QVariantMap &row : index)
            QVERIFY(row.value("CODI").toInt() >= 1 && row.value("CODI").toInt() <= 38);
        const QString help = platform::joinPath(m_shipped.path(), QString::fromLatin1(BachTable::HelpFolder));
        // Pages 0 to 7 give BACH-00.htm to BACH-07.htm.
        for (int page = 0; page < 8; ++page)
            QVERIFY(platform::pathExists(help + QStringLiteral("BACH-0%1.htm").arg(page)));
    }

    void elixirsAreWhole()
    {
        const QList<QVariantMap> elixirs = rows(elixirData(), ElixirTable::Elixirs, {"KIT", "EM", "Fotos", "NOM"});
        QMap<QString, int> kits;
        for (const QVariantMap &elixir : elixirs) {
            // A kit met for the first time starts at 0 and becomes 1 here. The map therefore holds
            // just the kits that have an elixir.
            ++kits[elixir.value("KIT").toString().trimmed()];
            const QString photo = platform::joinPath(m_shipped.path(), QString::fromLatin1(ElixirTable::ImageFolder))
                                  + elixir.value("Fotos").toString().trimmed() + ".jpeg";
            QVERIFY2(platform::pathExists(photo), qPrintable(photo));
        }
        // value() gives 0 for a kit that no elixir names, so a missing kit fails with its name as
        // the message.
        for (const char *kit : {"KIT 1", "KIT 2", "KIT 3", "KIT 4", "MAESTRAS"})
            QVERIFY2(kits.value(kit) > 0, kit);
        QCOMPARE(rows(elixirData(), ElixirTable::Flowers, {"FBACH"}).size(), 38);
        QVERIFY(rows(elixirData(), ElixirTable::ByFlower, {"NOM"}).size() >= elixirs.size());
        QVERIFY(platform::pathExists(platform::joinPath(m_shipped.path(), QStringLiteral("Tolcana/Ayuda/Tolcana00.htm"))));
    }

    // A fault in the content stops the writer before anything is written.
    void contentFaultWritesNothing()
    {
        QTemporaryDir content;
        const QString source = datagen::defaultContentFolder() + QStringLiteral("/petalux/content");
        // The copy keeps the petalux/content path below the temporary folder, because the
        // generator is given the folder above it, as with the default content.
        QVERIFY(petaluxtest::copyFolder(source, content.filePath("petalux/content")));
        QFile symptoms(content.filePath("petalux/content/bach/symptoms.tsv"));
        QVERIFY(symptoms.open(QIODevice::Append));
        // Code 99 lies outside the flowers' 1 to 38, so this one row is enough to make the
        // generator report "no flower 99".
        symptoms.write("DOLOR INVENTADO\t99\tprueba\n");
        // Closing flushes the added row to disk; otherwise the generator could read the file
        // without it.
        symptoms.close();

        QTemporaryDir target;
        datagen::ShippedTree tree(target.path());
        datagen::ContentFolder folder(content.path());
        datagen::writePetaluxData(tree, folder);
        QVERIFY(tree.errors().join('\n').contains("no flower 99"));
        QVERIFY(!QDir(target.filePath("bach")).exists());
    }

    // The four list modes: their table, order and what an entry leads to.
    void entryLeadsToFlowers_data()
    {
        // The mode travels as a number and is cast back to BrowseMode in the test, so these rows
        // depend on the numeric values of that enum.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("entryField");
        QTest::addColumn<QVariant>("entry");
        QTest::addColumn<int>("flowerCount");
        QTest::addColumn<int>("firstCode");
        QTest::newRow("symptom") << 0 << "INDICA" << QVariant("PÁNICO") << 1 << 26;
        // Entry 4 must list three flowers and choose the first of them, code 14. The other rows
        // lead to a single flower.
        QTest::newRow("group of three") << 1 << "NGRUP" << QVariant(4) << 3 << 14;
        QTest::newRow("key") << 2 << "CODI" << QVariant(20) << 1 << 20;
        QTest::newRow("sign") << 3 << "A_COD" << QVariant("ARI") << 1 << 18;
    }
    void entryLeadsToFlowers()
    {
        QFETCH(int, mode);
        QFETCH(QString, entryField);
        QFETCH(QVariant, entry);
        QFETCH(int, flowerCount);
        QFETCH(int, firstCode);
        BachBrowser browser;
        browser.setProgramFolder(m_shipped.path() + '/');
        const shared::RecordResult opened = browser.open();
        QVERIFY2(opened, qPrintable(opened.error));
        QVERIFY(browser.setMode(BrowseMode(mode)));
        QCOMPARE(browser.list()->tableName(), QString::fromLatin1(listLook(BrowseMode(mode)).file));
        QCOMPARE(browser.list()->indexName(), QString::fromLatin1(listLook(BrowseMode(mode)).index));
        browser.list()->first();
        // Walks the list record by record and stops on the entry. The end-of-table check after it
        // tells an entry that is missing from one that leads to no flower.
        while (!browser.list()->eof() && browser.list()->value(entryField) != entry)
            browser.list()->next();
        QVERIFY(!browser.list()->eof());
        // Works on the record the loop stopped at: it fills the listed flowers and moves the
        // detail, which the checks below read.
        QVERIFY(browser.chooseEntry());
        const std::optional<int> code = browser.chosenFlower();
        // Both sides are optionals, so an entry without a flower fails here, before the code is
        // dereferenced for showFlower.
        QCOMPARE(code, std::optional<int>(firstCode));
        // The detail moved to that flower.
        QCOMPARE(browser.flowers()->asInteger("CODI"), firstCode);
        QCOMPARE(browser.listedFlowers()->recordCount(), flowerCount);
        QVERIFY(browser.showFlower(*code));
        QVERIFY(browser.photoPath().endsWith(browser.flowers()->asString("FOTO").trimmed()));
        // The further texts follow the flower.
        QCOMPARE(browser.flowerTexts()->asInteger("CODI"), firstCode);
    }

    // A refused code must not move the detail: after showFlower(5), the failed showFlower(99)
    // leaves the flower table on 5.
    void unknownFlowerKeepsTheDetail()
    {
        BachBrowser browser;
        browser.setProgramFolder(m_shipped.path() + '/');
        QVERIFY(browser.open());
        QVERIFY(browser.showFlower(5));
        QVERIFY(!browser.showFlower(99));
        QCOMPARE(browser.flowers()->asInteger("CODI"), 5);
    }

    // The search takes the start of a word in either case, so "pesad" finds PESADILLAS. It answers
    // only in the symptom mode and returns false once the groups are listed.
    void symptomSearch()
    {
        BachBrowser browser;
        browser.setProgramFolder(m_shipped.path() + '/');
        QVERIFY(browser.open());
        QVERIFY(browser.findSymptom("pesad"));
        QVERIFY(browser.list()->asString("INDICA").startsWith("PESADILLAS"));
        QVERIFY(browser.setMode(BrowseMode::Groups));
        QVERIFY(!browser.findSymptom("pesad"));
    }

    // This mode has no entry list. The list table is inactive, and the listed flowers are the full
    // flower list itself, the same table object, standing on its first name.
    void flowersModeListsAllByName()
    {
        BachBrowser browser;
        browser.setProgramFolder(m_shipped.path() + '/');
        QVERIFY(browser.open());
        QVERIFY(browser.setMode(BrowseMode::Flowers));
        QVERIFY(!browser.list()->isActive());
        QCOMPARE(browser.listedFlowers(), browser.flowerList());
        QCOMPARE(browser.flowerList()->recordCount(), 38);
        QVERIFY(browser.flowerList()->asString("FLOR").startsWith("Agrimony"));
    }

    // Opening on an empty folder must fail with a message that names the table flors4, and must
    // leave the browser closed.
    void missingTableIsNamed()
    {
        QTemporaryDir empty;
        BachBrowser browser;
        browser.setProgramFolder(empty.path() + '/');
        const shared::RecordResult opened = browser.open();
        QVERIFY(!opened);
        QVERIFY(opened.error.contains("flors4"));
        QVERIFY(!browser.isOpen());
    }

    void elixirFilters_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("kit");
        // The kits are filtered through the KIT index, while the master essences use the EM index
        // but still carry MAESTRAS in their KIT field.
        QTest::newRow("Kit 1") << int(ElixirFilter::Kit1) << "KIT" << "KIT 1";
        QTest::newRow("Kit 3") << int(ElixirFilter::Kit3) << "KIT" << "KIT 3";
        QTest::newRow("Kit 4") << int(ElixirFilter::Kit4) << "KIT" << "KIT 4";
        QTest::newRow("Esencias Maestras") << int(ElixirFilter::MasterEssences) << "EM" << "MAESTRAS";
    }
    void elixirFilters()
    {
        QFETCH(int, filter);
        QFETCH(QString, index);
        QFETCH(QString, kit);
        ElixirBrowser browser;
        browser.setProgramFolder(m_shipped.path() + '/');
        const shared::RecordResult opened = browser.open();
        QVERIFY2(opened, qPrintable(opened.error));
        QVERIFY(browser.setFilter(ElixirFilter(filter)));
        platform::Table *elixirs = browser.elixirs();
        // Upper case on the browser's side makes the comparison independent of how the index name
        // is written.
        QCOMPARE(elixirs->indexName().toUpper(), index);
        QVERIFY(elixirs->recordCount() > 0);
        // Walks the filtered table from end to end, so that one elixir of another kit is enough to
        // fail. The count check before it keeps an empty result from passing unnoticed.
        for (elixirs->first(); !elixirs->eof(); elixirs->next())
            QCOMPARE(elixirs->asString("KIT").trimmed(), kit);
        // Lifting the filter must bring back as many records as the raw table holds, with nothing
        // left of the earlier range.
        QVERIFY(browser.setFilter(ElixirFilter::All));
        QCOMPARE(elixirs->recordCount(), rows(elixirData(), ElixirTable::Elixirs, {"NOM"}).size());
    }

    // Works on its own folder, because it adds a row to FBach.DBF and the shared tables must stay
    // as shipped.
    void elixirsOfAFlower()
    {
        QTemporaryDir folder;
        QVERIFY(petaluxtest::writeShippedFolders(folder.path()).isEmpty());
        const QString data = platform::joinPath(folder.path(), QString::fromLatin1(ElixirTable::DataFolder));
        // An elixir name that is not in the elixir table: the nearest next name.
        QVERIFY(testsupport::fillTable(data, "FBach.DBF", {{{"CODI", 99}, {"NOM", "Rosa Z"}, {"FBACH", "Agrimony (Agrimonia)"}}}));
        ElixirBrowser browser;
        browser.setProgramFolder(folder.path() + '/');
        QVERIFY(browser.open());
        QVERIFY(browser.setFilter(ElixirFilter::BachFlowers));
        // Switching to the flower filter alone lists no elixirs; they come with chooseFlower, for
        // the record the flower table stands on.
        QCOMPARE(browser.byFlower()->recordCount(), 0);
        browser.flowers()->first(); // Agrimony
        QVERIFY(browser.chooseFlower());
        // At least two rows: one shipped elixir for Agrimony and the added "Rosa Z".
        QVERIFY(browser.byFlower()->recordCount() >= 2);
        // Leaves the table standing on "Rosa Z", since chooseFlowerElixir takes the name from the
        // current record.
        for (browser.byFlower()->first(); !browser.byFlower()->eof(); browser.byFlower()->next()) {
            if (browser.byFlower()->asString("NOM").trimmed() == "Rosa Z")
                break;
        }
        browser.chooseFlowerElixir();
        // No elixir is called "Rosa Z", so the elixir table must stand on a name that sorts after
        // it.
        QVERIFY(browser.elixirs()->asString("NOM").trimmed() > QStringLiteral("Rosa Z"));
    }

    // The photo field holds a bare name: "rosa" becomes Tolcana/Imatges/rosa.jpeg in the full
    // path, while currentPhoto gives the name alone.
    void photoOfRosa()
    {
        ElixirBrowser browser;
        browser.setProgramFolder(m_shipped.path() + '/');
        QVERIFY(browser.open());
        QVERIFY(browser.elixirs()->findKey("Rosa"));
        QVERIFY(browser.photoPath().endsWith("Tolcana/Imatges/rosa.jpeg"));
        QCOMPARE(browser.currentPhoto(), QStringLiteral("rosa"));
    }
};

QTEST_MAIN(TestPetaluxData)
#include "tst_petalux_data.moc"
