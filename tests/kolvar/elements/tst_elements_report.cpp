/*
 * Lays out reports from small hand-made contents and compares the result with literal
 * expectations: which sheets exist, how they are numbered, and where each picture and text line
 * lands. Contents go from `content()` into an `ElementsReport`, and `summary()` turns its sheets
 * into one readable string that a data row can spell out. Other tests look at single items for
 * picture sizes, scaling to the output page, the header and client blocks, and line breaking. The
 * positions checked are design units on a page 3281 high, before any scaling to a device.
 */
#include "kolvar/elements/ElementsReport.h"

#include <QTest>
#include <QTextDocument>

using namespace kolvar::elements;

namespace {

using Captures = QList<Capture>;
using Fields = QHash<QString, QString>;

// Lines of a text section, "Z1", "Z2", ..., so a sheet shows which it holds.
QStringList numbered(const QString &prefix, int count)
{
    // `summary()` recognises these lines by shape: a capital first, a digit last and at most four
    // characters. "Z170" just fits, so a one-letter prefix allows up to 999 lines.
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << prefix + QString::number(i);
    return lines;
}

// A content with a header, a client and one equal picture per listed capture. The enum value is
// the index into `captures`; slots not listed keep their default. At 1000 x 500 a picture scales
// to 1700 x 850, which fits both the upper place at 630 and the lower one at 1900.
ReportContent content(const Captures &captures)
{
    ReportContent c;
    c.practice = {{"NOMC", "Centro Sol"}, {"DESC1", "Terapias"}, {"DESC2", "naturales"}};
    c.client = {{"CODI", "900"}, {"NOM", "LAURA MIR"}};
    for (Capture capture : captures)
        c.captures[size_t(capture)] = QImage(1000, 500, QImage::Format_RGB32);
    return c;
}

// "[page]" ("[-]" without number), "H" for the header line, then each
// picture at its y and the first and last line of each text section.
QString summary(const ElementsReport &report)
{
    QStringList sheets;
    for (const ReportSheet &sheet : report.sheets()) {
        // A page number of 0 stands for a sheet without one.
        QString text = sheet.pageNumber ? QStringLiteral("[%1]").arg(sheet.pageNumber) : QStringLiteral("[-]");
        QStringList parts;
        QString first;
        QString last;
        // Closes the section being collected. A section of one line has equal ends and is written
        // once, as "D1@150"; a longer one becomes "G1@150-G4@300". Clearing `first` is enough,
        // since `last` is set again before the next section is closed.
        const auto flush = [&] {
            if (!first.isEmpty())
                parts << (first == last ? first : first + QLatin1Char('-') + last);
            first.clear();
        };
        for (const ReportItem &item : sheet.items) {
            const QString at = item.text + QLatin1Char('@') + QString::number(item.at.y());
            // The header is known by its place and weight, not its wording, so any practice name
            // gives "H".
            if (item.kind == ReportItem::Text && item.bold && item.at == QPoint(110, 40)) {
                text += QLatin1Char('H');
            } else if (item.kind == ReportItem::Picture && item.text != QLatin1String("Image1")) {
                parts << at;
            } else if (item.kind == ReportItem::Text && item.at.x() == 110 && !item.text.isEmpty() && item.text.size() <= 4
                       && item.text.front().isUpper() && item.text.back().isDigit()) {
                // A new leading letter means a new section, so sections sharing a sheet need
                // different prefixes. The old one must be flushed before `first` is overwritten.
                if (first.isEmpty() || first.front() != item.text.front()) {
                    flush();
                    first = at;
                }
                last = at;
            }
        }
        // The last section on a sheet has no follower to close it. Flushing per sheet also splits
        // a long text into one range for each sheet it covers.
        flush();
        sheets << (parts.isEmpty() ? text : text + QLatin1Char(' ') + parts.join(QLatin1Char(' ')));
    }
    return sheets.join(QStringLiteral(" | "));
}

// The first text item that begins with `start`, or null if there is none. The pointer leads into
// the sheet's own items and is good only as long as they are.
const ReportItem *findText(const ReportSheet &sheet, const QString &start)
{
    for (const ReportItem &item : sheet.items) {
        if (item.kind == ReportItem::Text && item.text.startsWith(start))
            return &item;
    }
    return nullptr;
}

} // namespace

