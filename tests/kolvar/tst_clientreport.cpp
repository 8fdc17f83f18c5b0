/*
 * Checks the client report and the printed client sheet, from table rows to finished document. The
 * report tests write a practice and a client into a temporary tree, compare the template lines
 * built from them, and follow the report through the text editor: prepared, edited, saved,
 * reopened, or closed unsaved. One test takes the whole path from the button in the client window.
 * The last prints the sheet to a PDF and measures where its words end. init gives each test a new
 * folder, and cleanup closes the two member tables before that folder is replaced.
 */
#include "tests/kolvar/ClientWindow.h"
#include "tests/kolvar/KolvarFixture.h"
#include "tests/support/TestSupport.h"

#include "kolvar/ClientReport.h"
#include "kolvar/ClientSheet.h"
#include "kolvar/KolvarSettings.h"
#include "kolvar/TBases.h"
#include "kolvar/TClient.h"
#include "platform/messages/Messages.h"
#include "shared/EditorHost.h"
#include "shared/TYEditor.h"
#include "platform/table/Table.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

using platform::MessageAnswer;
using platform::MessageScript;

namespace {

// Gives the editor the folder and product word it asks its host for. The tests pass the same
// folder to the report functions, so both sides agree on where a report lives.
class ReportHost : public shared::EditorHost
{
public:
    explicit ReportHost(const QString &folder) : m_folder(folder) {}
    QString reportProductWord() const override { return QStringLiteral("KOLVAR"); }
    QString reportFolder() const override { return m_folder; }

private:
    QString m_folder;
};

const QString Rule(200, u'-');

QVariantMap fullPractice()
{
    return {{"NOMC", "Centro Lumen"}, {"DESC1", "Terapias"}, {"CALLE", "Mayor 3"},
            {"POB", "Vic"},           {"CP", "08500"},        {"PROV", "Barcelona"},
            {"NIF", "B123"},          {"TELF", "938000000"},  {"WEB", "lumen.example"},
            {"EMAIL", "a@lumen.example"}};
}

// CODI 7 also names the report file. The date, 3 May 1970, would show a swap of day and month:
// 03/05/1970 is expected.
QVariantMap fullClient()
{
    return {{"CODI", 7},          {"NOM", "Ana Núñez"},    {"CARR", "Pl. Nova 1"},
            {"POB", "Manlleu"},   {"CP", "08560"},         {"PRO", "Barcelona"},
            {"NIF", "4455X"},     {"TELF", "600111222"},   {"FAX", "938111222"},
            {"EMAIL", "ana@example.org"}, {"DATA", QDate(1970, 5, 3)}, {"SEX", "F"},
            {"GRUPS", "AB"}};
}

} // namespace

class TestClientReport : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    platform::Table m_centro;
    platform::Table m_clientes;

    QString reportFolder() const { return m_dir->filePath(QStringLiteral("Kolvar/Informes/")); }
    // Writes the practice through createTree and the client through append, setValue and post, and
    // leaves both tables open for the code under test.
    void openTables(const QVariantMap &practice, const QVariantMap &client)
    {
        QVERIFY(kolvartest::createTree(m_dir->path(), practice));
        for (auto [table, name] : {std::pair{&m_centro, "Centro"}, std::pair{&m_clientes, "CLIENTES"}}) {
            // The tables are members used again by the next test, so they are closed before they
            // are pointed at another folder.
            table->close();
            table->setDatabaseName(kolvartest::dataFolder(m_dir->path()));
            table->setTableName(QString::fromLatin1(name));
            QVERIFY(table->open());
        }
        QVERIFY(m_clientes.append());
        for (auto it = client.cbegin(); it != client.cend(); ++it)
            QVERIFY(m_clientes.setValue(it.key(), it.value()));
        QVERIFY(m_clientes.post());
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        m_centro.close();
        m_clientes.close();
    }

    void templateLines_data();
    void templateLines();
    void madeFromTheTemplateOnceThenReopenedWithItsEdits();
    void closingWithoutSavingLeavesNoFile();
    void informeButtonOpensTheEditorOnTheClientsFile();
    void longSheetLinesStayOnThePage();
};

