/*
 * Builds small documents through QTextCursor, writes them as RTF, reads the bytes back into a
 * second document and compares the two. The data function stores one builder function per row; the
 * test fetches it, runs it on an empty document and sends the result through writer, reader and
 * writer again. The helpers at the top keep the rows short by making formats, paragraphs and
 * lists. The second write must give the same bytes as the first, so a loss that the comparison of
 * documents misses can still show up there.
 */
#include "tests/platform/rtf/RtfTestUtil.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using Build = void (*)(QTextCursor &);
// QTest keeps test data in QVariant, so the function pointer type must be known to the meta-type
// system before addColumn and QFETCH can use it. The lambdas in the rows must capture nothing, as
// only such lambdas convert to a plain function pointer.
Q_DECLARE_METATYPE(Build)

namespace {

// Starts from an empty format and lets the callback set what it needs, so properties the callback
// leaves alone stay unset rather than being stored with a default value.
QTextCharFormat run(void (*set)(QTextCharFormat &))
{
    QTextCharFormat format;
    set(format);
    return format;
}

// Appends a paragraph at the cursor, which is expected to stand at the end of the document. A new
// document already holds one empty block, so at position 0 that block is used and no extra one is
// put in front.
void paragraph(QTextCursor &cursor, const QTextBlockFormat &format, const QString &text)
{
    if (cursor.position() > 0)
        cursor.insertBlock();
    // insertBlock() copies the format of the block before it, list membership included. Setting
    // the whole format here replaces that copy, so a plain paragraph after a bullet is no longer a
    // list item and a centred one does not centre the next.
    cursor.setBlockFormat(format);
    cursor.insertText(text);
}

QTextBlockFormat aligned(Qt::Alignment alignment)
{
    QTextBlockFormat format;
    format.setAlignment(alignment);
    return format;
}

// Makes one new list per call. The first item creates the list from its own block; later items
// have to be added by hand, because paragraph() has just reset their block format and with it
// their membership.
void bulletItems(QTextCursor &cursor, QTextListFormat::Style style, int indent, const QStringList &items)
{
    QTextListFormat list;
    list.setStyle(style);
    list.setIndent(indent);
    QTextList *textList = nullptr;
    for (const QString &item : items) {
        paragraph(cursor, QTextBlockFormat(), item);
        if (textList)
            textList->add(cursor.block());
        else
            textList = cursor.createList(list);
    }
}

} // namespace