class TestElementsReport : public QObject
{
    Q_OBJECT

private slots:
    void sheets_data()
    {
        QTest::addColumn<Captures>("captures");
        QTest::addColumn<int>("zodiac");     // lines; -1 unchecked
        QTest::addColumn<int>("bloodGroup"); // lines; -1 unchecked
        QTest::addColumn<QList<int>>("diatheses");
        QTest::addColumn<QString>("expected");

        // Even an empty content gives one sheet with the header.
        QTest::newRow("nothing") << Captures{} << -1 << -1 << QList<int>{} << "[-]H";
        QTest::newRow("only Organos") << Captures{Capture::Organos} << -1 << -1 << QList<int>{}
                                      << "[-]H IOrganos@1900";
        QTest::newRow("only Horario") << Captures{Capture::Horarios} << -1 << -1 << QList<int>{}
                                      << "[-]H IHorarios@1900";
        // Both captures belong at the upper place, so they take a sheet each. The sheets of absent
        // captures are left out and do not use up a number.
        QTest::newRow("Grafica + Emociones") << Captures{Capture::Grafica, Capture::Emociones} << -1 << -1
                                             << QList<int>{} << "[-]H IGrafica@630 | [1]H IEmociones@630";
        // Without pictures the text starts on the first sheet, below the client block, and that
        // sheet is numbered. With a picture, as in the next row, it starts on a new sheet at 150.
        QTest::newRow("only Perfil Astrrologico") << Captures{} << 3 << -1 << QList<int>{} << "[1]H Z1@680-Z3@780";
        QTest::newRow("Grafica + Perfil Grupo sanguineo")
            << Captures{Capture::Grafica} << -1 << 2 << QList<int>{} << "[-]H IGrafica@630 | [1]H B1@150-B2@200";
        // Lines are 50 apart: Z52 stands at 680 + 51 x 50 = 3230, and the next would be at 3280,
        // too low. The other 8 lines continue at 150 on a sheet without the header.
        QTest::newRow("60 lines cross a sheet")
            << Captures{} << 60 << -1 << QList<int>{} << "[1]H Z1@680-Z52@3230 | [2] Z53@150-Z60@500";
        // Past the third sheet the text keeps going on further sheets.
        QTest::newRow("170 lines") << Captures{} << 170 << -1 << QList<int>{}
                                   << "[1]H Z1@680-Z52@3230 | [2] Z53@150-Z105@2750 | [3] Z106@150-Z158@2750"
                                      " | [4] Z159@150-Z170@700";
        // Diatheses do not use the room on the first sheet, and each starts its own. The header is
        // repeated on the first of them but not on the next.
        QTest::newRow("only Diatesis, on a sheet of its own")
            << Captures{} << -1 << -1 << QList<int>{2, 1} << "[-]H | [1]H G1@150-G2@200 | [2] D1@150";
        QTest::newRow("everything")
            << Captures{Capture::Grafica, Capture::Organos, Capture::Elementos, Capture::Horarios, Capture::Emociones}
            << 3 << 2 << QList<int>{4, 2, 3}
            << "[-]H IGrafica@630 IOrganos@1900 | [1]H IElementos@630 IHorarios@1900 | [2]H IEmociones@630"
               " | [3]H Z1@150-Z3@250 | [4]H B1@150-B2@200 | [5]H G1@150-G4@300 | [6] D1@150-D2@200"
               " | [7] E1@150-E3@250";
    }

