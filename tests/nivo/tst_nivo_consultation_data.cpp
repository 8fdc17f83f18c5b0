/*
 * Exercises the stored ear readings: listing a client's readings, copying one into a slot table,
 * listing its values by ear, deleting it, and naming it from its selection. Before each test a new
 * folder is filled with three diseases and the shared history rows, and only then is the data
 * module connected. The disease table is opened for every test but the history is not, so tests
 * that go through ConsultationReadings open it first. A load hands back the reading's levels in a
 * SelectionContext, the same type from which the label functions make their text.
 */
#include "tests/nivo/ConsultationHistory.h"
#include "tests/nivo/NivoDataTest.h"
#include "tests/nivo/NivoFixture.h"
#include "tests/support/TestSupport.h"

#include "nivo/ConsultationReadings.h"
#include "nivo/NivoTables.h"
#include "nivo/ReadingLabel.h"
#include "nivo/SelectionContext.h"
#include "nivo/TBases.h"

#include "platform/table/Table.h"

#include <QTest>

using namespace nivo;

using nivotest::kHistory;

class TestNivoConsultationData : public nivotest::DataTest
{
    Q_OBJECT

    static QVariantMap disease(int number, int group, const char *name)
    {
        // The braces give field and value pairs; ESP holds the same text in each row, so only
        // number, group and name tell the diseases apart.
        return {{"CD", number}, {"COD", group}, {"ESP", "GRUPO"}, {"ENF", name}};
    }

private slots:
    void init()
    {
        // A failed check returns from init at once, so the later steps can count on the folder and
        // the rows being there.
        QVERIFY(freshFolder());
        // Stored as 12, 5, 57, so that record order differs from the order by number, by name and
        // by group; deletedDiseaseHasNoName counts on 12 being the first record.
        fill(TableName::Diseases, {disease(12, 3, "ASMA"), disease(5, 1, "ACNE"), disease(57, 7, "ZUMBIDOS")});
        fill(TableName::History, nivotest::historyRows());
        QVERIFY(connectData());
        QVERIFY(m_bases->diseases()->open());
    }

    // The data module goes before the next init replaces the folder its tables lie in.
    void cleanup() { m_bases.reset(); }

    // The client's readings once each, in stored order, labelled; a reading
    // number shared with another client's reading stays with its client.
    void readingsOfAClient()
    {
        QVERIFY(m_bases->history()->open());
        ConsultationReadings readings(*m_bases);
        const QList<ConsultationReading> list = readings.readingsOf(1);
        QStringList lines;
        for (const ConsultationReading &reading : list)
            lines << reading.lineText();
        // Five spaces follow the number whatever its length, so 57 and 123456 do not line up in
        // columns. The last reading has no label and keeps the bare "PUNTOS " with its closing
        // space.
        QCOMPARE(lines, QStringList({"57     - 15/03/2024     - PUNTOS LOBULO",
                                     "60     - 15/03/2024     - PUNTOS ASMA",
                                     "123456     - 15/03/2024     - PUNTOS "}));
        QCOMPARE(list.at(2).number, 123456);
        // A client without readings gives an empty list.
        QVERIFY(readings.readingsOf(3).isEmpty());
    }

    void loadCopiesTheWholeReading_data()
    {
        // Each expected row is written as client, side, point and value, in the order the slot
        // must hold them.
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("client");
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("level2");
        QTest::newRow("57 into punts4") << 1 << 1 << 57 << QStringList{"1 D 028.C 40", "1 D 081.F1 20", "1 E 028.C 30"}
                                        << "14";
        QTest::newRow("60 into punts5") << 2 << 1 << 60 << QStringList{"1 D 023.C1 55", "1 E 023.C1 15"} << "12";
        QTest::newRow("six digits") << 1 << 1 << 123456 << QStringList{"1 E 000.0 90"} << "40";
        // Client 1 has the same number with a left value of 90 and level2 "40"; either of these
        // turning up here would mean the load had matched on the number alone.
        QTest::newRow("number shared: own rows") << 2 << 2 << 123456 << QStringList{"2 D 000.0 10"} << "";
    }

    void loadCopiesTheWholeReading()
    {
        QFETCH(int, which);
        QFETCH(int, client);
        QFETCH(int, number);
        QFETCH(QStringList, rows);
        QFETCH(QString, level2);
        QVERIFY(m_bases->history()->open());
        ConsultationReadings readings(*m_bases);
        SelectionContext context;
        // Puts reading 60 in the slot first, so rows or levels left over from it would spoil the
        // comparison below. In the row that loads 60 again, it shows that the rows are not
        // doubled.
        QVERIFY(readings.load(which, 1, 60, &context)); // replaced by the next load
        QVERIFY(readings.load(which, client, number, &context));
        QCOMPARE(context.level2, level2);
        platform::Table *slot = m_bases->slot(which);
        QStringList stored;
        // Walks the slot in the order it stands in after the load, without choosing an index, so
        // the row order is checked as well.
        for (slot->first(); !slot->eof(); slot->next())
            stored << QStringLiteral("%1 %2 %3 %4")
                          .arg(slot->asInteger("Codi_cli"))
                          .arg(slot->asString("lloc"), slot->asString("Num").trimmed())
                          .arg(slot->asInteger("Val1"));
        QCOMPARE(stored, rows);
        // The loop has run to the end, so this reads the number from wherever the table then
        // stands.
        QCOMPARE(slot->asInteger("lect"), number);
    }

