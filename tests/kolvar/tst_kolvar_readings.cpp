/*
 * Checks how readings are numbered, scaled, saved, listed, loaded and deleted, on tables in a data
 * folder made for each test. `ReadingInProgress` builds a working table from the 24-point
 * template, takes one value per row and appends the result to the history. `ReadingHistory` lists
 * and removes readings there, and copies one into either of two comparison slots. Both work on the
 * tables of one `TBases`, so a cursor moved or a field changed through `m_bases` is seen by them
 * as well. The remaining tests cover the point reference and the practice record, which use the
 * same `TBases`.
 */
#include "kolvar/KolvarTables.h"
#include "kolvar/PointReference.h"
#include "kolvar/PracticeRecord.h"
#include "kolvar/ReadingHistory.h"
#include "kolvar/ReadingInProgress.h"
#include "kolvar/TBases.h"

#include "platform/formats/Formats.h"
#include "platform/table/Table.h"

#include "tests/kolvar/KolvarDataFixture.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>


using namespace kolvar;

// Lets the data columns of `listing` carry a `QList<ReadingEntry>`, whose element type has to be
// known to Qt's meta-type system.
Q_DECLARE_METATYPE(ReadingEntry)

class TestReadings : public QObject
{
    Q_OBJECT

    kolvartest::DataFixture m_fixture;
    // Points at the fixture's own object, so it is set again after each `make`.
    TBases *m_bases = nullptr;

    void fill(const char *table, const QList<QVariantMap> &rows) { m_fixture.fill(table, rows); }
    QList<QVariantMap> rowsOf(const char *table, const QStringList &fields) const
    {
        return m_fixture.rowsOf(table, fields);
    }

    // The rows of one reading: point `i` (1-based) at `lloc` i, Val2 i * 10.
    static QList<QVariantMap> readingRows(int client, int number, int kind, const QDate &date, int points = 24)
    {
        // With fewer than 24 `points` this gives a short reading, enough for tests that look only
        // at numbers, dates or clients.
        QList<QVariantMap> rows;
        for (int i = 1; i <= points; ++i) {
            rows << QVariantMap{{Field::ClientCode, client}, {Field::Reading, number}, {Field::Place, i},
                                {Field::Date, date},         {Field::Kind, kind},      {Field::Value, i * 10},
                                {Field::PointName, QStringLiteral("P%1").arg(i)}};
        }
        return rows;
    }

    void fillTemplate(int points)
    {
        // The template is what `start` builds a reading from, so tests that start one have to fill
        // it first. A count other than 24 gives a template that must be refused.
        QList<QVariantMap> rows;
        for (int i = 1; i <= points; ++i) {
            rows << QVariantMap{{Field::Place, i}, {Field::Kind, int(ReadingKind::Ryodoraku)},
                                {Field::PointName, QStringLiteral("P%1").arg(i)},
                                {Field::ChineseName, QStringLiteral("Xue %1").arg(i)}};
        }
        fill(TableName::Template, rows);
    }

    static QList<int> places(platform::Table *table)
    {
        QList<int> values;
        // Leaves the cursor past the last row, so a check on a particular row has to move it
        // again.
        for (table->first(); !table->eof(); table->next())
            values << table->asInteger(QLatin1String(Field::Place));
        return values;
    }

private slots:
    void init()
    {
        QVERIFY2(m_fixture.make(), qPrintable(m_fixture.whyNot()));
        m_bases = &m_fixture.bases();
    }

    void cleanup() { m_fixture.clear(); }

    void numbering_data()
    {
        QTest::addColumn<QList<QVariantMap>>("history");
        QTest::addColumn<int>("expected");
        const QDate day(2025, 1, 2);
        QTest::newRow("first reading") << QList<QVariantMap>{} << 1;
        QTest::newRow("after the client's last") << readingRows(4, 3, 75, day, 2) << 4;
        // Client 4's own highest number is 5, but client 9 has an 8, so the next is 9. The rows
        // stand in the order 3, 8, 5, so counting on from the last row would give 6 instead.
        QTest::newRow("one sequence over all clients")
            << readingRows(4, 3, 75, day, 1) + readingRows(9, 8, 20, day, 1) + readingRows(4, 5, 75, day, 1) << 9;
        // Seven digits: a number cut to six significant ones on its way through a text would not
        // lead to 1234568.
        QTest::newRow("whole numbers") << readingRows(2, 1234567, 75, day, 1) << 1234568;
    }

