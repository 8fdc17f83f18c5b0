/*
 * Checks the data side of the program against real table files in a temporary folder, without
 * opening a window. Qt Test runs the private slots: init builds the fixture and opens RemedyTables
 * before a test function, or before each row its _data slot supplies, and cleanup takes both away
 * afterwards, so nothing a test writes reaches the next. Tests that change files behind
 * RemedyTables close it first, work through their own Table or QFile in an inner block, and then
 * open it again to see the result. The printout tests compare page items by position and build
 * most of their input in memory.
 */
#include "tests/refs/tirna_vole/TirnaVoleFixture.h"

#include "platform/table/Table.h"
#include "refs/tirna_vole/DescriptionFilter.h"
#include "refs/tirna_vole/RemedyPrintouts.h"
#include "refs/tirna_vole/RemedyTables.h"
#include "refs/tirna_vole/TextSearch.h"
#include "refs/tirna_vole/TirnaVoleSettings.h"
#include "platform/settings/IniFile.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace tirnavole;
using tablefixture::column;

namespace {

// Both byte-level tests loop over this list, so a page added here is covered by each of them.
const std::array codePages{platform::CodePage::Windows1252, platform::CodePage::Dos437, platform::CodePage::Dos850};

} // namespace

// The materia medica's logic without windows: search, line finder,
// filter, tally, numbering, packing and printout layouts.
class TirnaVoleDataTest : public QObject
{
    Q_OBJECT

private:
    // Declared before m_tables on purpose: members are destroyed in reverse order, so the tables
    // go before the folder that holds their files.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RemedyTables> m_tables;

private slots:
    // Runs again for each data row, not just once per test function. If the open fails here, Qt
    // Test skips the test function instead of running it on half-open tables.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        tirnavolefixture::make(m_dir->path());
        m_tables = std::make_unique<RemedyTables>();
        const shared::RecordResult opened = m_tables->open(m_dir->path());
        QVERIFY2(opened, qPrintable(opened.error));
    }
    // The tables are released first because their files live in the folder, and Windows refuses to
    // delete a file that is still open. Resetting an empty pointer does nothing, so a test may
    // call this itself before Qt Test does.
    void cleanup()
    {
        m_tables.reset();
        m_dir.reset();
    }

    // These rows also feed wholeWordOverBytes, so a case added here is checked on decoded text and
    // on bytes alike. A word counts only when no letter or digit touches it on either side.
    void wholeWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::newRow("word") << "dolor" << "Gran dolor de cabeza" << true;
        QTest::newRow("not inside a longer word") << "dolor" << "Dolores de cabeza" << false;
        // The match at position 0 is refused because an e follows it. The matcher has to go on to
        // position 10, where the word stands alone; giving up after the first refusal would answer
        // false.
        QTest::newRow("later whole occurrence") << "dolor" << "dolores y dolor" << true;
        QTest::newRow("case") << "DOLOR" << "dolor" << true;
        QTest::newRow("accented case") << "corazón" << "Dolores en el CORAZÓN" << true;
        QTest::newRow("accent is a letter") << "coraz" << "corazón" << false;
        QTest::newRow("at the start and end") << "sed" << "sed" << true;
        QTest::newRow("after punctuation") << "sed" << "fiebre, sed." << true;
        QTest::newRow("phrase") << "agua fría" << "Sed de agua fría" << true;
        QTest::newRow("digit continues a word") << "sed" << "sed2" << false;
        QTest::newRow("empty finds nothing") << "" << "cualquier cosa" << false;
        QTest::newRow("longer than the text") << "dolores" << "dolor" << false;
    }

    void wholeWord()
    {
        QFETCH(QString, word);
        QFETCH(QString, text);
        QFETCH(bool, found);
        QCOMPARE(WholeWordMatcher(word).foundIn(text), found);
    }

    // The expected names are in alphabetical order, the order in which the search walks the
    // remedies.
    void searchOverRemedies_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("found");
        const QStringList all{"Aconitum napellus", "Natrum muriaticum", "Sepia officinalis", "Sulphur"};
        // The composed headings are searched too.
        QTest::newRow("heading") << "DESEOS" << all;
        // A heading is part of the composed text even when its memo has no lines, so a word from a
        // heading finds all four remedies.
        QTest::newRow("heading of an empty memo") << "sintomas" << all;
        QTest::newRow("name and description line") << "Acónito" << QStringList{"Aconitum napellus"};
        QTest::newRow("whole word only") << "dolor" << QStringList{"Natrum muriaticum", "Sulphur"};
        QTest::newRow("accents without case") << "corazón" << QStringList{"Natrum muriaticum"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }

    void searchOverRemedies()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, found);
        QStringList reported;
        // The callback runs once per remedy found and gets the running total, 1 for the first. The
        // name is appended before the comparison so that the list size already includes it. A
        // failing QCOMPARE returns from the lambda only: the test is marked as failed, but the
        // search continues.
        const QStringList names = searchRemedies(*m_tables, word, [&](const QString &name, int count) {
            reported << name;
            QCOMPARE(count, reported.size());
        });
        QCOMPARE(names, found);
        QCOMPARE(reported, found);
        // The last remedy is the current one, with its details.
        QCOMPARE(m_tables->remedies()->asString("NOM"), QStringLiteral("Sulphur"));
        QCOMPARE(m_tables->memo(2), QStringLiteral("Deseo de dulces"));
        QCOMPARE(searchEndMessage(int(found.size())), QStringLiteral("Fin de busqueda. %1 encontrados").arg(found.size()));
    }

    // The texts are read in bulk, yet each remedy's memos are the ones its
    // linked symptom tables show: the first record of its name, deleted
    // records skipped, none for a remedy without a record.
    void searchTextsAreWhatTheLinksShow()
    {
        // The records are changed through separate Table objects, so the set is closed first.
        // Those objects end with the inner block, before the set is opened again on the changed
        // files.
        m_tables->close();
        {
            platform::Table general;
            general.setDatabaseName(m_dir->path());
            general.setTableName(QString::fromLatin1(SymptomKinds[1].table));
            QVERIFY(general.open());
            // A second record for Sulphur, behind the one from the fixture. Its text must stay out
            // of both readings, because the first record of a name wins.
            QVERIFY(general.append());
            QVERIFY(general.setValue("NOM", "Sulphur"));
            QVERIFY(general.setValue(QString::fromLatin1(SymptomKinds[1].memo), "Segundo registro de Sulphur"));
            QVERIFY(general.post());
            QVERIFY(general.append());
            QVERIFY(general.setValue("NOM", "Natrum muriaticum"));
            QVERIFY(general.setValue(QString::fromLatin1(SymptomKinds[1].memo), "Tras el borrado"));
            QVERIFY(general.post());
            // The walk stops at the first Natrum record, not at the one just appended behind it.
            // Removing it makes the appended record the first one left, so "Tras el borrado" must
            // take its place.
            general.first();
            while (!general.eof() && general.asString("NOM") != "Natrum muriaticum")
                general.next();
            QVERIFY(general.remove());
            platform::Table desires;
            desires.setDatabaseName(m_dir->path());
            desires.setTableName(QString::fromLatin1(SymptomKinds[2].table));
            QVERIFY(desires.open());
            desires.first();
            while (!desires.eof() && desires.asString("NOM") != "Sepia officinalis")
                desires.next();
            QVERIFY(desires.remove());
        }
        QVERIFY(m_tables->open(m_dir->path()));
        QStringList linked;
        platform::Table *remedies = m_tables->remedies();
        // Moving through the remedies moves the linked symptom tables along, so the four memo
        // calls give the texts of the remedy just reached. This slow way is the reference for the
        // bulk reading.
        for (remedies->first(); !remedies->eof(); remedies->next())
            linked << composeRemedyText(remedies->asString("NOM"), remedies->asString("NOML"),
                                        {m_tables->memo(0), m_tables->memo(1), m_tables->memo(2), m_tables->memo(3)});
        // These three checks pin down what the linked side shows. Without them the comparison
        // below would also pass if both readings went wrong in the same way.
        QVERIFY(linked.join('\n').contains("Calor en las plantas de los pies"));
        QVERIFY(linked.join('\n').contains("Tras el borrado"));
        QVERIFY(!linked.join('\n').contains("Segundo registro"));
        QStringList read;
        for (const RemedyTables::SearchText &remedy : m_tables->searchTexts())
            read << remedy.text;
        // Compares order as well as content: the bulk texts must come in the same sequence as the
        // walk through the remedies.
        QCOMPARE(read, linked);
        QCOMPARE(searchRemedies(*m_tables, "borrado"), QStringList{"Natrum muriaticum"});
        QCOMPARE(searchRemedies(*m_tables, "registro"), QStringList{});
    }

    // The search keeps the texts as their tables' bytes: the answers over
    // bytes are the answers over the decoded text, in every code page.
    void wholeWordOverBytes_data() { wholeWord_data(); }
    // Encoding and decoding again shows whether the page can hold the text. Code page 437 has ó
    // but no Ó, for example, so the row with CORAZÓN is passed over there and still checked in the
    // pages that have the letter.
    void wholeWordOverBytes()
    {
        QFETCH(QString, word);
        QFETCH(QString, text);
        QFETCH(bool, found);
        for (const platform::CodePage::Id id : codePages) {
            const platform::CodePage page(id);
            const StoredText stored{page.encode(text), page};
            if (QString(stored) != text)
                continue; // a letter the page lacks
            QCOMPARE(WholeWordMatcher(word).foundIn(stored), found);
        }
    }

    // Every byte as a character to find and as its neighbour: case folding
    // beyond ASCII (Š, Œ, Ÿ in Windows-1252), letters and digits of the
    // upper half (ª, ², µ) and symbols as word boundaries.
    void everyByteAnswersAsItsCharacter()
    {
        // Asks the matcher twice about the same content, once as bytes and once as characters, and
        // requires equal answers. The character side serves as the reference, so no list of
        // expected results is needed. With 3 pages, 256 bytes to find, 256 neighbours and 3 shapes
        // this makes 589,824 comparisons.
        for (const platform::CodePage::Id id : codePages) {
            const platform::CodePage page(id);
            std::array<char16_t, 256> characters{};
            for (int b = 0; b < 256; ++b) {
                const char byte = char(b);
                // Each byte is decoded on its own, which relies on these pages giving exactly one
                // character per byte.
                characters[size_t(b)] = page.decode(&byte, 1).at(0).unicode();
            }
            for (int b = 0; b < 256; ++b) {
                // Built once per byte to find and reused for all its neighbours, which keeps the
                // inner loops cheap.
                const WholeWordMatcher matcher(QString(QChar(characters[size_t(b)])));
                for (int c = 0; c < 256; ++c) {
                    // The three shapes are the neighbour alone, the neighbour before the byte to
                    // find, and the neighbour after it. The -1 marks the missing second byte, so
                    // size becomes 1 and that entry is not read.
                    for (const std::array<int, 2> &shape : {std::array{c, -1}, std::array{c, b}, std::array{b, c}}) {
                        const int size = shape[1] < 0 ? 1 : 2;
                        char bytes[2];
                        char16_t text[2];
                        for (int i = 0; i < size; ++i) {
                            bytes[i] = char(shape[size_t(i)]);
                            text[i] = characters[size_t(shape[size_t(i)])];
                        }
                        // fromRawData does not copy, so stored points into the local array. That
                        // holds because both end with the same pass of the loop; a StoredText kept
                        // longer would need its own copy.
                        const StoredText stored{QByteArray::fromRawData(bytes, size), page};
                        // On a difference the message gives the page and the bytes in hex, which
                        // is enough to repeat the single case.
                        if (matcher.foundIn(stored) != matcher.foundIn(QStringView(text, size)))
                            QFAIL(qPrintable(QStringLiteral("page %1, bytes %2")
                                                 .arg(id)
                                                 .arg(QString::fromLatin1(stored.bytes.toHex()))));
                    }
                }
            }
        }
    }

    // A symptom table in another code page than the remedies is searched
    // as it reads.
    void symptomTableInAnotherCodePage()
    {
        m_tables->close();
        const QString general = QDir(m_dir->path()).filePath(QString::fromLatin1(SymptomKinds[1].table));
        {
            // ReadWrite leaves the existing content in place, where WriteOnly alone would truncate
            // the file. Only the byte at offset 29 changes. The QFile closes at the end of its
            // block, before the table is opened below.
            QFile file(general);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(29)); // the language driver
            QVERIFY(file.putChar(char(0x02)));
        }
        {
            platform::Table table;
            table.setDatabaseName(m_dir->path());
            table.setTableName(QString::fromLatin1(SymptomKinds[1].table));
            QVERIFY(table.open());
            // Confirms that the changed header byte is honoured before anything is written, since
            // the rest of the test depends on it.
            QCOMPARE(table.codePage().id(), platform::CodePage::Dos850);
            table.first();
            QCOMPARE(table.asString("NOM"), QStringLiteral("Sulphur"));
            QVERIFY(table.edit());
            // The value is written through the table itself, so ó is stored as the byte this page
            // gives it. Read with the code page of the remedies, that byte would come out as
            // another character and the search below would miss it.
            QVERIFY(table.setValue(QString::fromLatin1(SymptomKinds[1].memo), "Ardor en el estómago"));
            QVERIFY(table.post());
        }
        QVERIFY(m_tables->open(m_dir->path()));
        QCOMPARE(searchRemedies(*m_tables, "ESTÓMAGO"), QStringList{"Sulphur"});
        // This search folds case but keeps accents apart, unlike the search for a remedy by name,
        // which ignores both.
        QCOMPARE(searchRemedies(*m_tables, "estomago"), QStringList{});
        const QString sulphur = std::find_if(m_tables->searchTexts().begin(), m_tables->searchTexts().end(),
                                             [](const RemedyTables::SearchText &t) { return t.name == "Sulphur"; })
                                    ->text;
        QVERIFY(sulphur.contains("SINTOMAS GENERALES\nArdor en el estómago\n"));
    }

    // The two expected lists differ in two ways. The list search covers all four memos, names the
    // one it found and counts lines from 1; the heading search covers the particular symptoms
    // alone and counts from 0. The line "Dolores en el CORAZÓN" is therefore 2 in one and 1 in the
    // other. Both match inside longer words, so "dolor" also finds "Dolores".
    void lineFinder_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("fromList");
        QTest::addColumn<QStringList>("fromHeading");
        QTest::newRow("first line") << "cabeza"
                                    << QStringList{"La palabra está en la línea de SINTOMAS PARTICULARES: 1 Dolor de "
                                                   "cabeza como martillos"}
                                    << QStringList{"La palabra está en la línea: 0 Dolor de cabeza como martillos"};
        QTest::newRow("part of a word") << "dolor"
                                        << QStringList{"La palabra está en la línea de SINTOMAS PARTICULARES: 1 Dolor "
                                                       "de cabeza como martillos",
                                                       "La palabra está en la línea de SINTOMAS PARTICULARES: 2 "
                                                       "Dolores en el CORAZÓN"}
                                        << QStringList{"La palabra está en la línea: 0 Dolor de cabeza como martillos",
                                                       "La palabra está en la línea: 1 Dolores en el CORAZÓN"};
        // Only a to z are upper-cased: the accented letter keeps its case.
        QTest::newRow("accent upper in the text") << "corazón" << QStringList{} << QStringList{};
        QTest::newRow("same spelling") << "CORAZÓN"
                                       << QStringList{"La palabra está en la línea de SINTOMAS PARTICULARES: 2 "
                                                      "Dolores en el CORAZÓN"}
                                       << QStringList{"La palabra está en la línea: 1 Dolores en el CORAZÓN"};
        QTest::newRow("other memo") << "sal"
                                    << QStringList{"La palabra está en la línea de DESEOS Y AVERSIONES: 1 Deseo de sal"}
                                    << QStringList{};
        QTest::newRow("empty") << "" << QStringList{} << QStringList{};
    }

    void lineFinder()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, fromList);
        QFETCH(QStringList, fromHeading);
        // Looks for the complete name, as the last check of this test shows: "Natrum" alone finds
        // nothing. The linked memos read below belong to the remedy found here.
        QVERIFY(m_tables->findRemedy(QStringLiteral("Natrum muriaticum")));
        QCOMPARE(m_tables->remedies()->indexName(), QStringLiteral("nom"));
        std::array<QStringList, 4> lines;
        // An empty memo still splits into one empty line, so the finder must cope with empty
        // lines, also when the word itself is empty.
        for (int kind = 0; kind < 4; ++kind)
            lines[size_t(kind)] = m_tables->memo(kind).split('\n');
        QCOMPARE(foundListMessages(lines, word), fromList);
        QCOMPARE(headingMessages(lines[3], word), fromHeading);
        QVERIFY(!m_tables->findRemedy(QStringLiteral("Natrum")));
    }

    // A search with no exact match goes to the next name in order, and past the end it settles on
    // the last one. It still reports success in both cases, so a true result does not mean that
    // the name exists. The linked memos follow to the remedy it lands on.
    void remedySearchGoesToNearest()
    {
        QVERIFY(m_tables->findNearestRemedy(QStringLiteral("N")));
        QCOMPARE(m_tables->remedies()->asString("NOM"), QStringLiteral("Natrum muriaticum"));
        QCOMPARE(m_tables->memo(1), QStringLiteral("Empeora al sol"));
        QVERIFY(m_tables->findNearestRemedy(QStringLiteral("zz")));
        QCOMPARE(m_tables->remedies()->asString("NOM"), QStringLiteral("Sulphur"));
    }

    void remedySearchIgnoresCaseAndAccents_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::newRow("lower case") << "nat" << "Natrum muriaticum";
        QTest::newRow("upper case") << "SEP" << "Sepia officinalis";
        QTest::newRow("accent typed") << QString::fromUtf8("ACÓN") << "Aconitum napellus";
        // The z sorts after the r of "Natrum", so the position falls behind that remedy and the
        // next name, Sepia, is taken.
        QTest::newRow("between two names") << "natz" << "Sepia officinalis";
        QTest::newRow("whole name") << "sulphur" << "Sulphur";
        QTest::newRow("empty") << "" << "Aconitum napellus";
        QTest::newRow("after the last") << "zz" << "Sulphur";
    }
    void remedySearchIgnoresCaseAndAccents()
    {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        QVERIFY(m_tables->findNearestRemedy(typed));
        QCOMPARE(m_tables->remedies()->asString("NOM"), found);
        // Ignoring case and accents must not leave the table on another order: code that runs
        // after the search relies on the name index still being active.
        QCOMPARE(m_tables->remedies()->indexName(), QStringLiteral("nom"));
    }

    // The filter looks for the text anywhere in the description and respects case, so "dolor"
    // shows "dolores que empeoran al sol" but not "Dolor de cabeza los domingos". An empty text
    // shows nothing, not everything. The row with a quote makes sure that the character is taken
    // as plain text.
    void filter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("shown");
        QTest::newRow("lower case") << "dolor" << QVariantList{"dolores que empeoran al sol"};
        QTest::newRow("capital") << "Dolor" << QVariantList{"Dolor de cabeza los domingos"};
        QTest::newRow("quote") << "\"" << QVariantList{"Sed \"de agua\""};
        QTest::newRow("nowhere") << "zzz" << QVariantList{};
        QTest::newRow("empty") << "" << QVariantList{};
    }

    void filter()
    {
        QFETCH(QString, text);
        QFETCH(QVariantList, shown);
        QVERIFY(m_tables->openDescriptions(1));
        const QString shipped = m_dir->filePath("sint_gen.dbf");
        QFile file(shipped);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Kept to compare at the end: applying, replacing and cancelling a filter must leave the
        // table file as it was, byte for byte, and must leave no index files in the folder.
        const QByteArray before = file.readAll();
        platform::Table &descriptions = *m_tables->descriptions();
        QVERIFY(DescriptionFilter::apply(descriptions, text));
        QCOMPARE(column(descriptions, "DESCRIPCIO"), shown);
        QCOMPARE(DescriptionFilter::title(descriptions.recordCount()),
                 QStringLiteral("%1 Descripciones").arg(shown.size()));
        // A second filter replaces the first.
        QVERIFY(DescriptionFilter::apply(descriptions, QStringLiteral("Fiebre")));
        QCOMPARE(descriptions.recordCount(), 1);
        // Puts the filter of this row back, because the "Fiebre" filter replaced it and the cancel
        // below is expected to order the records by the text of the row.
        QVERIFY(DescriptionFilter::apply(descriptions, text));
        // Cancelled: every description, those holding the text last.
        DescriptionFilter::cancel(descriptions);
        QCOMPARE(descriptions.recordCount(), 5);
        descriptions.last();
        // With no match there is no group to look for at the end, so only the record count is
        // checked in that case.
        if (!shown.isEmpty())
            QCOMPARE(descriptions.value("DESCRIPCIO"), shown.last());
        QVERIFY(file.seek(0));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(QDir(m_dir->path()).entryList({"*.mdx", "*.MDX", "*.ndx"}), QStringList{});
        // Another table opens in record order, unfiltered.
        QVERIFY(m_tables->openDescriptions(0));
        QCOMPARE(column(*m_tables->descriptions(), "ELEMENTO"),
                 (QVariantList{"Aconitum napellus", "Natrum muriaticum", "Sulphur"}));
    }

    // Highlighting asks whether the description is equal to or greater than the filter, not
    // whether it contains it. The comparison goes by byte: "dolor" starts with 0x64 and "Dolor"
    // with 0x44, so the first is greater. Ñ is 0xD1 in Windows-1252, above the 0x5A of Z, which is
    // why "Ñu" counts as greater than "Zeta".
    void highlight_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("highlighted");
        QTest::newRow("empty filter") << "Abc" << "" << true;
        QTest::newRow("equal") << "Dolor" << "Dolor" << true;
        QTest::newRow("greater") << "dolor" << "Dolor" << true;
        QTest::newRow("less") << "Dolor" << "dolor" << false;
        QTest::newRow("prefix is less") << "Dol" << "Dolor" << false;
        QTest::newRow("bytes of the code page") << "Ñu" << "Zeta" << true;
    }

    void highlight()
    {
        QFETCH(QString, description);
        QFETCH(QString, filter);
        QFETCH(bool, highlighted);
        // No description table has been opened in this test, so the table object must give a code
        // page even while it is closed.
        QCOMPARE(DescriptionFilter::isHighlighted(description, filter, m_tables->descriptions()->codePage()),
                 highlighted);
    }

    void tally()
    {
        platform::Table &element = *m_tables->tally();
        QCOMPARE(element.recordCount(), 0); // emptied at start
        QVERIFY(element.isScratch());       // so the start never waits for the disk
        // The first pick of a remedy adds a record and later ones raise its CODI. The six picks
        // below leave three records: Sulphur 3, Aconitum napellus 2 and Natrum muriaticum 1.
        Tally tally(element);
        for (const char *remedy : {"Sulphur", "Aconitum napellus", "Sulphur", "Sulphur", "Natrum muriaticum",
                                   "Aconitum napellus"})
            QVERIFY(tally.pick(QString::fromLatin1(remedy)));
        QCOMPARE(tally.remedies(), 3);
        QCOMPARE(column(element, "ELEMENTO"), (QVariantList{"Aconitum napellus", "Natrum muriaticum", "Sulphur"}));
        // Until this call the records come in name order. Afterwards they come by count, smallest
        // first, so the remedy picked most often is at the end.
        QVERIFY(tally.orderByCount());
        QCOMPARE(column(element, "CODI"), (QVariantList{1, 2, 3}));
        QCOMPARE(column(element, "ELEMENTO"), (QVariantList{"Natrum muriaticum", "Aconitum napellus", "Sulphur"}));
        QCOMPARE(Tally::counterCaption(tally.remedies()), QStringLiteral("(Elementos sumados = 3)"));
        QVERIFY(tally.clear());
        // Clearing empties the table but leaves it open, so picking can go on at once.
        QVERIFY(element.isActive());
        QCOMPARE(tally.remedies(), 0);
    }

    // The last session's picks go when the tables are opened again.
    void lastPicksGoAtTheNextOpen()
    {
        QVERIFY(m_tables->picks().pick(QStringLiteral("Sulphur")));
        m_tables.reset();
        const QStringList fields{QString::fromLatin1(Field::Remedy)};
        // The pick is still on disk after the tables are gone, which shows that closing does not
        // clear it. The same reading after the next open must come back empty, so the clearing has
        // to reach the file and not just the open table.
        QCOMPARE(testsupport::tableRows(m_dir->path(), QString::fromLatin1(TableName::Tally), fields).size(), 1);
        m_tables = std::make_unique<RemedyTables>();
        QVERIFY(m_tables->open(m_dir->path()));
        QVERIFY(m_tables->tally()->isActive());
        QCOMPARE(m_tables->tally()->recordCount(), 0);
        QVERIFY(testsupport::tableRows(m_dir->path(), QString::fromLatin1(TableName::Tally), fields).isEmpty());
    }

    // Two copies of the program tally into one table at the same time:
    // each remedy keeps one record, and no pick is lost.
    void twoProgramsTally()
    {
        // Must stay divisible by the number of remedies, or the even share checked at the end
        // would not hold. Two writers with 200 picks each over 4 remedies give 2 * 200 / 4 = 100
        // per remedy.
        constexpr int kPicks = 200;
        const QStringList remedies{"Sulphur", "Aconitum napellus", "Natrum muriaticum", "Arnica"};
        const QString dataFolder = m_tables->dataFolder();
        // Each program opens a table object of its own, so the two meet only in the file. The
        // result tells the failures apart: 2 when the table does not open, 1 when a pick is
        // refused, 0 when all picks went in.
        const auto pickAll = [&](int writer) {
            platform::Table element;
            element.setDatabaseName(dataFolder);
            element.setTableName(QString::fromLatin1(TableName::Tally));
            if (!element.open())
                return 2;
            Tally tally(element);
            for (int n = 0; n < kPicks; ++n) {
                // Adding the writer's number shifts the starting remedy, so writers with
                // neighbouring numbers begin on different ones while each still goes through all
                // four in turn.
                if (const shared::RecordResult picked = tally.pick(remedies.at((n + writer) % remedies.size())); !picked) {
                    qWarning("%d/%d: %s", writer, n, qPrintable(picked.error));
                    return 1;
                }
            }
            return 0;
        };
        // The set lets go of its own tally table first, leaving the file to the two writers. The
        // folder name was copied before this for the same reason.
        m_tables->close();
        QCOMPARE(testsupport::runAsTwoPrograms(pickAll), std::make_pair(0, 0));

        QMap<QString, int> counts;
        for (const QVariantMap &row : testsupport::tableRows(dataFolder, QString::fromLatin1(TableName::Tally),
                                                             {QStringLiteral("ELEMENTO"), QStringLiteral("CODI")})) {
            const QString remedy = row.value(QStringLiteral("ELEMENTO")).toString().trimmed();
            // Has to come before the insert, because a QMap would silently replace the earlier
            // count and hide a remedy that got two records.
            QVERIFY2(!counts.contains(remedy), qPrintable(remedy));
            counts.insert(remedy, row.value(QStringLiteral("CODI")).toInt());
        }
        QStringList sorted = remedies;
        sorted.sort();
        // QMap returns its keys sorted, so the expected names are sorted too. This catches a
        // remedy that is missing as well as one that should not be there.
        QCOMPARE(counts.keys(), sorted);
        for (const QString &remedy : remedies)
            QCOMPARE(counts.value(remedy), 2 * kPicks / int(remedies.size()));
    }

    // Natrum muriaticum is second by name but gets 3, and the number turns up in the third row
    // read from the file. The first row keeps 0, so numbering one remedy leaves that one alone.
    void numbering()
    {
        QVERIFY(m_tables->findRemedy(QStringLiteral("Natrum muriaticum")));
        int number = 0;
        QVERIFY(m_tables->numberCurrentRemedy(&number));
        QCOMPARE(number, 3);
        QCOMPARE(m_tables->remedies()->asInteger("COD"), 3);
        // Closed so that the rows are read from the file through another table object, which shows
        // that the number was really stored.
        m_tables->close();
        const auto rows = testsupport::tableRows(m_dir->path(), "S_Men.DBF", {"NOM", "COD"});
        QCOMPARE(rows[2].value("COD").toInt(), 3);
        QCOMPARE(rows[0].value("COD").toInt(), 0);
    }

    void packEveryTable()
    {
        // Opens a description table beforehand, so that the pack also has to bring that one back
        // afterwards with its five records.
        QVERIFY(m_tables->openDescriptions(1));
        QVERIFY(m_tables->findRemedy(QStringLiteral("Aconitum napellus")));
        QVERIFY(m_tables->remedies()->remove()); // Aconitum goes; Natrum is current
        QList<int> steps;
        // The callback gets an index from 0 to count - 1, once per table and in order. As in the
        // search test, a failing check inside the lambda ends the lambda and not the pack.
        const shared::RecordResult packed = m_tables->packAll([&](int index, int count) {
            steps << index;
            QCOMPARE(count, 9);
        });
        QVERIFY2(packed, qPrintable(packed.error));
        QCOMPARE(steps, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        // The pack returns to the remedy that was current before it, with its linked memos, and
        // the removed record is gone for good: four remedies become three.
        QCOMPARE(m_tables->remedies()->asString("NOM"), QStringLiteral("Natrum muriaticum"));
        QCOMPARE(m_tables->memo(2), QStringLiteral("Deseo de sal"));
        QVERIFY(m_tables->descriptions()->isActive());
        QCOMPARE(m_tables->descriptions()->recordCount(), 5);
        QCOMPARE(m_tables->remedies()->recordCount(), 3);
    }

    void packFailureNamesTheTable()
    {
        // Someone else holds a description table: its pack is refused, the tables reopen.
        platform::Table other;
        other.setDatabaseName(m_dir->path());
        other.setTableName("sint_par.dbf");
        QVERIFY(other.open());
        // The other table object is still open here and stays so until the end of the test, which
        // is what makes this pack fail. The error must carry the file name, so that the user knows
        // which table is in use.
        const shared::RecordResult packed = m_tables->packAll();
        QVERIFY(!packed);
        QVERIFY2(packed.error.contains("sint_par.dbf"), qPrintable(packed.error));
        QVERIFY(m_tables->remedies()->isActive());
        QVERIFY(m_tables->tally()->isActive());
        QCOMPARE(m_tables->remedies()->recordCount(), 4);
    }

    // A table that cannot be opened again after the pack is reported, not
    // passed over as a pack that went well.
    void packReportsATableItCannotReopen()
    {
        QVERIFY(m_tables->openDescriptions(2)); // deseos.dbf, packed first
        // The file is deleted at the last step, index 8 of 9, when its own pack is already done.
        // Packing therefore succeeds and only the reopening can fail, which is the case this test
        // is about.
        const shared::RecordResult packed = m_tables->packAll([&](int index, int count) {
            if (index == count - 1)
                QVERIFY(QFile::remove(m_dir->filePath("deseos.dbf")));
        });
        QVERIFY(!packed);
        QVERIFY2(packed.error.startsWith("No se pudieron abrir de nuevo las tablas: "), qPrintable(packed.error));
        // One table that fails to reopen must not keep the others closed: the remedies are all
        // there, and only the description is missing.
        QVERIFY(m_tables->remedies()->isActive());
        QCOMPARE(m_tables->remedyCount(), 4);
        QVERIFY(!m_tables->hasDescription());
    }

    // What the window reads of the current remedy and description.
    void currentRecords()
    {
        QVERIFY(!m_tables->hasDescription()); // no description table open yet
        QCOMPARE(m_tables->descriptionText(), QString());
        QCOMPARE(m_tables->remedyCount(), 4);
        QVERIFY(m_tables->findRemedy(QStringLiteral("Sepia officinalis")));
        QVERIFY(m_tables->hasRemedy());
        QCOMPARE(m_tables->remedyName(), QStringLiteral("Sepia officinalis"));
        QCOMPARE(m_tables->remedyLine(), QStringLiteral("Sepia officinalis - Tinta de sepia"));

        QVERIFY(m_tables->openDescriptions(1));
        QCOMPARE(m_tables->descriptionCount(), 5);
        QCOMPARE(m_tables->descriptionText(), QStringLiteral("Dolor de cabeza los domingos"));
        m_tables->moveToDescription(true);
        QCOMPARE(m_tables->descriptionText(), QStringLiteral("Calor en los pies"));
        QCOMPARE(m_tables->descriptionRemedy(), QStringLiteral("Sulphur"));
        QVERIFY(m_tables->filterDescriptions(QStringLiteral("Fiebre")));
        QCOMPARE(m_tables->descriptionCount(), 1);
        QCOMPARE(m_tables->descriptionRemedy(), QStringLiteral("Aconitum napellus"));
        // A filter without a match leaves no current description. The getters then give an empty
        // string, so callers need no check of their own before reading.
        QVERIFY(m_tables->filterDescriptions(QStringLiteral("nunca")));
        QVERIFY(!m_tables->hasDescription());
        QCOMPARE(m_tables->descriptionRemedy(), QString());
        m_tables->showAllDescriptions();
        // Bringing all records back ends the filter, and the move after it makes sure that there
        // is a current description again for the pick below.
        QCOMPARE(m_tables->descriptionCount(), 5);
        m_tables->moveToDescription(false);
        QVERIFY(m_tables->hasDescription());

        QVERIFY(m_tables->picks().pick(m_tables->descriptionRemedy()));
        QCOMPARE(m_tables->picks().remedies(), 1);
        QCOMPARE(m_tables->isHighlighted(QStringLiteral("Dolor"), QStringLiteral("dolor")), false);
    }

    // No remedy to number: nothing is written and nothing is wrong.
    void numberingWithoutRemedies()
    {
        // Drops the standard fixture that init has just made and builds one without remedies. The
        // new folder and tables go into the same members, so the usual cleanup releases them.
        cleanup();
        m_dir = std::make_unique<QTemporaryDir>();
        tirnavolefixture::make(m_dir->path(), {});
        m_tables = std::make_unique<RemedyTables>();
        QVERIFY(m_tables->open(m_dir->path()));
        QVERIFY(!m_tables->hasRemedy());
        QCOMPARE(m_tables->remedyName(), QString());
        QCOMPARE(m_tables->remedyLine(), QString());
        // Starts at -1 so that the 0 checked below proves that the call set it, and was not just
        // the starting value.
        int number = -1;
        QVERIFY(m_tables->numberCurrentRemedy(&number));
        QCOMPARE(number, 0);
    }

    // The print dialog switch of "Reg_Homeo.INI", read with any case of its
    // key; a file that cannot be written is reported and the switch still
    // applies to this run.
    void printDialogSetting()
    {
        // The slash is needed because the settings append their folder names directly to this
        // path.
        const QString folder = m_dir->path() + "/";
        TirnaVoleSettings settings(folder);
        QCOMPARE(settings.dataFolder(), folder + "DatosH/");
        QCOMPARE(settings.helpFolder(), folder + "ayuda/");
        settings.load();
        QVERIFY(!settings.showPrintDialog());
        QVERIFY(settings.storeShowPrintDialog(true));
        QCOMPARE(platform::IniFile(m_dir->filePath("Reg_Homeo.INI")).readString("MenuP", "Imp"), QStringLiteral("1"));
        // Section and key are both in lower case here, while the settings write them as MenuP and
        // Imp. A new settings object reads the file, so no value left in memory can make the check
        // pass.
        QVERIFY(testsupport::writeFile(m_dir->filePath("Reg_Homeo.INI"), "[menup]\r\nimp=1\r\n"));
        TirnaVoleSettings again(folder);
        again.load();
        QVERIFY(again.showPrintDialog());

        QVERIFY(QFile::remove(m_dir->filePath("Reg_Homeo.INI")));
        // A folder with the name of the file makes writing fail on any platform, whatever rights
        // the user running the test has.
        QVERIFY(QDir(m_dir->path()).mkdir("Reg_Homeo.INI"));
        QVERIFY(!again.storeShowPrintDialog(false));
        QVERIFY(!again.errorString().isEmpty());
        // The switch was on, so false here shows that the new value took effect although storing
        // it failed.
        QVERIFY(!again.showPrintDialog());
    }

    void remedyList()
    {
        QStringList rows;
        // A page holds 53 rows, so 107 is two full pages and one row more: the smallest list that
        // needs a third page.
        for (int i = 1; i <= 107; ++i)
            rows << QStringLiteral("R%1 - D").arg(i);
        const QList<PrintPage> pages = remedyListPages(rows);
        QCOMPARE(pages.size(), 3);
        const PrintPage &first = pages[0];
        // The first three items are the page number, the title and the ruled line, so rows start
        // at index 3. They run from 300 in steps of 50, which puts the last of 53 at 300 + 52 * 50
        // = 2900.
        QCOMPARE(first[0], (PrintItem{PrintItem::Kind::Text, 8, {2100, 50}, {}, "Página:  1"}));
        QCOMPARE(first[1], (PrintItem{PrintItem::Kind::Text, 9, {900, 100}, {}, "**** LISTADO TIRNA-VOLE ****"}));
        QCOMPARE(first[2], (PrintItem{PrintItem::Kind::Line, 8, {110, 250}, {2300, 250}, {}}));
        QCOMPARE(first[3].at, QPoint(110, 300));
        QCOMPARE(first.size(), 3 + 53);
        QCOMPARE(first.last().at, QPoint(110, 300 + 52 * 50));
        QCOMPARE(pages[1][0].text, QStringLiteral("Página:  2"));
        QCOMPARE(pages[1][3], (PrintItem{PrintItem::Kind::Text, 8, {110, 300}, {}, "R54 - D"}));
        QCOMPARE(pages[2].size(), 3 + 1);
        // Exactly one full page must not bring an empty second one, and an empty list still gives
        // a page with its header.
        QCOMPARE(remedyListPages(rows.mid(0, 53)).size(), 1);
        QCOMPARE(remedyListPages({}).size(), 1);
    }

    void remedyListFromTable()
    {
        QCOMPARE(m_tables->remedyListRows(),
                 (QStringList{"Aconitum napellus - Acónito", "Natrum muriaticum - Sal común",
                              "Sepia officinalis - Tinta de sepia", "Sulphur - Azufre"}));
        // Collecting the rows walks the whole table and leaves the last remedy current, so a
        // caller that needs its earlier position has to find it again.
        QCOMPARE(m_tables->remedies()->asString("NOM"), QStringLiteral("Sulphur"));
    }

    // A section without lines is left out along with its heading and takes no space, so the fourth
    // section starts where the first would. Its heading is at 300 and its rows at 400 and 450: the
    // gap after a heading is twice the row step.
    void remedyCard()
    {
        // Only particular symptoms: one section, its heading at 300.
        QList<PrintPage> pages =
            remedyCardPages("Sepia - Tinta", {{"SINTOMAS MENTALES", {}}, {"SINTOMAS GENERALES", {}},
                                              {"DESEOS Y AVERSIONES", {}}, {"SINTOMAS PARTICULARES", {"peso", "frío"}}});
        QCOMPARE(pages.size(), 1);
        const PrintPage &card = pages[0];
        QCOMPARE(card[1], (PrintItem{PrintItem::Kind::Text, 9, {1000, 100}, {}, "**** TIRNA-VOLE ****"}));
        QCOMPARE(card[2], (PrintItem{PrintItem::Kind::Text, 8, {110, 200}, {}, "Sepia - Tinta"}));
        QCOMPARE(card[4], (PrintItem{PrintItem::Kind::Text, 8, {110, 300}, {}, "SINTOMAS PARTICULARES"}));
        QCOMPARE(card[5].at, QPoint(110, 400));
        QCOMPARE(card[6].at, QPoint(110, 450));
        QCOMPARE(card.size(), 7);

        // Two sections over a page break after 49 rows.
        QStringList mental;
        // The 30 mental rows run from 400 to 1850, the second heading follows at 1900 and its rows
        // start at 2000. Row p19 lands on 2900, the last position on the page, so p20 opens the
        // next page at 300. That makes 30 + 19 = 49 rows on the first page.
        for (int i = 1; i <= 30; ++i)
            mental << QStringLiteral("m%1").arg(i);
        QStringList particular;
        for (int i = 1; i <= 25; ++i)
            particular << QStringLiteral("p%1").arg(i);
        pages = remedyCardPages("X - Y", {{"SINTOMAS MENTALES", mental}, {"SINTOMAS PARTICULARES", particular}});
        QCOMPARE(pages.size(), 2);
        // Gives the height of the first item with this text on the page, or -1 when it is not
        // there. It reads pages by reference, so it sees the two-page card assigned just above.
        const auto find = [&](int page, const QString &text) {
            for (const PrintItem &item : pages[page])
                if (item.text == text)
                    return item.at.y();
            return -1;
        };
        QCOMPARE(find(0, "SINTOMAS MENTALES"), 300);
        QCOMPARE(find(0, "m1"), 400);
        QCOMPARE(find(0, "m30"), 400 + 29 * 50);
        QCOMPARE(find(0, "SINTOMAS PARTICULARES"), 400 + 29 * 50 + 50);
        QCOMPARE(find(0, "p1"), 400 + 29 * 50 + 150);
        QCOMPARE(find(0, "p19"), 400 + 29 * 50 + 150 + 18 * 50);
        QCOMPARE(find(0, "p20"), -1);
        QCOMPARE(find(1, "p20"), 300);
        QCOMPARE(pages[1][0].text, QStringLiteral("Página:  2"));
        QCOMPARE(pages[1][1].at, QPoint(1000, 100));
        // Three header items and the six rows p20 to p25 fill the second page, so the section
        // heading is not repeated there.
        QCOMPARE(pages[1].size(), 3 + 6);
    }
};

// Starts a QCoreApplication instead of a GUI one, so the tests also run on a machine without a
// display.
QTEST_GUILESS_MAIN(TirnaVoleDataTest)
#include "tst_tirnavole_data.moc"