    void loadOfAMissingNumberLeavesTheSlotEmpty()
    {
        QVERIFY(m_bases->history()->open());
        ConsultationReadings readings(*m_bases);
        SelectionContext context;
        QVERIFY(readings.load(1, 1, 57, &context));
        // A number that is not there gives a false result with an empty error text, which lets a
        // caller tell "not found" from a table that failed.
        const RecordResult missing = readings.load(1, 1, 12345, &context);
        QVERIFY(!missing);
        QVERIFY(missing.error.isEmpty());
        // The rows of reading 57 must be gone: a failed load empties the slot instead of leaving
        // the previous reading on show.
        QVERIFY(m_bases->slot(1)->isEmpty());
        // Reading 58 exists, but under client 2, as sideValuesLowestFirst shows by loading it.
        QVERIFY(!readings.load(1, 1, 58, &context)); // another client's reading
        QVERIFY(m_bases->slot(1)->isEmpty());
    }

    void sideValuesLowestFirst()
    {
        QVERIFY(m_bases->history()->open());
        ConsultationReadings readings(*m_bases);
        SelectionContext context;
        QStringList lines;
        QVERIFY(!readings.sideValues("D", &lines)); // nothing loaded
        QVERIFY(readings.load(1, 1, 57, &context));
        QVERIFY(readings.sideValues("D", &lines));
        // The slot holds 40 before 20 on this side, so the ascending order comes from sideValues
        // and not from the stored rows.
        QCOMPARE(lines, QStringList({"20 - Punto 081.F1", "40 - Punto 028.C"}));
        QVERIFY(readings.sideValues("E", &lines));
        QCOMPARE(lines, QStringList({"30 - Punto 028.C"}));
        // The slot keeps all its rows in their order for the charts.
        QCOMPARE(m_bases->slot(1)->recordCount(), 3);
        // The first row is still 028.C with 40; a slot left sorted by value would start with
        // 081.F1 and its 20.
        QCOMPARE(m_bases->slot(1)->asString("Num").trimmed(), QStringLiteral("028.C"));
        // A range left on one side would hide the other ear's rows from whoever reads the slot
        // next.
        QVERIFY(!m_bases->slot(1)->hasRange());
        // Only the right ear: the left list stays empty.
        QVERIFY(readings.load(1, 2, 58, &context));
        // The list still holds the left value of reading 57, so the call has to clear it. It
        // succeeds with no lines, unlike the call before any load, which returns false.
        QVERIFY(readings.sideValues("E", &lines));
        QVERIFY(lines.isEmpty());
    }

    // The client's rows of the number go; another client's reading with the
    // same number stays.
    void removeTakesOnlyTheClientsRows()
    {
        QVERIFY(m_bases->history()->open());
        ConsultationReadings readings(*m_bases);
        QVERIFY(readings.remove(1, 123456));
        const QList<QVariantMap> rows =
            testsupport::tableRows(data(), QLatin1String(TableName::History), {"Codi_cli", "lect"});
        // Client 1's reading 123456 has a single row, so exactly one row fewer is expected.
        QCOMPARE(rows.size(), int(std::size(kHistory)) - 1);
        QVERIFY(rows.contains(QVariantMap({{"Codi_cli", 2}, {"lect", 123456}})));
        QVERIFY(!rows.contains(QVariantMap({{"Codi_cli", 1}, {"lect", 123456}})));
        // Deleting it a second time finds nothing, which is reported like a missing load: false,
        // with no error text.
        const RecordResult again = readings.remove(1, 123456);
        QVERIFY(!again);
        QVERIFY(again.error.isEmpty());
    }