    void numbering()
    {
        QFETCH(QList<QVariantMap>, history);
        QFETCH(int, expected);
        fill(TableName::Tclient, history);
        fillTemplate(ReadingPointCount);

        ReadingInProgress reading(*m_bases);
        const QDate today(2026, 5, 17);
        const RecordResult started = reading.start(4, today);
        QVERIFY2(started.ok, qPrintable(started.error));
        QCOMPARE(reading.number(), expected);

        platform::Table *tpunt = m_bases->readingInProgress();
        QCOMPARE(tpunt->recordCount(), ReadingPointCount);
        // `start` leaves the cursor on the first point, ready for the first value; record numbers
        // count from 1.
        QCOMPARE(tpunt->recNo(), 1);
        for (tpunt->first(); !tpunt->eof(); tpunt->next()) {
            QCOMPARE(tpunt->asInteger(QLatin1String(Field::ClientCode)), 4);
            QCOMPARE(tpunt->asInteger(QLatin1String(Field::Reading)), expected);
            QCOMPARE(tpunt->asDate(QLatin1String(Field::Date)), today);
            // Place and record number agree, so walking the working table goes through the points
            // in template order.
            QCOMPARE(tpunt->asInteger(QLatin1String(Field::Place)), tpunt->recNo());
        }
    }

    void templateMustHave24Points()
    {
        fillTemplate(23);
        ReadingInProgress reading(*m_bases);
        const RecordResult started = reading.start(4, QDate(2026, 5, 17));
        QVERIFY(!started.ok);
        QCOMPARE(started.error, QStringLiteral("La plantilla Ryodorak.dbf debe tener 24 puntos y tiene 23."));
        // A refused start assigns no number, and 0 stands for that.
        QCOMPARE(reading.number(), 0);
    }

    void scaling_data()
    {
        QTest::addColumn<qlonglong>("typed");
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("byMeridian");
        QTest::addColumn<int>("row");
        QTest::addColumn<qlonglong>("expected");
        QTest::newRow("full scale kept") << 123LL << 160 << false << 1 << 123LL;
        // 75 * 160 / 150 = 80, and in the next row 100 * 160 / 200 = 80: the typed value is
        // brought from its own scale to 160.
        QTest::newRow("150 to 160, half to even") << 75LL << 150 << false << 1 << 80LL;
        QTest::newRow("200 to 160") << 100LL << 200 << false << 1 << 80LL;
        // With `byMeridian` on, the row counts as well: the same 160 gives 133, 147 and 134 in
        // rows 1, 8 and 14. Row 8 falls on the right hand because the rows count from 1 in blocks
        // of six.
        QTest::newRow("P above 160") << 160LL << 160 << true << 1 << 133LL;
        QTest::newRow("MC right hand") << 160LL << 160 << true << 8 << 147LL;
        QTest::newRow("H below 160") << 160LL << 160 << true << 14 << 134LL;
    }

    void scaling()
    {
        QFETCH(qlonglong, typed);
        QFETCH(int, scale);
        QFETCH(bool, byMeridian);
        QFETCH(int, row);
        QFETCH(qlonglong, expected);
        QCOMPARE(ReadingInProgress::scaledValue(typed, scale, byMeridian, row), expected);
    }

