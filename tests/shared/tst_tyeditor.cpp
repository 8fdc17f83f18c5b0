/*
 * Drives the rich text window as a user would, with keys, toolbar clicks, dropped files and
 * answered dialogs, then checks the document, the panels and the files on disk. `init()` builds a
 * new window over a reset host for each test and `cleanup()` destroys it, but the temporary folder
 * is shared by the whole run, so files written by one test are still there for the next. A
 * document is given by `loadFromFile()`, `startDocument()` or the start argument, which is opened
 * on showing if no document was given before. Scripts and dialog answers must be in place before
 * the action that asks, because that action blocks until answered.
 */
#include "tests/support/TestSupport.h"

#include "platform/messages/Messages.h"
#include "platform/printing/PrintJob.h"
#include "platform/rtf/RichTextFile.h"
#include "platform/rtf/RtfReader.h"
#include "shared/EditorHost.h"
#include "shared/TYEditor.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

using platform::MessageAnswer;
using platform::MessageScript;
using shared::TYEditor;

namespace {

// Serves the report word and folder from plain fields, so a test can set them before it builds a
// window.
class EditorTestHost : public shared::EditorHost
{
public:
    QString reportProductWord() const override { return word; }
    QString reportFolder() const override { return folder; }

    QString word = QStringLiteral("KOLVAR");
    QString folder;
};

// A file that cannot be opened reads as empty, the same as an empty file, so a comparison with
// known content fails instead of stopping the test.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the next file dialog of `window` with `path`, as a user typing it
// would.
void answerFileDialog(QObject *window, const QString &path)
{
    // Call this before the action that opens the dialog: the zero timer fires only once an event
    // loop runs, and the modal dialog's own loop is the one that runs it. With `window` as context
    // the call is dropped if the window dies first.
    QTimer::singleShot(0, window, [path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->selectFile(path);
        // `accept()` is protected in `QFileDialog`, but as a slot it can be invoked by name.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

} // namespace

// Qt Test runs the private slots in declared order, and a slot ending in `_data` fills the table
// for the slot of the same name without the ending. The helpers above the slots act on `m_window`,
// so they work only between `init()` and `cleanup()`.
class TestTYEditor : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // Declared before the window, so that the window is destroyed first and does not outlive its
    // host.
    EditorTestHost m_host;
    std::unique_ptr<TYEditor> m_window;

    template<typename T>
    T *child(const char *name) const
    {
        return testsupport::child<T>(m_window.get(), name);
    }
    QTextEdit *editor() const { return m_window->editor(); }
    QString panel(const char *name) const { return child<QLabel>(name)->text(); }
    // Clicks the button the toolbar made for the action instead of triggering the action, so a
    // disabled button ignores it as it would for a user. The action must be on `StandardToolBar`,
    // or there is no widget to click.
    void clickButton(const char *action)
    {
        auto *bar = child<QToolBar>("StandardToolBar");
        QTest::mouseClick(bar->widgetForAction(child<QAction>(action)), Qt::LeftButton);
    }
    QString path(const QString &name) const { return m_folder.filePath(name); }
    // Replaces a file of the same name, so a data row that reuses a name starts from known
    // content. The full path is returned.
    QString writeRtf(const QString &name, const QString &text) const
    {
        QTextDocument document;
        document.setPlainText(text);
        const QString file = path(name);
        platform::saveRichText(file, document);
        return file;
    }
    // Waits until the window is really on screen before input is sent. A failure here is recorded
    // but returns only from this helper.
    void showWindow()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Types like a user, Enter for each line break.
    void type(const QString &text)
    {
        const QStringList lines = text.split(u'\n');
        // Splitting gives one piece more than there are line breaks, so Return goes before each
        // piece except the first. "\nDieta" splits into "" and "Dieta": one Return, then five
        // letters.
        for (qsizetype line = 0; line < lines.size(); ++line) {
            if (line > 0)
                QTest::keyClick(editor(), Qt::Key_Return);
            for (const QChar c : lines[line]) {
                // For example "ñ" is 0xF1, above the limit, so it goes as an unknown key that
                // carries its text, and the editor inserts that text.
                if (c.unicode() < 0x80)
                    QTest::keyClick(editor(), c.toLatin1());
                else // keys the test library cannot name
                    QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    // Moving to the end also drops any selection, which typing would otherwise replace.
    void typeAtEnd(const QString &text)
    {
        editor()->moveCursor(QTextCursor::End);
        type(text);
    }
    // Plays a drag by sending the enter and drop events straight to the viewport, the widget that
    // receives them in a text edit. The events hold only a pointer to `data`, which is fine here
    // because `sendEvent()` returns after handling.
    void dropFiles(const QStringList &files)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &file : files)
            urls << QUrl::fromLocalFile(file);
        data.setUrls(urls);
        QWidget *target = editor()->viewport();
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // Entering is accepted even for files that will be refused; the refusal comes with the
        // drop.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void captionAndDialogFolder_data();
    void captionAndDialogFolder();
    void typedBoldCentredTextSurvivesSaveAndReopen();
    void saveWritesToTheHostsFileNotTheStartArgument();
    void startArgumentOpensWhenTheHostGaveNoDocument();
    void newAsksFirstAndThenSaveAsksForAName();
    void saveAsOverwriteQuestion_data();
    void saveAsOverwriteQuestion();
    void closingAsksBeforeDroppingChanges_data();
    void closingAsksBeforeDroppingChanges();
    void fontSizeRejectsNonInteger();
    void dropOpensOnlyTheFirstTextFile_data();
    void dropOpensOnlyTheFirstTextFile();
    void rulerMarkersSetTheIndents_data();
    void rulerMarkersSetTheIndents();
    void bulletsAndEditCommandsFollowTheSelection();
    void statusBarShowsLineColumnAndHints();
    void unreadableFileKeepsTheDocument();
    void damagedFileOpensWithItsAdjustments_data();
    void damagedFileOpensWithItsAdjustments();
    void escapeKeepsTheWindowOpen();
    void printsTheDocumentText();
    void languageModulesAreLookedUpBesideTheProgram();
    void screenshotOfAFormattedReport();
};

void TestTYEditor::initTestCase()
{
    // Every path in the tests hangs off this folder, so nothing can run without it.
    QVERIFY(m_folder.isValid());
}

void TestTYEditor::init()
{
    // Assigned in place, which undoes any word or folder set by the test before. No window refers
    // to the host now, since `cleanup()` destroyed the last one.
    m_host = EditorTestHost();
    m_host.folder = m_folder.path() + QStringLiteral("/Kolvar/Informes/");
    m_window = std::make_unique<TYEditor>(m_host);
    // With no argument, showing the window has nothing to open and it stays untitled unless the
    // test gives it a document.
    m_window->setStartArgument(QString());
}

// Qt Test calls this after each data row as well, and also after a failed one.
void TestTYEditor::cleanup()
{
    m_window.reset();
}

void TestTYEditor::captionAndDialogFolder_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("reportFolder");
    QTest::addColumn<QString>("dialogFolder");
    QTest::addColumn<QString>("caption");
    // Kolvar keeps its report folder with a trailing separator, NIVO without.
    QTest::newRow("Kolvar") << "KOLVAR" << "Kolvar/Informes/" << "Kolvar/Informes"
                            << "Sin Titulo - Informe KOLVAR";
    // Without a trailing separator the last part is taken off: reports in "Informes" make the
    // dialogs open in its parent, here the temporary folder itself, written as an empty path.
    QTest::newRow("NIVO") << "Korba" << "Informes" << "" << "Sin Titulo - Informe Korba";
}

void TestTYEditor::captionAndDialogFolder()
{
    QFETCH(QString, word);
    QFETCH(QString, reportFolder);
    QFETCH(QString, dialogFolder);
    QFETCH(QString, caption);
    QDir(m_folder.path()).mkpath(QStringLiteral("Kolvar/Informes"));
    m_host.word = word;
    m_host.folder = path(reportFolder);
    // Built after the word and folder are set, since `init()` made `m_window` with the default
    // ones.
    TYEditor window(m_host);
    QCOMPARE(window.windowTitle(), caption);
    // The file dialogs are made when first used, in the folder of the reports.
    QVERIFY(!window.findChild<QFileDialog *>());
    for (bool save : {false, true}) {
        QString shown;
        // Queued before the blocking call below. It runs inside the dialog's loop, notes which
        // dialog opened and where, and rejects it so that the call returns. If no dialog came up,
        // `shown` would stay empty and the comparison would fail.
        QTimer::singleShot(0, &window, [&shown] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            shown = dialog->objectName() + u' ' + dialog->directory().absolutePath();
            dialog->reject();
        });
        // Save As reports false when its dialog is rejected.
        if (save)
            QVERIFY(!window.FileSaveAsClick());
        else
            window.FileOpenClick();
        QCOMPARE(shown, (save ? QStringLiteral("SaveDialog ") : QStringLiteral("OpenDialog "))
                            + QDir(path(dialogFolder)).absolutePath());
    }

    // Once a document has a path, its file name takes the place of "Sin Titulo" in the caption;
    // the file need not exist.
    window.startDocument(path(QStringLiteral("7")), {QStringLiteral("x")});
    QCOMPARE(window.windowTitle(), QStringLiteral("7 - Informe %1").arg(word));
}

void TestTYEditor::typedBoldCentredTextSurvivesSaveAndReopen()
{
    const QString report = path(QStringLiteral("12"));
    // Gives the window a path and two lines of text but writes nothing: the document counts as
    // unmodified and the file is not there until the first save.
    m_window->startDocument(report, {QStringLiteral("Cabecera"), QStringLiteral("OBSERVACIONES:")});
    showWindow();
    QVERIFY(panel("ModifiedPanel").isEmpty());
    QVERIFY(!QFile::exists(report));

    typeAtEnd(QStringLiteral("\n"));
    type(QStringLiteral("Tono alto"));
    QCOMPARE(panel("ModifiedPanel"), QStringLiteral("Modificado"));
    // Selects back to the start of the line, so bold covers just "Tono alto" and centring only its
    // paragraph.
    QTest::keyClick(editor(), Qt::Key_Home, Qt::ShiftModifier);
    clickButton("BoldButton");
    clickButton("CenterAlign");
    QVERIFY(child<QAction>("CenterAlign")->isChecked());
    // With the selection gone, the button must still show the format of the text at the cursor.
    editor()->moveCursor(QTextCursor::End);
    QVERIFY(child<QAction>("BoldButton")->isChecked());

    QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(platform::RtfReader::looksLikeRtf(readAll(report)));
    QVERIFY(!m_window->isModified());
    QVERIFY(panel("ModifiedPanel").isEmpty());

    // A second window reads the report, so the checks see what reached the disk and not what the
    // first one holds in memory.
    TYEditor reopened(m_host);
    QVERIFY(reopened.loadFromFile(report));
    QTextDocument *document = reopened.editor()->document();
    QCOMPARE(document->toPlainText(), QStringLiteral("Cabecera\nOBSERVACIONES:\nTono alto"));
    const QTextBlock last = document->lastBlock();
    QVERIFY(last.blockFormat().alignment() & Qt::AlignHCenter);
    QCOMPARE(last.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    // The first line shows that neither format spread beyond the selected one.
    QVERIFY(document->firstBlock().begin().fragment().charFormat().fontWeight() < QFont::Bold);
    QVERIFY(!(document->firstBlock().blockFormat().alignment() & Qt::AlignHCenter));
}

void TestTYEditor::saveWritesToTheHostsFileNotTheStartArgument()
{
    const QString argument = writeRtf(QStringLiteral("argumento.rtf"), QStringLiteral("otro"));
    const QByteArray argumentBytes = readAll(argument);
    const QString report = writeRtf(QStringLiteral("5"), QStringLiteral("informe"));
    // Both sources are given here. The document loaded before showing wins, and the argument is
    // not opened over it.
    m_window->setStartArgument(argument);
    QVERIFY(m_window->loadFromFile(report));
    showWindow();
    QCOMPARE(m_window->fileName(), report);
    QCOMPARE(editor()->toPlainText(), QStringLiteral("informe"));

    typeAtEnd(QStringLiteral(" nuevo"));
    clickButton("FileSave");
    QTextDocument saved;
    QVERIFY(platform::loadRichOrPlainText(report, &saved));
    QCOMPARE(saved.toPlainText(), QStringLiteral("informe nuevo"));
    // Byte equality shows that the save did not touch the argument's file at all.
    QCOMPARE(readAll(argument), argumentBytes);
}

void TestTYEditor::startArgumentOpensWhenTheHostGaveNoDocument()
{
    const QString argument = writeRtf(QStringLiteral("argumento.rtf"), QStringLiteral("del argumento"));
    m_window->setStartArgument(argument);
    // The argument is opened on showing, not when it is set.
    showWindow();
    QCOMPARE(m_window->fileName(), argument);
    QCOMPARE(editor()->toPlainText(), QStringLiteral("del argumento"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("argumento.rtf - Informe KOLVAR"));

    // One that names no file is ignored.
    m_window->hide();
    TYEditor other(m_host);
    other.setStartArgument(path(QStringLiteral("falta.rtf")));
    other.show();
    QCOMPARE(other.fileName(), TYEditor::Untitled);
}

void TestTYEditor::newAsksFirstAndThenSaveAsksForAName()
{
    const QString report = writeRtf(QStringLiteral("3"), QStringLiteral("texto"));
    QVERIFY(m_window->loadFromFile(report));
    showWindow();
    typeAtEnd(QStringLiteral(" cambio"));

    {
        // Each question gets its own script in its own block, so `texts()` holds just that
        // question. Cancel leaves the document open.
        MessageScript script({MessageAnswer::Cancel});
        clickButton("FileNew");
        QCOMPARE(script.texts(), QStringList{QStringLiteral("Salvar Cambios %1?").arg(report)});
        QCOMPARE(m_window->fileName(), report);
    }
    {
        MessageScript script({MessageAnswer::No});
        clickButton("FileNew");
        QCOMPARE(m_window->fileName(), TYEditor::Untitled);
        QVERIFY(editor()->toPlainText().isEmpty());
    }
    // "No" must leave the report as it was. The reference is written afresh from the same text, so
    // this relies on the writer giving equal bytes for equal text.
    QCOMPARE(readAll(report), readAll(writeRtf(QStringLiteral("ref"), QStringLiteral("texto"))));

    type(QStringLiteral("nuevo informe"));
    const QString chosen = path(QStringLiteral("nuevo.rtf"));
    // The document has no name now, so Ctrl+S opens the save dialog and the answer must be queued
    // first. The chosen file does not exist yet, so no overwrite question follows.
    answerFileDialog(m_window.get(), chosen);
    QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_window->fileName(), chosen);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("nuevo.rtf - Informe KOLVAR"));
    QTextDocument saved;
    QVERIFY(platform::loadRichOrPlainText(chosen, &saved));
    QCOMPARE(saved.toPlainText(), QStringLiteral("nuevo informe"));
}

void TestTYEditor::saveAsOverwriteQuestion_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("written");
    // Only Yes writes; No and Cancel have the same outcome, an untouched file.
    QTest::newRow("Sí") << MessageAnswer::Yes << true;
    QTest::newRow("No") << MessageAnswer::No << false;
    QTest::newRow("Cancelar") << MessageAnswer::Cancel << false;
}

void TestTYEditor::saveAsOverwriteQuestion()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, written);
    const QString existing = writeRtf(QStringLiteral("existe.rtf"), QStringLiteral("antes"));
    showWindow();
    type(QStringLiteral("después"));
    MessageScript script({answer});
    answerFileDialog(m_window.get(), existing);
    child<QAction>("FileSaveAs")->trigger();
    QCOMPARE(script.texts(),
             QStringList{QStringLiteral("OK sobreescribir %1").arg(QDir::toNativeSeparators(existing))});
    QTextDocument saved;
    QVERIFY(platform::loadRichOrPlainText(existing, &saved));
    QCOMPARE(saved.toPlainText(), written ? QStringLiteral("después") : QStringLiteral("antes"));
    // A refused overwrite must not half succeed: the window keeps its untitled name and stays
    // modified, so the text can still be saved elsewhere.
    QCOMPARE(m_window->fileName(), written ? existing : TYEditor::Untitled);
    QCOMPARE(m_window->isModified(), !written);
}