    void labels_data()
    {
        // The first level picks the kind and the others the entry within it: "4", "2", "4" is the
        // fourth entry of the second system group. Numbers past the end, unknown kinds and text
        // that is no number give an empty label.
        QTest::addColumn<QString>("level1");
        QTest::addColumn<QString>("level2");
        QTest::addColumn<QString>("level3");
        QTest::addColumn<QString>("label");
        QTest::newRow("single") << "1" << "" << "" << "VARIOS";
        QTest::newRow("disease") << "2" << "57" << "" << "ZUMBIDOS";
        // Number 40 is not among the three diseases init stores.
        QTest::newRow("disease gone") << "2" << "40" << "" << "";
        QTest::newRow("disease not a number") << "2" << "x" << "" << "";
        QTest::newRow("zone 1") << "3" << "1" << "" << "HELIX";
        QTest::newRow("zone 9") << "3" << "9" << "" << "CISURA INTERGTRÁGICA";
        QTest::newRow("zone 14") << "3" << "14" << "" << "LOBULO";
        QTest::newRow("zone 16") << "3" << "16" << "" << "";
        QTest::newRow("masters") << "4" << "1" << "" << "MAESTROS";
        QTest::newRow("system 2.4") << "4" << "2" << "4" << "Cabeza, cráneo y cara";
        QTest::newRow("system 3.5") << "4" << "3" << "5" << "glándulas endocrinas";
        QTest::newRow("system 4.3") << "4" << "4" << "3" << "corteza cerebral";
        QTest::newRow("system 5.4") << "4" << "5" << "4" << "funcionales europeos secundarios";
        // The fourth group ends before 4 while the fifth has a fourth entry, so the limit on
        // level3 depends on the group.
        QTest::newRow("system 4.4") << "4" << "4" << "4" << "";
        QTest::newRow("system 6") << "4" << "6" << "1" << "";
        QTest::newRow("family 1") << "5" << "1" << "" << "reflejos auricular universal";
        QTest::newRow("family 7") << "5" << "7" << "" << "Fase IV de Noguier";
        QTest::newRow("family 8") << "5" << "8" << "" << "";
        QTest::newRow("unknown kind") << "9" << "1" << "" << "";
        QTest::newRow("empty") << "" << "" << "" << "";
    }

    void labels()
    {
        QFETCH(QString, level1);
        QFETCH(QString, level2);
        QFETCH(QString, level3);
        QFETCH(QString, label);
        const SelectionContext context{level1, level2, level3};
        QCOMPARE(readingLabel(context, *m_bases->diseases()), label);
        // The title is the prefix plus the label even when the label is empty, so its closing
        // space stays.
        QCOMPARE(readingTitle(context, *m_bases->diseases()), QStringLiteral("PUNTOS ") + label);
    }

    // The reading window and the atlas leave the disease table on any index,
    // narrowed to a group, or closed; the label finds the disease all the
    // same and leaves the table where it was.
    void diseaseFoundWhateverTheTableShows_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<int>("rangeGroup"); // 0: no range
        QTest::addColumn<bool>("closed");
        QTest::newRow("record order") << "" << 0 << false;
        QTest::newRow("by name") << IndexName::DiseasesByName << 0 << false;
        QTest::newRow("by group") << IndexName::DiseasesByGroup << 0 << false;
        QTest::newRow("by number") << IndexName::DiseasesByNumber << 0 << false;
        // Group 3 holds disease 12 alone, so both 5 and 57, looked up below, lie outside the
        // range.
        QTest::newRow("other group") << IndexName::DiseasesByGroup << 3 << false;
        QTest::newRow("closed") << "" << 0 << true;
    }

    void diseaseFoundWhateverTheTableShows()
    {
        QFETCH(QString, index);
        QFETCH(int, rangeGroup);
        QFETCH(bool, closed);
        platform::Table *diseases = m_bases->diseases();
        // An empty name selects record order. The index has to be set before the range, which
        // works on the keys of the current index.
        QVERIFY(diseases->setIndexName(index));
        if (rangeGroup)
            QVERIFY(diseases->setRange(rangeGroup, rangeGroup));
        // Moves off the first row, so that a lookup which merely went back to the start would show
        // up in recNo.
        diseases->last();
        // Position and row count are taken before the table may be closed, and are compared only
        // when it stayed open.
        const int recNo = diseases->recNo();
        const int rows = diseases->recordCount();
        if (closed)
            diseases->close();

        QCOMPARE(diseaseName(*diseases, 5), QStringLiteral("ACNE"));
        QCOMPARE(readingLabel(SelectionContext::disease(57), *diseases), QStringLiteral("ZUMBIDOS"));
        QCOMPARE(readingTitle(SelectionContext::disease(99), *diseases), QStringLiteral("PUNTOS "));

        // A table found closed has to be closed again after the lookups.
        QCOMPARE(diseases->isActive(), !closed);
        if (!closed) {
            QCOMPARE(diseases->recNo(), recNo);
            QCOMPARE(diseases->recordCount(), rows);
            QCOMPARE(diseases->indexName(), index);
        }
    }

    // A deleted disease leaves no stale name behind.
    void deletedDiseaseHasNoName()
    {
        platform::Table *diseases = m_bases->diseases();
        // Looked up once before the deletion, so a name remembered from this call would be caught
        // below.
        QCOMPARE(diseaseName(*diseases, 12), QStringLiteral("ASMA"));
        diseases->first();
        QVERIFY(diseases->remove());
        QCOMPARE(readingTitle(SelectionContext::disease(12), *diseases), QStringLiteral("PUNTOS "));
    }
};

// Runs with a core application and no GUI. The class is declared in this source, so the moc output
// has to be included after it.
QTEST_GUILESS_MAIN(TestNivoConsultationData)
#include "tst_nivo_consultation_data.moc"
