/*
 * Checks the calculations behind the element pages against fixed expected values, mostly by
 * calling free functions with small tables of edge cases. Tests of stored readings and colours
 * first make a program folder through the shared fixture, write rows or settings into it and read
 * them back; the fixture is cleared after every test. Pictures for the region, ink and label tests
 * are painted in memory, so no window is needed.
 */
#include "tests/kolvar/KolvarDataFixture.h"

#include "kolvar/KolvarTables.h"
#include "kolvar/elements/ElementBands.h"
#include "kolvar/elements/ElementCharts.h"
#include "kolvar/elements/ElementProfile.h"
#include "kolvar/elements/PointLookup.h"

#include "platform/settings/IniFile.h"
#include "platform/table/Table.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace kolvar;
using namespace kolvar::elements;

// Data columns travel through Qt's metatype system, which these two enums join here. The macro has
// to stand outside any namespace, hence the full names.
Q_DECLARE_METATYPE(kolvar::elements::Band)
Q_DECLARE_METATYPE(kolvar::elements::LabelMode)

namespace {

SideValues filled(int value)
{
    // A fresh SideValues is filled completely, so tests need to set only the slots that differ
    // from the common value.
    SideValues values;
    values.fill(value);
    return values;
}

int at(const SideValues &values, MeridianSlot slot)
{
    // Slots count from 1 and the array from 0; slotIndex() makes the step, so tests never index by
    // the bare slot number.
    return values[size_t(slotIndex(slot))];
}

void set(SideValues &values, MeridianSlot slot, int value)
{
    values[size_t(slotIndex(slot))] = value;
}

} // namespace

class TestElementsData : public QObject
{
    Q_OBJECT

    kolvartest::DataFixture m_fixture;

    // A reading in Tpunt2 whose row n holds `values[n]`.
    void storeReading(const QList<int> &values, const QString &time = QStringLiteral("10:15:00"))
    {
        // One row per value under the same reading number, date and time. No point name is stored,
        // so only the order of the rows tells which point a value belongs to; a list of 23 values
        // makes a reading that is one row short.
        QList<QVariantMap> rows;
        for (int row = 0; row < values.size(); ++row) {
            rows << QVariantMap{{Field::Reading, 7}, {Field::Date, QDate(2024, 3, 15)}, {Field::Time, time},
                                {Field::Value, values[row]}};
        }
        m_fixture.fill(TableName::Tpunt2, rows);
    }

    // The path lies in the fixture's folder, so the test must have called make() first.
    QString settingsFile() const { return m_fixture.path(QStringLiteral("Reg_Kolvar.INI")); }

private slots:
    // Runs after tests that never made a folder too, so clearing an unused fixture has to be
    // harmless.
    void cleanup() { m_fixture.clear(); }