void TestTYEditor::closingAsksBeforeDroppingChanges_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("stored");
    // `stored` is what the file holds afterwards. Closing alone does not tell the answers apart,
    // since both Yes and No close the window.
    QTest::newRow("Sí guarda y cierra") << MessageAnswer::Yes << true << "texto añadido";
    QTest::newRow("No cierra sin guardar") << MessageAnswer::No << true << "texto";
    QTest::newRow("Cancelar no cierra") << MessageAnswer::Cancel << false << "texto";
}

void TestTYEditor::closingAsksBeforeDroppingChanges()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, closed);
    QFETCH(QString, stored);
    const QString report = writeRtf(QStringLiteral("9"), QStringLiteral("texto"));
    QVERIFY(m_window->loadFromFile(report));
    showWindow();
    typeAtEnd(QStringLiteral(" añadido"));
    MessageScript script({answer});
    // Leaves through the menu shortcut while the document has unsaved text, so the question must
    // come before the window goes.
    QTest::keyClick(editor(), Qt::Key_X, Qt::AltModifier); // "&Salir"
    QCOMPARE(script.texts(), QStringList{QStringLiteral("Salvar Cambios %1?").arg(report)});
    QCOMPARE(m_window->isVisible(), !closed);
    QTextDocument saved;
    QVERIFY(platform::loadRichOrPlainText(report, &saved));
    QCOMPARE(saved.toPlainText(), stored);

    // Escape never closes the window.
    if (!closed) {
        QTest::keyClick(editor(), Qt::Key_Escape);
        QVERIFY(m_window->isVisible());
    }
}