// The expected lines are literal, odd spacing included: " - B123Telf." has no gap before Telf. In
// the second row a missing street also drops "c/.", leaving "Vic", and the third practice line
// vanishes altogether. The separator belongs to the later part, so a fax without a telephone still
// gives " - Fax. 93", and a sex without NIF or date gives " - Sexo: M".
void TestClientReport::templateLines_data()
{
    QTest::addColumn<QVariantMap>("practice");
    QTest::addColumn<QVariantMap>("client");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("todo relleno")
        << fullPractice() << fullClient()
        << QStringList{"Centro Lumen - c/ - Mayor 3 - Vic - 08500 - Barcelona",
                       "c/. Mayor 3 - Vic - 08500 - Barcelona",
                       " - B123Telf. 938000000   lumen.example   email:  a@lumen.example",
                       Rule,
                       "7 - Ana Núñez - c/ - Pl. Nova 1 - Manlleu - 08560 - Barcelona",
                       "Tel. 600111222 - Fax. 938111222 - email: ana@example.org",
                       "Nif: 4455X - Fecha Nac.  03/05/1970 - Sexo: F - Grupo Sang.  AB",
                       Rule,
                       "OBSERVACIONES:"};
    // Empty fields drop their part; lines with nothing in them are left out.
    QTest::newRow("casi vacío")
        << QVariantMap{{"NOMC", "Centro Lumen"}, {"POB", "Vic"}}
        << QVariantMap{{"CODI", 12}, {"NOM", "Pau"}, {"FAX", "93"}, {"SEX", "M"}}
        << QStringList{"Centro Lumen - Vic", "Vic", Rule, "12 - Pau", " - Fax. 93", " - Sexo: M", Rule,
                       "OBSERVACIONES:"};
}

void TestClientReport::templateLines()
{
    QFETCH(QVariantMap, practice);
    QFETCH(QVariantMap, client);
    QFETCH(QStringList, lines);
    openTables(practice, client);
    const QString code = client.value("CODI").toString();
    QCOMPARE(kolvar::clientReportTemplate(m_centro, m_clientes, code), lines);
}

void TestClientReport::madeFromTheTemplateOnceThenReopenedWithItsEdits()
{
    openTables(fullPractice(), fullClient());
    const ReportHost host(reportFolder());
    const QString report = QDir(reportFolder()).filePath(QStringLiteral("7"));
    QCOMPARE(kolvar::clientReportPath(reportFolder(), QStringLiteral("7")), report);

    shared::TYEditor first(host);
    QVERIFY(kolvar::prepareClientReport(first, reportFolder(), QStringLiteral("7"), m_centro, m_clientes));
    QCOMPARE(first.fileName(), report);
    QVERIFY(!QFileInfo::exists(report)); // not before the user saves
    QVERIFY(first.editor()->toPlainText().endsWith(QStringLiteral("OBSERVACIONES:")));
    first.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    // The cursor goes to the end first, so that the typed words follow "OBSERVACIONES:" on the
    // same line and can be looked for there after reopening.
    first.editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(first.editor(), QStringLiteral(" Dolor lumbar"));
    first.findChild<QAction *>(QStringLiteral("FileSave"))->trigger();
    QVERIFY(QFileInfo::exists(report));

    // The practice changes its name: a stored report keeps what it says.
    QVERIFY(m_centro.edit());
    QVERIFY(m_centro.setValue(QStringLiteral("NOMC"), QStringLiteral("Otro centro")));
    QVERIFY(m_centro.post());
    shared::TYEditor later(host);
    QVERIFY(kolvar::prepareClientReport(later, reportFolder(), QStringLiteral("7"), m_centro, m_clientes));
    QCOMPARE(later.fileName(), report);
    const QString text = later.editor()->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("Centro Lumen")));
    QVERIFY(text.endsWith(QStringLiteral("OBSERVACIONES: Dolor lumbar")));
    // Loading stored text must not count as an edit, or closing the reopened report would ask
    // about saving.
    QVERIFY(!later.isModified());
}

void TestClientReport::closingWithoutSavingLeavesNoFile()
{
    openTables(fullPractice(), fullClient());
    const ReportHost host(reportFolder());
    shared::TYEditor editor(host);
    // openClientReport returns only after the editor is closed, so the typing and the exit are
    // queued first and run while it is open. The script holds a single answer, No, for the one
    // question that the unsaved text raises.
    QTimer::singleShot(0, &editor, [&editor] {
        QVERIFY(editor.isVisible());
        editor.editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor.editor(), QStringLiteral(" nota"));
        editor.findChild<QAction *>(QStringLiteral("FileExit"))->trigger();
    });
    MessageScript script({MessageAnswer::No});
    kolvar::openClientReport(editor, reportFolder(), QStringLiteral("7"), m_centro, m_clientes);
    QCOMPARE(script.texts().size(), 1);
    QVERIFY(!editor.isVisible());
    QVERIFY(!QFileInfo::exists(QDir(reportFolder()).filePath(QStringLiteral("7"))));
}

