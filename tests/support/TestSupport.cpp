/*
 * Gives tests the surroundings and measuring tools they share: program folders and tables, answers
 * in place of a user, a disk that can be filled, child processes and checks of printed PDFs.
 * ColourScript, PaintCount, WindowOrder, FixedClock and SmallDisk set something up outside
 * themselves in the constructor and take it back in the destructor, so they work for as long as
 * the object lives. The functions that read a PDF's text or pictures run command-line tools; when
 * one is missing or fails, they return an empty result and put the reason in `whyNot`.
 * chartPrintoutFault() builds on them.
 */
#include "tests/support/TestSupport.h"

#include "tests/support/ModalDriver.h"

#include "platform/forms/DeferredPage.h"
#include "platform/hooks/ProgramHooks.h"
#include "platform/table/Table.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSpontaneKeyEvent>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

void buildDeferredPages(const QObject *parent)
{
    // A page made can hold pages of its own.
    for (bool made = true; made;) {
        // A pass that builds nothing ends the loop. With one page inside another, the first pass
        // builds the outer, the second the inner and the third stops; this relies on isBuilt()
        // being true after build().
        made = false;
        for (platform::DeferredPage *page : parent->findChildren<platform::DeferredPage *>()) {
            if (!page->isBuilt()) {
                page->build();
                made = true;
            }
        }
    }
}

QString outputDir()
{
    QString dir = qEnvironmentVariable("SUITE_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir::current().filePath(QStringLiteral("test-output"));
    QDir().mkpath(dir);
    return dir;
}

QString saveShot(const QImage &image, const QString &name)
{
    const QString path = QDir(outputDir()).filePath(name + QStringLiteral(".png"));
    image.save(path);
    return path;
}

QString saveShot(QWidget *widget, const QString &name)
{
    return saveShot(widget->grab().toImage(), name);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// An empty result means no fault. `bytes` is optional and is filled for any file that opens, even
// when a fault is then returned.
QString a4PdfFault(const QString &path, bool landscape, QByteArray *bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no file ") + path;
    const QByteArray content = file.readAll();
    if (bytes)
        *bytes = content;
    if (!content.startsWith("%PDF"))
        return path + QStringLiteral(" is no PDF");
    // A4 in points, as Qt's PDF writer states it.
    const QByteArray box = landscape ? "MediaBox [0 0 842.000000 595.000000]" : "MediaBox [0 0 595.000000 842.000000]";
    if (!content.contains(box))
        return path + QStringLiteral(" lacks ") + QString::fromLatin1(box);
    return QString();
}

void addChartSettingsRows(int linesPage, int barsPage)
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("view3D");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("rotation");
    QTest::newRow("nothing stored") << QByteArray() << linesPage << false << 10 << 330;
    // Bars and 3D are taken over, while a depth of 0 and a rotation of 200 give way to 10 and 330,
    // the values expected when nothing is stored.
    QTest::newRow("out of range") << QByteArray("Lbar=1\r\nD3=1\r\nD2D3=0\r\nRot=200\r\n") << barsPage << true << 10
                                  << 330;
    QTest::newRow("in range") << QByteArray("Lbar=0\r\nD3=1\r\nD2D3=40\r\nRot=300\r\n") << linesPage << true << 40
                              << 300;
}

QStringList cancelDialogsDuring(const std::function<void()> &action)
{
    QStringList dialogs;
    // Works while action() is blocked in a dialog's exec(), whose event loop runs the driver's
    // timer. Modal windows that are no QDialog are neither rejected nor listed.
    const ModalDriver cancel([&dialogs](QWidget *modal) {
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialogs << QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        }
    });
    action();
    return dialogs;
}

void restoreAsTheWindowSystem(QWidget *window)
{
    window->showMinimized();
    window->showNormal();
    QShowEvent exposed;
    QSpontaneKeyEvent::setSpontaneous(&exposed);
    // Not sendEvent(), which would clear the spontaneous mark; that mark is what tells a show
    // event of the window system from one caused by show().
    QCoreApplication::instance()->notify(window, &exposed);
}