void TestTYEditor::fontSizeRejectsNonInteger()
{
    showWindow();
    type(QStringLiteral("abc"));
    // The size applies to the selection, so there has to be one for the format checks below.
    editor()->selectAll();
    auto *size = child<QLineEdit>("FontSize");
    const QString before = size->text();
    size->clear();
    MessageScript script;
    QTest::keyClicks(size, QStringLiteral("x"));
    QCOMPARE(script.texts(), QStringList{QStringLiteral("'x' no es un valor entero válido")});
    // The text may carry no size of its own, so its font is completed from the document's default
    // before it is compared with the size shown earlier.
    QCOMPARE(qRound(editor()->currentCharFormat().font().resolve(editor()->document()->defaultFont()).pointSizeF()),
             before.toInt());

    // Emptying the field is no error: the count is still 1 after this and after the digits, where
    // "x" alone raised a message at once, without Enter.
    size->clear();
    QTest::keyClicks(size, QStringLiteral("20"));
    QCOMPARE(script.texts().size(), 1);
    QCOMPARE(editor()->currentCharFormat().fontPointSize(), 20.0);
    // One step adds one point, 20 to 21, in the field and in the selected text alike.
    QTest::mouseClick(child<QWidget>("SizeUp"), Qt::LeftButton);
    QCOMPARE(size->text(), QStringLiteral("21"));
    QCOMPARE(editor()->currentCharFormat().fontPointSize(), 21.0);
}

