/*
 * Checks the rules for reading, adding, changing and deleting diseases directly on DiseaseStore,
 * with no window. Each test gets a fresh folder with five diseases and five points, and a store
 * that works on the open tables of m_bases, so moving a table's cursor or order affects what the
 * store reads. Refused operations return a false result with the message, and the stored rows are
 * compared before and after. One test runs two writers against the same folder, each with its own
 * connection.
 */
#include "tests/nivo/NivoDataTest.h"
#include "tests/nivo/NivoFixture.h"
#include "tests/support/TestSupport.h"

#include "nivo/DiseaseStore.h"
#include "nivo/NivoTables.h"
#include "nivo/TBases.h"

#include "platform/table/Table.h"

#include <QSet>
#include <QTest>

using namespace nivo;

namespace {

QVariantMap diseaseRow(int number, int group, const char *groupName, const char *name)
{
    return {{"CD", number}, {"COD", group}, {"ESP", groupName}, {"ENF", name}, {"PP1", "028.C"}, {"PS1", "081.F1"}};
}

QVariantMap point(const char *code, const char *name)
{
    return {{"NUM", code}, {"PUNT", name}};
}

// Builds an otherwise valid record of group 3, so a test varies just the part it is about. The
// first secondary point is empty on purpose: storing it as PS1 "" and PS2 "000.0" shows that
// points keep their places and are not moved up.
DiseaseRecord record(int number, const QString &name, const QStringList &principal = {"023.C1"})
{
    DiseaseRecord r;
    r.number = number;
    r.group = 3;
    r.groupName = QStringLiteral("RESPIRATORIO");
    r.name = name;
    r.description = QStringLiteral("Descripción");
    r.principal = principal;
    r.secondary = {QString(), QStringLiteral("000.0")};
    return r;
}

} // namespace

class TestNivoEnfermData : public nivotest::DataTest
{
    Q_OBJECT

    QList<QVariantMap> storedDiseases() const
    {
        return testsupport::tableRows(data(), QLatin1String(TableName::Diseases),
                                      {"CD", "COD", "ESP", "ENF", "PP1", "PP2", "PS1", "PS2"});
    }

private slots:
    void init()
    {
        QVERIFY(freshFolder());
        // Groups 7, 1, 3 stored out of order; 57 the highest number.
        fill(TableName::Diseases, {diseaseRow(12, 3, "RESPIRATORIO", "ASMA"), diseaseRow(57, 7, "OIDO", "ZUMBIDOS"),
                                   diseaseRow(5, 1, "PIEL", "ACNE"), diseaseRow(20, 3, "RESPIRATORIO", "TOS"),
                                   diseaseRow(30, 1, "PIEL", "ECZEMA")});
        fill(TableName::Catalogue, {point("028.C", "Shenmen"), point("081.F1", "Riñón"), point("023.C1", "Corazón"),
                                    point("000.0", "Punto cero"), point("010.F4", "Hígado")});
        // Connects once the tables are filled, and opens both of them because add() and modify()
        // check points against the catalogue.
        QVERIFY(connectData());
        QVERIFY(m_bases->diseases()->open());
        QVERIFY(m_bases->catalogue()->open());
    }

    void cleanup() { m_bases.reset(); }

    // Five rows give three groups, since 12 and 20 share group 3 and 5 and 30 share group 1.
    // Afterwards the disease table stands on a row of group 1, not at the end of the pass.
    void groupsInGroupOrderOnce()
    {
        DiseaseStore store(*m_bases);
        const QList<DiseaseGroup> groups = store.groups();
        QCOMPARE(groups, QList<DiseaseGroup>({{"PIEL", 1}, {"RESPIRATORIO", 3}, {"OIDO", 7}}));
        QCOMPARE(m_bases->diseases()->asInteger("COD"), 1);
    }

    void groupPlace_data()
    {
        QTest::addColumn<QString>("groupName");
        QTest::addColumn<int>("place");
        QTest::newRow("second") << "RESPIRATORIO" << 1;
        QTest::newRow("last") << "OIDO" << 2;
        // An unknown name gives 0, the same as a match on the first group, so a caller cannot tell
        // the two apart from the result.
        QTest::newRow("unknown: the first") << "NINGUNO" << 0;
    }

    void groupPlace()
    {
        QFETCH(QString, groupName);
        QFETCH(int, place);
        const QList<DiseaseGroup> groups{{"PIEL", 1}, {"RESPIRATORIO", 3}, {"OIDO", 7}};
        QCOMPARE(DiseaseStore::groupPlace(groups, groupName), place);
    }

    // The number is one above the highest, 57 + 1 = 58, and gaps such as 13 are not filled. Asking
    // reserves nothing, so a second call gives 58 again. An empty table starts at 1.
    void nextNumber()
    {
        DiseaseStore store(*m_bases);
        QCOMPARE(store.nextNumber(), 58);
        QCOMPARE(store.nextNumber(), 58);
        QVERIFY(m_bases->diseases()->emptyTable());
        QCOMPARE(store.nextNumber(), 1);
    }

