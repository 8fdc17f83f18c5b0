/*
 * Saves one document with the program's own RTF writer, has the unrtf command convert it to text
 * and to HTML, and looks for the expected words and formatting in the output. The document is
 * built and saved once, before the tests, and its path is shared through the members. Each test
 * then runs the converter on that same file in the mode it needs. If unrtf is not installed, the
 * setup skips and no test runs.
 */
#include "platform/encoding/Cp1252.h"
#include "platform/rtf/RichTextFile.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

// A file we write must open in another RTF reader with the same text and
// formatting; Debian's unrtf stands in for the word processors.
class TestRtfUnrtf : public QObject
{
    Q_OBJECT
private:
    QString m_unrtf;
    // Removes the folder when the test object goes, so the saved file is there for every test.
    QTemporaryDir m_dir;
    QString m_path;

    // Returns what unrtf prints, or an empty array if it cannot start, takes over 30 seconds,
    // crashes or exits with a code other than 0. Callers need no check of their own: the words
    // they look for are missing from an empty result, so they fail, and the warning gives unrtf's
    // own message.
    QByteArray convert(const QString &mode)
    {
        QProcess process;
        process.start(m_unrtf, {mode, m_path});
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            qWarning() << process.readAllStandardError();
            return {};
        }
        return process.readAllStandardOutput();
    }

private slots:
    void initTestCase()
    {
        m_unrtf = QStandardPaths::findExecutable("unrtf");
        if (m_unrtf.isEmpty())
            QSKIP("unrtf is not installed (tools/install-deps.sh installs it)");
        QVERIFY(m_dir.isValid());

        QTextDocument document;
        QTextCursor cursor(&document);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        cursor.setBlockFormat(centred);
        cursor.insertText(QString::fromUtf8("Informe de Ana Núñez"));
        // The explicit format ends the centring, which a plain insertBlock() would carry on into
        // this paragraph.
        cursor.insertBlock(QTextBlockFormat());
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        QTextCharFormat italic;
        italic.setFontItalic(true);
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        QTextCharFormat red;
        red.setForeground(QColor(255, 0, 0));
        cursor.insertText("Tono ");
        cursor.insertText("negrita", bold);
        // insertText() without a format goes on with that of the character before the cursor, so
        // the empty format is what ends the bold here.
        cursor.insertText(" y ", QTextCharFormat());
        cursor.insertText("cursiva", italic);
        cursor.insertText(", ", QTextCharFormat());
        cursor.insertText("subrayado", underlined);
        cursor.insertText(" y ", QTextCharFormat());
        cursor.insertText("rojo", red);
        // Resets the character format too, or the list items would be red.
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertText("Beber agua");
        cursor.createList(QTextListFormat::ListDisc);
        // Without arguments the new block copies the format of the one before it, so it becomes
        // the second item of the same list.
        cursor.insertBlock();
        cursor.insertText(QString::fromUtf8("Caminar €5"));

        m_path = m_dir.filePath("informe.rtf");
        QString error;
        QVERIFY2(platform::saveRichText(m_path, document, &error), qPrintable(error));
    }

    void text()
    {
        // unrtf passes the file's code-page bytes through.
        const QString text = platform::decodeCp1252(convert("--text"));
        // Keeps everything after the first separator, so that unrtf's own heading is not searched.
        // Without a separator the result is empty and the checks below fail.
        const QString body = text.section("-----------------", 1);
        for (const char *line : {"Informe de Ana Núñez", "Tono negrita y cursiva, subrayado y rojo",
                                 "Beber agua", "Caminar"}) {
            QVERIFY2(body.contains(QString::fromUtf8(line)), qPrintable(body));
        }
    }

    void formatting()
    {
        const QByteArray html = convert("--html");
        QVERIFY2(html.contains("<b>negrita</b>"), html.constData());
        QVERIFY2(html.contains("<i>cursiva</i>"), html.constData());
        QVERIFY2(html.contains("<u>subrayado</u>"), html.constData());
        QVERIFY2(html.contains("<center>Informe de Ana N&uacute;&ntilde;ez"), html.constData());

        QTextDocument shown;
        // Loading the HTML into a document decodes entities and applies the styles, so the text
        // and the colour can be checked without depending on how unrtf spells its tags.
        shown.setHtml(QString::fromUtf8(html));
        const QString plain = shown.toPlainText();
        QVERIFY2(plain.contains(QString::fromUtf8("Caminar €5")), qPrintable(plain));
        // The bullet comes from the \pntext fallback.
        QVERIFY2(plain.contains(QString::fromUtf8("•")), qPrintable(plain));
        // find() returns a cursor with the match selected, and charFormat() then describes the
        // last letter of the word. If the word is missing, the cursor is null and its default
        // colour does not match red.
        const QTextCursor red = shown.find("rojo");
        QCOMPARE(red.charFormat().foreground().color(), QColor(255, 0, 0));
    }
};

QTEST_MAIN(TestRtfUnrtf)
#include "tst_rtfunrtf.moc"