    void storeAndSave()
    {
        // Two rows of a reading 6 of another client make the new reading number 7, and account for
        // the 2 added to the totals below.
        fill(TableName::Tclient, readingRows(9, 6, 20, QDate(2024, 1, 1), 2));
        fillTemplate(ReadingPointCount);
        ReadingInProgress reading(*m_bases);
        QVERIFY(reading.start(4, QDate(2026, 5, 17)).ok);

        platform::Table *tpunt = m_bases->readingInProgress();
        // A day later than the date given to `start`, so the date check below shows that the
        // moment of measuring is what gets stored.
        const QDateTime taken(QDate(2026, 5, 18), QTime(10, 7, 9));
        for (int row = 0; row < ReadingPointCount; ++row) {
            // `storeValue` writes to the row the cursor is on, so the row is set before each
            // value. The times are a second apart, which gives each row one of its own to compare.
            QVERIFY(tpunt->setRow(row));
            const RecordResult stored = reading.storeValue(100 + row, taken.addSecs(row));
            QVERIFY2(stored.ok, qPrintable(stored.error));
        }
        const RecordResult saved = reading.save();
        QVERIFY2(saved.ok, qPrintable(saved.error));
        // Appended to the history as it was open, its order kept up to date.
        platform::Table *history = m_bases->history();
        QVERIFY(history->isActive());
        QCOMPARE(history->indexName(), QLatin1String(IndexName::HistoryByReading));
        // In the order by reading number the last row must be one of the new reading's, which
        // shows that the index took in the appended rows.
        history->last();
        QCOMPARE(history->asInteger(QLatin1String(Field::Reading)), 7);
        QCOMPARE(history->recordCount(), 2 + ReadingPointCount);

        const QStringList fields{Field::ClientCode, Field::Reading, Field::Place, Field::Value,
                                 Field::Date,       Field::Time,    Field::ChineseName};
        const QList<QVariantMap> rows = rowsOf(TableName::Tclient, fields);
        QCOMPARE(rows.size(), 2 + ReadingPointCount);
        for (int row = 0; row < ReadingPointCount; ++row) {
            // Skips the two rows of client 9 that were there before; the saved points follow in
            // template order.
            const QVariantMap &saved = rows.at(2 + row);
            QCOMPARE(saved[Field::ClientCode].toInt(), 4);
            QCOMPARE(saved[Field::Reading].toInt(), 7);
            QCOMPARE(saved[Field::Place].toInt(), row + 1);
            QCOMPARE(saved[Field::Value].toInt(), 100 + row);
            QCOMPARE(saved[Field::Date].toDate(), taken.date());
            QCOMPARE(saved[Field::Time].toString().trimmed(), platform::formatTime(taken.addSecs(row).time()));
            QCOMPARE(saved[Field::ChineseName].toString().trimmed(), QStringLiteral("Xue %1").arg(row + 1));
        }
    }

    // Another copy of Kolvar stored reading 7 after this one was numbered 7:
    // the save takes 8, and reading 7 stays the other client's alone.
    void saveTakesTheNumberAgain()
    {
        fill(TableName::Tclient, readingRows(9, 6, 20, QDate(2024, 1, 1), 2));
        fillTemplate(ReadingPointCount);
        ReadingInProgress reading(*m_bases);
        QVERIFY(reading.start(4, QDate(2026, 5, 17)).ok);
        // Number 7 follows from the 6 already in the history, but it holds only until `save`,
        // which looks again.
        QCOMPARE(reading.number(), 7);
        // The history is open while the next line adds rows to its file, as a second program
        // would, so `save` must not rely on what was read at the start.
        QVERIFY(m_bases->history()->isActive());
        fill(TableName::Tclient, readingRows(9, 7, 20, QDate(2026, 5, 17), 3));

        const RecordResult saved = reading.save();
        QVERIFY2(saved.ok, qPrintable(saved.error));
        QCOMPARE(reading.number(), 8);
        QMap<int, QSet<int>> clientsOf;
        // Collects the clients found under each number; a number shared by two clients would show
        // as a set of two.
        for (const QVariantMap &row : rowsOf(TableName::Tclient, {Field::ClientCode, Field::Reading}))
            clientsOf[row[Field::Reading].toInt()].insert(row[Field::ClientCode].toInt());
        QCOMPARE(clientsOf.value(7), QSet<int>{9});
        QCOMPARE(clientsOf.value(8), QSet<int>{4});
        // Two rows of reading 6, three of reading 7 and the 24 new ones make 29: nothing was
        // overwritten.
        QCOMPARE(rowsOf(TableName::Tclient, {Field::Reading}).size(), 2 + 3 + ReadingPointCount);
    }

