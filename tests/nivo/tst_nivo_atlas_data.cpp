/*
 * Checks how ear readings become marks on the ear atlas and how the atlas page layout is kept in
 * the settings file. Each test starts on a fresh data folder whose catalogue and disease tables
 * are filled, connected and opened by init(). The overlay tests pass reading rows to AtlasData and
 * look at three results: the marks, the count per ear and the side list table it rewrites. The
 * other tests narrow or close the shared tables first, because AtlasData works on the same table
 * objects as its caller.
 */
#include "tests/nivo/NivoDataTest.h"
#include "tests/nivo/NivoFixture.h"
#include "tests/support/TestSupport.h"

#include "nivo/AtlasData.h"
#include "nivo/AtlasLayout.h"
#include "nivo/NivoTables.h"
#include "nivo/TBases.h"

#include "platform/table/Table.h"

#include <QDir>
#include <QTest>

using namespace nivo;

// Needed so that the lists can travel through the QVariant-based test columns of overlay_data()
// and be fetched again in overlay().
Q_DECLARE_METATYPE(QList<nivo::EarReadingRow>)
Q_DECLARE_METATYPE(QList<nivo::AtlasMark>)

namespace {

// Client and reading number are the same in each row, so the tests differ by ear, code and value
// alone. The name is built from the code, which lets the side list test expect "Punto 081.F1"
// without stating it here.
EarReadingRow row(EarSide side, const char *code, int value)
{
    EarReadingRow row;
    row.client = 4;
    row.reading = 9;
    row.side = side;
    row.pointCode = QLatin1String(code);
    row.pointName = QStringLiteral("Punto ") + QLatin1String(code);
    row.value = value;
    return row;
}

// Keys are column names of the catalogue table. CODI and ZO3 get one fixed value because the tests
// tell points apart by code and zone.
QVariantMap point(const char *code, const char *name, const char *zone)
{
    return {{"NUM", code}, {"PUNT", name}, {"ZO", zone}, {"CODI", "0"}, {"ZO3", "00"}};
}

} // namespace

class TestNivoAtlasData : public nivotest::DataTest
{
    Q_OBJECT

private slots:
    // The order matters: the tables are filled while nothing is connected, then connected, then
    // opened. Tests that need a closed table close it themselves.
    void init()
    {
        QVERIFY(freshFolder());
        // Six points, two of them in zone LO with 010.C first; browsingDropsTheNarrowings()
        // depends on both numbers and on that order.
        fill(TableName::Catalogue, {point("000.0", "Punto Cero", "CI"), point("028.C", "Dedos del Pie", "HX"),
                                    point("082.0", "Vesícula biliar", "CS"), point("081.F1", "Bazo", "CI"),
                                    point("010.C", "Lóbulo alto", "LO"), point("011.C", "Lóbulo bajo", "LO")});
        fill(TableName::Diseases, {{{"CD", 1}, {"COD", 2}, {"ESP", "Piel"}, {"ENF", "Acné"}},
                                   {{"CD", 2}, {"COD", 1}, {"ESP", "Dolor"}, {"ENF", "Cefalea"}}});
        QVERIFY(connectData());
        QVERIFY(m_bases->catalogue()->open());
        QVERIFY(m_bases->diseases()->open());
    }

    // Lets go of the tables before the next init() asks for a fresh folder.
    void cleanup() { m_bases.reset(); }

