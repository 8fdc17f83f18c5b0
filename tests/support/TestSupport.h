#pragma once

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace testsupport {

// Makes every page under `parent` that waits to be shown
// (platform::DeferredPage), so that a test finds its controls at once.
void buildDeferredPages(const QObject *parent);

// The child of `parent` named `name`, at any depth (on a page not made yet
// too); a missing control ends the test run at once, naming it.
template<typename T>
T *child(const QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found) {
        buildDeferredPages(parent);
        found = parent->findChild<T *>(QString::fromLatin1(name));
    }
    if (!found)
        qFatal("no control %s in %s", name, qPrintable(parent->objectName()));
    return found;
}

// Folder for screenshots and other files a reviewer may look at
// (SUITE_TEST_OUTPUT, else the working folder's "test-output").
QString outputDir();

// Saves the picture as <outputDir>/<name>.png and returns the path.
QString saveShot(const QImage &image, const QString &name);
QString saveShot(QWidget *widget, const QString &name);

// Writes `bytes` to `path`, replacing it; false when it could not.
bool writeFile(const QString &path, const QByteArray &bytes);

// Empty when the file at `path` is a PDF of A4 pages, turned for landscape
// when asked, else what is wrong with it. `bytes` receives the content.
QString a4PdfFault(const QString &path, bool landscape, QByteArray *bytes = nullptr);

// Copies the shipped program folder tree (SUITE_PROGRAM_DIR) into `target`,
// without the executables, so a test can change data freely. Only tests
// declared with suite_add_test(... SHIPPED_DATA) are given the tree.
bool copyProgramTree(const QString &target);

// A program folder of its own for one test, removed afterwards: a copy of
// the shipped tree (the test target needs SHIPPED_DATA), or an empty folder
// for the test to make a small tree in.
class ProgramFolder
{
public:
    enum class Contents { Empty, Shipped };
    explicit ProgramFolder(Contents contents = Contents::Empty);

    bool isReady() const { return m_whyNot.isEmpty(); }
    QString whyNot() const { return m_whyNot; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_whyNot;
};

// Appends `rows` to the table file `table` of the folder `dataFolder`, each
// row's map from field name to value. False with `error` (table and field)
// when a row cannot be written.
bool fillTable(const QString &dataFolder, const QString &table, const QList<QVariantMap> &rows,
               QString *error = nullptr);
// Every row of that table file as it is now, in record order, each as
// `fields` -> value; read by a cursor of its own (none when it cannot open).
QList<QVariantMap> tableRows(const QString &dataFolder, const QString &table, const QStringList &fields);

// Answers the program's colour dialog (platform::chooseColor) for the life
// of the object: each showing is recorded and takes the next answer, a
// cancel once the answers run out.
class ColourScript
{
public:
    ColourScript();
    ~ColourScript();
    ColourScript(const ColourScript &) = delete;
    ColourScript &operator=(const ColourScript &) = delete;

    QList<std::optional<QColor>> answers;
    QList<std::pair<QColor, QColor>> asks; // custom colour, current colour
};

// The program's clock (platform::now) stands at `at` for the life of the object.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &at);
    ~FixedClock();
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;
};

// Counts the paint events `widget` itself receives (not its children's)
// for the life of the object.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *widget);
    ~PaintCount() override;
    PaintCount(const PaintCount &) = delete;
    PaintCount &operator=(const PaintCount &) = delete;

    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_widget;
    int m_count = 0;
};

// Notes, in order, the first showing and the first paint of each window by
// its object name, for the life of the object: what a user sees come first.
class WindowOrder : public QObject
{
public:
    WindowOrder();
    ~WindowOrder() override;
    WindowOrder(const WindowOrder &) = delete;
    WindowOrder &operator=(const WindowOrder &) = delete;

    // Whether `window` was painted before `box` was first shown over it.
    bool paintedBefore(const QString &window, const QString &box) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList m_events; // "shown AboutBox1", "painted MenuP"
};

// Shows `window` again as the window system does after minimising it
// (showMinimized() and showNormal()), then sends it the spontaneous show
// event of a window exposed again.
void restoreAsTheWindowSystem(QWidget *window);

// The rows of a consultation test over its stored chart settings (the
// lines of its [Graf] section): the page, 3D view, depth and rotation the
// window shows for them, values out of range held to 10 and 330.
void addChartSettingsRows(int linesPage, int barsPage);

// Runs `action`, cancelling every dialog that opens during it as a user
// would; the class names of those dialogs, in order.
QStringList cancelDialogsDuring(const std::function<void()> &action);

// A small filesystem of its own (tmpfs) mounted for the life of the object,
// to see what a full disk does to a save. Mounting needs root; elsewhere
// isMounted() is false and whyNot() says why, for the test to skip.
class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes = 1024 * 1024);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString path() const { return m_dir.path(); }
    // Takes all the free room (a filler file); release() gives it back.
    bool fill();
    void release();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};

// Saves over the file at `path` on `disk` twice: with the disk full, where the
// save must fail with "disco lleno" and leave the file byte for byte as it
// was, then with the room given back, where it must succeed. `save` returns
// the error text, empty once saved. Failures fail the running test; check
// QTest::currentTestFailed() after it.
void checkFullDiskSave(SmallDisk &disk, const QString &path, const std::function<QString()> &save);

// The text of `pdf` as pdftotext lays it out; empty, with the reason in
// `whyNot`, when pdftotext is missing or fails.
QString pdfText(const QString &pdf, QString *whyNot);
// The first page of `pdf` drawn at `dpi` by pdftoppm; null, with the
// reason in `whyNot`, when pdftoppm is missing or fails.
QImage pdfPage(const QString &pdf, int dpi, QString *whyNot);
// A word of a PDF page and its box, in points from the page's top-left.
struct PdfWord
{
    int page = 0; // from 0
    QRectF box;
    QString text;
};
// The words of `pdf` as pdftotext -bbox finds them, and the size of its
// pages in points; empty, with the reason in `whyNot`, when it is missing
// or fails.
QList<PdfWord> pdfWords(const QString &pdf, QSizeF *pageSize, QString *whyNot);
// The pixel sizes of the pictures in `pdf`, in page order, as pdfimages
// lists them; empty, with the reason in `whyNot`, when it is missing or fails.
QList<QSize> pdfImageSizes(const QString &pdf, QString *whyNot);
// The smallest rectangle holding every pixel of `image` within a few steps
// of `colour` in each channel: where a plain-coloured picture landed on a page.
QRect colourArea(const QImage &image, const QColor &colour);
// The same for pure red: where a red-backed chart landed on a page.
QRect redArea(const QImage &image);
// What a consultation's chart printout in `pdf` lacks: the client and
// practice lines and the red-backed chart scaled to the page (285..2400 of
// 2400 across, 50..1000 of 3281 down: about 219 x 102 pixels of an A4 page
// at 30 dpi). Empty when nothing lacks, or when the PDF tools are missing,
// with the reason in `whyNot`.
QString chartPrintoutFault(const QString &pdf, const QString &client, const QString &practice, QString *whyNot);

// Runs `work` in a child process and returns its pid; the child's exit
// status is what `work` returns. Programs sharing tables are two processes.
int spawn(const std::function<int()> &work);
// Waits for child `pid`: its exit status, 128 + the signal that killed it.
int exitStatus(int pid);
// Runs work(1) and work(2) at once in two child processes, as two programs
// sharing tables: their exit statuses.
std::pair<int, int> runAsTwoPrograms(const std::function<int(int program)> &work);

} // namespace testsupport
