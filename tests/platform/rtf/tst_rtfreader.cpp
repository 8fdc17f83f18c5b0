/*
 * Checks that RTF becomes the right text and formatting in a QTextDocument, and that damaged input
 * fails without losing what was read before the damage. Most cases hand a short RTF string to
 * RtfReader through readText and compare the plain text, the result flag and the error. The two
 * long samples also check fonts, colours, indents, lists and page breaks. The file tests go
 * through loadRichOrPlainText and saveRichText, which choose between RTF and plain text, report
 * errors with the file name, and must keep an earlier report when a save fails.
 */
#include "tests/platform/rtf/RtfSamples.h"
#include "tests/platform/rtf/RtfTestUtil.h"
#include "platform/encoding/Cp1252.h"
#include "platform/rtf/RichTextFile.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace {

// The text is returned even when the read fails, so the damaged rows can check how much was kept.
// Both pointers may be left out.
QString readText(const QByteArray &rtf, bool *ok = nullptr, QString *error = nullptr)
{
    QTextDocument document;
    const bool read = platform::RtfReader::read(rtf, &document, error);
    if (ok)
        *ok = read;
    // Raw text keeps no-break spaces; line breaks stay U+2028.
    return document.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

QTextCharFormat formatAt(const QTextDocument &document, const QString &text)
{
    // find returns a cursor that selects the first match, with its position at the end, so this is
    // the format of the match's last character. A text that isn't found gives an empty format.
    const QTextCursor found = document.find(text);
    return found.isNull() ? QTextCharFormat() : found.charFormat();
}

} // namespace

