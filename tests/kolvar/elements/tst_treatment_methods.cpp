/*
 * Feeds made-up readings to runMethod() and compares the marks it returns, then checks how
 * readTreatmentTable() loads TKIR.DBF. reading() and bothSides() build the values, table()
 * supplies records whose texts name their own record and field, and steps() flattens a result into
 * strings, so one expected line shows label, source field, colour and point together. The
 * threshold rows come in pairs on either side of a limit, so moving a limit by one breaks a row.
 * The expected lists are compared in order, so the sequence of marks is part of what is tested.
 */
#include "tests/support/TestSupport.h"

#include "kolvar/elements/ElementCharts.h"
#include "kolvar/elements/TreatmentMethods.h"

#include "platform/table/Table.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace kolvar;
using namespace kolvar::elements;

// Needed at global scope, before the class below uses ReadingValues in addColumn() and QFETCH().
Q_DECLARE_METATYPE(kolvar::elements::ReadingValues)

namespace {

using S = MeridianSlot;

// One changed reading: the side and slot it replaces, and the new value.
struct Value
{
    Side side;
    S slot;
    int value;
};

// Every slot at `base`, then the changes.
ReadingValues reading(int base, const QList<Value> &changes = {})
{
    ReadingValues values;
    values.left.fill(base);
    values.right.fill(base);
    // Changes apply in list order, so a later entry for the same side and slot replaces an earlier
    // one.
    for (const Value &change : changes)
        (change.side == Side::Left ? values.left : values.right)[size_t(slotIndex(change.slot))] = change.value;
    return values;
}

// The default base of 50 is neutral: the "all 50" row expects no method to be found, so any mark
// comes from the listed changes.
ReadingValues bothSides(const QList<std::pair<S, int>> &changes, int base = 50)
{
    QList<Value> list;
    for (const auto &[slot, value] : changes)
        list << Value{Side::Right, slot, value} << Value{Side::Left, slot, value};
    return reading(base, list);
}

// Record n's field F reads "n:F", so a label shows which field it took.
TreatmentTable table()
{
    // Records are numbered from 1 while the list counts from 0, so records[0] holds the "1:"
    // texts. The expected rows show which record a method reads: methods 0 and 1 read record 1,
    // methods 2 to 4 the record of their own number, method 5 records 5 and 6, and methods 6 to 8
    // records 7 to 9.
    TreatmentTable records;
    for (int n = 1; n <= TreatmentRecordCount; ++n) {
        TreatmentRecord record;
        for (int i = 1; i <= SlotCount; ++i) {
            for (const char *kind : {"_P", "_V"}) {
                // For n = 3 and slot C this makes the key "C_V" with the text "3:C_V".
                const QString field = slotCode(S(i)) + QLatin1String(kind);
                record.insert(field, QStringLiteral("%1:%2").arg(n).arg(field));
            }
        }
        records << record;
    }
    return records;
}

// A step as "label=text colour at x,y".
QStringList steps(const MethodResult &result)
{
    QStringList lines;
    for (const MarkStep &step : result.steps) {
        // A step without a label prints as "-" and its text is dropped. A full line looks like
        // "dt_Me3=1:P_P S 155,180"; the coordinates are missing when the step has no fill point.
        QString line = step.label.isEmpty() ? QStringLiteral("-") : step.label + QLatin1Char('=') + step.text;
        line += step.colour == MarkColour::Tonify ? QStringLiteral(" T") : QStringLiteral(" S");
        if (step.fill)
            line += QStringLiteral(" %1,%2").arg(step.fill->x()).arg(step.fill->y());
        lines << line;
    }
    return lines;
}

// Each method runs on its own with a fresh table, and the numbers come out in ascending order,
// which the expected lists must follow.
QList<int> foundMethods(const ReadingValues &values, bool colourBox)
{
    QList<int> found;
    for (int method = 0; method < MethodCount; ++method) {
        if (runMethod(method, values, table(), colourBox).found)
            found << method;
    }
    return found;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds, so
// column names there must match the QFETCH() names.
class TestTreatmentMethods : public QObject
{
    Q_OBJECT

private slots:
    // Which methods' circles show after the showing's run of all methods.
    void runAll_data()
    {
        QTest::addColumn<ReadingValues>("values");
        QTest::addColumn<bool>("colourBox");
        QTest::addColumn<QList<int>>("found");
        QTest::newRow("all 50") << reading(50) << true << QList<int>{};
        // 100 is inside the band that methods 2, 5 and 6 use and above the 60 of method 8, but
        // short of the 121 at which method 3 starts.
        QTest::newRow("all 100") << reading(100) << false << QList<int>{2, 5, 6, 8};
        QTest::newRow("all 20") << reading(20) << false << QList<int>{2, 5, 6, 7};
        // 5 is too low for the bands of methods 2, 5 and 6, so only method 3, which acts at 10,
        // and method 7, for values below 30, remain.
        QTest::newRow("all 5") << reading(5) << false << QList<int>{3, 7};
        QTest::newRow("all 150") << reading(150) << false << QList<int>{3, 8};
        QTest::newRow("all 70") << reading(70) << false << QList<int>{8};
        // Same values as the row before with the box on: method 1 now counts as found, so `found`
        // depends on the box as well as on the readings.
        QTest::newRow("all 70, Color") << reading(70) << true << QList<int>{1, 8};
        QTest::newRow("right P 100, left P 20")
            << reading(50, {{Side::Right, S::P, 100}, {Side::Left, S::P, 20}}) << false << QList<int>{0, 2};
    }

    void runAll()
    {
        QFETCH(ReadingValues, values);
        QFETCH(bool, colourBox);
        QFETCH(QList<int>, found);
        QCOMPARE(foundMethods(values, colourBox), found);
    }

    void methods_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<ReadingValues>("values");
        QTest::addColumn<bool>("colourBox");
        QTest::addColumn<QStringList>("steps");
        // Method 0: imbalanced when one side is above 60, the other below
        // 40, and they are more than 40 apart.
        QTest::newRow("0: 81 and 39") << 0 << reading(50, {{Side::Right, S::P, 81}, {Side::Left, S::P, 39}}) << false
                                      << QStringList{"dt_Me3=1:P_P S 155,180", "it_Me3=1:P_V T 155,180"};
        // 79 − 39 is exactly 40, which is not more than 40, so nothing is marked; 81 − 39 = 42 in
        // the row above is enough.
        QTest::newRow("0: 79 and 39") << 0 << reading(50, {{Side::Right, S::P, 79}, {Side::Left, S::P, 39}}) << false
                                      << QStringList{};
        // The gap of 50 is wide enough, but 60 is not above 60.
        QTest::newRow("0: 60 and 10") << 0 << reading(50, {{Side::Right, S::H, 60}, {Side::Left, S::H, 10}}) << false
                                      << QStringList{};
        // Method 1: bands LP and LV only; regions with "Color" alone.
        QTest::newRow("1: 60, 91, 40, 25")
            << 1 << bothSides({{S::P, 60}, {S::MC, 91}, {S::C, 40}, {S::ID, 25}}) << true << QStringList{};
        QTest::newRow("1: 61 and 39, Color") << 1 << reading(50, {{Side::Right, S::P, 61}, {Side::Left, S::R, 39}}) << true
                                             << QStringList{"dt_Me3=1:P_P S 155,180", "it_Ag3=1:R_V T 100,180"};
        // 90 and 26 are the outer ends of the two bands, as 91 and 25 in the first row of this
        // method mark nothing. With the box off the steps carry no coordinates.
        QTest::newRow("1: 90 and 26") << 1 << reading(50, {{Side::Right, S::E, 90}, {Side::Right, S::VB, 26}}) << false
                                      << QStringList{"dt_Ti2=1:E_P S", "dt_Ma2=1:VB_V T"};
        // Method 2: the son in band P, the mother in band V; the later
        // meridian's mark wins on a shared arrow.
        QTest::newRow("2: 120 and 11, shared arrow")
            << 2 << reading(50, {{Side::Right, S::P, 120}, {Side::Right, S::R, 11}}) << false
            << QStringList{"dt_Ag3=2:P_P S", "dt_Me3=2:R_V T", "- T 115,191"};
        // One step beyond the 120 and 11 that the row above accepts, so neither value marks
        // anything.
        QTest::newRow("2: 121 and 10") << 2 << bothSides({{S::P, 121}, {S::R, 10}}) << true << QStringList{};
        // Left-side labels start with "it_" where right-side ones start with "dt_". The second
        // step has no label and fills a further point in the same colour.
        QTest::newRow("2: Color, left") << 2 << reading(50, {{Side::Left, S::C, 100}}) << true
                                        << QStringList{"it_Ti3=2:C_P S 173,96", "- S 166,79"};
        // Method 3: the controlling element; GP tonify, GV sedate.
        QTest::newRow("3: 121, Color") << 3 << reading(50, {{Side::Right, S::H, 121}}) << true
                                       << QStringList{"dt_Me3=3:H_P T 155,180", "- T 93,118", "- T 144,155"};
        // Method 3 begins where the bands of method 2 end: 120 and 11 are still theirs, while 121
        // and 10 are its own.
        QTest::newRow("3: 120 and 11") << 3 << bothSides({{S::H, 120}, {S::P, 11}}) << true << QStringList{};
        // With the box off the labelled steps lose their points but the unlabelled ones keep
        // theirs. The labels of both sides come first, then the two points of each side.
        QTest::newRow("3: 10, both sides") << 3 << bothSides({{S::E, 10}}) << false
                                           << QStringList{"dt_Ma2=3:E_V S", "it_Ma2=3:E_V S", "- S 156,108",
                                                          "- S 98,108", "- S 156,108", "- S 98,108"};
        // Method 4: a full yin with an empty yang of one element, or the reverse.
        QTest::newRow("4: P 95, IG 20") << 4 << reading(50, {{Side::Right, S::P, 95}, {Side::Right, S::IG, 20}}) << false
                                        << QStringList{"dt_Me3=4:P_P S", "dt_Me2=4:IG_V T"};
        // P is as full as in the row above, but 26 is not low enough for its partner, and one half
        // alone marks nothing.
        QTest::newRow("4: P 95, IG 26") << 4 << reading(50, {{Side::Right, S::P, 95}, {Side::Right, S::IG, 26}}) << true
                                        << QStringList{};
        // The yin mark of R comes before the yang mark of V although V is listed first, so the
        // step order does not follow the order of the changes.
        QTest::newRow("4: V 100, R 15, Color") << 4 << reading(50, {{Side::Left, S::V, 100}, {Side::Left, S::R, 15}})
                                               << true << QStringList{"it_Ag3=4:R_V T 100,180", "it_Ag2=4:V_P S 90,195"};
        // Method 5: groups all in band P (record 5) or V (record 6).
        QTest::newRow("5: arm yang full")
            << 5 << reading(50, {{Side::Left, S::ID, 100}, {Side::Left, S::TC, 100}, {Side::Left, S::IG, 100}}) << false
            << QStringList{"it_Fu2a=5:TC_P S 136,49"};
        // 121 leaves the band, and a single value outside it is enough to drop the whole group.
        QTest::newRow("5: 121 breaks the group")
            << 5 << reading(50, {{Side::Left, S::ID, 100}, {Side::Left, S::TC, 100}, {Side::Left, S::IG, 121}})
            << false << QStringList{};
        // The text still comes from a _P field but the colour is Tonify, unlike the full arm yang
        // group, whose TC_P mark is Sedate.
        QTest::newRow("5: arm yin full colours TC")
            << 5 << reading(50, {{Side::Right, S::P, 100}, {Side::Right, S::MC, 100}, {Side::Right, S::C, 100}})
            << false << QStringList{"dt_Fu3a=5:MC_P T 136,49"};
        // An empty group reads record 6 instead of 5, hence the "6:" prefix.
        QTest::newRow("5: leg yin empty")
            << 5 << reading(50, {{Side::Right, S::BP, 20}, {Side::Right, S::H, 20}, {Side::Right, S::R, 20}})
            << false << QStringList{"dt_Ti3=6:H_V T 173,96"};
        // Method 6: all yang or all yin of a side.
        QTest::newRow("6: all 100 on the right") << 6 << reading(50, [] {
            // S(i) runs from 1 because slot numbers start there. Filling all twelve slots makes
            // both the yang and the yin of the side full, so two pairs of steps follow, and the
            // same two labels are marked first S, then T.
            QList<Value> right;
            for (int i = 1; i <= SlotCount; ++i)
                right << Value{Side::Right, S(i), 100};
            return right;
        }()) << false << QStringList{"dt_Fu2a=7:TC_P S 136,49", "dt_Ma2=7:VB_P S 58,94", "dt_Fu2a=7:MC_P T 136,49",
                                     "dt_Ma2=7:H_P T 58,94"};
        // The six yin slots are at 20 while the yang ones stay at 50, so only the yin pair of
        // marks appears.
        QTest::newRow("6: yin empty on the left")
            << 6 << reading(50, {{Side::Left, S::P, 20}, {Side::Left, S::MC, 20}, {Side::Left, S::C, 20},
                                 {Side::Left, S::BP, 20}, {Side::Left, S::H, 20}, {Side::Left, S::R, 20}})
            << false << QStringList{"it_Fu3a=7:MC_V T 136,68", "it_Ti3=7:BP_V T 173,96"};
        // Methods 7 and 8: every value of a side below 30, or above 60.
        QTest::newRow("7: right low") << 7 << reading(50, [] {
            // 29 is the highest value still below 30. The left side stays at 50 and adds no steps.
            QList<Value> right;
            for (int i = 1; i <= SlotCount; ++i)
                right << Value{Side::Right, S(i), 29};
            return right;
        }()) << false << QStringList{"dt_Ag2=8:V_P T 90,195", "dt_Ti2=8:E_P T", "dRM1=8:P_P T", "dRM2=8:MC_P T",
                                     "dRM3=8:C_P T", "dRM4=8:ID_P T", "- T 187,88"};
        // One slot at 30 on each side is enough to stop both sides, even though the other values
        // are 20.
        QTest::newRow("7: one 30") << 7 << reading(20, {{Side::Left, S::R, 30}, {Side::Right, S::P, 30}}) << false
                                   << QStringList{};
        // 61 just passes the limit on the left; the single 60 on the right keeps that whole side
        // unmarked.
        QTest::newRow("8: left high") << 8 << reading(61, {{Side::Right, S::C, 60}}) << false
                                      << QStringList{"it_Ti3=9:BP_P T 173,96", "it_Me3=9:P_P T 155,180",
                                                     "it_Ma3=9:H_P T 72,100", "it_Ag2=9:V_P T", "iRM1=9:E_P T",
                                                     "iRM2=9:C_P T", "iRM3=9:R_P T", "- T 90,195"};
    }

    void methods()
    {
        QFETCH(int, method);
        QFETCH(ReadingValues, values);
        QFETCH(bool, colourBox);
        QFETCH(QStringList, steps);
        // The `::` is needed because the fetched column `steps` hides the helper function of that
        // name.
        QCOMPARE(::steps(runMethod(method, values, table(), colourBox)), steps);
    }

    // With every value at 5, each meridian's emptiness point goes on the
    // label of the meridian that controls it; the later meridian wins.
    void controlTargets()
    {
        const MethodResult result = runMethod(3, reading(5), table(), false);
        // Writing to the same key again replaces the text, so the map ends with the last mark made
        // on each label, as the screen would if steps are applied in order.
        QMap<QString, QString> labels;
        for (const MarkStep &step : result.steps) {
            if (!step.label.isEmpty()) {
                labels[step.label] = step.text;
                QCOMPARE(step.colour, MarkColour::Sedate);
            }
        }
        QCOMPARE(labels.value("dt_Ag3"), QStringLiteral("3:C_V"));
        QCOMPARE(labels.value("dt_Ti3"), QStringLiteral("3:R_V"));
        QCOMPARE(labels.value("dt_Me2"), QStringLiteral("3:VB_V"));
        // 32 steps for each side, 64 in all. Marks that were later overwritten on a label count
        // too, because `steps` keeps them while `labels` does not.
        QCOMPARE(result.steps.size(), 2 * (12 + 20));
    }

    void shortTableMarksNothing()
    {
        // Values of 100 do trigger method 8 with the full table, as the "all 100" row shows, so
        // the empty result here comes from the missing ninth record, the one that method reads.
        TreatmentTable records = table();
        records.removeLast();
        QVERIFY(runMethod(8, reading(100), records, true).steps.isEmpty());
    }

    void readsTheTable_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("error");
        // An empty error stands for success; eight records are one short of the required number.
        QTest::newRow("nine") << 9 << QString();
        QTest::newRow("eight") << 8 << "La tabla TKIR.DBF tiene 8 registros y hacen falta 9.";
    }