    // Each point of the reading with its picture, location and marker from
    // the point reference; a point the reference lacks shows only its label.
    void pointsShownFromTheReference()
    {
        QList<QVariantMap> rows;
        for (int i = 1; i <= ReadingPointCount; ++i) {
            rows << QVariantMap{{Field::Place, i}, {Field::Kind, int(ReadingKind::Free)},
                                {Field::PointName, QStringLiteral("P%1").arg(i)},
                                {Field::ChineseName, QStringLiteral("Xue %1").arg(i)},
                                {Field::PointKey, QStringLiteral("K%1").arg(i)}};
        }
        fill(TableName::Template, rows);
        // Only the key of the second point, K2, is in the reference, so one reading shows both the
        // found and the missing case.
        fill(TableName::Pbase, {{{Field::PointKey, "K2"}, {Field::Picture, "MANO"}, {Field::Location, "Entre los dedos"},
                                 {Field::MarkerX, 30}, {Field::MarkerY, 44}}});
        ReadingInProgress reading(*m_bases);
        QVERIFY(!reading.isActive());
        QVERIFY(reading.start(4, QDate(2026, 5, 17)).ok);
        QVERIFY(reading.isActive());
        // The kind is not passed to `start`; it comes from the template rows, which are marked as
        // free here.
        QCOMPARE(reading.kind(), int(ReadingKind::Free));
        const RecordResult opened = reading.openPointReference();
        QVERIFY2(opened.ok, qPrintable(opened.error));

        const ReadingPointView first = reading.currentPoint();
        QCOMPARE(first.label, QStringLiteral("P1 - Xue 1"));
        QVERIFY(!first.found);
        // Rows count from 0 here, so row 1 is the second point, P2 with key K2.
        QVERIFY(reading.goToRow(1).ok);
        const ReadingPointView second = reading.currentPoint();
        QVERIFY(second.found);
        QCOMPARE(second.picture.trimmed(), QStringLiteral("MANO"));
        QCOMPARE(second.location.trimmed(), QStringLiteral("Entre los dedos"));
        QCOMPARE(second.marker, QPoint(30, 44));
        // Also counted from 0: index 23 is the last point, and `goToRow` must refuse 24, one past
        // it.
        QCOMPARE(reading.pointNameAt(23).trimmed(), QStringLiteral("P24"));
        QVERIFY(!reading.goToRow(ReadingPointCount).ok);

        reading.close();
        QVERIFY(!reading.isActive());
    }

    void missingPointReferenceIsSaid()
    {
        QVERIFY(QFile::remove(QDir(m_fixture.data()).filePath(QStringLiteral("Pbase.DBF"))));
        // No reading has been started: the reference is opened by itself, and its failure has to
        // come back as a text.
        const RecordResult opened = ReadingInProgress(*m_bases).openPointReference();
        QVERIFY(!opened.ok);
        QVERIFY(!opened.error.isEmpty());
    }

    // The point browser's reference: opened with the practice record, each
    // point's picture, marker and key; closing leaves the practice open.
    void pointReferenceForTheBrowser()
    {
        fill(TableName::Pbase, {{{Field::PointKey, "05P1"}, {Field::Picture, " MANO "}, {Field::MarkerX, 0}},
                                {{Field::PointKey, "07IG4"}, {Field::Picture, "MANO"}, {Field::MarkerX, 30},
                                 {Field::MarkerY, 40}}});
        PointReference points(*m_bases);
        // With the table still closed there is no point to show, and asking is allowed.
        QVERIFY(!points.hasPoint());
        const RecordResult opened = points.open();
        QVERIFY2(opened.ok, qPrintable(opened.error));
        QVERIFY(m_bases->practice()->isActive());
        QVERIFY(points.hasPoint());
        const PointEntry first = points.current();
        // Compared without trimming, so `current` itself has to remove the spaces stored around "
        // MANO ".
        QCOMPARE(first.picture, QStringLiteral("MANO"));
        QCOMPARE(first.markerX, 0);
        // Only the start of the key is compared, which also holds if the field comes back padded.
        QCOMPARE(first.key.left(2), QStringLiteral("05"));
        // Moves the shared table directly; `current` keeps no position of its own and follows it.
        m_bases->pointReference()->next();
        const PointEntry second = points.current();
        QCOMPARE(QPoint(second.markerX, second.markerY), QPoint(30, 40));
        points.close();
        QVERIFY(!points.hasPoint());
        QVERIFY(m_bases->practice()->isActive());
    }

    // The main window's practice record: its settings by field, 0 while closed.
    void practiceSettingsByField()
    {
        PracticeRecord practice(*m_bases);
        QCOMPARE(practice.value(QLatin1String(PracticeField::FootToFoot)), 0);
        QVERIFY(practice.open().ok);
        platform::Table *centro = m_bases->practice();
        // Edit, set and post have to run in this order, and the chain stops at the first that
        // fails. The change goes through the table, past `practice`, so the next check shows that
        // `value` reads the current record.
        QVERIFY(centro->edit() && centro->setValue(QLatin1String(PracticeField::FootToFoot), 1) && centro->post());
        QCOMPARE(practice.value(QLatin1String(PracticeField::FootToFoot)), 1);
        practice.close();
        QVERIFY(!centro->isActive());
        // Removed after `close`, so that opening again has to go to the disk and finds nothing
        // there.
        QVERIFY(QFile::remove(QDir(m_fixture.data()).filePath(QStringLiteral("Centro.DBF"))));
        const RecordResult reopened = practice.open();
        QVERIFY(!reopened.ok);
        QVERIFY(!reopened.error.isEmpty());
    }