    void addAppendsTheRecord()
    {
        DiseaseStore store(*m_bases);
        QVERIFY(store.add(record(58, "BRONQUITIS")));
        const QVariantMap added{{"CD", 58}, {"COD", 3}, {"ESP", "RESPIRATORIO"}, {"ENF", "BRONQUITIS"},
                                {"PP1", "023.C1"}, {"PP2", ""}, {"PS1", ""}, {"PS2", "000.0"}};
        QVERIFY(storedDiseases().contains(added));
        // find() moves the table to the disease, and current() then reads the record from there.
        QVERIFY(store.find(58));
        QCOMPARE(store.current().description, QStringLiteral("Descripción"));
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("principal");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("repeated code") << true << 12 << QStringList{"023.C1"} << "NUEVA" << "EL CODIGO ESTÁ REPETIDO";
        // The message lists only the unknown codes, in the order and case they were given: 023.C1
        // is in the catalogue and drops out, leaving "999.X, 12.c".
        QTest::newRow("unknown points on add")
            << true << 58 << QStringList{"999.X", "023.C1", "12.c"} << "NUEVA"
            << "Estos puntos no están en el catálogo: 999.X, 12.c";
        QTest::newRow("unknown point on modify")
            << false << 12 << QStringList{"028.C", "777.7"} << "NUEVA" << "Estos puntos no están en el catálogo: 777.7";
        QTest::newRow("number gone") << false << 13 << QStringList{"023.C1"} << "NUEVA"
                                     << "La enfermedad número 13 ya no existe";
        QTest::newRow("name in use on add") << true << 58 << QStringList{"023.C1"} << "TOS"
                                            << "Ya existe la enfermedad TOS";
        // Names are compared without regard to case, so "Tos" clashes with the stored TOS, while
        // the message repeats the name as typed.
        QTest::newRow("name in use in other case") << true << 58 << QStringList{"023.C1"} << "Tos"
                                                   << "Ya existe la enfermedad Tos";
        // ACNE belongs to disease 5, so 12 may not take it. Keeping its own number does not exempt
        // a change from the name check.
        QTest::newRow("renamed to another's name") << false << 12 << QStringList{"023.C1"} << "ACNE"
                                                   << "Ya existe la enfermedad ACNE";
    }

    void refusals()
    {
        QFETCH(bool, adding);
        QFETCH(int, number);
        QFETCH(QStringList, principal);
        QFETCH(QString, name);
        QFETCH(QString, message);
        DiseaseStore store(*m_bases);
        const QList<QVariantMap> before = storedDiseases();
        const DiseaseRecord r = record(number, name, principal);
        const RecordResult result = adding ? store.add(r) : store.modify(r);
        // A refusal must come with its message and leave the rows untouched, so the checks have to
        // come before anything is written.
        QVERIFY(!result);
        QCOMPARE(result.error, message);
        QCOMPARE(storedDiseases(), before);
    }

    void modifyStoresOverTheNumber()
    {
        DiseaseStore store(*m_bases);
        DiseaseRecord r = record(12, "ASMA BRONQUIAL", {"028.C", "010.F4"});
        QVERIFY(store.modify(r));
        QVERIFY(store.find(12));
        // current() returns all the point places, with the unused ones empty, so the two lists of
        // the expected record are lengthened to match. The added null strings compare equal to
        // empty ones.
        r.principal.resize(MaxDiseasePoints);
        r.secondary.resize(MaxDiseasePoints);
        QCOMPARE(store.current(), r);
        QCOMPARE(storedDiseases().size(), 5);
    }

    // Two copies of NIVO add diseases to one table at the same time, each
    // with the number its own view gives: every disease is stored under a
    // number of its own.
    void twoProgramsAddDiseases()
    {
        constexpr int kDiseases = 500;
        // Releases the test's own connection, leaving only the two writers on the tables.
        m_bases.reset();
        const QString dataFolder = data();
        // Runs once per writer with its own TBases. It returns 2 when the tables cannot be opened,
        // 1 when an addition is refused and 0 when all are stored, so the pair compared below
        // tells which side failed and how.
        const auto addDiseases = [&dataFolder](int writer) {
            TBases bases;
            if (!bases.connectDatabase(dataFolder) || !bases.diseases()->open() || !bases.catalogue()->open())
                return 2;
            DiseaseStore store(bases);
            for (int n = 1; n <= kDiseases; ++n) {
                // The writer is part of the name because a name already in use is refused; without
                // it both writers would try the same names.
                const QString name = QStringLiteral("E%1-%2").arg(writer).arg(n);
                if (const RecordResult added = store.add(record(store.nextNumber(), name)); !added) {
                    qWarning("%s: %s", qPrintable(name), qPrintable(added.error));
                    return 1;
                }
            }
            return 0;
        };
        QCOMPARE(testsupport::runAsTwoPrograms(addDiseases), std::make_pair(0, 0));

        QSet<int> numbers;
        QSet<QString> names;
        for (const QVariantMap &row : storedDiseases()) {
            numbers.insert(row.value("CD").toInt());
            names.insert(row.value("ENF").toString().trimmed());
        }
        // Sets drop repeats, so a number or name stored twice would leave fewer than 5 + 2 * 500 =
        // 1005 entries.
        QCOMPARE(numbers.size(), 5 + 2 * kDiseases);
        QCOMPARE(names.size(), 5 + 2 * kDiseases);
        // A thousand additions counted up from 58 end at 57 + 1000 = 1057, provided no number is
        // skipped.
        QVERIFY(numbers.contains(57 + 2 * kDiseases));
    }