    void bands_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<Band>("band");
        QTest::addColumn<QString>("code");
        const struct
        {
            // Both ends of a band are listed, so a limit moved by one fails: 91 and 120 are P,
            // while 90 is already LP and 121 GP. Zero and negative values fall in GV.
            QList<int> values;
            Band band;
            const char *code;
        } cases[] = {{{121, 200}, Band::GP, "GP"}, {{120, 91}, Band::P, "P"},   {{90, 61}, Band::LP, "LP"},
                     {{60, 40}, Band::N, "N"},     {{39, 26}, Band::LV, "LV"}, {{25, 11}, Band::V, "V"},
                     {{10, 0, -5}, Band::GV, "GV"}};
        for (const auto &c : cases) {
            for (int value : c.values)
                QTest::addRow("%d", value) << value << c.band << QString::fromLatin1(c.code);
        }
    }

    void bands()
    {
        QFETCH(int, value);
        QFETCH(Band, band);
        QFETCH(QString, code);
        // The band is checked apart from its code, so a failure shows whether the limits or the
        // naming went wrong.
        QCOMPARE(bandOf(value), band);
        QCOMPARE(bandCode(bandOf(value)), code);
    }

    // The hands come in slot order, the feet BP, H, R, V, VB, E go to the
    // slots 7, 8, 12, 11, 10, 9.
    void rowsFillTheirSlots()
    {
        QVERIFY2(m_fixture.make(), qPrintable(m_fixture.whyNot())); // a program folder for its files
        QList<int> values;
        // Distinct values make a misplaced row visible. Rows 0 to 5 are the left hand, 6 to 11 the
        // right hand, 12 to 17 the left foot and 18 to 23 the right foot.
        for (int row = 0; row < 24; ++row)
            values << 100 + row;
        // The left foot gets 50 to 55 in the order BP, H, R, V, VB, E. In slot order that reads
        // 50, 51, 55, 54, 53, 52, because E, VB, V and R are stored in the opposite direction.
        values[12] = 50, values[13] = 51, values[14] = 52, values[15] = 53, values[16] = 54, values[17] = 55;
        storeReading(values);
        platform::Table *table = m_fixture.bases().loaded1();
        QVERIFY(table->open());
        ReadingValues read;
        QVERIFY(readValues(*table, read));
        QCOMPARE(QList<int>(read.left.begin(), read.left.end()),
                 (QList<int>{100, 101, 102, 103, 104, 105, 50, 51, 55, 54, 53, 52}));
        // The right foot is turned round in the same way: rows 18 to 23 hold 118 to 123 and come
        // out as 118, 119, 123, 122, 121, 120.
        QCOMPARE(QList<int>(read.right.begin(), read.right.end()),
                 (QList<int>{106, 107, 108, 109, 110, 111, 118, 119, 123, 122, 121, 120}));
        QCOMPARE(read.date, QStringLiteral("15/03/2024"));
        QCOMPARE(read.time.trimmed(), QStringLiteral("10:15:00"));
    }

    void shortOrClosedReadingGivesItsReason()
    {
        QVERIFY2(m_fixture.make(), qPrintable(m_fixture.whyNot())); // a program folder for its files
        storeReading(QList<int>(23, 70));
        platform::Table *table = m_fixture.bases().loaded1();
        ReadingValues read;
        // A mark that no stored row contains, as those hold 70. If it is still there at the end,
        // neither failed call has touched the caller's values.
        read.left.fill(5);
        // The table has not been opened yet, and this must give a message for the user instead of
        // an empty reading.
        const RecordResult closed = readValues(*table, read);
        QVERIFY(!closed);
        QCOMPARE(closed.error, QStringLiteral("Elegir Nombre Consultante y Lectura"));
        QVERIFY(table->open());
        const RecordResult shortReading = readValues(*table, read);
        QVERIFY(!shortReading);
        // The message names the number of rows found, here one fewer than the 24 a reading needs.
        QVERIFY(shortReading.error.contains(QStringLiteral("23 puntos")));
        QCOMPARE(at(read.left, MeridianSlot::P), 5); // nothing half read
    }

    void radarRadii_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("radius");
        // The radius is value * 125 / 160, rounded. 80 gives 62.5 and goes to the even 62, 50
        // gives 39.06 and becomes 39.
        QTest::newRow("full scale") << 160 << 125;
        QTest::newRow("half, 62.5 to even") << 80 << 62;
        // 200 gives 156.25 and so 156: values above the scale are drawn beyond the outer ring and
        // not cut off at 125.
        QTest::newRow("past the outer ring") << 200 << 156;
        QTest::newRow("50") << 50 << 39;
    }

    void radarRadii()
    {
        QFETCH(int, value);
        QFETCH(int, radius);
        QCOMPARE(Radar::radius(value), radius);
    }

    // All values 50: a regular 12-gon of radius 39; the corners on the axes
    // through the centre may land one pixel off the exact value.
    void radarCorners()
    {
        const int r = Radar::radius(50);
        for (int i = 1; i <= SlotCount; ++i) {
            // Slots stand 30 degrees apart, clockwise from the top, around the centre (175, 175).
            // Screen y grows downwards, so the cosine is subtracted.
            const double a = i * 30 * std::numbers::pi / 180;
            const QPoint corner = Radar::corner(MeridianSlot(i), r);
            // The allowance is one pixel, with a trace more so that floating-point noise does not
            // fail a corner exactly one pixel off.
            QVERIFY2(std::abs(corner.x() - (175 + 39 * std::sin(a))) < 1.0001, qPrintable(QString::number(i)));
            QVERIFY2(std::abs(corner.y() - (175 - 39 * std::cos(a))) < 1.0001, qPrintable(QString::number(i)));
        }
        // Slot 12 points straight up; its sine is a hair off zero.
        QCOMPARE(Radar::corner(MeridianSlot::R, 125).y(), 50);
        QVERIFY(std::abs(Radar::corner(MeridianSlot::R, 125).x() - 175) <= 1);
        // The exact height is 194.5 and the expected pixel 194, so this fixes how a half is
        // resolved, which the loose check above would not notice.
        QCOMPARE(Radar::corner(MeridianSlot::ID, 39).y(), 175 + 19); // cos 120 = -0.5
    }

    void alterations()
    {
        // All values 50 lie in the normal band and give no lines; the two empty members are the
        // date and time, which play no part here.
        ReadingValues values{filled(50), filled(50), {}, {}};
        QVERIFY(alterationLines(values).isEmpty());
        set(values.left, MeridianSlot::P, 95);
        set(values.right, MeridianSlot::BP, 10);
        set(values.left, MeridianSlot::BP, 130);
        set(values.right, MeridianSlot::R, 39);
        // The left side comes first and each side follows slot order, whatever order the values
        // were set in. Slot BP has a name per side: Bazo on the left, Pancreas on the right.
        QCOMPARE(alterationLines(values), (QStringList{QStringLiteral("izq. - Pulmón: 95 (P)"),
                                                       QStringLiteral("izq. - Bazo: 130 (GP)"),
                                                       QStringLiteral("der. - Pancreas: 10 (GV)"),
                                                       QStringLiteral("der. - Riñón: 39 (LV)")}));
    }

    void elementLabels_data()
    {
        QTest::addColumn<LabelMode>("mode");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("fireLabels"); // MC, C, ID, TC
        // In colour mode the captions are bare names and the labels empty, since the colour alone
        // carries the value.
        QTest::newRow("Color") << LabelMode::Colour
                               << QStringList{"Fuego", "Tierra", "Metal", "Agua", "Madera"}
                               << QStringList{"", "", "", ""};
        // Apart from fire the captions are plain sums: earth 50 + 50, metal 122 + 0, water 11 +
        // 10, wood 125 + 125.
        QTest::newRow("Valor") << LabelMode::Value
                               << QStringList{"Fuego 150", "Tierra 100", "Metal 122", "Agua 21", "Madera 250"}
                               << QStringList{"91", "90", "61", "60"};
        // 91 is P, while 90 and 61 are both LP. 60 falls in the normal band, which gets an empty
        // label instead of "N".
        QTest::newRow("Etiqueta") << LabelMode::Code
                                  << QStringList{"Fuego", "Tierra", "Metal", "Agua", "Madera"}
                                  << QStringList{"P", "LP", "LP", ""};
    }

    // Fire sums the rounded means of MC with C and TC with ID, halves to
    // even: Round(90.5) + Round(60.5) = 90 + 60.
    void elementLabels()
    {
        QFETCH(LabelMode, mode);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, fireLabels);
        // Earth is not set below, so its two slots keep 50 and account for the 100 in its caption.
        SideValues values = filled(50);
        set(values, MeridianSlot::MC, 91);
        set(values, MeridianSlot::C, 90);
        set(values, MeridianSlot::TC, 60);
        set(values, MeridianSlot::ID, 61);
        set(values, MeridianSlot::P, 122);
        set(values, MeridianSlot::IG, 0);
        set(values, MeridianSlot::V, 11);
        set(values, MeridianSlot::R, 10);
        set(values, MeridianSlot::H, 125);
        set(values, MeridianSlot::VB, 125);
        QStringList texts;
        for (const ElementGroup &group : elementGroups())
            texts << elementCaption(group, values, mode);
        QCOMPARE(texts, captions);
        QStringList fire;
        // The first member of a label entry is its slot. Fire is the first group, so its four
        // labels cover three bands with values on their limits.
        for (const auto &label : elementGroups().first().labels)
            fire << valueLabel(at(values, label.first), mode);
        QCOMPARE(fire, fireLabels);
    }

    void organClock_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("tiempoL");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("fullness");
        QTest::addColumn<QString>("emptiness");
        QTest::newRow("00:30 is 24") << "00:30:00" << 0 << 24 << "Vesícula biliar" << "Corazón";
        // The result wraps round midnight: 1 - 2 is -1 and becomes 23. In the same way 1 - 1 is 0
        // and becomes 24, as the clock has no hour 0.
        QTest::newRow("01:10 less 2") << "01:10:00" << 2 << 23 << "Vesícula biliar" << "Corazón";
        // Minutes are dropped and not rounded: 13:45 counts as 13, less 1 is 12. The two organs
        // are those of hour 24 exchanged, as they stand opposite each other on the clock.
        QTest::newRow("13:45 less 1") << "13:45:00" << 1 << 12 << "Corazón" << "Vesícula biliar";
        // A time with a single-digit hour is shorter, so the hour cannot be taken as two fixed
        // characters.
        QTest::newRow("seven characters") << "9:05:03" << 0 << 9 << "Bazo-Pancreas" << "Endocrino";
        QTest::newRow("01:00 less 1") << "01:00:00" << 1 << 24 << "Vesícula biliar" << "Corazón";
        QTest::newRow("03:59") << "03:59:59" << 0 << 3 << "Pulmón" << "Vejiga";
        QTest::newRow("19:00") << "19:00:00" << 0 << 19 << "Maestro Corazón" << "Estómago";
        // The hour is returned as it stands, but it has no place on the clock, so clockTexts()
        // must answer with nothing.
        QTest::newRow("past 24") << "26:00:00" << 0 << 26 << "" << "";
    }

    void organClock()
    {
        QFETCH(QString, time);
        QFETCH(int, tiempoL);
        QFETCH(int, hour);
        QFETCH(QString, fullness);
        QFETCH(QString, emptiness);
        QCOMPARE(clockHour(time, tiempoL), std::optional<int>(hour));
        const auto texts = clockTexts(hour);
        // An empty expected name stands for no texts at all, so presence is compared before the
        // contents are read from the optional.
        QCOMPARE(texts.has_value(), !fullness.isEmpty());
        if (texts) {
            QCOMPARE(texts->first, QStringLiteral("Meridiano en Plenitud: ") + fullness);
            QCOMPARE(texts->second, QStringLiteral("Meridiano en Vacio: ") + emptiness);
        }
    }

    void clockTimeThatIsNoNumber()
    {
        // Text without a readable hour gives no value, which callers can tell apart from a real
        // hour. The empty string covers a reading stored without a time.
        QCOMPARE(clockHour(QStringLiteral("xx:00:00"), 0), std::nullopt);
        QCOMPARE(clockHour(QString(), 0), std::nullopt);
    }

    void emotions_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("emotion");
        // The neutral range runs from 26 to 90 inclusive, wider than the normal band: LV and LP
        // values count as no emotion, and only V, GV, P and GP values do.
        QTest::newRow("90") << 90 << int(Emotion::None);
        QTest::newRow("26") << 26 << int(Emotion::None);
        QTest::newRow("91") << 91 << int(Emotion::Excess);
        QTest::newRow("25") << 25 << int(Emotion::Deficit);
    }

    void emotions()
    {
        QFETCH(int, value);
        QFETCH(int, emotion);
        QCOMPARE(int(emotionOf(value)), emotion);
    }

    void emotionGroupsAndLists()
    {
        const QList<EmotionGroup> &groups = emotionGroups();
        // Both counts are fixed because later code can index groups and words by position; a word
        // lost from one group would shift those after it.
        QCOMPARE(groups.size(), 12);
        for (const EmotionGroup &group : groups)
            QCOMPARE(group.words.size(), 13);
        const EmotionGroup &ig = groups[1];
        QCOMPARE(ig.rightLabel, QStringLiteral("LdIg"));
        QCOMPARE(emotionList(ig).first(), QStringLiteral("Pánico"));
        QCOMPARE(emotionList(ig).last(), QStringLiteral("Posesivo"));
        QCOMPARE(groups[6].rightLabel, QStringLiteral("LDBp"));
        QCOMPARE(groups[6].leftLabel, QStringLiteral("LiBp"));
        // The trailing blank is part of the stored word and compared exactly, so trimming the
        // table would fail here.
        QCOMPARE(groups[4].words[11], QStringLiteral("Alegría "));
        // The groups have an order of their own: the last one is V, which is slot 11, so a group's
        // position must not be used as its slot number.
        QCOMPARE(groups[11].slot, MeridianSlot::V);
    }

    void diatheses_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<int>>("marked");
        // 19 to 81 is the range that marks nothing; 18 and 82 are the first values outside it.
        // Both directions mark the same diathesis.
        QTest::newRow("18") << 18 << QList<int>{1};
        QTest::newRow("82") << 82 << QList<int>{1};
        QTest::newRow("19") << 19 << QList<int>{};
        QTest::newRow("81") << 81 << QList<int>{};
        QTest::newRow("10") << 10 << QList<int>{1};
    }

    // Left H alone out of range marks only D1.
    void diatheses()
    {
        QFETCH(int, value);
        QFETCH(QList<int>, marked);
        ReadingValues values{filled(50), filled(50), {}, {}};
        set(values.left, MeridianSlot::H, value);
        QCOMPARE(markedDiatheses(values), marked);
        set(values.right, MeridianSlot::IG, 90);
        set(values.right, MeridianSlot::E, 0);
        // Values on the right side count too: 90 and 0 add numbers 3 and 5 after whatever H has
        // marked. The copy keeps the fetched list unchanged while the two are appended.
        QCOMPARE(markedDiatheses(values), QList<int>(marked) << 3 << 5);
        // The name starts with a backslash, as the zodiac and blood group files do, so it is
        // appended directly to a folder path.
        QCOMPARE(diathesisFile(0), QStringLiteral("\\D0.RTF"));
    }

    void zodiac_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("file");
        // The rows sit on the days where one sign ends and the next begins, so 20 April is still
        // aries and 21 April already tauro.
        QTest::newRow("20/04") << 20 << 4 << "\\aries.txt";
        QTest::newRow("21/04") << 21 << 4 << "\\tauro.txt";
        QTest::newRow("18/02") << 18 << 2 << "\\acuario.txt";
        QTest::newRow("19/02") << 19 << 2 << "\\piscis.txt";
        QTest::newRow("29/02") << 29 << 2 << "\\piscis.txt";
        // Capricornio runs across the new year, from 22 December to 20 January, so a plain
        // comparison of start and end dates would miss it.
        QTest::newRow("31/12") << 31 << 12 << "\\capricornio.txt";
        QTest::newRow("01/01") << 1 << 1 << "\\capricornio.txt";
        QTest::newRow("20/01") << 20 << 1 << "\\capricornio.txt";
        QTest::newRow("21/01") << 21 << 1 << "\\acuario.txt";
        QTest::newRow("22/12") << 22 << 12 << "\\capricornio.txt";
        QTest::newRow("21/12") << 21 << 12 << "\\sagitario.txt";
        // A month outside 1 to 12 gives no file; the test turns the missing value into an empty
        // string to compare it.
        QTest::newRow("no month") << 10 << 13 << "";
    }

    void zodiac()
    {
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(QString, file);
        QCOMPARE(zodiacFile(day, month).value_or(QString()), file);
    }

    void bloodGroups_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("file");
        // AB has its own file and must not be caught as A because of its first letter, while "A+"
        // does count as A.
        QTest::newRow("AB") << "AB" << "\\GrupoAB.rtf";
        QTest::newRow("A") << "A" << "\\GrupoA.rtf";
        QTest::newRow("A+") << "A+" << "\\GrupoA.rtf";
        QTest::newRow("B") << "B" << "\\GrupoB.rtf";
        // The letter O and the digit 0 lead to the same file, whose name is written with the
        // digit.
        QTest::newRow("O") << "O" << "\\Grupo0.rtf";
        QTest::newRow("0") << "0" << "\\Grupo0.rtf";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("other") << "X" << "";
    }

    void bloodGroups()
    {
        QFETCH(QString, group);
        QFETCH(QString, file);
        QCOMPARE(bloodGroupFile(group).value_or(QString()), file);
    }

    void restoreWritesTheDefaults()
    {
        QVERIFY2(m_fixture.make(), qPrintable(m_fixture.whyNot())); // a program folder for its files
        platform::IniFile ini(settingsFile());
        // This key is not among the restored ones and has to survive, while color3 in the next
        // line has to be overwritten.
        QVERIFY(ini.writeString(Settings::Section, "culor3", "00FF00"));
        QVERIFY(ini.writeString(Settings::Section, "color3", "123456"));
        QVERIFY(writeRestoredColours(ini));
        // A new object reads the file again, so the check covers what reached the disk and not
        // what the first object remembers.
        const platform::IniFile read(settingsFile());
        const QStringList keys{"color6", "color2", "color1", "color3", "color5",
                               "color4", "color7", "culor1", "culor2"};
        // The third text has seven digits and is expected exactly so. Read back as a number it is
        // 0x0A6AB5FF, the value checked for LP below.
        const QStringList texts{"0000CC", "0000FF", "A6AB5FF", "6AFF6A", "FFFF00", "FF0000", "B9B900", "0000FF", "FF0000"};
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(read.readString(Settings::Section, keys[i]), texts[i]);
        QCOMPARE(read.readString(Settings::Section, "culor3"), QStringLiteral("00FF00"));
        ElementColours colours;
        readColours(read, colours);
        QCOMPARE(colours.band(Band::LP), 0x0A6AB5FFu);
        QCOMPARE(colours.right, defaultColours().right);
        QCOMPARE(colours.tonify, 0x00FF00u);
    }

    // A key that is empty or not hexadecimal keeps the colour there was.
    void storedColoursOverTheCurrentOnes()
    {
        QVERIFY2(m_fixture.make(), qPrintable(m_fixture.whyNot())); // a program folder for its files
        QVERIFY(kolvartest::writeSettings(m_fixture.path(QString()),
                                          "[Graf9b]\r\ncolor3=00FF00\r\ncolor2=red\r\ncolor6=\r\nculor2=$12\r\n"));
        // GP is moved away from its default first. Otherwise an empty key that resets the colour
        // could not be told from one that leaves it alone.
        ElementColours colours = defaultColours();
        colours.band(Band::GP) = 0x112233;
        readColours(platform::IniFile(settingsFile()), colours);
        QCOMPARE(colours.band(Band::N), 0x00FF00u);
        QCOMPARE(colours.band(Band::P), defaultColours().band(Band::P));
        QCOMPARE(colours.band(Band::GP), 0x112233u);
        QCOMPARE(colours.left, defaultColours().left); // "$$12" is no number
    }

    void fullness_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("fullness");
        // Only an explicit 0 switches fullness off; an absent or empty key leaves it on.
        QTest::newRow("absent") << QByteArray() << true;
        QTest::newRow("0") << QByteArray("[Graf6a]\r\nple=0\r\n") << false;
        QTest::newRow("1") << QByteArray("[Graf6a]\r\nple=1\r\n") << true;
        QTest::newRow("empty") << QByteArray("[Graf6a]\r\nple=\r\n") << true;
    }

    void fullness()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, fullness);
        QCOMPARE(readSettings(platform::IniFile::fromBytes(text)).fullness, fullness);
    }

    void modesOutOfRangeReadAsColour()
    {
        const ElementSettings settings =
            readSettings(platform::IniFile::fromBytes("[Graf9b]\r\nRadio1=2\r\nRadio3=7\r\nRadio6=1\r\n"));
        // 2 is still a valid mode and reads as Code. 7 fits none, and the caller must get Colour
        // instead of a number outside the enum.
        QCOMPARE(settings.elementMode, LabelMode::Code);
        QCOMPARE(settings.clockMode, LabelMode::Colour);
        QVERIFY(settings.pointPanel);
        QVERIFY(!settings.pointColour);
    }

    // Two regions split by a black line: each pixel belongs to the seed's
    // side of the line, the line to none.
    void regionMapFollowsTheOutlines()
    {
        QImage picture(136, 313, QImage::Format_RGB888);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(68, 0, 68, 312);
        // The painter has to finish before the map reads the pixels.
        painter.end();
        const RegionMap map(picture, 0.3);
        // The left P seed (108, 74) takes the right half first, the left MC
        // seed (16, 13) the left half; every later seed finds its pixel taken.
        const auto left = map.regionAt(QPoint(10, 10));
        const auto right = map.regionAt(QPoint(120, 300));
        QVERIFY(left && right);
        QCOMPARE(left->slot, MeridianSlot::MC);
        QCOMPARE(right->slot, MeridianSlot::P);
        QCOMPARE(right->side, Side::Left);
        // Points on the outline and points outside the picture both give no region, so a caller
        // can pass a mouse position without checking it first.
        QVERIFY(!map.regionAt(QPoint(68, 100)));
        QVERIFY(!map.regionAt(QPoint(-1, 0)));
    }

    // Labels that want one place share it out: each takes the nearest free
    // place, off the fixed boxes and the seeds, inside the picture.
    void labelsSpreadApart()
    {
        const QRect bounds(0, 0, 245, 245);
        // Three labels want the very same box. The fixed box ends at row 91 and the seed lies at
        // row 114, just clear of rows 100 to 111, so the first label can stay where it is.
        const QList<QRect> wanted(3, QRect(100, 100, 30, 12));
        const QList<QRect> fixed{QRect(100, 80, 30, 12)};
        const QList<QPoint> seeds{QPoint(115, 114)};
        const QList<QPoint> places = spreadLabels(wanted, fixed, seeds, bounds, 30);
        QCOMPARE(places.size(), wanted.size());
        QCOMPARE(places.first(), QPoint(100, 100)); // its own place was free
        // Grows with each label, so every box is compared with the fixed one and with those placed
        // before it.
        QList<QRect> boxes = fixed;
        for (int i = 0; i < places.size(); ++i) {
            const QRect box(places[i], wanted[i].size());
            QVERIFY2(bounds.contains(box), qPrintable(QString::number(i)));
            const QPoint move = places[i] - wanted[i].topLeft();
            // Squared distances avoid a root; 30 is the furthest a label may move from its wanted
            // place.
            QVERIFY(move.x() * move.x() + move.y() * move.y() <= 30 * 30);
            QVERIFY(!box.contains(seeds.first()));
            for (const QRect &other : boxes)
                QVERIFY2(!box.intersects(other), qPrintable(QString::number(i)));
            boxes << box;
        }
        // At the picture's edge a label stays inside it.
        const QList<QPoint> corner = spreadLabels({QRect(230, 240, 30, 12)}, {}, {}, bounds, 30);
        QVERIFY(bounds.contains(QRect(corner.first(), QSize(30, 12))));
    }

    // A label keeps off the lines and texts drawn on its picture, as it
    // keeps off the other labels.
    void labelsKeepOffTheInk()
    {
        QImage picture(245, 245, QImage::Format_RGB888);
        // A tinted background shows that ink means what stands out from the ground, not simply
        // whatever is not white.
        picture.fill(QColor(255, 226, 214));
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(0, 105, 244, 105);
        painter.end();
        const InkMap ink(picture);
        // The line runs near row 105. A box over rows 100 to 111 crosses it, one over rows 90 to
        // 101 stays above, and a box wholly outside the picture covers nothing.
        QVERIFY(ink.covers(QRect(100, 100, 30, 12)));
        QVERIFY(!ink.covers(QRect(100, 90, 30, 12)));
        QVERIFY(!ink.covers(QRect(300, 300, 10, 10)));
        const QRect wanted(100, 100, 30, 12);
        const QList<QPoint> places = spreadLabels({wanted, wanted}, {}, {}, picture.rect(), 30, ink);
        QCOMPARE(places.size(), 2);
        for (int i = 0; i < 2; ++i)
            QVERIFY2(!ink.covers(QRect(places[i], wanted.size())), qPrintable(QString::number(i)));
        QVERIFY(!QRect(places[0], wanted.size()).intersects(QRect(places[1], wanted.size())));
        // Kept to the area of a point, a label never crosses the line.
        QVERIFY(ink.areaAt(QPoint(10, 120)) != ink.areaAt(QPoint(10, 10)));
        // Pixels of the line itself belong to no area and answer -1, so they never count as a
        // neighbour of either side.
        QCOMPARE(ink.areaAt(QPoint(0, 105)), -1);
        // The last argument ties the label to the area of (110, 112), below the line. Its wanted
        // box straddles the line, so it has to move down although the way up would be free as
        // well.
        const QList<QPoint> below = spreadLabels({wanted}, {}, {}, picture.rect(), 30, ink, {QPoint(110, 112)});
        QVERIFY2(below.first().y() > 106, qPrintable(QString::number(below.first().y())));
    }

    void labelColours_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        // The choice follows perceived brightness and not the strongest channel: pure blue and
        // pure red take white text, yellow and light green take black.
        QTest::newRow("blue") << QColor(0, 0, 255) << QColor(Qt::white);
        QTest::newRow("dark blue") << QColor(0, 0, 204) << QColor(Qt::white);
        QTest::newRow("red") << QColor(255, 0, 0) << QColor(Qt::white);
        QTest::newRow("yellow") << QColor(255, 255, 0) << QColor(Qt::black);
        QTest::newRow("light green") << QColor(106, 255, 106) << QColor(Qt::black);
        QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("pastel") << QColor(255, 226, 214) << QColor(Qt::black);
    }

    void labelColours()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        QCOMPARE(labelTextColour(background), text);
        // The rectangle reaches 15 pixels past the picture on two sides. Only pixels inside may
        // enter the average, or the plain colour would not come back unchanged.
        QImage picture(20, 20, QImage::Format_RGB888);
        picture.fill(background);
        QCOMPARE(averageColour(picture, QRect(5, 5, 30, 30)), background);
    }

    void pointCodes_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("code");
        // A leading sign is dropped first and at most four characters are kept afterwards, so
        // "+VB34x" still yields the full VB34.
        QTest::newRow("tonify sign") << "+E36" << "E36";
        QTest::newRow("sedate sign") << "-VB34" << "VB34";
        QTest::newRow("long") << "IG11x" << "IG11";
        QTest::newRow("four after the sign") << "+VB34x" << "VB34";
        QTest::newRow("short") << "C7" << "C7";
    }

    void pointCodes()
    {
        QFETCH(QString, label);
        QFETCH(QString, code);
        QCOMPARE(normalisedPointCode(label), code);
    }

    void leftTwinKeys_data()
    {
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("left");
        QTest::newRow("105") << "105" << "205";
        // The leading number goes up by one, so 9 becomes 10 and the key gains a digit: 905 turns
        // into 1005.
        QTest::newRow("905") << "905" << "1005";
        // Without a digit at the front there is nothing to count up, and the answer is no key
        // instead of a changed text.
        QTest::newRow("no digit") << "E36" << "";
        QTest::newRow("empty") << "" << "";
    }

    void leftTwinKeys()
    {
        QFETCH(QString, right);
        QFETCH(QString, left);
        QCOMPARE(leftTwinKey(right).value_or(QString()), left);
    }

    void pictureNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("plain") << "ACU_PIERNA" << true;
        // A name is joined to a folder to find a picture, so whatever could lead elsewhere is
        // refused: "..", either kind of slash and a drive colon. An empty name would point to the
        // folder itself.
        QTest::newRow("up") << ".." << false;
        QTest::newRow("up and in") << "..\\Dades\\CLIENTES" << false;
        QTest::newRow("folder") << "a/b" << false;
        QTest::newRow("drive") << "C:foto" << false;
        QTest::newRow("empty") << "" << false;
    }

    void pictureNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(isPlainFileName(name), plain);
    }
};

// Filling images and drawing lines on them works without a GUI application. A test that draws text
// or uses pixmaps would need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TestElementsData)
#include "tst_elements_data.moc"