bool copyProgramTree(const QString &target)
{
    const QString source = qEnvironmentVariable("SUITE_PROGRAM_DIR");
    if (source.isEmpty() || !QFileInfo(source).isDir())
        return false;
    const QDir from(source);
    QDirIterator it(source, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.isExecutable() && info.dir() == from)
            continue;
        const QString dest = QDir(target).filePath(from.relativeFilePath(info.filePath()));
        QDir().mkpath(QFileInfo(dest).path());
        // Not QFile::copy: it waits for the disk after every file, which
        // made copying the tree the larger part of a test's time.
        std::error_code error;
        // Fails when the destination exists already, so the target has to start without these
        // files.
        if (!std::filesystem::copy_file(info.filePath().toStdString(), dest.toStdString(), error))
            return false;
    }
    return true;
}

ProgramFolder::ProgramFolder(Contents contents)
{
    if (!m_dir.isValid())
        m_whyNot = m_dir.errorString();
    else if (contents == Contents::Shipped && !copyProgramTree(m_dir.path()))
        m_whyNot = QStringLiteral("no shipped program folder: declare the test with SHIPPED_DATA and build shipped_data");
}

// Appends `rows` to the table and stops at the first step that fails; rows posted by then are not
// taken back. The error names the table, then the step or the field, then the cursor's own
// message.
bool fillTable(const QString &dataFolder, const QString &table, const QList<QVariantMap> &rows, QString *error)
{
    platform::Table cursor;
    cursor.setDatabaseName(dataFolder);
    cursor.setTableName(table);
    auto fail = [&](const QString &what) {
        if (error)
            *error = table + QStringLiteral(": ") + what + QStringLiteral(": ") + cursor.errorString();
        return false;
    };
    if (!cursor.open())
        return fail(QStringLiteral("open"));
    for (const QVariantMap &row : rows) {
        if (!cursor.append())
            return fail(QStringLiteral("append"));
        // A QVariantMap runs in key order, so the fields are set alphabetically and not in the
        // order the test wrote them.
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            if (!cursor.setValue(it.key(), it.value()))
                return fail(it.key());
        }
        if (!cursor.post())
            return fail(QStringLiteral("post"));
    }
    return true;
}

QList<QVariantMap> tableRows(const QString &dataFolder, const QString &table, const QStringList &fields)
{
    platform::Table cursor;
    cursor.setDatabaseName(dataFolder);
    cursor.setTableName(table);
    cursor.setReadOnly(true);
    QList<QVariantMap> rows;
    if (!cursor.open())
        return rows;
    for (cursor.first(); !cursor.eof(); cursor.next()) {
        QVariantMap row;
        for (const QString &field : fields)
            row.insert(field, cursor.value(field));
        rows << row;
    }
    return rows;
}

// Answers the program's colour questions: each is noted in `asks` and gets the next of `answers`;
// once these run out, no colour is chosen.
ColourScript::ColourScript()
{
    platform::setColorChooser([this](const QColor &custom, const QColor &current) -> std::optional<QColor> {
        asks.append({custom, current});
        return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    });
}

ColourScript::~ColourScript()
{
    platform::setColorChooser({});
}

PaintCount::PaintCount(QWidget *widget)
    : m_widget(widget)
{
    // On the application and not the widget, so the paint event is seen before the widget's own
    // filters can swallow it.
    qApp->installEventFilter(this);
}

PaintCount::~PaintCount()
{
    qApp->removeEventFilter(this);
}

bool PaintCount::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Paint)
        ++m_count;
    return false;
}

WindowOrder::WindowOrder()
{
    qApp->installEventFilter(this);
}

WindowOrder::~WindowOrder()
{
    qApp->removeEventFilter(this);
}

bool WindowOrder::paintedBefore(const QString &window, const QString &box) const
{
    const qsizetype painted = m_events.indexOf(QStringLiteral("painted ") + window);
    const qsizetype shown = m_events.indexOf(QStringLiteral("shown ") + box);
    // A missing line has index -1, which would pass as earlier than any other, hence the two tests
    // against 0.
    return painted >= 0 && shown >= 0 && painted < shown;
}