    // The gauge style the practice record keeps, once it is open.
    void gaugeStyleFromThePractice()
    {
        ReadingInProgress reading(*m_bases);
        // Empty rather than 0 while the practice record is closed, so a caller can tell "not
        // known" from a stored style.
        QCOMPARE(reading.gaugeStyle(), std::nullopt);
        platform::Table *centro = m_bases->practice();
        QVERIFY(centro->open());
        QVERIFY(centro->edit() && centro->setValue(QLatin1String(PracticeField::GaugeStyle), 3) && centro->post());
        QCOMPARE(reading.gaugeStyle(), std::optional<int>(3));
    }

    // The consultation opens the history by reading number, opens again the
    // slots a reading was loaded into, and closes them all.
    void historyAndSlotsOpenedAndClosed()
    {
        // Reading 9 is written before reading 2, so finding 2 on the first row below shows that
        // the index decides the order, not the file.
        fill(TableName::Tclient, readingRows(3, 9, 75, QDate(2024, 1, 1), 24) + readingRows(4, 2, 75, QDate(2024, 3, 1), 24));
        ReadingHistory history(*m_bases);
        const RecordResult opened = history.open();
        QVERIFY2(opened.ok, qPrintable(opened.error));
        QCOMPARE(m_bases->history()->indexName(), QLatin1String(IndexName::HistoryByReading));
        m_bases->history()->first();
        QCOMPARE(m_bases->history()->asInteger(QLatin1String(Field::Reading)), 2);
        QVERIFY(history.load(2, 9).ok);
        history.closeSlot(2);
        QVERIFY(!m_bases->loaded2()->isActive() && !m_bases->lateral2()->isActive());
        // Nothing is loaded again in between: the 24 rows and client 3 must come from what the
        // earlier load left in the slot's tables.
        const RecordResult reopened = history.reopenSlot(2);
        QVERIFY2(reopened.ok, qPrintable(reopened.error));
        QCOMPARE(m_bases->loaded2()->recordCount(), 24);
        QCOMPARE(m_bases->loaded2()->asInteger(QLatin1String(Field::ClientCode)), 3);
        QCOMPARE(m_bases->lateral2()->recordCount(), 24);

        // Slot 1 was never loaded in this test, and closing has to cope with that as well.
        history.close();
        for (platform::Table *table : {m_bases->history(), m_bases->loaded1(), m_bases->lateral1(),
                                       m_bases->loaded2(), m_bases->lateral2()})
            QVERIFY(!table->isActive());
    }