void TestTYEditor::dropOpensOnlyTheFirstTextFile_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("opened"); // empty: refused
    // The first file alone decides. A text file is opened and the rest are ignored, while an image
    // in first place refuses the drop even with an RTF file behind it.
    QTest::newRow("tres ficheros, el primero RTF") << QStringList{"a.rtf", "b.txt", "c.bmp"} << "a.rtf";
    QTest::newRow("texto sin extensión") << QStringList{"b.txt", "a.rtf"} << "b.txt";
    QTest::newRow("imagen rechazada") << QStringList{"c.bmp", "a.rtf"} << "";
}

void TestTYEditor::dropOpensOnlyTheFirstTextFile()
{
    QFETCH(QStringList, files);
    QFETCH(QString, opened);
    writeRtf(QStringLiteral("a.rtf"), QStringLiteral("documento a"));
    testsupport::writeFile(path(QStringLiteral("b.txt")), "texto b\r\n");
    // The length is given because the literal contains zero bytes, where the string would
    // otherwise end.
    testsupport::writeFile(path(QStringLiteral("c.bmp")), QByteArray("BM\x36\0\0\0\0\0", 8));
    // The rows hold bare names; the drop needs full paths to make file URLs.
    for (QString &file : files)
        file = path(file);
    showWindow();
    MessageScript script;
    dropFiles(files);
    if (opened.isEmpty()) {
        QCOMPARE(m_window->fileName(), TYEditor::Untitled);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown().constFirst().kind, platform::MessageKind::Warning);
        // The warning names the first file, the one that was refused.
        QVERIFY(script.texts().constFirst().contains(QDir::toNativeSeparators(files.constFirst())));
    } else {
        QCOMPARE(m_window->fileName(), path(opened));
        QVERIFY(script.texts().isEmpty());
        QVERIFY(!editor()->toPlainText().isEmpty());
    }
}