bool WindowOrder::eventFilter(QObject *watched, QEvent *event)
{
    const bool shown = event->type() == QEvent::Show;
    if ((shown || event->type() == QEvent::Paint) && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->isWindow()) {
        const QString line = (shown ? QStringLiteral("shown ") : QStringLiteral("painted ")) + watched->objectName();
        if (!m_events.contains(line))
            m_events << line;
    }
    return false;
}

FixedClock::FixedClock(const QDateTime &at)
{
    // The time is captured by value, since the clock may be called when the object behind the
    // reference `at` has gone. It stands still: each call gives the same.
    platform::setClock([at] { return at; });
}

FixedClock::~FixedClock()
{
    platform::setClock({});
}

namespace {
const char kFiller[] = "relleno.tmp";
}

SmallDisk::SmallDisk(qint64 bytes)
{
    if (!m_dir.isValid()) {
        m_whyNot = QStringLiteral("no temporary folder");
        return;
    }
    // tmpfs hands out whole pages, so the size is rounded up: with pages of 4096 bytes, 10000
    // become 12288.
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
        m_whyNot = QStringLiteral("cannot mount a small filesystem here (%1); run as root to test a full disk")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH takes the mount away even while a file on it is open. This runs before m_dir is
    // destroyed, which then removes the bare folder.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool SmallDisk::fill()
{
    const QByteArray path = QFile::encodeName(QDir(m_dir.path()).filePath(QLatin1String(kFiller)));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'x');
    bool full = false;
    for (;;) {
        const ssize_t written = ::write(fd, block.constData(), size_t(block.size()));
        if (written < 0) {
            full = errno == ENOSPC;
            break;
        }
        if (written < block.size()) // the last few bytes: one more write says ENOSPC
            continue;
    }
    ::close(fd);
    return full;
}

void SmallDisk::release()
{
    QFile::remove(QDir(m_dir.path()).filePath(QLatin1String(kFiller)));
}

int spawn(const std::function<int()> &work)
{
    const pid_t child = ::fork();
    // _exit() skips the exit handlers and buffered output that the child copied from the test
    // program. Of the result only the low 8 bits reach the parent, so 256 would look like 0.
    if (child == 0)
        ::_exit(work());
    return child;
}

int exitStatus(int pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal gives 128 plus its number, as in a shell: 137 for signal 9.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::pair<int, int> runAsTwoPrograms(const std::function<int(int program)> &work)
{
    const int first = spawn([&] { return work(1); });
    // Started before the first is waited for, so the two can run at the same time.
    const int second = spawn([&] { return work(2); });
    const int firstStatus = exitStatus(first);
    return {firstStatus, exitStatus(second)};
}

// `path` has to lie on `disk` and hold something, and save() has to return an empty string on
// success and its message otherwise. The first save must fail and leave the old contents; the
// second, with room again, must change them.
void checkFullDiskSave(SmallDisk &disk, const QString &path, const std::function<QString()> &save)
{
    const auto contents = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QDir folder = QFileInfo(path).dir();
    const QStringList files = folder.entryList(QDir::Files);
    const QByteArray original = contents();
    QVERIFY2(!original.isEmpty(), qPrintable(path));
    QVERIFY(disk.fill());
    QCOMPARE(save(), QStringLiteral("No se ha podido guardar %1: disco lleno").arg(path));
    QCOMPARE(contents(), original);
    // The filler goes before the files are listed, or it would appear among them when the folder
    // is the disk's top one.
    disk.release();
    QCOMPARE(folder.entryList(QDir::Files), files); // no half-written file left behind
    QCOMPARE(save(), QString());
    QVERIFY(contents() != original);
}

// An empty text with `whyNot` untouched comes from a PDF without text. `whyNot` must not be null.
QString pdfText(const QString &pdf, QString *whyNot)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        *whyNot = QStringLiteral("pdftotext no está instalado");
        return QString();
    }
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished() || process.exitCode() != 0) {
        *whyNot = QStringLiteral("pdftotext falló con %1").arg(pdf);
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QImage pdfPage(const QString &pdf, int dpi, QString *whyNot)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        *whyNot = QStringLiteral("pdftoppm no está instalado");
        return QImage();
    }
    QTemporaryDir dir;
    // With -singlefile the tool writes one page only and adds no page number, so the name is
    // page.png. The image is loaded before `dir` is removed on return.
    const QString stem = dir.filePath(QStringLiteral("page"));
    if (QProcess::execute(pdftoppm, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, stem})
        != 0) {
        *whyNot = QStringLiteral("pdftoppm falló con %1").arg(pdf);
        return QImage();
    }
    return QImage(stem + QStringLiteral(".png"));
}