    void removeDeletesTheNumberedDisease()
    {
        DiseaseStore store(*m_bases);
        QVERIFY(store.find(57));
        // Deletion has to go by the number given, not by the row the cursor is on; otherwise
        // another disease would be lost here.
        m_bases->diseases()->first(); // the cursor moved meanwhile
        QVERIFY(store.remove(57));
        QCOMPARE(storedDiseases().size(), 4);
        QVERIFY(!store.find(57));
        QVERIFY(store.find(5));
        QCOMPARE(store.remove(99).error, QStringLiteral("La enfermedad número 99 ya no existe"));
    }

    void nearestPoint_data()
    {
        QTest::addColumn<bool>("byName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::newRow("name Sh") << true << "Sh" << "028.C";
        QTest::newRow("name Hi") << true << "Hi" << "010.F4";
        // In code order the first code not below "02" is 023.C1, after 000.0 and 010.F4. "999"
        // lies beyond every code and gives the last one, 081.F1. By name, "Hi" reaches Hígado
        // because the accent does not count.
        QTest::newRow("code 02") << false << "02" << "023.C1";
        QTest::newRow("code past the end") << false << "999" << "081.F1";
    }

    void nearestPoint()
    {
        QFETCH(bool, byName);
        QFETCH(QString, text);
        QFETCH(QString, code);
        DiseaseStore store(*m_bases);
        QVERIFY(store.setCatalogueByName(byName));
        QVERIFY(store.findNearestPoint(text));
        QCOMPARE(store.currentPoint(), code);
    }

    // The catalogue by name (the "Nombre" and "Descripción" orders) reads as
    // a Spanish list: accented letters with their base letters, ñ after n.
    void catalogueByNameInSpanishOrder()
    {
        platform::Table *catalogue = m_bases->catalogue();
        const char *const added[][2] = {{"101", "Vías biliares"}, {"102", "Útero"}, {"103", "Ápice"},
                                        {"104", "Área"},          {"105", "Abdomen"}, {"106", "Uña"},
                                        {"107", "Ñu"},            {"108", "Nuca"}};
        // Added out of order, so the sorted list can come only from the name order. The names hold
        // accented letters as UTF-8 bytes, hence fromUtf8().
        for (const auto &[code, name] : added) {
            QVERIFY(catalogue->append());
            QVERIFY(catalogue->setValue(QStringLiteral("NUM"), QString::fromUtf8(code)));
            QVERIFY(catalogue->setValue(QStringLiteral("PUNT"), QString::fromUtf8(name)));
            QVERIFY(catalogue->post());
        }
        DiseaseStore store(*m_bases);
        QVERIFY(store.setCatalogueByName(true));
        QStringList names;
        for (catalogue->first(); !catalogue->eof(); catalogue->next())
            names << catalogue->asString(QStringLiteral("PUNT"));
        // Ápice comes before Área on the second letter, p before r. Uña comes before Útero because
        // ñ sorts right after n and so before t.
        QCOMPARE(names, (QStringList{"Abdomen", "Ápice", "Área", "Corazón", "Hígado", "Nuca", "Ñu", "Punto cero",
                                     "Riñón", "Shenmen", "Uña", "Útero", "Vías biliares"}));
        // The search follows the same rules as the order: "Ar" stops at Área, passing Ápice, and
        // "Ñ" at Ñu and not at Nuca.
        QVERIFY(store.findNearestPoint(QStringLiteral("Ar")));
        QCOMPARE(store.currentPoint(), QStringLiteral("104"));
        QVERIFY(store.findNearestPoint(QStringLiteral("Ñ")));
        QCOMPARE(store.currentPoint(), QStringLiteral("107"));
    }
};

// Needs no widgets, so it runs on a QCoreApplication and works without a display.
QTEST_GUILESS_MAIN(TestNivoEnfermData)
#include "tst_nivo_enferm_data.moc"