void TestTYEditor::rulerMarkersSetTheIndents_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<int>("move");
    QTest::addColumn<double>("leftMargin"); // pixels, lines after the first
    QTest::addColumn<double>("textIndent");
    QTest::addColumn<double>("rightMargin");
    // Markers are 10 wide: dropping the first-line marker 40 pixels on
    // gives truncate((42 + 5 - 6) / (4/3)) = 30 points, 40 pixels; the
    // left marker stays where it was, so the other lines keep their place.
    QTest::newRow("primera línea") << "FirstInd" << 40 << 0.0 << 40.0 << 0.0;
    // The text indent counts from the left margin, so moving the margin to 40 needs an indent of
    // -40 for the first line to stay at 40 - 40 = 0.
    QTest::newRow("izquierda") << "LeftInd" << 40 << 40.0 << -40.0 << 0.0;
    // The right marker starts at width - 14: truncate((14 + 40 + 5 - 2) / (4/3)) - 12 = 30 points.
    QTest::newRow("derecha") << "RightInd" << -40 << 0.0 << 0.0 << 40.0;
}

void TestTYEditor::rulerMarkersSetTheIndents()
{
    QFETCH(QString, marker);
    QFETCH(int, move);
    QFETCH(double, leftMargin);
    QFETCH(double, textIndent);
    QFETCH(double, rightMargin);
    showWindow();
    type(QStringLiteral("Un párrafo que se sangra con la regla."));
    auto *handle = child<QLabel>(marker.toLatin1().constData());
    const QPoint centre(handle->width() / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, centre);
    // Positions are relative to the marker, which follows the mouse. After the first 20 pixels it
    // has moved along, so another 20 from its centre make 40 in all, and the release falls on its
    // centre again.
    QTest::mouseMove(handle, centre + QPoint(move / 2, 0));
    QTest::mouseMove(handle, centre + QPoint(move - move / 2, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, centre);

    const QTextBlockFormat format = editor()->textCursor().blockFormat();
    QCOMPARE(format.leftMargin(), leftMargin);
    QCOMPARE(format.textIndent(), textIndent);
    QCOMPARE(format.rightMargin(), rightMargin);
}

void TestTYEditor::bulletsAndEditCommandsFollowTheSelection()
{
    showWindow();
    QVERIFY(!child<QAction>("EditCut")->isEnabled());
    QVERIFY(!child<QAction>("EditUndo")->isEnabled());
    type(QStringLiteral("uno"));
    QVERIFY(child<QAction>("EditUndo")->isEnabled());
    // The first click makes the paragraph a list, the second takes it out again, and the button
    // must follow both ways.
    clickButton("BulletsButton");
    QVERIFY(editor()->textCursor().currentList());
    QCOMPARE(editor()->textCursor().currentList()->format().style(), QTextListFormat::ListDisc);
    clickButton("BulletsButton");
    QVERIFY(!editor()->textCursor().currentList());
    QVERIFY(!child<QAction>("BulletsButton")->isChecked());

    QTest::keyClick(editor(), Qt::Key_Home, Qt::ShiftModifier);
    QVERIFY(child<QAction>("EditCopy")->isEnabled());
    // Cutting leaves no selection, which disables Cut, and fills the clipboard, which enables
    // Paste.
    clickButton("EditCut");
    QVERIFY(editor()->toPlainText().isEmpty());
    QVERIFY(!child<QAction>("EditCut")->isEnabled());
    QVERIFY(child<QAction>("EditPaste")->isEnabled());
    clickButton("EditPaste");
    QCOMPARE(editor()->toPlainText(), QStringLiteral("uno"));
}

void TestTYEditor::statusBarShowsLineColumnAndHints()
{
    m_window->startDocument(path(QStringLiteral("1")), {QStringLiteral("primera"), QStringLiteral("segunda")});
    showWindow();
    QCOMPARE(panel("PositionPanel"), QStringLiteral("Linea:   1   Col:   1"));
    editor()->moveCursor(QTextCursor::End);
    // Lines and columns count from 1: "segunda" has seven letters, so the place after the last one
    // is column 8.
    QCOMPARE(panel("PositionPanel"), QStringLiteral("Linea:   2   Col:   8"));

    auto *status = child<QStatusBar>("StatusBar");
    QStatusTipEvent hint(QStringLiteral("Guardar"));
    // The hint is sent to the toolbar, as when the mouse rests on a button, and has to travel from
    // there to the status bar.
    QApplication::sendEvent(child<QToolBar>("StandardToolBar"), &hint);
    QCOMPARE(status->currentMessage(), QStringLiteral("Guardar"));
    // Braces, because with round brackets this line would declare a function. An empty tip clears
    // the message.
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(child<QToolBar>("StandardToolBar"), &none);
    QVERIFY(status->currentMessage().isEmpty());
}

void TestTYEditor::unreadableFileKeepsTheDocument()
{
    const QString report = writeRtf(QStringLiteral("4"), QStringLiteral("bueno"));
    QVERIFY(m_window->loadFromFile(report));
    const QString folder = path(QStringLiteral("carpeta.rtf"));
    // A folder with a document's name exists but cannot be read as a file, which tests a different
    // failure from the missing path below. Each must give one error message.
    QVERIFY(QDir().mkpath(folder));
    MessageScript script;
    QVERIFY(!m_window->loadFromFile(folder));
    QVERIFY(!m_window->loadFromFile(path(QStringLiteral("no existe"))));
    QCOMPARE(script.shown().size(), 2);
    QCOMPARE(script.shown().constFirst().kind, platform::MessageKind::Error);
    QCOMPARE(script.shown().constLast().kind, platform::MessageKind::Error);
    // A failed load must leave name and text alone, or a later save could write over the wrong
    // file.
    QCOMPARE(m_window->fileName(), report);
    QCOMPARE(editor()->toPlainText(), QStringLiteral("bueno"));
}

void TestTYEditor::damagedFileOpensWithItsAdjustments_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("adjustment"); // part of what the message says
    QTest::newRow("missing closing braces") << QByteArray("{\\rtf1\\ansi {\\b sin cerrar") << "sin cerrar"
                                            << "llaves de cierre";
    // The escape `\'ed` takes exactly two hex digits, so the "a" after it is plain text and the
    // word reads "sangría".
    QTest::newRow("number out of range") << QByteArray("{\\rtf1\\ansi\\li2000000000 sangr\\'eda}") << "sangría"
                                         << "fuera de rango";
    QTest::newRow("closing brace too many") << QByteArray("{\\rtf1\\ansi de m\\'e1s}}") << "de más"
                                            << "llaves de cierre de más";
}