    void readsTheTable()
    {
        QFETCH(int, records);
        QFETCH(QString, error);
        QTemporaryDir dir;
        platform::FieldList fields;
        // Two character fields for each slot, since the reader reports an error when one it needs
        // is absent.
        for (int i = 1; i <= SlotCount; ++i) {
            fields << platform::FieldDef{slotCode(S(i)) + "_P", 'C', 10} << platform::FieldDef{slotCode(S(i)) + "_V", 'C', 10};
        }
        QVERIFY(platform::Table::create(dir.filePath("TKIR.DBF"), fields));
        QList<QVariantMap> rows;
        // Only P_P and R_V get text. The other fields stay blank so that the E_V check below can
        // see how a blank is read.
        for (int n = 1; n <= records; ++n)
            rows << QVariantMap{{"P_P", QStringLiteral("+P%1").arg(n)}, {"R_V", QStringLiteral("-R%1").arg(n)}};
        QVERIFY(testsupport::fillTable(dir.path(), "TKIR.DBF", rows));
        platform::Table tkir;
        tkir.setDatabaseName(dir.path());
        tkir.setTableName("TKIR.DBF");
        TreatmentTable read;
        const RecordResult result = readTreatmentTable(tkir, read);
        QCOMPARE(result.error, error);
        // On an error the caller's table stays empty rather than holding the eight records that
        // were there.
        QCOMPARE(read.size(), error.isEmpty() ? 9 : 0);
        if (error.isEmpty()) {
            QCOMPARE(read[0].value("P_P"), QStringLiteral("+P1"));
            QCOMPARE(read[8].value("R_V"), QStringLiteral("-R9"));
            // A blank field comes back as an empty string, without padding spaces.
            QCOMPARE(read[8].value("E_V"), QString());
        }
    }

    // The table has no rows either, yet the error names a field, so the fields are checked before
    // the record count. P_V is the first one missing, right after the P_P that exists.
    void tableWithoutAField()
    {
        QTemporaryDir dir;
        QVERIFY(platform::Table::create(dir.filePath("TKIR.DBF"), {platform::FieldDef{"P_P", 'C', 10}}));
        platform::Table tkir;
        tkir.setDatabaseName(dir.path());
        tkir.setTableName("TKIR.DBF");
        TreatmentTable read;
        QCOMPARE(readTreatmentTable(tkir, read).error, QStringLiteral("A la tabla TKIR.DBF le falta el campo P_V."));
    }
};

// Runs with a core application and no GUI: the methods return marks as plain data, so no widget is
// needed to test them.
QTEST_GUILESS_MAIN(TestTreatmentMethods)
#include "tst_treatment_methods.moc"