    void listing_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QList<ReadingEntry>>("expected");
        // Each reading is expected once, although it has several rows, and by rising number. The
        // long number checks again that no digit is lost.
        QTest::newRow("Ryodoraku") << int(ReadingGroup::Ryodoraku)
                                   << QList<ReadingEntry>{{2, QDate(2024, 3, 1), 75}, {1234567, QDate(2025, 1, 9), 75}};
        QTest::newRow("free and personal")
            << int(ReadingGroup::FreeAndPersonal)
            << QList<ReadingEntry>{{5, QDate(2024, 4, 2), 20}, {7, QDate(2024, 6, 3), 99}};
    }

    void listing()
    {
        QFETCH(int, group);
        QFETCH(QList<ReadingEntry>, expected);
        // Beside client 4's expected readings there are those of clients 3 and 5, which must not
        // appear, and a reading 8 of kind 33, which belongs to neither of the two groups.
        fill(TableName::Tclient, readingRows(3, 1, 75, QDate(2024, 1, 1), 2) + readingRows(4, 2, 75, QDate(2024, 3, 1), 3)
                                     + readingRows(3, 4, 20, QDate(2024, 3, 2), 1)
                                     + readingRows(4, 5, 20, QDate(2024, 4, 2), 2)
                                     + readingRows(4, 7, 99, QDate(2024, 6, 3), 2)
                                     + readingRows(4, 8, 33, QDate(2024, 6, 4), 1)
                                     + readingRows(4, 1234567, 75, QDate(2025, 1, 9), 2)
                                     + readingRows(5, 9, 75, QDate(2025, 2, 1), 1));
        QVERIFY(m_bases->history()->open());
        ReadingHistory history(*m_bases);
        QCOMPARE(history.readingsOf(4, ReadingGroup(group)), expected);
        // Client 6 has no readings, which gives an empty list.
        QVERIFY(history.readingsOf(6, ReadingGroup(group)).isEmpty());
    }

    void loadIntoComparison_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("first slot: Tpunt2 and Tpunt3") << 1;
        QTest::newRow("second slot: Tpunt1 and Tpunt4") << 2;
    }

    void loadIntoComparison()
    {
        QFETCH(int, which);
        fill(TableName::Tclient, readingRows(3, 1, 75, QDate(2024, 1, 1), 24) + readingRows(4, 2, 75, QDate(2024, 3, 1), 24));
        QVERIFY(m_bases->history()->open());
        ReadingHistory history(*m_bases);
        const RecordResult loaded = history.load(which, 2);
        QVERIFY2(loaded.ok, qPrintable(loaded.error));

        // The slot number selects a pair of tables: the reading as it was stored, and the same
        // points with left and right side by side.
        const TBases::Comparison slot = m_bases->comparison(which);
        QCOMPARE(slot.reading, which == 1 ? m_bases->loaded1() : m_bases->loaded2());
        QCOMPARE(slot.lateral, which == 1 ? m_bases->lateral1() : m_bases->lateral2());
        QList<int> stored;
        for (int i = 1; i <= 24; ++i)
            stored << i;
        QCOMPARE(places(slot.reading), stored);
        // Each left point is followed by the right one six places on: 1 and 7 up to 6 and 12 for
        // the hands, then 13 and 19 up to 18 and 24 for the feet.
        QCOMPARE(places(slot.lateral), (QList<int>{1,  7,  2,  8,  3,  9,  4,  10, 5,  11, 6,  12,
                                                   13, 19, 14, 20, 15, 21, 16, 22, 17, 23, 18, 24}));
        for (slot.reading->first(); !slot.reading->eof(); slot.reading->next())
            QCOMPARE(slot.reading->asInteger(QLatin1String(Field::ClientCode)), 4);

        // Loading again replaces what the slot held.
        QVERIFY(history.load(which, 1).ok);
        // 24 rows and not 48: the second load empties the slot before it fills it. Client 3 in the
        // first field below confirms that these are the rows of reading 1.
        QCOMPARE(slot.reading->recordCount(), 24);
        QCOMPARE(slot.lateral->recordCount(), 24);
        QCOMPARE(slot.reading->asInteger(QLatin1String(Field::ClientCode)), 3);
    }

    void loadUnknownNumberIsQuiet()
    {
        fill(TableName::Tclient, readingRows(3, 1, 75, QDate(2024, 1, 1), 24));
        QVERIFY(m_bases->history()->open());
        const RecordResult loaded = ReadingHistory(*m_bases).load(1, 42);
        // Not ok but without a text means that there is no such reading; a table that fails comes
        // with an error text. Callers can so stay silent in the first case and report the second.
        QVERIFY(!loaded.ok);
        QVERIFY(loaded.error.isEmpty());
    }

    void deletion()
    {
        // Number 5 carried by two clients: only the chosen client's rows go.
        fill(TableName::Tclient, readingRows(4, 5, 75, QDate(2024, 1, 1), 3) + readingRows(3, 5, 75, QDate(2024, 1, 1), 2)
                                     + readingRows(4, 6, 75, QDate(2024, 1, 2), 2));
        QVERIFY(m_bases->history()->open());
        ReadingHistory history(*m_bases);
        const RecordResult removed = history.remove(4, 5);
        QVERIFY2(removed.ok, qPrintable(removed.error));
        // Closed before the file is read back, so that the removal is judged by what was left on
        // disk.
        m_bases->history()->close();

        QList<QPair<int, int>> left;
        for (const QVariantMap &row : rowsOf(TableName::Tclient, {Field::ClientCode, Field::Reading}))
            left << qMakePair(row[Field::ClientCode].toInt(), row[Field::Reading].toInt());
        // Of the seven rows the three of client 4's reading 5 are gone. Client 3 keeps its own
        // reading 5, and client 4 keeps reading 6.
        QCOMPARE(left, (QList<QPair<int, int>>{{3, 5}, {3, 5}, {4, 6}, {4, 6}}));

        QVERIFY(m_bases->history()->open());
        // Removing a number the client does not have is answered like loading an unknown one: not
        // ok, and no text.
        const RecordResult missing = history.remove(4, 42);
        QVERIFY(!missing.ok);
        QVERIFY(missing.error.isEmpty());
    }
};

// Tables and records need no GUI application, so the main without one is used.
QTEST_GUILESS_MAIN(TestReadings)
#include "tst_kolvar_readings.moc"