// What was read is shown, with what was adjusted; the file is replaced
// only when the user agrees, the first time.
void TestTYEditor::damagedFileOpensWithItsAdjustments()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QFETCH(QString, adjustment);
    const QString damaged = path(QStringLiteral("roto.rtf"));
    QVERIFY(testsupport::writeFile(damaged, content));
    MessageScript script;
    // Loading still succeeds, with a single warning that names the file and the adjustment. The
    // script needs no answer yet, so answers are queued just before each save.
    QVERIFY(m_window->loadFromFile(damaged));
    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.shown().constFirst().kind, platform::MessageKind::Warning);
    QVERIFY2(script.texts().constFirst().contains(adjustment), qPrintable(script.texts().constFirst()));
    QVERIFY(script.texts().constFirst().contains(QStringLiteral("roto.rtf")));
    QCOMPARE(m_window->fileName(), damaged);
    QCOMPARE(editor()->toPlainText(), text);
    // Adjusting the text while reading does not count as a change by the user.
    QVERIFY(!m_window->isModified());
    showWindow();

    // No: the damaged file stays as it was and the change stays unsaved.
    typeAtEnd(QStringLiteral(" X"));
    script.queue(MessageAnswer::No);
    QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
    // Two messages so far: the warning from loading and the question from this save.
    QCOMPARE(script.shown().size(), 2);
    QCOMPARE(script.shown().last().kind, platform::MessageKind::Confirmation);
    QVERIFY(script.texts().last().contains(QStringLiteral("roto.rtf")));
    QCOMPARE(readAll(damaged), content);
    QVERIFY(m_window->isModified());

    // Yes: saved; later saves go on without asking.
    script.queue(MessageAnswer::Yes);
    QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(script.shown().size(), 3);
    QVERIFY(!m_window->isModified());
    QTextDocument saved;
    QVERIFY(platform::loadRichOrPlainText(damaged, &saved));
    QCOMPARE(saved.toPlainText(), text + QStringLiteral(" X"));
    typeAtEnd(QStringLiteral("Y"));
    QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
    // Still three: the consent given once holds for later saves of this document.
    QCOMPARE(script.shown().size(), 3);
    QVERIFY(platform::loadRichOrPlainText(damaged, &saved));
    QCOMPARE(saved.toPlainText(), text + QStringLiteral(" XY"));
    // Both queued answers were used, so each question came exactly when expected.
    QCOMPARE(script.pendingAnswers(), 0);
}