void TestClientReport::informeButtonOpensTheEditorOnTheClientsFile()
{
    QVERIFY(kolvartest::createTree(m_dir->path(), fullPractice()));
    {
        // The block ends the life of this table before the window opens its own on the same file.
        platform::Table clientes;
        clientes.setDatabaseName(kolvartest::dataFolder(m_dir->path()));
        clientes.setTableName(QStringLiteral("CLIENTES"));
        QVERIFY(clientes.open() && clientes.append());
        const QVariantMap client = fullClient();
        for (auto it = client.cbegin(); it != client.cend(); ++it)
            QVERIFY(clientes.setValue(it.key(), it.value()));
        QVERIFY(clientes.post());
    }
    testsupport::writeFile(kolvartest::settingsPath(m_dir->path()), "[Clau]\r\nAcord=oK\r\n");
    kolvartest::ClientWindow window(m_dir->path());
    shared::TYEditor *editor = window.yEditor;
    QVERIFY(editor);
    QCOMPARE(editor->objectName(), QStringLiteral("YEditor"));
    QVERIFY(window.parts.connect());
    QVERIFY(window.parts.bases.practice()->open());

    kolvar::TClient *client = window.client;
    client->show();
    QVERIFY(QTest::qWaitForWindowExposed(client));
    QString shownFile;
    QString caption;
    // The click below does not return until the editor closes. File name and caption are therefore
    // copied out while it is open and compared afterwards; nothing is typed, so close has no
    // changes to ask about.
    QTimer::singleShot(0, editor, [&] {
        shownFile = editor->fileName();
        caption = editor->windowTitle();
        editor->close();
    });
    QTest::mouseClick(client->findChild<QPushButton *>(QStringLiteral("SInforme")), Qt::LeftButton);
    QCOMPARE(shownFile, kolvar::clientReportPath(window.parts.settings.reportFolder(), QStringLiteral("7")));
    QCOMPARE(caption, QStringLiteral("7 - Informe KOLVAR"));
    client->close();
}

// The printed sheet's header lines, however long the practice's texts,
// are printed whole inside the right margin.
void TestClientReport::longSheetLinesStayOnThePage()
{
    // Word positions are read back with this external tool; without it the test is skipped, not
    // failed.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    // DESC1 is replaced, and DESC2 and NOMP are added, since fullPractice has neither. ULTIMA ends
    // the second description, so that a cut at its end can be seen.
    QVariantMap practice = fullPractice();
    practice.insert("NOMC", "Centro de Terapias Naturales Lumen Norte");
    practice.insert("DESC1", "Acupuntura, Homeopatia, Flores de Bach y Reflexologia Podal");
    practice.insert("DESC2", "Consulta con cita previa de lunes a sabado ULTIMA");
    practice.insert("NOMP", "Maria Dolores Fernandez de la Fuente Gil");
    practice.insert("CALLE", "Avda. Mare de Deu de Montserrat 123, 4o2");
    practice.insert("EMAIL", "consultas@lumen-centro-naturista-nort.example.org");
    openTables(practice, fullClient());
    const QString pdf = m_dir->filePath(QStringLiteral("ficha.pdf"));
    // The forced path is a static setting of PrintJob, so it is cleared straight after printing,
    // before a failed check can leave the test.
    platform::PrintJob::setForcedPdfFile(pdf);
    const platform::PrintResult result = kolvar::printClientSheet(m_clientes, m_centro, QImage(), QString());
    platform::PrintJob::setForcedPdfFile(QString());
    QCOMPARE(result.status, platform::PrintResult::SavedAsPdf);

    QString whyNot;
    QSizeF page;
    const QList<testsupport::PdfWord> found = testsupport::pdfWords(pdf, &page, &whyNot);
    QVERIFY2(!found.isEmpty(), qPrintable(whyNot));
    // The right margin lies at 2300/2400 of the page width, plus one unit of tolerance: a page 595
    // wide gives 570.2 + 1 = 571.2.
    const double margin = page.width() * 2300 / 2400 + 1;
    QStringList words;
    for (const testsupport::PdfWord &word : found) {
        words << word.text;
        QVERIFY2(word.box.right() <= margin,
                 qPrintable(QStringLiteral("%1 ends at %2, past %3").arg(word.text).arg(word.box.right()).arg(margin)));
    }
    // Text cut off at the edge would pass the margin check, so closing words must also be present
    // whole.
    for (const char *last : {"ULTIMA", "Barcelona"})
        QVERIFY2(words.contains(QString::fromLatin1(last)), last);
}

QTEST_MAIN(TestClientReport)
#include "tst_clientreport.moc"