    void sheets()
    {
        QFETCH(Captures, captures);
        QFETCH(int, zodiac);
        QFETCH(int, bloodGroup);
        QFETCH(QList<int>, diatheses);
        QFETCH(QString, expected);

        ReportContent c = content(captures);
        // -1 leaves the field as `ReportContent` sets it up, while 0 or more assigns a list.
        if (zodiac >= 0)
            c.zodiac = numbered(QStringLiteral("Z"), zodiac);
        if (bloodGroup >= 0)
            c.bloodGroup = numbered(QStringLiteral("B"), bloodGroup);
        // One letter per diathesis, so a row can have at most five. They differ from Z and B to
        // let `summary()` tell the sections apart: {4, 2, 3} gives G1 to G4, D1 to D2 and E1 to
        // E3.
        const QString prefixes = QStringLiteral("GDEFH");
        for (int i = 0; i < diatheses.size(); ++i)
            c.diatheses << numbered(prefixes.at(i), diatheses[i]);
        const ElementsReport report(c);
        QCOMPARE(summary(report), expected);
        for (const ReportSheet &sheet : report.sheets()) {
            const ReportItem *number = findText(sheet, QStringLiteral("Página:  "));
            // The label must be there exactly when the sheet has a number.
            QCOMPARE(number != nullptr, sheet.pageNumber != 0);
            if (number) {
                QCOMPARE(number->at, QPoint(2100, 50));
                QCOMPARE(number->text, QStringLiteral("Página:  %1").arg(sheet.pageNumber));
            }
            // The limit is 3251 for the top of an item: a last line at 3230 passes, one at 3280
            // would not.
            for (const ReportItem &item : sheet.items)
                QVERIFY2(item.at.y() < 3281 - 30, qPrintable(item.text));
        }
    }