// Esc is a key of the text: the window stays and the document too.
void TestTYEditor::escapeKeepsTheWindowOpen()
{
    m_window->startDocument(path(QStringLiteral("9")), {QStringLiteral("texto")});
    showWindow();
    typeAtEnd(QStringLiteral(" nuevo"));
    MessageScript script;
    QTest::keyClick(editor(), Qt::Key_Escape);
    // Sent to the toolbar as well, since the key could be handled by the window when the text does
    // not have the focus.
    QTest::keyClick(child<QToolBar>("StandardToolBar"), Qt::Key_Escape);
    QVERIFY(m_window->isVisible());
    QCOMPARE(editor()->toPlainText(), QStringLiteral("texto nuevo"));
    QVERIFY(script.shown().isEmpty());
}

void TestTYEditor::printsTheDocumentText()
{
    const QString pdf = path(QStringLiteral("informe.pdf"));
    // The setting is static and outlives this window, so it is cleared right after printing,
    // before any check can leave the test early.
    platform::PrintJob::setForcedPdfFile(pdf);
    QStringList lines;
    // Enough lines to run past one page. Finding both the first and the last in the output shows
    // that the text continues after the page break.
    for (int line = 1; line <= 90; ++line)
        lines << QStringLiteral("Línea %1 del informe").arg(line);
    m_window->startDocument(path(QStringLiteral("8")), lines);
    showWindow();
    MessageScript script;
    QTest::keyClick(editor(), Qt::Key_P, Qt::ControlModifier);
    platform::PrintJob::setForcedPdfFile(QString());
    QCOMPARE(script.shown().size(), 1); // where the PDF went
    QVERIFY(QFileInfo(pdf).size() > 0);

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    QProcess process;
    // The final "-" makes the tool write to standard output, which is read below, instead of to a
    // file.
    process.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("Línea 1 del informe")), qPrintable(text.left(200)));
    QVERIFY(text.contains(QStringLiteral("Línea 90 del informe")));
    QVERIFY(text.contains(u'\f')); // ninety lines take more than one page
}

