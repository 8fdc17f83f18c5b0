/*
 * Generates the full shipped data once into a temporary program folder, then checks it through the
 * program's own table classes and finally in the window. The text checks walk all remedies, turn
 * each memo into plain items and compare these by shared words or by patterns. Each test opens its
 * own RemedyTables over the common folder. The window test adds to the tally there, so it stands
 * last, after the test that expects an empty one.
 */
#include "data/Content.h"
#include "data/ShippedTree.h"
#include "data/tirna_vole/TirnaVoleData.h"
#include "platform/messages/Messages.h"
#include "platform/table/Table.h"
#include "refs/tirna_vole/DescriptionFilter.h"
#include "refs/tirna_vole/RemedyTables.h"
#include "refs/tirna_vole/TForm2.h"
#include "refs/tirna_vole/TForm2Host.h"
#include "refs/tirna_vole/TextSearch.h"
#include "refs/tirna_vole/TirnaVoleSettings.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTest>

using namespace tirnavole;
using testsupport::child;

namespace {

// Accepts the agreement at once so that the window can start unattended; the counter lets the test
// wait for the about box.
class Host : public TForm2Host
{
public:
    bool askAgreement() override { return true; }
    void showAbout() override { ++shown; }
    int shown = 0;
};

// The items of a memo as the window shows them: "- text ***" per line.
QStringList memoItems(const QString &memo)
{
    // The two alternatives are anchored, so only the leading "- " and the closing grade go. "- Sed
    // intensa **" becomes "Sed intensa", and a hyphen or asterisk inside the text stays. Patterns
    // of later tests can therefore begin with "^Deseo".
    static const QRegularExpression marks(QStringLiteral("^- | \\*+$"));
    QStringList items;
    // The shipped memos are split at "\r\n"; a bare "\n" would not separate items here.
    for (QString line : memo.split(QStringLiteral("\r\n")))
        items << line.remove(marks);
    return items;
}

// The content words of an item: lower case, Spanish function words left out,
// a plural folded to its singular ("escalofríos" and "escalofrío" are one word).
QSet<QString> contentWords(const QString &item)
{
    static const QSet<QString> stopWords{
        "a", "al", "algo", "ante", "como", "con", "contra", "cuando", "de", "del", "desde", "donde", "durante", "e",
        "el", "en", "entre", "era", "es", "esta", "este", "esto", "hacia", "hasta", "la", "las", "le", "les", "lo",
        "los", "me", "mi", "muy", "ni", "no", "o", "os", "para", "pero", "poco", "por", "que", "qué", "se", "sea",
        "ser", "si", "sin", "sobre", "su", "sus", "tan", "te", "tras", "u", "un", "una", "unas", "uno", "unos", "y",
        "ya", "está", "están", "son", "hay"};
    // With Unicode properties \w also matches accented letters. Without the option "síntoma" would
    // fall apart at the "í".
    static const QRegularExpression word(QStringLiteral("\\w+"), QRegularExpression::UseUnicodePropertiesOption);
    QSet<QString> words;
    for (auto it = word.globalMatch(item.toLower()); it.hasNext();) {
        QString w = it.next().captured();
        // Function words are dropped before the plural is folded, so the list has to hold the
        // forms as they occur in the text, such as both "la" and "las".
        if (stopWords.contains(w))
            continue;
        // The length limits protect short words: "dolores" becomes "dolor" and "pies" becomes
        // "pie", while "tos" with its three letters stays whole.
        if (w.size() > 5 && w.endsWith(QLatin1String("es")))
            w.chop(2);
        else if (w.size() > 3 && w.endsWith(QLatin1Char('s')))
            w.chop(1);
        words.insert(w);
    }
    return words;
}

// Divides the number of shared words by the number of different words in both sets. {dolor,
// cabeza, sol} against {dolor, cabeza, sol, noche} gives 3 / 4 = 0.75.
double jaccard(const QSet<QString> &a, const QSet<QString> &b)
{
    // An item made of function words alone has an empty set. It counts as unlike everything, which
    // also keeps the division below from meeting 0 / 0.
    if (a.isEmpty() || b.isEmpty())
        return 0;
    // intersect() and unite() change the set they are called on, so each works on a copy.
    return double(QSet<QString>(a).intersect(b).size()) / double(QSet<QString>(a).unite(b).size());
}

// Return starts the search or filter; clearing first removes the text of an earlier one.
void typeAndEnter(QLineEdit *edit, const QString &text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

// The shipped materia medica: written from the content files, read by the
// program's own classes, and shown in the window.
class TirnaVoleContentTest : public QObject
{
    Q_OBJECT

private:
    // One folder serves all tests of the class, so whatever a test writes there is seen by the
    // later ones.
    testsupport::ProgramFolder m_folder;
    QString data() const { return m_folder.filePath("DatosH"); }

private slots:
    // Runs once, before all tests. If writing or committing the data fails, Qt Test runs none of
    // them, so no later test reports errors that stem from missing files.
    void initTestCase()
    {
        datagen::ShippedTree tree(m_folder.path());
        datagen::ContentFolder content(datagen::defaultContentFolder());
        datagen::writeTirnaVoleData(tree, content);
        QVERIFY(tree.commit());
        QVERIFY2(tree.errors().isEmpty(), qPrintable(tree.errors().join('\n')));
    }

    void tablesAndCounts()
    {
        // The folder is opened through RemedyTables, so the generated files are also shown to be
        // readable by the program itself.
        RemedyTables tables;
        QVERIFY(tables.open(data()));
        const int remedies = tables.remedies()->recordCount();
        qInfo("%d remedies", remedies);
        QVERIFY(remedies >= 120);
        QCOMPARE(tables.tally()->recordCount(), 0);
        int descriptions = 0;
        for (int kind = 0; kind < 4; ++kind) {
            // descriptions() follows the kind opened last, so the table is opened before its rows
            // are counted or walked.
            QVERIFY(tables.openDescriptions(kind));
            descriptions += tables.descriptions()->recordCount();
            // Every description names a remedy of the table.
            platform::Table *d = tables.descriptions();
            for (d->first(); !d->eof(); d->next())
                QVERIFY2(tables.findRemedy(d->asString("ELEMENTO")), qPrintable(d->asString("ELEMENTO")));
        }
        qInfo("%d descriptions", descriptions);
        QVERIFY(descriptions >= 4000);
        // Every remedy has its four memos, each line graded.
        platform::Table *r = tables.remedies();
        // findRemedy() above moved through the remedies, so the walk starts again from first().
        // memo() reads the current remedy, which is why moving this table is enough to reach all
        // memos.
        for (r->first(); !r->eof(); r->next()) {
            for (int kind = 0; kind < 4; ++kind) {
                const QString memo = tables.memo(kind);
                QVERIFY2(!memo.isEmpty(), qPrintable(r->asString("NOM")));
                // Tests the ends of the memo as a whole: its first two characters and its last
                // one.
                QVERIFY(memo.startsWith("- ") && memo.endsWith('*'));
            }
        }
        // The word is found in every remedy whatever its symptoms, as in the window test over the
        // small fixture, so the result must equal the remedy count.
        QCOMPARE(searchRemedies(tables, "DESEOS").size(), remedies);
    }

    // A memo states each symptom once: an item that shares most of its content
    // words with an earlier item of the same memo (Jaccard index of the two
    // word sets at least 0.6) is a restatement. Fewer than 2 % of all items
    // may be one, and those only where the memo needs the distinction.
    void memosStateEachSymptomOnce()
    {
        RemedyTables tables;
        QVERIFY(tables.open(data()));
        int items = 0;
        QStringList restated;
        platform::Table *r = tables.remedies();
        for (r->first(); !r->eof(); r->next()) {
            for (int kind = 0; kind < 4; ++kind) {
                const QStringList memo = memoItems(tables.memo(kind));
                // Holds the word sets in the order of the memo's items, so index i here is also
                // the index of the item in memo.
                QList<QSet<QString>> earlier;
                for (const QString &item : memo) {
                    const QSet<QString> words = contentWords(item);
                    for (qsizetype i = 0; i < earlier.size(); ++i) {
                        if (jaccard(words, earlier[i]) >= 0.6) {
                            restated << r->asString("NOM") + ": " + memo[i] + " / " + item;
                            // One match is enough. An item that resembles several earlier ones is
                            // counted once.
                            break;
                        }
                    }
                    // Added only after the comparison, so an item is not compared with itself.
                    // Restatements are added too and serve as earlier items for what follows.
                    earlier << words;
                    ++items;
                }
            }
        }
        // The pairs are printed even when the test passes, so the share still allowed can be read
        // and judged.
        for (const QString &pair : restated)
            qInfo("%s", qPrintable(pair));
        // Whole-number form of the 2 % limit: with 4000 items, 79 restatements give 3950 and pass,
        // while 80 give 4000 and fail. An empty set of memos fails as well, since 0 is not below
        // 0.
        QVERIFY2(restated.size() * 50 < items,
                 qPrintable(QStringLiteral("%1 of %2 items restate an earlier one").arg(restated.size()).arg(items)));
    }

    // Contradictions once found in the memos, and the general rule for desires:
    // no food is both desired and refused by one remedy.
    void memosDoNotContradictThemselves_data()
    {
        // A row names a remedy, the memo to read and two patterns that may not match two different
        // items of it. An empty second pattern forbids the first one altogether.
        QTest::addColumn<QString>("remedy");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("other");
        // Used as both patterns, this allows one item with an hour but not two. The word
        // boundaries keep it from matching inside longer words.
        const QString hour = QStringLiteral("\\b(la una|las (dos|tres|cuatro|cinco|seis|siete|ocho|nueve|diez|once|doce)|medianoche)\\b");
        QTest::newRow("Arsenicum: one hour of aggravation") << "Arsenicum album" << 1 << hour << hour;
        QTest::newRow("Pulsatilla: fat and butter") << "Pulsatilla nigricans" << 2 << "^Deseo.*(mantequilla|grasa)"
                                                     << "^Aversión.*(mantequilla|grasa)";
        QTest::newRow("Pulsatilla: no desire for butter") << "Pulsatilla nigricans" << 2 << "^Deseo.*mantequilla"
                                                          << "";
        QTest::newRow("Sulphur: one hour in the morning") << "Sulphur" << 1 << hour << hour;
        QTest::newRow("Sabadilla: left to right") << "Sabadilla" << 1 << "de izquierda a derecha"
                                                  << "de derecha a izquierda";
        QTest::newRow("Helleborus: thirst") << "Helleborus niger" << 2 << "avidez" << "rechazo al beber";
        QTest::newRow("Cactus: thirst") << "Cactus grandiflorus" << 2 << "^Sed intensa" << "^Sed escasa";
        QTest::newRow("Cuprum: warm food") << "Cuprum metallicum" << 2 << "^Deseo.*comida caliente"
                                           << "^Aversión.*comida caliente";
    }

    void memosDoNotContradictThemselves()
    {
        QFETCH(QString, remedy);
        QFETCH(int, kind);
        QFETCH(QString, one);
        QFETCH(QString, other);
        RemedyTables tables;
        QVERIFY(tables.open(data()));
        // Finding the remedy also makes it current, and memo() below reads the current remedy.
        QVERIFY(tables.findRemedy(remedy));
        const QStringList memo = memoItems(tables.memo(kind));
        const QRegularExpression first(one);
        const QRegularExpression second(other);
        for (qsizetype i = 0; i < memo.size(); ++i) {
            if (!memo[i].contains(first))
                continue;
            // With an empty second pattern any item that reaches this line is a failure, reported
            // with its text. The loop below is then not run, where an empty pattern would match
            // every item.
            QVERIFY2(!other.isEmpty(), qPrintable(memo[i]));
            // All other items are compared, earlier and later ones, so the order of the two
            // statements in the memo does not matter. The item itself is left out, because with
            // equal patterns it would match both.
            for (qsizetype j = 0; j < memo.size(); ++j)
                QVERIFY2(j == i || !memo[j].contains(second), qPrintable(memo[i] + " / " + memo[j]));
        }
    }

    void noFoodDesiredAndRefused()
    {
        RemedyTables tables;
        QVERIFY(tables.open(data()));
        static const QRegularExpression desire(QStringLiteral("^Deseo de (.+)$"));
        // The article is taken off so that both lists hold the bare food: "Deseo de leche" and
        // "Aversión a la leche" both yield "leche". The group also covers "al", "a las", "a los"
        // and a plain "a".
        static const QRegularExpression aversion(QStringLiteral("^Aversión a(?:l| la| las| los)? (.+)$"));
        platform::Table *r = tables.remedies();
        for (r->first(); !r->eof(); r->next()) {
            // Both sets start empty for each remedy, because one remedy may desire what another
            // refuses.
            QSet<QString> desired;
            QSet<QString> refused;
            for (const QString &item : memoItems(tables.memo(2))) {
                if (const auto m = desire.match(item); m.hasMatch())
                    desired << m.captured(1);
                if (const auto m = aversion.match(item); m.hasMatch())
                    refused << m.captured(1);
            }
            // The captured texts are compared as they are, so a clash needs the same wording and
            // the same case on both sides.
            QVERIFY2(!desired.intersects(refused), qPrintable(r->asString("NOM")));
        }
    }

    void pagesAndRemedyList()
    {
        for (const char *page : {"ayuda/Homeopatia-0.htm", "ayuda/Homeopatia-1.htm"})
            QVERIFY(QFileInfo(m_folder.filePath(page)).size() > 500);
        QFile pdf(m_folder.filePath("ayuda/LISTADO DE ELEMENTOS DE HOMEOPATIA.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The signature check moves the read position to 5, which is why the file is set back to
        // the start before the full comparison below.
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(pdf.size() > 5000);
        // Written again, the list is the same file: an unchanged version is
        // never shipped as a new one.
        QTemporaryDir again;
        datagen::ShippedTree tree(again.path());
        datagen::ContentFolder content(datagen::defaultContentFolder());
        datagen::writeTirnaVoleData(tree, content);
        QVERIFY(tree.commit());
        // Read from a second complete run into another folder, so a creation time or a random
        // identifier in the PDF would show as a difference.
        QFile second(QDir(again.path()).filePath("ayuda/LISTADO DE ELEMENTOS DE HOMEOPATIA.pdf"));
        QVERIFY(second.open(QIODevice::ReadOnly));
        QVERIFY(pdf.seek(0));
        QVERIFY(second.readAll() == pdf.readAll());
    }

    // The screenshots a reviewer looks at: search, filter and tally.
    void windowOverShippedData()
    {
        // The form is declared after the three objects it refers to, so it is destroyed before
        // them.
        RemedyTables tables;
        Host host;
        TirnaVoleSettings settings(m_folder.path() + "/");
        TForm2 form(tables, settings, host);
        form.resize(1100, 760);
        form.show();
        // Lets the event loop run until start-up has asked for the about box.
        QTRY_COMPARE(host.shown, 1);
        {
            platform::MessageScript script;
            typeAndEnter(child<QLineEdit>(&form, "Edit1"), "sed");
            QVERIFY(script.texts().first().startsWith("Fin de busqueda. "));
        }
        auto *found = child<QListWidget>(&form, "ListBox1");
        // Shipped texts may change, so the counts have only a lower limit here; exact agreement is
        // required between the list and its label.
        QVERIFY(found->count() > 5);
        QCOMPARE(child<QLabel>(&form, "Label1")->text(), QStringLiteral("ENCONTRADOS: %1").arg(found->count()));
        testsupport::saveShot(&form, "tirnavole-shipped-search");

        child<QAction>(&form, "Sintomasparticulares1")->trigger();
        typeAndEnter(child<QLineEdit>(&form, "Edit3"), "Dolor");
        auto *grid = child<QTableView>(&form, "DBGrid2");
        QVERIFY(grid->model()->rowCount() > 5);
        QCOMPARE(child<QLabel>(&form, "Panel1Text")->text(), QStringLiteral("SINTOMAS PARTICULARES"));
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("%1 Descripciones").arg(grid->model()->rowCount()));
        // The filter respects case, so the capital D has to appear in each row that is left.
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            QVERIFY(grid->model()->index(row, 0).data().toString().contains(QStringLiteral("Dolor")));
        testsupport::saveShot(&form, "tirnavole-shipped-filter");
        // Seven double clicks fall on four rows: row 0 three times, row 1 twice, rows 2 and 3 once
        // each. Several rows may belong to one remedy, so the test asks for at least one element
        // and then compares caption and grid with the table's own count.
        for (int row : {0, 1, 2, 0, 3, 1, 0}) {
            const QRect cell = grid->visualRect(grid->model()->index(row, 0));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        }
        QVERIFY(tables.tally()->recordCount() >= 1);
        QCOMPARE(child<QAction>(&form, "Contador01")->text(),
                 QStringLiteral("(Elementos sumados = %1)").arg(tables.tally()->recordCount()));
        QCOMPARE(child<QTableView>(&form, "DBGrid3")->model()->rowCount(), tables.tally()->recordCount());
        QVERIFY(!child<QLabel>(&form, "Label10")->text().isEmpty());
        testsupport::saveShot(&form, "tirnavole-shipped-tally");
    }
};

// No screen size is fixed here; the window test sets the size of the form itself.
QTEST_MAIN(TirnaVoleContentTest)
#include "tst_tirnavole_content.moc"