// Each feature written by RtfWriter and read back by RtfReader.
class TestRtfRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<Build>("build");
        // Nothing is inserted, so the document keeps the single empty block it was created with,
        // and the file must still be complete enough to be read back.
        QTest::newRow("empty") << Build([](QTextCursor &) {});
        QTest::newRow("plain text") << Build([](QTextCursor &c) { c.insertText("Informe del cliente"); });
        // The euro sign, the curly quotes and the ellipsis lie between 0x80 and 0x9F in
        // Windows-1252, where Latin-1 has control codes. Treating the two code pages as one would
        // pass the accents and lose these.
        QTest::newRow("windows-1252 text") << Build([](QTextCursor &c) {
            c.insertText(QString::fromUtf8("Año, corazón, pingüino, ¿qué? ¡sí! € “x” … ·"));
        });
        // The emoji lies above U+FFFF, so QString holds it as two UTF-16 units, and both must come
        // back in order.
        QTest::newRow("unicode beyond 1252") << Build([](QTextCursor &c) {
            c.insertText(QString::fromUtf8("Ωμέγα Привет 漢字 → 😀"));
        });
        // Backslash and braces are RTF syntax and must be escaped. The tab, the non-breaking
        // space, the soft hyphen and the non-breaking hyphen have RTF controls of their own and
        // must come back as the same characters.
        QTest::newRow("rtf special characters") << Build([](QTextCursor &c) {
            c.insertText(QString::fromUtf8("a\\b {c} d\te\u00A0f\u00ADg\u2011h"));
        });
        QTest::newRow("fonts and sizes") << Build([](QTextCursor &c) {
            c.insertText("Courier 10 ", run([](QTextCharFormat &f) {
                f.setFontFamilies({"Courier New"});
                f.setFontPointSize(10);
            }));
            c.insertText("Times 10.5 ", run([](QTextCharFormat &f) {
                f.setFontFamilies({"Times New Roman"});
                // RTF counts font sizes in half points, so 10.5 is written as 21. A reader or
                // writer that rounds to whole points would fail here.
                f.setFontPointSize(10.5);
            }));
            c.insertText(QString::fromUtf8("Año 36"), run([](QTextCharFormat &f) {
                // The font name has letters outside ASCII, so the 7-bit rule and the decoding
                // apply to the font table as well as to the text.
                f.setFontFamilies({QString::fromUtf8("Tipografía Ñ")});
                f.setFontPointSize(36);
            }));
        });
        QTest::newRow("bold italic underline strike") << Build([](QTextCursor &c) {
            c.insertText("normal ");
            c.insertText("bold ", run([](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); }));
            c.insertText("italic ", run([](QTextCharFormat &f) { f.setFontItalic(true); }));
            c.insertText("underline ", run([](QTextCharFormat &f) { f.setFontUnderline(true); }));
            c.insertText("all ", run([](QTextCharFormat &f) {
                f.setFontWeight(QFont::Bold);
                f.setFontItalic(true);
                f.setFontUnderline(true);
                f.setFontStrikeOut(true);
            }));
            c.insertText("normal again");
        });
        QTest::newRow("super and subscript") << Build([](QTextCursor &c) {
            c.insertText("H");
            c.insertText("2", run([](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); }));
            c.insertText("O m");
            c.insertText("2", run([](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); }));
        });
        QTest::newRow("colours") << Build([](QTextCursor &c) {
            c.insertText("red ", run([](QTextCharFormat &f) { f.setForeground(QColor(255, 0, 0)); }));
            c.insertText("auto ");
            c.insertText("blue on yellow ", run([](QTextCharFormat &f) {
                f.setForeground(QColor(0, 0, 255));
                f.setBackground(QColor(255, 255, 0));
            }));
            c.insertText("red again", run([](QTextCharFormat &f) { f.setForeground(QColor(255, 0, 0)); }));
        });
        QTest::newRow("alignment") << Build([](QTextCursor &c) {
            paragraph(c, aligned(Qt::AlignLeft), "left");
            paragraph(c, aligned(Qt::AlignHCenter), "centre");
            paragraph(c, aligned(Qt::AlignRight), "right");
            paragraph(c, aligned(Qt::AlignJustify), "justified");
        });
        QTest::newRow("indents") << Build([](QTextCursor &c) {
            QTextBlockFormat format;
            format.setTextIndent(24);
            format.setLeftMargin(48);
            format.setRightMargin(12);
            paragraph(c, format, "first, left and right");
            // The same format object is used again, so the margins of 48 and 12 stay. With a
            // first-line indent of -24 the first line starts at 48 - 24 = 24, left of the lines
            // below it.
            format.setTextIndent(-24);
            paragraph(c, format, "hanging");
            paragraph(c, QTextBlockFormat(), "none");
        });
        QTest::newRow("tab stops") << Build([](QTextCursor &c) {
            QTextBlockFormat format;
            // One stop of each type. The last also carries the character to align on, a value that
            // must be kept together with the position and the type.
            format.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab),
                                    QTextOption::Tab(192, QTextOption::CenterTab),
                                    QTextOption::Tab(288, QTextOption::RightTab),
                                    QTextOption::Tab(384, QTextOption::DelimiterTab, u'.')});
            paragraph(c, format, "a\tb\tc\td");
        });
        QTest::newRow("bullets") << Build([](QTextCursor &c) {
            paragraph(c, QTextBlockFormat(), "before");
            bulletItems(c, QTextListFormat::ListDisc, 1, {"one", "two", "three"});
            paragraph(c, QTextBlockFormat(), "between");
            // A second list with the same style and indent as the first. Only the plain paragraph
            // between them separates the two.
            bulletItems(c, QTextListFormat::ListDisc, 1, {"four"});
        });
        QTest::newRow("nested bullets") << Build([](QTextCursor &c) {
            bulletItems(c, QTextListFormat::ListDisc, 1, {"outer"});
            // The outer list is taken while the cursor is still in its item; after the next call
            // currentList() would give the inner list.
            QTextList *outer = c.currentList();
            bulletItems(c, QTextListFormat::ListDisc, 2, {"inner 1", "inner 2"});
            paragraph(c, QTextBlockFormat(), "outer again");
            // paragraph() left this block outside any list. Adding it to the first list gives that
            // list two items with the inner list's two items between them.
            outer->add(c.block());
        });
        QTest::newRow("bullet with indents") << Build([](QTextCursor &c) {
            bulletItems(c, QTextListFormat::ListDisc, 1, {"item"});
            // Starting from the block's own format keeps the list membership stored in it. Setting
            // a fresh QTextBlockFormat would take the item out of its list.
            QTextBlockFormat format = c.blockFormat();
            format.setLeftMargin(24);
            format.setTextIndent(-12);
            c.setBlockFormat(format);
        });
        QTest::newRow("numbered") << Build([](QTextCursor &c) {
            bulletItems(c, QTextListFormat::ListDecimal, 1, {"first", "second"});
            // This list follows the decimal one with no paragraph between them, so only the change
            // of list marks where the numbering starts afresh.
            bulletItems(c, QTextListFormat::ListUpperRoman, 1, {"roman"});
        });
        QTest::newRow("line break") << Build([](QTextCursor &c) {
            // U+2028 breaks the line inside the block, so the text must come back as one paragraph
            // and not as two.
            c.insertText(QStringLiteral("line 1") + QChar(QChar::LineSeparator) + "line 2");
        });
        QTest::newRow("page break") << Build([](QTextCursor &c) {
            paragraph(c, QTextBlockFormat(), "page 1");
            QTextBlockFormat format;
            // The break is a property of the paragraph that follows it, so it is set on the second
            // page's block and the first block has none.
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            paragraph(c, format, "page 2");
        });
        QTest::newRow("empty paragraphs") << Build([](QTextCursor &c) {
            paragraph(c, QTextBlockFormat(), "");
            paragraph(c, aligned(Qt::AlignHCenter), "");
            paragraph(c, QTextBlockFormat(), "middle");
            paragraph(c, QTextBlockFormat(), "");
            paragraph(c, aligned(Qt::AlignRight), "");
        });
    }
    void roundTrip()
    {
        QFETCH(Build, build);
        QTextDocument original;
        QTextCursor cursor(&original);
        build(cursor);

        const QByteArray rtf = platform::RtfWriter::write(original);
        // The header names the code page and the default font, which a reader needs before it
        // meets any text.
        QVERIFY2(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"), rtf.constData());
        // char may be signed, and then a byte such as 0xF1 is negative and would pass a plain
        // comparison with 0x80. The cast to uchar makes it 241, which fails as it should.
        QVERIFY2(std::all_of(rtf.cbegin(), rtf.cend(), [](char c) { return uchar(c) < 0x80; }),
                 "RTF must be 7-bit");

        QTextDocument copy;
        // The text is put there beforehand so that the check after the read proves that a
        // successful read clears the error, not merely that it leaves the string alone.
        QString error = "stale";
        QVERIFY2(platform::RtfReader::read(rtf, &copy, &error), qPrintable(error));
        QVERIFY(error.isEmpty());
        QCOMPARE(rtftest::describe(copy), rtftest::describe(original));
        QCOMPARE(copy.toPlainText(), original.toPlainText());
        // Writing what was read gives the same file.
        QCOMPARE(platform::RtfWriter::write(copy), rtf);
    }

    // With no text there is no fragment to carry a font, so size and weight live only in the
    // block's character format. They decide how text typed there later looks, and this test checks
    // that they survive the trip.
    void emptyParagraphKeepsItsFormatting()
    {
        QTextDocument original;
        QTextCursor cursor(&original);
        QTextCharFormat big;
        big.setFontPointSize(20);
        big.setFontWeight(QFont::Bold);
        cursor.setBlockCharFormat(big);

        QTextDocument copy;
        QVERIFY(platform::RtfReader::read(platform::RtfWriter::write(original), &copy));
        const QTextCharFormat format = copy.begin().charFormat();
        QCOMPARE(format.fontPointSize(), 20.0);
        QCOMPARE(format.fontWeight(), int(QFont::Bold));
    }
};

// The text documents need a GUI application object for their fonts, which this macro creates. The
// .moc include has to stay because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestRtfRoundTrip)
#include "tst_rtfroundtrip.moc"