    void layoutFromSettings_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("page");
        QTest::newRow("no Test1 section") << QByteArray("[Clau]\r\nAcord=oK\r\n") << 0 << 0 << 0;
        QTest::newRow("no file") << QByteArray() << 0 << 0 << 0;
        QTest::newRow("stored") << QByteArray("[Test1]\r\nCon1=5\r\nCon2=3\r\nCon3=7\r\n") << 5 << 3 << 7;
        // Section and key names match in any case, and a negative number comes back as stored: -1
        // stays -1.
        QTest::newRow("any case") << QByteArray("[test1]\r\ncon1=1\r\nCON2=-1\r\ncon3=4\r\n") << 1 << -1 << 4;
        // A value that is no number, or is empty, reads as 0 without spoiling its neighbours: Con3
        // still gives 2.
        QTest::newRow("not a number") << QByteArray("[Test1]\r\nCon1=x\r\nCon2=\r\nCon3=2\r\n") << 0 << 0 << 2;
    }

    void layoutFromSettings()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, side);
        QFETCH(int, pictures);
        QFETCH(int, page);
        // Empty bytes stand for "no file": nothing is written, so read() meets a missing path and
        // must give zeros.
        if (!settings.isEmpty())
            QVERIFY(nivotest::writeSettings(folder(), settings));
        const AtlasLayout stored = AtlasLayout::read(nivotest::settingsPath(folder()));
        QCOMPARE(stored.side, side);
        QCOMPARE(stored.pictures, pictures);
        QCOMPARE(stored.page, page);
    }

    void layoutWrittenKeepsOtherKeys()
    {
        QVERIFY(nivotest::writeSettings(folder(), "[Clau]\r\nAcord=oK\r\n[Gray1]\r\nLbar=1\r\n"));
        const QString path = nivotest::settingsPath(folder());
        // The extra parentheses keep the commas inside the braces from being taken as macro
        // argument separators.
        QVERIFY((AtlasLayout{1, 4, 3}.write(path)));
        const AtlasLayout back = AtlasLayout::read(path);
        QCOMPARE(back.side, 1);
        QCOMPARE(back.pictures, 4);
        QCOMPARE(back.page, 3);
        // Read as raw bytes, not through AtlasLayout, to see that the keys of the other sections
        // survive the write.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("Acord=oK") && text.contains("Lbar=1") && text.contains("Con3=3"));
    }

    void layoutWriteFailureIsReported()
    {
        // A folder where the file should be cannot be replaced.
        const QString path = nivotest::settingsPath(folder());
        // Makes a directory under the settings file's own name.
        QVERIFY(QDir().mkpath(path));
        const shared::RecordResult written = AtlasLayout{1, 2, 3}.write(path);
        QVERIFY(!written);
        QVERIFY(!written.error.isEmpty());
    }

    void overlay_data()
    {
        using Marks = QList<AtlasMark>;
        // Expected marks list the right ear first and then the left, each in reading order,
        // although the first case mixes the ears in its input.
        QTest::addColumn<QList<EarReadingRow>>("rows");
        QTest::addColumn<Marks>("marks");
        QTest::addColumn<int>("count");
        QTest::newRow("three right, two left")
            << QList<EarReadingRow>{row(EarSide::Left, "000.0", 40), row(EarSide::Right, "000.0", 70),
                                    row(EarSide::Right, "028.C", 20), row(EarSide::Left, "081.F1", 55),
                                    row(EarSide::Right, "082.0", 90)}
            << Marks{{EarSide::Right, "000.0"}, {EarSide::Right, "028.C"}, {EarSide::Right, "082.0"},
                     {EarSide::Left, "000.0"}, {EarSide::Left, "081.F1"}}
            << 5;
        // The map then shows nothing for 082.0 on the left ear: it has a
        // right marker only; the mark still names the ear it was read on.
        QTest::newRow("one-sided code on the other ear")
            << QList<EarReadingRow>{row(EarSide::Left, "082.0", 30)} << Marks{{EarSide::Left, "082.0"}} << 1;
        // 999.X and the empty code have no catalogue row, so they give no mark, yet count() still
        // includes them: three rows, one mark.
        QTest::newRow("codes missing from the catalogue are counted only")
            << QList<EarReadingRow>{row(EarSide::Right, "999.X", 30), row(EarSide::Left, "", 10),
                                    row(EarSide::Left, "028.C", 50)}
            << Marks{{EarSide::Left, "028.C"}} << 3;
        QTest::newRow("empty reading") << QList<EarReadingRow>{} << Marks{} << 0;
    }

    void overlay()
    {
        QFETCH(QList<EarReadingRow>, rows);
        QFETCH(QList<AtlasMark>, marks);
        QFETCH(int, count);
        AtlasData atlas(*m_bases);
        shared::RecordResult sideList;
        const AtlasOverlay overlay = atlas.overlay(rows, &sideList);
        QVERIFY2(sideList, qPrintable(sideList.error));
        QCOMPARE(overlay.marks, marks);
        QCOMPARE(overlay.count(), count);
    }

    void overlayLeavesTheLeftEarInTheSideList()
    {
        // An old right-ear row that must be gone afterwards, which shows that the side list is
        // replaced and not appended to.
        fill(TableName::SideList, {{{"LLOC", "D"}, {"NUM", "001.C"}, {"PUNT", "viejo"}, {"Val1", 3}}});
        AtlasData atlas(*m_bases);
        shared::RecordResult sideList;
        // The overlay itself is of no interest here; the call is made for the table it writes.
        static_cast<void>(atlas.overlay({row(EarSide::Right, "028.C", 20), row(EarSide::Left, "081.F1", 55),
                                         row(EarSide::Left, "000.0", 40)},
                                        &sideList));
        QVERIFY(sideList);
        // The table must be closed again by the time overlay() returns; the rows are then read
        // back from the data folder.
        QVERIFY(!m_bases->sideList()->isActive());
        const QList<QVariantMap> left =
            testsupport::tableRows(data(), QLatin1String(TableName::SideList), {"LLOC", "NUM", "PUNT", "Val1"});
        // Just the two left-ear rows remain, in reading order: 081.F1 stays before 000.0, so they
        // are not sorted by code.
        QCOMPARE(left.size(), 2);
        QCOMPARE(left[0].value("LLOC").toString(), QStringLiteral("E"));
        QCOMPARE(left[0].value("NUM").toString().trimmed(), QStringLiteral("081.F1"));
        QCOMPARE(left[0].value("PUNT").toString().trimmed(), QStringLiteral("Punto 081.F1"));
        QCOMPARE(left[0].value("Val1").toInt(), 55);
        QCOMPARE(left[1].value("NUM").toString().trimmed(), QStringLiteral("000.0"));
    }

    void overlayDropsTheCatalogueNarrowing()
    {
        platform::Table *catalogue = m_bases->catalogue();
        QVERIFY(catalogue->setIndexName(QLatin1String(IndexName::CatalogueByZone)));
        // 028.C lies in zone HX, outside this range. Its mark can be found only if overlay() drops
        // the range before looking the code up.
        QVERIFY(catalogue->setRange(QStringLiteral("LO"), QStringLiteral("LO")));
        AtlasData atlas(*m_bases);
        shared::RecordResult sideList;
        const AtlasOverlay overlay = atlas.overlay({row(EarSide::Right, "028.C", 20)}, &sideList);
        QCOMPARE(overlay.marks.size(), 1);
        QVERIFY(!catalogue->hasRange());
        QCOMPARE(catalogue->indexName(), QLatin1String(IndexName::CatalogueByCode));
    }

    void overlayWithClosedTables()
    {
        m_bases->catalogue()->close();
        // With the file gone the catalogue cannot simply be opened again. The table is closed
        // first because a file in use may refuse removal.
        QVERIFY(QFile::remove(QDir(data()).filePath(QStringLiteral("punts6.DBF"))));
        AtlasData atlas(*m_bases);
        shared::RecordResult sideList;
        const AtlasOverlay overlay =
            atlas.overlay({row(EarSide::Right, "028.C", 20), row(EarSide::Left, "000.0", 40)}, &sideList);
        // The counts come from the rows and need no catalogue, so they hold even when marks and
        // side list fail.
        QCOMPARE(overlay.right, 1);
        QCOMPARE(overlay.left, 1);
        QVERIFY(overlay.marks.isEmpty());
        QVERIFY(!sideList);
        QVERIFY(!sideList.error.isEmpty());
        QVERIFY(!m_bases->catalogue()->isActive());
    }

    void browsingDropsTheNarrowings()
    {
        platform::Table *catalogue = m_bases->catalogue();
        platform::Table *diseases = m_bases->diseases();
        QVERIFY(catalogue->setIndexName(QLatin1String(IndexName::CatalogueByZone)));
        QVERIFY(catalogue->setRange(QStringLiteral("LO"), QStringLiteral("LO")));
        QVERIFY(diseases->setIndexName(QLatin1String(IndexName::DiseasesByGroup)));
        // Leaves a narrowing on the diseases too; both rows must be back after browsing starts.
        QVERIFY(diseases->setRange(2, 2));
        AtlasData atlas(*m_bases);
        atlas.browseFromStart();
        QCOMPARE(catalogue->recordCount(), 6);
        // The first row of the narrowing, kept when the order changes.
        QCOMPARE(catalogue->asString(QLatin1String(Field::PointCode)).trimmed(), QStringLiteral("010.C"));
        QVERIFY(!diseases->hasRange());
        QCOMPARE(diseases->recordCount(), 2);
        QCOMPARE(diseases->indexName(), QLatin1String(IndexName::DiseasesByName));
    }

    void browsingWithClosedTables()
    {
        m_bases->catalogue()->close();
        m_bases->diseases()->close();
        AtlasData atlas(*m_bases);
        // With both tables closed the call must return quietly and must not open them.
        atlas.browseFromStart();
        QVERIFY(!m_bases->catalogue()->isActive());
        QVERIFY(!m_bases->diseases()->isActive());
    }
};

// No widgets are used, so a core application is enough. The moc include has to follow because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestNivoAtlasData)
#include "tst_nivo_atlas_data.moc"
