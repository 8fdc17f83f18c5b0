/*
 * Checks the TVernal catalogue window, where a list on the left decides which products the other
 * list shows and a chosen product fills the detail fields and the coloured category label. A radio
 * group switches between indications, product categories and chakras. Before a test runs, init
 * writes a small catalogue under Homeo in a temporary folder; open then builds the window on it,
 * and the tests choose items by click, key or selectItem. The last test goes through a copy of the
 * shipped catalogue and compares the counts of its views with each other.
 */
#include "tests/kolvar/GridClicks.h"
#include "tests/kolvar/HomeoFixture.h"
#include "tests/kolvar/KolvarFixture.h"
#include "tests/support/TestSupport.h"

#include "kolvar/HomeoTables.h"
#include "kolvar/KolvarSettings.h"
#include "kolvar/TVernal.h"

#include "platform/messages/Messages.h"
#include "platform/table/Table.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace kolvar;

namespace {

// Backgrounds expected for the category label: aqua for COMPUESTO, lime for OLIGOELEMENTO, yellow
// for SAL DE SCHÜESSLER.
const QColor aqua(0, 255, 255);
const QColor lime(0, 255, 0);
const QColor yellow(255, 255, 0);

} // namespace

// The private slots are the tests, with init and cleanup run around each; helpers must stay out of
// that section, or QtTest would run them as well.
class TestTVernal : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The window is constructed with a reference to these settings, so they are declared before it
    // and outlive it.
    std::unique_ptr<KolvarSettings> m_settings;
    std::unique_ptr<TVernal> m_window;
    std::unique_ptr<platform::MessageScript> m_messages;

    QString folder() const { return m_dir.path(); }
    TVernal *window() const { return m_window.get(); }
    QTableView *grid(const char *name) const { return window()->findChild<QTableView *>(QLatin1String(name)); }
    // The numbers do not follow the layout: DBGrid2 is the list chosen from, DBGrid1 the list of
    // products.
    QTableView *leftList() const { return grid("DBGrid2"); }
    QTableView *products() const { return grid("DBGrid1"); }
    // The heading of the first column doubles as a counter, as in "3 PRODUCTOS", so tests read it
    // as part of the result.
    static QString title(QTableView *list) { return list->model()->headerData(0, Qt::Horizontal).toString(); }
    // Collects the first column from top to bottom, so comparing the result checks the order of
    // the rows as well as their contents.
    static QStringList names(QTableView *list)
    {
        QStringList texts;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            texts << list->model()->index(row, 0).data().toString();
        return texts;
    }
    QLabel *category() const { return window()->findChild<QLabel *>(QStringLiteral("Label7")); }
    QString detailName() const { return window()->findChild<QLineEdit *>(QStringLiteral("DBEdit1"))->text(); }
    QString memo(const char *name) const
    {
        return window()->findChild<QPlainTextEdit *>(QLatin1String(name))->toPlainText();
    }

    void startOn(const QString &programFolder)
    {
        // The old window must go before the settings it was given are replaced.
        m_window.reset();
        m_settings = std::make_unique<KolvarSettings>(programFolder);
        m_window = std::make_unique<TVernal>(*m_settings);
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    void open() { startOn(folder()); }

    void expectCategory(const QString &text, const QColor &colour)
    {
        QCOMPARE(category()->text(), text);
        // The colour counts only while the label fills its background; tests that expect no
        // category check that the fill is off.
        QVERIFY(category()->autoFillBackground());
        QCOMPARE(category()->palette().color(QPalette::Window), colour);
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The folder itself goes too, so writeCatalogue starts without a Homeo folder and nothing
        // carries over from the test before.
        QDir(folder()).removeRecursively();
        QVERIFY(kolvartest::writeCatalogue(QDir(folder()).filePath(QStringLiteral("Homeo"))));
        m_messages = std::make_unique<platform::MessageScript>();
    }

    void cleanup()
    {
        // The window goes before the settings it refers to, in reverse order of creation.
        m_window.reset();
        m_settings.reset();
        m_messages.reset();
    }

    void showingStartsOnIndications()
    {
        open();
        // Only the start is compared, since the title goes on after the bracket.
        QVERIFY(window()->windowTitle().startsWith(QStringLiteral("HOMEOPATIA - LABORATORIOS VERNALA (")));
        QCOMPARE(window()->catalogueMode(), int(TVernal::Indications));
        QCOMPARE(title(leftList()), QStringLiteral("3 INDICACIONES"));
        QCOMPARE(names(leftList()), (QStringList{"Cansancio", "Insomnio", "Resfriado"}));
        // With no indication chosen the heading has no number and the list is empty.
        QCOMPARE(title(products()), QStringLiteral("PRODUCTOS"));
        QCOMPARE(products()->model()->rowCount(), 0);
        QVERIFY(m_messages->shown().isEmpty());
    }

    void indicationListsItsProducts()
    {
        open();
        kolvartest::clickRow(leftList(), 0);
        QCOMPARE(window()->chosenCode(), 1);
        QCOMPARE(title(products()), QStringLiteral("3 PRODUCTOS"));
        // The rows are not in alphabetical order here, unlike the category lists. "Perdido" is
        // listed although the catalogue has no such product.
        QCOMPARE(names(products()), (QStringList{"Compuesto A", "Zinc", "Perdido"}));
        QCOMPARE(detailName(), QString()); // detail hidden until a product is chosen

        kolvartest::clickRow(products(), 1);
        QCOMPARE(detailName(), QStringLiteral("Zinc"));
        QCOMPARE(memo("DBMemo3"), QStringLiteral("Composición 201"));
        QCOMPARE(memo("DBMemo1"), QStringLiteral("Posología 201"));
        expectCategory(QStringLiteral("OLIGOELEMENTO"), lime);

        // A link to a product missing from the catalogue blanks the detail.
        kolvartest::clickRow(products(), 2);
        QCOMPARE(detailName(), QString());
        QCOMPARE(memo("DBMemo2"), QString());

        // Moving up from the blank row 2 to row 1 must fill the detail again, so keys have to work
        // as clicks do.
        QTest::keyClick(products(), Qt::Key_Up);
        QCOMPARE(detailName(), QStringLiteral("Zinc"));

        kolvartest::clickRow(leftList(), 1);
        // The heading keeps the plural for a single product.
        QCOMPARE(title(products()), QStringLiteral("1 PRODUCTOS"));
        QCOMPARE(names(products()), QStringList{"Ferrum phosphoricum"});
    }

    void categoriesFilterTheProducts_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("COMPUESTOS") << int(TVernal::Compuestos) << "2 PRODUCTOS"
                                    << QStringList{"Compuesto A", "Compuesto B"} << "COMPUESTO" << aqua;
        QTest::newRow("OLIGOELEMENTOS") << int(TVernal::Oligoelementos) << "1 PRODUCTOS" << QStringList{"Zinc"}
                                        << "OLIGOELEMENTO" << lime;
        QTest::newRow("SALES") << int(TVernal::Sales) << "1 PRODUCTOS" << QStringList{"Ferrum phosphoricum"}
                               << "SAL DE SCHÜESSLER" << yellow;
        // The whole list has 5 products while the three categories hold 2, 1 and 1; the fifth is
        // "Producto raro", whose category is none of them. The empty label and invalid colour mean
        // that no category is shown.
        QTest::newRow("todos") << int(TVernal::ProductosTodos) << "5 PRODUCTOS"
                               << QStringList{"Compuesto A", "Compuesto B", "Ferrum phosphoricum", "Producto raro",
                                              "Zinc"}
                               << "" << QColor();
    }

    void categoriesFilterTheProducts()
    {
        QFETCH(int, item);
        QFETCH(QString, count);
        QFETCH(QStringList, listed);
        QFETCH(QString, label);
        QFETCH(QColor, colour);
        open();
        // The button's object name ends in the item number, so the TVernal::Item values and the
        // names of the buttons must stay in step.
        QWidget *button = window()->findChild<QWidget *>(QStringLiteral("RadioGroup1_%1").arg(item));
        // Clicks near the left edge because a radio button reacts only on its indicator and text,
        // which may end before the middle of a wide button.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        QCOMPARE(window()->catalogueMode(), int(TVernal::Products));
        // In product mode both lists show the same rows under the same heading.
        for (QTableView *list : {leftList(), products()}) {
            QCOMPARE(title(list), count);
            QCOMPARE(names(list), listed);
        }
        QCOMPARE(detailName(), listed.first()); // the detail shows at once
        // Choosing the whole list shows the first product's detail but no category yet; a click on
        // a row sets it, as unknownCategoryKeepsTheLabel shows.
        if (label.isEmpty())
            QVERIFY(!category()->autoFillBackground());
        else
            expectCategory(label, colour);
    }

    // In the whole list a product of category 4 leaves the label as it was.
    void unknownCategoryKeepsTheLabel()
    {
        open();
        window()->selectItem(TVernal::ProductosTodos);
        // The list is sorted by name, so row 4 is Zinc, which sets the label, and row 3 is
        // "Producto raro", which has to leave it alone.
        kolvartest::clickRow(products(), 4);
        expectCategory(QStringLiteral("OLIGOELEMENTO"), lime);
        kolvartest::clickRow(products(), 3);
        QCOMPARE(detailName(), QStringLiteral("Producto raro"));
        expectCategory(QStringLiteral("OLIGOELEMENTO"), lime);
    }

    void chakrasColourTheProductList()
    {
        open();
        window()->selectItem(TVernal::ChakrasItem);
        QCOMPARE(window()->catalogueMode(), int(TVernal::Chakras));
        QCOMPARE(title(leftList()), QStringLiteral("3 CHAKRAS"));
        QCOMPARE(names(leftList()), (QStringList{"Raíz", "Corazón", "Corona"}));
        // Before a chakra is chosen the number is absent but its space remains, unlike the plain
        // "PRODUCTOS" of the indications.
        QCOMPARE(title(products()), QStringLiteral(" PRODUCTOS"));
        QCOMPARE(products()->model()->rowCount(), 0);

        kolvartest::clickRow(leftList(), 0);
        QCOMPARE(title(products()), QStringLiteral("2 PRODUCTOS"));
        QCOMPARE(names(products()), (QStringList{"Compuesto A", "Producto raro"}));
        QCOMPARE(window()->productsFixedColor(), QColor(255, 0, 0));
        // Choosing a chakra shows its first product at once, whereas choosing an indication leaves
        // the detail empty until a product is clicked.
        QCOMPARE(detailName(), QStringLiteral("Compuesto A"));

        kolvartest::clickRow(leftList(), 1);
        QCOMPARE(window()->productsFixedColor(), QColor(0, 255, 0));
        kolvartest::clickRow(products(), 1);
        expectCategory(QStringLiteral("OLIGOELEMENTO"), lime);

        kolvartest::clickRow(leftList(), 2);
        QCOMPARE(names(products()), QStringList{"Ferrum phosphoricum"});
        // An invalid QColor stands for having no colour of its own, so the red or green of an
        // earlier chakra must not linger.
        QVERIFY(!window()->productsFixedColor().isValid()); // chakra 7: standard colour

        // Leaving the chakras has to undo their traces: the colour of the product list, the left
        // list with its heading, and the category label.
        window()->selectItem(TVernal::Indicacion);
        QVERIFY(!window()->productsFixedColor().isValid());
        QCOMPARE(title(leftList()), QStringLiteral("3 INDICACIONES"));
        QCOMPARE(names(leftList()), (QStringList{"Cansancio", "Insomnio", "Resfriado"}));
        QVERIFY(!category()->autoFillBackground());
    }

    void reopeningReturnsToIndications()
    {
        open();
        window()->selectItem(TVernal::ChakrasItem);
        window()->close();
        // Closing leaves the mode untouched; it is the next showing that goes back to indications.
        QCOMPARE(window()->catalogueMode(), int(TVernal::Chakras));
        window()->show();
        QCOMPARE(window()->catalogueMode(), int(TVernal::Indications));
        QCOMPARE(names(leftList()), (QStringList{"Cansancio", "Insomnio", "Resfriado"}));
        QCOMPARE(title(leftList()), QStringLiteral("3 INDICACIONES"));
    }

    // Restoring the minimised window, or the window system showing it again,
    // is no new showing: mode, lists and the chosen chakra stay.
    void restoredWindowKeepsItsMode()
    {
        open();
        window()->selectItem(TVernal::ChakrasItem);
        // Row 1 gives the product list a colour, which a return to indications would clear, so a
        // wrongly repeated showing is noticed below.
        kolvartest::clickRow(leftList(), 1);
        const QStringList shown = names(products());
        testsupport::restoreAsTheWindowSystem(window());
        QVERIFY(window()->isVisible());
        QCOMPARE(window()->catalogueMode(), int(TVernal::Chakras));
        QCOMPARE(title(leftList()), QStringLiteral("3 CHAKRAS"));
        QCOMPARE(names(products()), shown);
        QCOMPARE(window()->productsFixedColor(), QColor(0, 255, 0));
        QVERIFY(m_messages->shown().isEmpty());
    }

    void missingTableIsReported()
    {
        // The table has to go before open, which reads the catalogue. The window must still
        // appear, with exactly one error reported.
        QVERIFY(QFile::remove(QDir(folder()).filePath(QStringLiteral("Homeo/vernala1.DBF"))));
        open();
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().kind, platform::MessageKind::Error);
    }

    // The shipped sample catalogue: every link reaches a product, every
    // product has a known category and chakra, every indication lists some.
    void shippedCatalogueHoldsTogether()
    {
        const QString shipped = folder() + QStringLiteral("/shipped");
        QVERIFY(testsupport::copyProgramTree(shipped));
        startOn(shipped);
        // On failure the recorded messages are printed, which tells what could not be read.
        QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join(u'\n')));
        const int indications = leftList()->model()->rowCount();
        QVERIFY(indications >= 5);
        for (int row = 0; row < indications; ++row) {
            kolvartest::clickRow(leftList(), row);
            const int listed = products()->model()->rowCount();
            QVERIFY(listed > 0);
            QCOMPARE(title(products()), QStringLiteral("%1 PRODUCTOS").arg(listed));
            for (int product = 0; product < listed; ++product) {
                kolvartest::clickRow(products(), product);
                // A link without a product would blank the detail, as the "Perdido" row does in
                // the small catalogue, and so fail this comparison.
                QCOMPARE(detailName(), names(products()).at(product));
            }
        }
        // Puts a product with its detail on screen for the picture saved next.
        kolvartest::clickRow(leftList(), 0);
        kolvartest::clickRow(products(), 0);
        testsupport::saveShot(window(), QStringLiteral("kolvar_tvernal"));

        int total = 0;
        // Adds up the three categories to compare with the whole list. A product of another
        // category would make the sum too small: the small catalogue would give 2 + 1 + 1 = 4
        // against 5.
        for (const TVernal::Item item : {TVernal::Compuestos, TVernal::Oligoelementos, TVernal::Sales}) {
            window()->selectItem(item);
            QVERIFY(products()->model()->rowCount() > 0);
            total += products()->model()->rowCount();
        }
        window()->selectItem(TVernal::ProductosTodos);
        QCOMPARE(products()->model()->rowCount(), total);

        window()->selectItem(TVernal::ChakrasItem);
        QCOMPARE(title(leftList()), QStringLiteral("7 CHAKRAS"));
        int byChakra = 0;
        // The heading checked above guarantees seven rows to click.
        for (int row = 0; row < 7; ++row) {
            kolvartest::clickRow(leftList(), row);
            byChakra += products()->model()->rowCount();
        }
        // The seven lists together must be as long as the whole list, so a product without a
        // chakra would leave the sum short and one listed twice would push it over.
        QCOMPARE(byChakra, total);
        kolvartest::clickRow(leftList(), 3);
        testsupport::saveShot(window(), QStringLiteral("kolvar_tvernal_chakras"));
    }
};

QTEST_MAIN(TestTVernal)
#include "tst_tvernal.moc"