class TestRtfReader : public QObject
{
    Q_OBJECT
private slots:
    void wordProcessorFile()
    {
        QTextDocument document;
        QString error;
        QVERIFY2(platform::RtfReader::read(rtftest::kWordProcessorSample, &document, &error), qPrintable(error));
        QCOMPARE(document.toPlainText(),
                 QString::fromUtf8("Informe de la sesión\n"
                                   "El cliente señaló cansancio y dolor ≈ 3 días.\n"
                                   "Beber agua\nDescansar\nPrimera cita\nenlace\nFin\nNueva página"));

        const QTextBlock title = document.begin();
        // The mask leaves out vertical flags, which alignment() may carry as well.
        QCOMPARE(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        const QTextCharFormat titleFormat = formatAt(document, "Informe");
        QCOMPARE(titleFormat.fontFamilies().toStringList(), QStringList{"Arial"});
        // RTF font sizes count half points, so \fs32 is 16 points.
        QCOMPARE(titleFormat.fontPointSize(), 16.0);
        QCOMPARE(titleFormat.fontWeight(), int(QFont::Bold));

        const QTextBlock body = title.next();
        QCOMPARE(body.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
        // Indents are in twips, 1440 to an inch, and the document uses 96 pixels to an inch, so
        // dividing by 15 converts them: 567 gives 37.8.
        QCOMPARE(body.blockFormat().textIndent(), 567 / 15.0);
        // \plain resets the run and no font follows it, so the font comes from \deff0.
        QCOMPARE(formatAt(document, QString::fromUtf8("señaló")).fontFamilies().toStringList(),
                 QStringList{"Times New Roman"});
        QVERIFY(formatAt(document, "cansancio").fontItalic());
        // The italic belongs to the group around "cansancio" and must end with it.
        QVERIFY(!formatAt(document, " y ").fontItalic());
        const QTextCharFormat red = formatAt(document, "dolor");
        QVERIFY(red.fontUnderline());
        QCOMPARE(red.foreground().color(), QColor(255, 0, 0));

        const QTextBlock water = body.next();
        const QTextBlock rest = water.next();
        QVERIFY(water.textList());
        // Both paragraphs name \ls1, so they must belong to the same list object and not to two
        // lists that look alike.
        QCOMPARE(water.textList(), rest.textList());
        QCOMPARE(water.textList()->format().style(), QTextListFormat::ListDisc);
        QCOMPARE(water.blockFormat().leftMargin(), 720 / 15.0);
        QCOMPARE(water.blockFormat().textIndent(), -360 / 15.0);
        const QTextBlock numbered = rest.next();
        QVERIFY(numbered.textList());
        // \ls2 leads through the override table to the second list, whose \levelnfc0 means decimal
        // numbers.
        QCOMPARE(numbered.textList()->format().style(), QTextListFormat::ListDecimal);

        const QTextBlock link = numbered.next();
        // \pard resets the paragraph, which also ends the list.
        QVERIFY(!link.textList());
        QCOMPARE(link.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(link.blockFormat().rightMargin(), 567 / 15.0);
        QCOMPARE(formatAt(document, "enlace").foreground().color(), QColor(0, 128, 0));

        // "Fin" lies between the link and this block. \page starts a new paragraph that carries
        // the break, though the file has no \par there.
        const QTextBlock newPage = link.next().next();
        QVERIFY(newPage.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    }

    void richEditBullets()
    {
        QTextDocument document;
        // The size is passed so that the NUL bytes at the end reach the reader, which must accept
        // them after the closing brace.
        QVERIFY(platform::RtfReader::read(QByteArray(rtftest::kRichEditSample, rtftest::kRichEditSampleSize), &document));
        QCOMPARE(document.toPlainText(), QStringLiteral("Lista:\nuno\ndos\nfin"));
        const QTextBlock one = document.begin().next();
        QVERIFY(one.textList());
        QCOMPARE(one.textList()->format().style(), QTextListFormat::ListDisc);
        // The second bullet has only its \pntext, and must join the list that the first one
        // opened.
        QCOMPARE(one.next().textList(), one.textList());
        QCOMPARE(one.textList()->count(), 2);
        QVERIFY(!document.lastBlock().textList());
        QCOMPARE(one.blockFormat().textIndent(), -200 / 15.0);
        QCOMPARE(formatAt(document, "uno").fontFamilies().toStringList(), QStringList{"MS Sans Serif"});
        QCOMPARE(formatAt(document, "uno").fontPointSize(), 10.0);
    }

    void characters_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::newRow("windows-1252 default") << QByteArray(R"({\rtf1 a\'f1o \'80\'93})")
                                              << QString::fromUtf8("año €“");
        QTest::newRow("dos 850") << QByteArray(R"({\rtf1\ansi\ansicpg850 a\'a4o})") << QString::fromUtf8("año");
        QTest::newRow("dos 437 by \\pc") << QByteArray(R"({\rtf1\pc \'9b})") << QString::fromUtf8("¢");
        // The byte e1 gives two letters: á in the default code page and the Cyrillic б under the
        // font with charset 204.
        QTest::newRow("cyrillic font charset")
            << QByteArray(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\'e1 {\f1 \'e0\'e1}})")
            << QString::fromUtf8("á аб");
        QTest::newRow("unknown code page read as 1252") << QByteArray(R"({\rtf1\ansicpg99999 \'e9})")
                                                        << QString::fromUtf8("é");
        QTest::newRow("unicode with fallback") << QByteArray(R"({\rtf1 \u8364?\u-3913\'b7x})")
                                               << QString::fromUtf8("€\uF0B7x");
        QTest::newRow("uc2 skips two") << QByteArray(R"({\rtf1\uc2 \u20320\'c4\'e3!})") << QString::fromUtf8("你!");
        QTest::newRow("uc0 skips none") << QByteArray(R"({\rtf1\uc0 \u233 x})") << QString::fromUtf8("éx");
        QTest::newRow("uc scoped by group") << QByteArray(R"({\rtf1{\uc0 \u233 }\u233 xy})")
                                            << QString::fromUtf8("ééy");
        // The two numbers are the halves D83D and DE00 of one character, U+1F600. The fallback
        // between them must not keep them from being joined.
        QTest::newRow("surrogate pair") << QByteArray(R"({\rtf1 \u-10179?\u-8704?})") << QString::fromUtf8("😀");
        QTest::newRow("lone surrogate") << QByteArray(R"({\rtf1 a\u-10179?b})") << QString::fromUtf8("a\uFFFDb");
        QTest::newRow("escapes and symbols")
            << QByteArray(R"({\rtf1 \\\{\}\~\-\_\emdash\endash\lquote\rquote\ldblquote\rdblquote\bullet})")
            << QString::fromUtf8("\\{}\u00A0\u00AD\u2011—–‘’“”•");
        QTest::newRow("tab line par") << QByteArray("{\\rtf1 a\\tab b\\line c\\par d\\\r\ne}")
                                      << QString::fromUtf8("a\tb\u2028c\nd\ne");
        QTest::newRow("line breaks in the file are ignored") << QByteArray("{\\rtf1 a\r\nb\nc}") << QStringLiteral("abc");
        // \* marks a group that a reader may drop if it doesn't know the word. Without that mark,
        // an unknown word is ignored but its text is shown.
        QTest::newRow("unknown words and destinations")
            << QByteArray(R"({\rtf1\madeup12 a{\*\unknowndest hidden}{\madeupdest shown}b})")
            << QStringLiteral("ashownb");
        // The five bytes after the space, }}{\x, are data. If the reader took them for braces, the
        // group would close too early; the sixth byte is the real end.
        QTest::newRow("binary data skipped") << QByteArray("{\\rtf1 a{\\*\\blob\\bin5 }}{\\x}b}") << QStringLiteral("ab");
        QTest::newRow("binary in a picture") << QByteArray("{\\rtf1 a{\\pict\\bin3 {{{}b}") << QStringLiteral("ab");
        // \par ends a paragraph and doesn't open a new one, so one at the end adds nothing. A
        // second one ends an empty paragraph, which shows as the extra line in the next row.
        QTest::newRow("trailing par") << QByteArray(R"({\rtf1 a\par})") << QStringLiteral("a");
        QTest::newRow("empty last paragraph") << QByteArray(R"({\rtf1 a\par\par})") << QStringLiteral("a\n");
        // Tables become plain text: each cell ends in a tab and each row in a new paragraph.
        QTest::newRow("table cells") << QByteArray(R"({\rtf1\trowd\cellx100\cellx200\intbl a\cell b\cell\row c})")
                                     << QStringLiteral("a\tb\t\nc");
    }
    void characters()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        bool ok = false;
        QString error;
        QCOMPARE(readText(rtf, &ok, &error), text);
        QVERIFY2(ok, qPrintable(error));
    }

    void damaged_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // Each row must return false with a message and still leave the readable text in the
        // document.
        QTest::newRow("missing close") << QByteArray(R"({\rtf1 {\b abc)") << QStringLiteral("abc");
        // The second closing brace has no group left to close, so reading stops there and "def" is
        // not taken as text.
        QTest::newRow("extra close") << QByteArray(R"({\rtf1 abc}}def})") << QStringLiteral("abc");
        QTest::newRow("truncated word") << QByteArray(R"({\rtf1 abc\)") << QStringLiteral("abc");
        QTest::newRow("truncated escape") << QByteArray(R"({\rtf1 abc\'e)") << QStringLiteral("abc");
        QTest::newRow("truncated binary") << QByteArray(R"({\rtf1 abc\bin999 xyz})") << QStringLiteral("abc");
        QTest::newRow("truncated font table") << QByteArray(R"({\rtf1{\fonttbl{\f0 Ari)") << QString();
        // A number too large for its type must not stop the text after it, so both parts are kept
        // although the read counts as failed.
        QTest::newRow("huge number") << QByteArray(R"({\rtf1\fs99999999999999999999 abc\li-99999999999 d})")
                                     << QStringLiteral("abcd");
        QTest::newRow("huge indent") << QByteArray(R"({\rtf1\li2000000000 abc})") << QStringLiteral("abc");
        QTest::newRow("overlong control word") << QByteArray("{\\rtf1 \\" + QByteArray(5000, 'a') + " b}")
                                               << QStringLiteral("b");
        QTest::newRow("deep nesting") << QByteArray("{\\rtf1 a" + QByteArray(100000, '{') + "x") << QStringLiteral("a");
        // Groups beyond the depth limit are skipped, but their braces are still counted. The
        // matching closes lead back to the outer group, so b is read again while x is lost.
        QTest::newRow("deep nesting closed") << QByteArray("{\\rtf1 a" + QByteArray(100000, '{') + "x"
                                                           + QByteArray(100000, '}') + "b}")
                                             << QStringLiteral("ab");
        QTest::newRow("not rtf") << QByteArray("hola") << QString();
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("header only") << QByteArray("{\\rtf") << QString();
    }
    void damaged()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        bool ok = true;
        QString error;
        QCOMPARE(readText(rtf, &ok, &error), text);
        QVERIFY(!ok);
        QVERIFY(!error.isEmpty());
    }

    void hugeIndentIsClamped()
    {
        QTextDocument document;
        // Two billion still fits in a 32-bit int, so this tests the limit on the indent and not
        // the parsing of the number. The limit applies in both directions, and the clamped value
        // reaches the document although the read returns false.
        QVERIFY(!platform::RtfReader::read(R"({\rtf1\li2000000000\fi-2000000000 abc})", &document));
        QCOMPARE(document.begin().blockFormat().leftMargin(), platform::RtfReader::kMaxIndentTwips / 15.0);
        QCOMPARE(document.begin().blockFormat().textIndent(), -platform::RtfReader::kMaxIndentTwips / 15.0);
    }

    void tooManyGroups()
    {
        QByteArray rtf = "{\\rtf1 a";
        // The loop adds one group more than the limit. Each closes at once, so the nesting stays
        // shallow and only the total number can stop the read before b.
        for (int i = 0; i <= platform::RtfReader::kMaxGroups; ++i)
            rtf += "{}";
        rtf += "b}";
        bool ok = true;
        QCOMPARE(readText(rtf, &ok), QStringLiteral("a"));
        QVERIFY(!ok);
    }

    void readReplacesContent()
    {
        QTextDocument document;
        document.setPlainText("old");
        QVERIFY(platform::RtfReader::read(R"({\rtf1 new})", &document));
        QCOMPARE(document.toPlainText(), QStringLiteral("new"));
        // The document pointer is null and no error string is passed; the read must still return
        // false.
        QVERIFY(!platform::RtfReader::read(R"({\rtf1 half)", nullptr));
    }

    void loadFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::newRow("rtf") << "D0.RTF" << QByteArray(R"({\rtf1 {\b Tierra} \'f1})") << QString::fromUtf8("Tierra ñ") << true;
        // The content decides, not the extension: RTF is recognised in a .txt file and after
        // leading white space.
        QTest::newRow("rtf by content") << "informe.txt" << QByteArray("\r\n {\\rtf1\\b x}") << "x" << true;
        // The braces stay as text because the file doesn't begin with an RTF header. CR LF pairs
        // become single line ends.
        QTest::newRow("utf-8 text") << "nota.txt" << QByteArray("Año\r\n{\\b no}\r\n") << QString::fromUtf8("Año\n{\\b no}\n") << false;
        QTest::newRow("utf-8 with bom") << "nota.txt" << QByteArray("\xEF\xBB\xBFZ\xC3\xBA") << QString::fromUtf8("Zú") << false;
        // F1 followed by a plain letter is not valid UTF-8, so the whole file is read as
        // Windows-1252, where 80 is the euro sign.
        QTest::newRow("windows-1252 text") << "nota.txt" << QByteArray("A\xF1o \x80") << QString::fromUtf8("Año €") << false;
        QTest::newRow("other extension") << "nota.dat" << QByteArray("plain") << "plain" << false;
        QTest::newRow("empty file") << "vacio.txt" << QByteArray() << QString() << false;
    }
    void loadFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QTemporaryDir dir;
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing writes out the buffered bytes; before that the loader could find an empty file.
        file.close();

