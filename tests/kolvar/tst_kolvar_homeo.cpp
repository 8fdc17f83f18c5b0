/*
 * Checks the catalogue's lists and links straight on its tables, which are written again for each
 * test. `open` comes first and shows the indications; other calls then put the chakras in the left
 * list, or narrow the products to a category or a chakra. `leftCode`, `productCategory` and
 * `linkedProductCategory` answer for the row their table's cursor is on, so a test that walks a
 * list has to place the cursor again before asking. A file that cannot be opened is expected back
 * as a failed result with a text.
 */
#include "tests/kolvar/HomeoFixture.h"

#include "kolvar/HomeoCatalogue.h"
#include "kolvar/HomeoTables.h"

#include "platform/table/Table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kolvar;

// The homeopathy catalogue's selections, without the window.
class TestHomeoCatalogue : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<HomeoCatalogue> m_catalogue;

    QString folder() const { return QDir(m_dir.path()).filePath(QStringLiteral("Homeo")); }
    HomeoCatalogue &catalogue() { return *m_catalogue; }

    // The names a table shows from its first row, leaving it on the last.
    static QStringList names(platform::Table *table, const char *field)
    {
        QStringList shown;
        // Trimmed because dBase character fields are padded with spaces to their full width.
        for (table->first(); !table->eof(); table->next())
            shown << table->asString(QLatin1String(field)).trimmed();
        return shown;
    }

    void open()
    {
        const RecordResult opened = catalogue().open(folder());
        // A failure leaves this helper only; the calling test runs on, but is reported as failed
        // with the catalogue's own text.
        QVERIFY2(opened.ok, qPrintable(opened.error));
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Some tests delete a table file, so the folder is emptied and written whole again before
        // each one.
        QDir(folder()).removeRecursively();
        QVERIFY(kolvartest::writeCatalogue(folder()));
        m_catalogue = std::make_unique<HomeoCatalogue>();
    }

    void cleanup() { m_catalogue.reset(); }

    void opensOnTheIndications()
    {
        // Without an open table there is no current row, and the code is empty rather than 0.
        QVERIFY(!catalogue().leftCode());
        open();
        QCOMPARE(catalogue().leftCount(), 3);
        QCOMPARE(names(catalogue().leftList(), HomeoField::Name),
                 QStringList({"Cansancio", "Insomnio", "Resfriado"}));
        catalogue().close();
        for (platform::Table *table : {catalogue().leftList(), catalogue().links(), catalogue().products()})
            QVERIFY(!table->isActive());
    }

    void missingTableIsSaid()
    {
        // Removed before anything is opened, so it is the opening itself that has to notice.
        QVERIFY(QFile::remove(QDir(folder()).filePath(QStringLiteral("vernala1.DBF"))));
        const RecordResult opened = catalogue().open(folder());
        QVERIFY(!opened.ok);
        QVERIFY(!opened.error.isEmpty());
    }

    void productSelections_data()
    {
        QTest::addColumn<int>("category"); // 0: every product
        QTest::addColumn<QStringList>("products");
        // The three categories below hold four of these five products; "Producto raro" appears in
        // the full list alone.
        QTest::newRow("all, by name") << 0
                                      << QStringList{"Compuesto A", "Compuesto B", "Ferrum phosphoricum",
                                                     "Producto raro", "Zinc"};
        QTest::newRow("compounds") << int(HomeoCategory::Compound) << QStringList{"Compuesto A", "Compuesto B"};
        QTest::newRow("trace elements") << int(HomeoCategory::TraceElement) << QStringList{"Zinc"};
        QTest::newRow("salts") << int(HomeoCategory::SchuesslerSalt) << QStringList{"Ferrum phosphoricum"};
        // A category without products is not an error: the result is still ok and the list is
        // empty.
        QTest::newRow("unknown category") << 5 << QStringList();
    }

    void productSelections()
    {
        QFETCH(int, category);
        QFETCH(QStringList, products);
        open();
        const RecordResult shown = category == 0 ? catalogue().showAllProducts() : catalogue().showCategory(category);
        QVERIFY2(shown.ok, qPrintable(shown.error));
        QCOMPARE(catalogue().productCount(), products.size());
        QCOMPARE(names(catalogue().products(), HomeoField::Name), products);
        // For 0 the full list has just been checked, so there is no range to take back.
        if (category == 0)
            return;
        // Back to every product: the category range goes.
        QVERIFY(catalogue().showAllProducts().ok);
        QCOMPARE(catalogue().productCount(), 5);
    }

    // An indication lists its links; each link finds its product's
    // category, or nothing when the product is missing.
    void indicationLinksFindTheirProducts()
    {
        open();
        QVERIFY(catalogue().showIndications().ok);
        // The cursor already stands on the indication with code 1, the one chosen next.
        QCOMPARE(catalogue().leftCode(), std::optional<int>(1));
        const RecordResult chosen = catalogue().chooseIndication(1);
        QVERIFY2(chosen.ok, qPrintable(chosen.error));
        QCOMPARE(catalogue().linkCount(), 3);
        platform::Table *links = catalogue().links();
        // The answer follows the cursor of the links table: between these checks nothing but
        // `next` is called.
        QCOMPARE(catalogue().linkedProductCategory(), std::optional<int>(1)); // Compuesto A
        links->next();
        QCOMPARE(catalogue().linkedProductCategory(), std::optional<int>(2)); // Zinc
        links->next();
        QCOMPARE(catalogue().linkedProductCategory(), std::nullopt); // Perdido

        QVERIFY(catalogue().chooseIndication(3).ok);
        // Choosing another indication replaces the three links with its single one and puts the
        // cursor on it.
        QCOMPARE(catalogue().linkCount(), 1);
        QCOMPARE(catalogue().linkedProductCategory(), std::optional<int>(4));
    }

    // Chakras replace the indications in the left list and order the
    // products by chakra; going back to the indications reopens their file.
    void chakrasAndBack()
    {
        open();
        QVERIFY(catalogue().showChakras().ok);
        // Unlike the indications, the chakras are not expected in alphabetical order.
        QCOMPARE(names(catalogue().leftList(), HomeoField::Name), QStringList({"Raíz", "Corazón", "Corona"}));
        // `names` has run through the list, so the cursor is placed again, on the second row:
        // Corazón, with code 4.
        catalogue().leftList()->first();
        catalogue().leftList()->next();
        QCOMPARE(catalogue().leftCode(), std::optional<int>(4));
        QVERIFY(catalogue().chooseChakra(4).ok);
        QCOMPARE(catalogue().productCount(), 2);
        QCOMPARE(names(catalogue().products(), HomeoField::Name), QStringList({"Compuesto B", "Zinc"}));
        // Chosen a second time because `names` moved the product cursor to the end; the choice
        // brings it back to the first row, where `productCategory` reads.
        QVERIFY(catalogue().chooseChakra(4).ok);
        QCOMPARE(catalogue().productCategory(), 1); // the first, Compuesto B

        QVERIFY(catalogue().showIndications().ok);
        QCOMPARE(catalogue().leftCount(), 3);
        QCOMPARE(names(catalogue().leftList(), HomeoField::Name),
                 QStringList({"Cansancio", "Insomnio", "Resfriado"}));
    }

    void missingChakraFileIsSaid()
    {
        open();
        QVERIFY(QFile::remove(QDir(folder()).filePath(QStringLiteral("vernala2.DBF"))));
        const RecordResult shown = catalogue().showChakras();
        QVERIFY(!shown.ok);
        QVERIFY(!shown.error.isEmpty());
        // The indications were showing before the failed switch. The left list must not go on
        // offering their codes as if they were chakras.
        QVERIFY(!catalogue().leftCode());
    }
};

// The tests create no widgets, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(TestHomeoCatalogue)
#include "tst_kolvar_homeo.moc"