    // A capture keeps its aspect at 1700 wide unless it would pass the page
    // or the picture below it.
    void pictureFits_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("below"); // a picture at y 1900 as well
        QTest::addColumn<QSize>("expected");
        // From 630 down there are 3281 - 630 = 2651 units to the page end and 1900 - 630 = 1270 to
        // the lower picture. 1000 x 2000 would be 3400 high at full width, so it is cut to 2651
        // and 1325.5, rounded to 1326, wide. 1000 x 760 would be 1292 high, so it becomes 1270
        // high and 1671 wide.
        QTest::newRow("fits") << QSize(1000, 500) << false << QSize(1700, 850);
        QTest::newRow("too tall for the page") << QSize(1000, 2000) << false << QSize(1326, 2651);
        QTest::newRow("kept clear of the lower picture") << QSize(1000, 760) << true << QSize(1671, 1270);
    }

    void pictureFits()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, below);
        QFETCH(QSize, expected);
        ReportContent c = content(below ? Captures{Capture::Organos} : Captures{});
        // Set after `content()`, so the lower picture keeps its usual size and just this one
        // varies.
        c.captures[size_t(Capture::Grafica)] = QImage(picture, QImage::Format_RGB32);
        const ElementsReport report(c);
        const auto &items = report.sheets().first().items;
        const auto chart = std::find_if(items.begin(), items.end(),
                                        [](const ReportItem &i) { return i.text == QLatin1String("IGrafica"); });
        QVERIFY(chart != items.end());
        QCOMPARE(chart->at, QPoint(110, 630));
        QCOMPARE(chart->size, expected);
    }

    void scaling_data()
    {
        QTest::addColumn<QSize>("page");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QPoint>("expected");
        // The design page is 2400 x 3281, so this one doubles both axes and (110, 40) becomes
        // (220, 80).
        QTest::newRow("double page, header") << QSize(4800, 6562) << "Centro Sol" << QPoint(220, 80);
        // 2100 × 2404 / 2400 = 2103.5, to the even neighbour.
        QTest::newRow("page number, half to even") << QSize(2404, 3281) << "Página" << QPoint(2104, 50);
    }

    void scaling()
    {
        QFETCH(QSize, page);
        QFETCH(QString, item);
        QFETCH(QPoint, expected);
        ReportContent c = content({});
        // A text line gives the first sheet its page number; without it there would be no "Página"
        // item to find.
        c.zodiac = QStringList{QStringLiteral("una línea")};
        const ElementsReport report(c);
        const ReportItem *found = findText(report.sheets().first(), item);
        QVERIFY(found);
        QCOMPARE(ElementsReport::deviceRect(*found, platform::PrintDesignPage(page)).topLeft(), expected);
    }

    void headerLines_data()
    {
        QTest::addColumn<Fields>("practice");
        QTest::addColumn<QStringList>("expected");
        // Absent street, town and the like vanish together with their separators. The third line
        // is compared to the blank, including the three after the telephone.
        QTest::newRow("NIF and telephone") << Fields{{"NOMC", "Centro Sol"}, {"DESC1", "Terapias"},
                                                                      {"DESC2", "naturales"}, {"NOMP", "Ana Gil"},
                                                                      {"NIF", "B1"}, {"TELF", "55"}}
                                           << QStringList{"Centro Sol - Terapias naturales", "Ana Gil",
                                                          " - B1Telf. 55   "};
        QTest::newRow("every field")
            << Fields{{"NOMC", "Centro Sol"}, {"DESC1", "Terapias"}, {"DESC2", "naturales"},
                                       {"NOMP", "Ana Gil"},    {"CALLE", "Mayor 3"},  {"POB", "Vic"},
                                       {"CP", "08500"},        {"PROV", "Barcelona"}, {"NIF", "B1"},
                                       {"TELF", "55"},         {"FAX", "56"},         {"WEB", "sol.es"},
                                       {"EMAIL", "a@sol.es"}}
            << QStringList{"Centro Sol - Terapias naturales", "Ana Gil - c/. Mayor 3 - Vic - 08500 - Barcelona",
                           " - B1Telf. 55   Fax.56   sol.es   email:  a@sol.es"};
        // The first line keeps its dash and the blank between the two descriptions even when both
        // are missing, hence "Sol -  ". The third line is empty.
        QTest::newRow("town only") << Fields{{"NOMC", "Sol"}, {"NOMP", "Ana"}, {"POB", "Vic"}}
                                   << QStringList{"Sol -  ", "Ana - Vic", ""};
    }

    void headerLines()
    {
        QFETCH(Fields, practice);
        QFETCH(QStringList, expected);
        QCOMPARE(ElementsReport::headerLines(practice), expected);
        ReportContent c;
        c.practice = practice;
        const ElementsReport report(c);
        const ReportSheet &sheet = report.sheets().first();
        // The first four items are the three header lines and the rule below them, in this order.
        // An empty third line still takes its place, so the indices hold for each row, and
        // `clientBlock()` relies on them to skip the header.
        QCOMPARE(sheet.items[0].at, QPoint(110, 40));
        QCOMPARE(sheet.items[0].text, expected[0]);
        QVERIFY(sheet.items[0].bold);
        QCOMPARE(sheet.items[0].pointSize, 11);
        QCOMPARE(sheet.items[1].at, QPoint(110, 110));
        QCOMPARE(sheet.items[2].at, QPoint(110, 150));
        QCOMPARE(sheet.items[2].text, expected[2]);
        QCOMPARE(sheet.items[3].kind, ReportItem::Line);
        QCOMPARE(sheet.items[3].at, QPoint(110, 190));
        QCOMPARE(sheet.items[3].to, QPoint(2300, 190));
    }

    void clientBlock()
    {
        ReportContent c;
        c.client = {{"CODI", "900"}, {"NOM", "LAURA MIR"}, {"POB", "Vic"}, {"TELF", "93 1"},
                    {"DATA", "21/04/1970"}, {"SEX", "F"}, {"GRUPS", "AB"}};
        // Scaled to half, 465 x 310, the photo ends at 250 + 310 = 560, above the line at 610.
        c.photo = QImage(930, 620, QImage::Format_RGB32);
        const ElementsReport report(c);
        QCOMPARE(report.sheets().size(), 1);
        QStringList placed;
        for (const ReportItem &item : report.sheets().first().items.mid(4)) {
            if (item.kind == ReportItem::Picture)
                placed << QStringLiteral("%1 %2x%3 at %4,%5")
                              .arg(item.text).arg(item.size.width()).arg(item.size.height())
                              .arg(item.at.x()).arg(item.at.y());
            else if (item.kind == ReportItem::Text)
                placed << QStringLiteral("%1,%2 %3").arg(item.at.x()).arg(item.at.y()).arg(item.text);
            else
                placed << QStringLiteral("line %1,%2").arg(item.at.y()).arg(item.to.x());
        }
        // Each field has a fixed row, and a missing one leaves a gap instead of pulling the others
        // up: nothing stands at 750,350 between the name and the town. The list also fixes the
        // order of the items.
        QCOMPARE(placed, (QStringList{"Image1 465x310 at 110,250", "750,250 Codi:  900", "750,300 Nom:    LAURA MIR",
                                      "750,400 Pob.:  Vic", "1650,300 Telf.:  93 1",
                                      "1650,450 Fecha Nac.:  21/04/1970", "1650,500 Sexo: F",
                                      "1650,550 Grupo Sang.:  AB", "line 610,2300"}));
    }

    // A line too long for the sheet goes on in the next lines, broken at
    // blanks, or anywhere in a word longer than the sheet.
    void longLinesBreak()
    {
        // Stands in for measuring with a font, so the breaks do not depend on the fonts installed.
        const auto fits = [](const QString &line) { return line.size() <= 10; };
        // "uno dos tres" has 12 characters and "tres cuatro" 11, so both break at a blank. The
        // word of 16 letters is cut after 10. Empty lines are kept.
        QCOMPARE(ElementsReport::fitLines({"uno dos tres cuatro", "", "corto", "abcdefghijklmnop"}, fits),
                 (QStringList{"uno dos", "tres", "cuatro", "", "corto", "abcdefghij", "klmnop"}));
        ReportContent c = content({});
        // Each line breaks into "una línea", "que no" and "cabe", so 52 lines become 156. Sheets
        // are filled by counting the broken lines, not the given ones.
        c.zodiac = QStringList(52, QStringLiteral("una línea que no cabe"));
        const ElementsReport report(c, fits);
        QCOMPARE(report.sheets().size(), 3); // 156 lines: 52 + 53 + 51
        QCOMPARE(report.sheets().last().items.last().text, QStringLiteral("cabe"));
    }

    void titles()
    {
        QCOMPARE(ElementsReport::jobTitle(QStringLiteral("LAURA MIR")), QStringLiteral("KOLVAR - LAURA MIR"));
        const QStringList expected{"LAURA MIR Elementos-Graficas",  "LAURA MIR Elementos",
                                   "LAURA MIR Elementos-Horario",   "LAURA MIR Elementos-Emociones",
                                   "LAURA MIR Elementos-Diatesis", "LAURA MIR Elementos-Perfil"};
        for (int page = 0; page < expected.size(); ++page)
            QCOMPARE(ElementsReport::screenTitle(QStringLiteral("LAURA MIR"), page), std::optional(expected[page]));
        // One past the last page there is no title, rather than an empty one.
        QCOMPARE(ElementsReport::screenTitle(QStringLiteral("LAURA MIR"), 6), std::nullopt);
    }

    // The lines a narrow box shows, each word once and in order.
    void shownLines()
    {
        QTextDocument document;
        const QString paragraph =
            QStringLiteral("El fuego gobierna el corazón y el intestino delgado, y su emoción es la alegría.");
        document.setPlainText(paragraph + QStringLiteral("\n\nSegundo párrafo."));
        // Narrow enough to wrap the first paragraph; without a width it would stay on one line.
        document.setTextWidth(120);
        const QStringList lines = ElementsReport::shownLines(document);
        QVERIFY2(lines.size() > 4, qPrintable(lines.join('|')));
        const int blank = int(lines.indexOf(QString()));
        // Fails both when the empty paragraph is lost, as `indexOf` then gives -1, and when the
        // first paragraph did not wrap.
        QVERIFY(blank > 1);
        // Joining with single blanks restores the text only if the lines carry no blank of their
        // own at the breaks.
        QCOMPARE(lines.mid(0, blank).join(QLatin1Char(' ')), paragraph);
        QCOMPARE(lines.mid(blank + 1).join(QLatin1Char(' ')), QStringLiteral("Segundo párrafo."));
    }
};

// Supplies `main()` with the application object that text layout needs. The moc output is included
// below because the `Q_OBJECT` class is defined in a source file.
QTEST_MAIN(TestElementsReport)
#include "tst_elements_report.moc"