        QTextDocument document;
        // A successful load must clear a message left over from an earlier call.
        QString error = "stale";
        QVERIFY2(platform::loadRichOrPlainText(file.fileName(), &document, &error), qPrintable(error));
        QVERIFY(error.isEmpty());
        QCOMPARE(document.toPlainText(), text);
        QCOMPARE(document.begin().begin().fragment().charFormat().fontWeight() == QFont::Bold, bold);
    }

    void loadFileErrors()
    {
        QTemporaryDir dir;
        QTextDocument document;
        QString error;
        QVERIFY(!platform::loadRichOrPlainText(dir.filePath("falta.rtf"), &document, &error));
        QVERIFY2(error.contains("falta.rtf"), qPrintable(error));

        QFile damaged(dir.filePath("roto.rtf"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(R"({\rtf1 medio)");
        damaged.close();
        QVERIFY(!platform::loadRichOrPlainText(damaged.fileName(), &document, &error));
        QVERIFY2(error.contains("roto.rtf") && error.contains("incompleto"), qPrintable(error));
        // The failed load keeps the text read before the damage, so a caller can still show it.
        QCOMPARE(document.toPlainText(), QStringLiteral("medio"));
    }

    void saveAndLoad()
    {
        QTemporaryDir dir;
        QTextDocument original;
        QTextCursor cursor(&original);
        cursor.insertText(QString::fromUtf8("Señal "));
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText("fuerte", bold);
        const QString path = dir.filePath("informe.rtf");
        QString error;
        QVERIFY2(platform::saveRichText(path, original, &error), qPrintable(error));

        QTextDocument copy;
        QVERIFY(platform::loadRichOrPlainText(path, &copy, &error));
        // Comparing descriptions covers formats as well as text, so the bold run must survive the
        // round trip.
        QCOMPARE(rtftest::describe(copy), rtftest::describe(original));

        // Saving must not create missing folders, and the message has to name the full path.
        QVERIFY(!platform::saveRichText(dir.filePath("no/existe/x.rtf"), original, &error));
        QCOMPARE(error, QStringLiteral("No se ha podido guardar %1: la carpeta no existe").arg(dir.filePath("no/existe/x.rtf")));
    }

    // A report saved on a full disk keeps its earlier text.
    void fullDiskKeepsTheReport()
    {
        testsupport::SmallDisk disk;
        // The small disk can't be mounted on each machine, so the test is skipped there with the
        // reason.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        const QString path = QDir(disk.path()).filePath("12.rtf");
        QTextDocument report;
        report.setPlainText("Primera consulta");
        QString error;
        QVERIFY2(platform::saveRichText(path, report, &error), qPrintable(error));
        report.setPlainText(QString::fromUtf8("Segunda consulta, con un texto algo más largo"));
        // The helper gets the save as a function that returns an empty string on success and the
        // error text on failure. The second report is longer than the first, so writing it needs
        // more room.
        testsupport::checkFullDiskSave(disk, path, [&] {
            QString failure;
            return platform::saveRichText(path, report, &failure) ? QString() : failure;
        });
        // A failed check inside the helper returns only from the helper, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        QTextDocument saved;
        QVERIFY(platform::loadRichOrPlainText(path, &saved));
        // After the helper the file must hold the second report, complete and readable.
        QCOMPARE(saved.toPlainText(), report.toPlainText());
    }
};

// Fonts in a text document need a GUI application, so the guiless main would not do here.
QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