void TestTYEditor::languageModulesAreLookedUpBesideTheProgram()
{
    const QString program = path(QStringLiteral("kolvar.exe"));
    QVERIFY(TYEditor::findLanguageModule(program, TYEditor::English).isEmpty());
    // The module is sought beside the program under its base name: `kolvar.exe` leads to
    // `kolvar.EN`.
    testsupport::writeFile(path(QStringLiteral("kolvar.EN")), "x");
    QCOMPARE(TYEditor::findLanguageModule(program, TYEditor::English), path(QStringLiteral("kolvar.EN")));
    testsupport::writeFile(path(QStringLiteral("kolvar.enu")), "x");
    // With both files present, the three-letter ending goes before the two-letter one.
    QCOMPARE(TYEditor::findLanguageModule(program, TYEditor::English), path(QStringLiteral("kolvar.enu")));
    QVERIFY(TYEditor::findLanguageModule(program, TYEditor::German).isEmpty());

    // None is shipped beside the test program: the items change nothing.
    auto *menu = child<QMenu>("LanguageMenu");
    QVERIFY(!menu->menuAction()->isVisible());
    for (QAction *item : menu->actions()) {
        // Triggering works although the menu is hidden. Without a module an item must not end up
        // checked, as the language has not changed.
        item->trigger();
        QVERIFY(!item->isChecked());
    }
}

void TestTYEditor::screenshotOfAFormattedReport()
{
    m_window->startDocument(path(QStringLiteral("21")),
                            {QStringLiteral("Centro Kolvar - c/ - Mayor 3 - Vic - 08500 - Barcelona"),
                             QString(200, u'-'), QStringLiteral("21 - Ana Núñez - c/ - Pl. Nova 1 - Vic"),
                             QString(200, u'-'), QStringLiteral("OBSERVACIONES:")});
    showWindow();
    editor()->moveCursor(QTextCursor::Start);
    // Keeping the anchor at the start selects the first paragraph only, so the title alone turns
    // bold and centred.
    editor()->moveCursor(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    clickButton("BoldButton");
    clickButton("CenterAlign");
    typeAtEnd(QStringLiteral("\nTono general bajo; revisar en dos semanas."));
    QTest::keyClick(editor(), Qt::Key_Home, Qt::ShiftModifier);
    clickButton("ItalicButton");
    editor()->moveCursor(QTextCursor::End);
    type(QStringLiteral("\nDieta"));
    // The bullet goes on the "Dieta" paragraph, and the Return typed next continues the list, so
    // "Descanso" becomes its second item.
    clickButton("BulletsButton");
    type(QStringLiteral("\nDescanso"));
    QVERIFY(!testsupport::saveShot(m_window.get(), QStringLiteral("tyeditor-report")).isEmpty());
}

// The test class is declared in this source file, so its generated meta-object code has to be
// included below it.
QTEST_MAIN(TestTYEditor)
#include "tst_tyeditor.moc"