QList<PdfWord> pdfWords(const QString &pdf, QSizeF *pageSize, QString *whyNot)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        *whyNot = QStringLiteral("pdftotext no está instalado");
        return {};
    }
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished() || process.exitCode() != 0) {
        *whyNot = QStringLiteral("pdftotext falló con %1").arg(pdf);
        return {};
    }
    const QString boxes = QString::fromUtf8(process.readAllStandardOutput());
    const QRegularExpression item(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    int page = -1;
    for (const QRegularExpressionMatch &m : item.globalMatch(boxes)) {
        // Groups 1 and 2 belong to a page tag, 3 to 7 to a word. Pages count from 0, and
        // `pageSize` ends up with the last page's size.
        if (!m.captured(1).isEmpty()) {
            ++page;
            *pageSize = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        words << PdfWord{page,
                         QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                QPointF(m.captured(5).toDouble(), m.captured(6).toDouble())),
                         m.captured(7)};
    }
    return words;
}

QList<QSize> pdfImageSizes(const QString &pdf, QString *whyNot)
{
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (pdfimages.isEmpty()) {
        *whyNot = QStringLiteral("pdfimages no está instalado");
        return {};
    }
    QProcess process;
    process.start(pdfimages, {QStringLiteral("-list"), pdf});
    if (!process.waitForFinished() || process.exitCode() != 0) {
        *whyNot = QStringLiteral("pdfimages falló con %1").arg(pdf);
        return {};
    }
    // "page num type width height ...", after two heading lines; soft masks
    // ("smask") describe the picture before them.
    QList<QSize> sizes;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines.mid(2)) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        // A line that starts "1 0 image 640 480" gives 640 x 480; the test of the column count
        // skips the empty line at the end.
        if (columns.size() > 4 && columns[2] == QLatin1String("image"))
            sizes << QSize(columns[3].toInt(), columns[4].toInt());
    }
    return sizes;
}

// The smallest rectangle round the pixels that differ from `colour` by at most 55 in each channel.
// For pure red, (200, 55, 55) counts and (199, 0, 0) does not. A single stray pixel widens the
// area, and without a match it is null.
QRect colourArea(const QImage &image, const QColor &colour)
{
    constexpr int kSteps = 55;
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) <= kSteps && qAbs(c.green() - colour.green()) <= kSteps
                && qAbs(c.blue() - colour.blue()) <= kSteps)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

QRect redArea(const QImage &image)
{
    return colourArea(image, Qt::red);
}

// An empty result means no fault, but also that there was no text or page to examine, so the
// caller has to look at `whyNot` as well.
QString chartPrintoutFault(const QString &pdf, const QString &client, const QString &practice, QString *whyNot)
{
    const QString text = pdfText(pdf, whyNot);
    if (text.isEmpty())
        return QString();
    for (const QString &line :
         {QStringLiteral("CONSULTANTE: ") + client, QStringLiteral("OBSERVACIONES"), practice,
          QStringLiteral("Calle Mayor 1 - Lleida - 25001 - Lleida - Telf.: 973000000 - Fax 973111111")}) {
        if (!text.contains(line))
            return QStringLiteral("no \"%1\" in:\n%2").arg(line, text);
    }
    const QImage page = pdfPage(pdf, 30, whyNot);
    if (page.isNull())
        return QString();
    const QRect red = redArea(page);
    // At 30 dpi an A4 page is about 248 x 351 pixels; the limits stand for a chart 6 to 7.5 inches
    // wide and about 2.7 to 3.7 high.
    if (red.width() < 180 || red.width() > 225 || red.height() < 80 || red.height() > 110)
        return QStringLiteral("chart %1 x %2").arg(red.width()).arg(red.height());
    return QString();
}

} // namespace testsupport
