/*
 * Starts the application under a C locale on a laptop-sized offscreen screen and checks what the
 * user then sees: Spanish dates and dialogs, captions, windows that fit, and steps that wait for a
 * paint. main() prepares the environment and the screen before it creates the application, and
 * initTestCase() then makes the program start once. The later tests rely on the language and title
 * that this start has set. Dialogs are shown for real, and their texts are collected from their
 * child widgets.
 */
#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

#include "platform/messages/Messages.h"
#include "platform/startup/AfterPaint.h"
#include "platform/startup/ProgramStart.h"
#include "platform/startup/ScreenFit.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Every text a dialog shows in its labels and buttons.
QStringList textsOf(const QWidget *dialog)
{
    // findChildren() searches at all depths and also returns hidden widgets, so texts on pages not
    // on view are included. The & that marks a shortcut key is taken out of the copies, so that
    // "&Cancelar" is found as "Cancelar".
    QStringList texts;
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        texts << label->text().remove(u'&');
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        texts << button->text().remove(u'&');
    for (const QGroupBox *group : dialog->findChildren<QGroupBox *>())
        texts << group->title().remove(u'&');
    return texts;
}

} // namespace

// The start every program makes, on a machine whose locale is C and whose
// screen is a laptop's.
class TestProgramStart : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The desktop's locale is given back for the programs this one starts.
        QCOMPARE(qgetenv("LC_ALL"), QByteArray("C"));
        // The title given here becomes the application name and the default caption of message
        // boxes, which later tests compare with the same text.
        QVERIFY2(platform::startProgram(QStringLiteral("Programa Test de Ryodoraku")),
                 qPrintable(QStringLiteral("no qtbase_es.qm in %1 (tools/install-deps.sh installs it)")
                                .arg(platform::qtTranslationsFolder())));
    }

    void spanishDatesWhateverTheDesktop()
    {
        // Also the system locale, which Qt's file dialogs date their files with.
        QCOMPARE(QLocale::system().name(), QStringLiteral("es_ES"));
        QCOMPARE(QLocale::system().toString(QDate(2026, 12, 18), QLocale::ShortFormat), QStringLiteral("18/12/26"));
        QCOMPARE(QLocale().name(), QStringLiteral("es_ES"));
        QCOMPARE(QLocale().monthName(12), QStringLiteral("diciembre"));
        // Qt counts weekdays from Monday as 1, so 3 is Wednesday.
        QCOMPARE(QLocale().dayName(3), QStringLiteral("miércoles"));
        QCalendarWidget calendar;
        calendar.setSelectedDate(QDate(2026, 12, 16));
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        QCOMPARE(calendar.locale().language(), QLocale::Spanish);
        // The first day of the week follows the locale; under the C locale's settings the calendar
        // need not start on a Monday.
        QCOMPARE(calendar.firstDayOfWeek(), Qt::Monday);
        testsupport::saveShot(&calendar, QStringLiteral("startup-calendario"));
    }

    void titleCaptionsBoxesNotWindows()
    {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Programa Test de Ryodoraku"));
        QCOMPARE(platform::Messages::defaultCaption(platform::MessageKind::Error),
                 QStringLiteral("Programa Test de Ryodoraku"));
        // Qt appends a display name set on purpose to every window title;
        // none is set, so a caption stays as given.
        QWidget window;
        window.setWindowTitle(QStringLiteral("Valor Total Indice"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Valor Total Indice"));
    }

    void colourDialogInSpanish()
    {
        QColorDialog dialog;
        // Makes Qt build the dialog from its own widgets. A native dialog would have no child
        // labels or buttons for textsOf() to find, and its texts would not come from Qt's
        // translations.
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        testsupport::saveShot(&dialog, QStringLiteral("startup-dialogo-color"));
        const QStringList texts = textsOf(&dialog);
        QVERIFY2(texts.contains(QStringLiteral("Colores básicos")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("Cancelar")), qPrintable(texts.join(u'|')));
        QVERIFY(!texts.contains(QStringLiteral("Basic colors")));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Selecciona color"));
    }

    void fileDialogInSpanish()
    {
        QTemporaryDir folder;
        QVERIFY(testsupport::writeFile(folder.filePath(QStringLiteral("foto.bmp")), "BM"));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Img_cli")));
        QFile photo(folder.filePath(QStringLiteral("foto.bmp")));
        QVERIFY(photo.open(QIODevice::ReadWrite));
        // A fixed time lets the detail view be compared with an exact text. setFileTime() works
        // only on an open file, which is why the file is opened first.
        QVERIFY(photo.setFileTime(QDateTime(QDate(2026, 12, 18), QTime(9, 5)), QFileDevice::FileModificationTime));
        photo.close();
        QFileDialog dialog(nullptr, QString(), folder.path(), QStringLiteral("Bitmaps (*.bmp)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        testsupport::saveShot(&dialog, QStringLiteral("startup-dialogo-abrir"));
        const QStringList texts = textsOf(&dialog);
        QVERIFY2(texts.contains(QStringLiteral("Abrir")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("Cancelar")), qPrintable(texts.join(u'|')));
        QVERIFY(!texts.contains(QStringLiteral("Look in:")));

        // The detail view: a folder's type and the dates in Spanish.
        dialog.setViewMode(QFileDialog::Detail);
        // The tree view belongs to Qt's own dialog and is found by the object name Qt gives it, so
        // the check for null comes before any use.
        auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(view);
        // Looks for the row with this exact name directly under the folder on view, then reads
        // another column of that row. It gives an empty string as long as the row is not there, so
        // it can be called again and again while the folder loads.
        const auto cell = [view](const QString &name, int column) {
            const QAbstractItemModel *model = view->model();
            const QModelIndexList found =
                model->match(model->index(0, 0, view->rootIndex()), Qt::DisplayRole, name, 1, Qt::MatchExactly);
            return found.isEmpty() ? QString() : found.first().siblingAtColumn(column).data().toString();
        };
        // The file system model reads folders in the background, so the rows come in after the
        // dialog is shown. The macro evaluates the cell again until it matches or 30 seconds pass.
        // Column 2 is the type and column 3 the date of change.
        QTRY_COMPARE_WITH_TIMEOUT(cell(QStringLiteral("Img_cli"), 2), QStringLiteral("Carpeta"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(cell(QStringLiteral("foto.bmp"), 3), QStringLiteral("18/12/26 9:05"), 30000);
        QCOMPARE(view->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tipo"));
        testsupport::saveShot(&dialog, QStringLiteral("startup-dialogo-abrir-detalle"));
    }

    void printDialogInSpanish()
    {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        testsupport::saveShot(&dialog, QStringLiteral("startup-dialogo-imprimir"));
        const QStringList texts = textsOf(&dialog);
        for (const char *spanish : {"Páginas", "Impresión a doble cara", "Imprimir", "Cancelar"})
            QVERIFY2(texts.contains(QString::fromUtf8(spanish)), qPrintable(texts.join(u'|')));
        // The Spanish texts above do not prove that the rest is translated, so some English ones
        // are checked to be absent.
        for (const char *english : {"Pages", "Double Sided Printing", "Off", "Long side binding", "Short side binding"})
            QVERIFY2(!texts.contains(QString::fromUtf8(english)), english);
    }

    // The window manager draws the caption beside its icon and buttons in
    // the box's width: a short text must not cut it.
    void messageBoxShowsItsWholeCaption()
    {
        platform::MessageBoxSpec spec;
        spec.kind = platform::MessageKind::Error;
        spec.text = QStringLiteral("Fecha incorrecta");
        // createBox() hands over a plain pointer; the unique_ptr deletes the box when the test
        // ends, also when a check fails and returns early.
        const std::unique_ptr<QMessageBox> box(platform::Messages::createBox(spec));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        // The font Qt uses for the title bars of its inner windows stands in for the window
        // manager's, which the program cannot ask for.
        const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
        QCOMPARE(box->windowTitle(), QStringLiteral("Programa Test de Ryodoraku"));
        // The box must be as wide as the caption plus 150 pixels for the icon and the buttons. The
        // text "Fecha incorrecta" is shorter than the caption and would not ask for that width by
        // itself.
        QVERIFY2(box->width() >= titleFont.horizontalAdvance(box->windowTitle()) + 150,
                 qPrintable(QString::number(box->width())));
        testsupport::saveShot(box.get(), QStringLiteral("startup-mensaje-estrecho"));
    }

    // A window laid out for a large screen keeps to the laptop's and shows
    // its buttons; its content scrolls.
    void largeWindowKeepsToTheScreen()
    {
        QDialog window;
        window.setObjectName(QStringLiteral("grande"));
        auto *content = new QWidget;
        // Taller than the 768-pixel screen. Placed directly in the layout, this minimum would
        // force the window to at least 1200; inside the scroll area it does not.
        content->setMinimumSize(900, 1200);
        auto *layout = new QVBoxLayout(&window);
        // The stretch of 1 gives the spare height to the scroll area, so the buttons keep their
        // own height and stay in view when the window shrinks.
        layout->addWidget(platform::scrollable(content), 1);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        layout->addWidget(buttons);
        window.resize(1000, 1300);
        // At 600, 300 with a size of 1000 by 1300 the window would reach to 1600 in both
        // directions, past the 1366 by 768 screen. The test itself does nothing to fit it: showing
        // it must be enough.
        window.move(600, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Less than the screen's height and not equal to it, as the title bar needs room as well.
        QVERIFY(window.height() < 768);
        testsupport::checkFits(&window, QStringLiteral("startup-ventana-grande"));

        // A small one stays as it was placed.
        QDialog small;
        small.resize(300, 200);
        // This one ends at 400 by 320, well inside the screen, so neither its size nor its place
        // may change.
        small.move(100, 120);
        small.show();
        QVERIFY(QTest::qWaitForWindowExposed(&small));
        QCOMPARE(small.size(), QSize(300, 200));
        QCOMPARE(small.pos(), QPoint(100, 120));
    }

    // A start-up step waits for the window to be drawn; a hidden or
    // minimised window is not waited for. Either way the step runs from the
    // event loop, never inside the call.
    void stepAfterNextPaint_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("waitsForPaint");
        QTest::newRow("just shown") << "shown" << true;
        QTest::newRow("drawn already") << "drawn" << true;
        QTest::newRow("hidden") << "hidden" << false;
        QTest::newRow("minimised") << "minimised" << false;
    }
    void stepAfterNextPaint()
    {
        QFETCH(QString, state);
        QFETCH(bool, waitsForPaint);
        QWidget window;
        window.resize(200, 100);
        // The child has its own paint counter, to show that the step waits for the window's
        // contents and not just for its background.
        auto *inner = new QWidget(&window);
        inner->setGeometry(10, 10, 50, 50);
        const testsupport::PaintCount paints(&window);
        const testsupport::PaintCount innerPaints(inner);
        // "hidden" matches none of the branches, so the window is not shown before the step is
        // asked for.
        if (state == u"drawn") {
            window.show();
            // Waits for a first paint, so that in this state the count taken below is already
            // above 0 and only a further paint can satisfy the check.
            QTRY_VERIFY(paints.count() > 0);
        } else if (state == u"shown") {
            window.show();
        } else if (state == u"minimised") {
            window.showMinimized();
        }
        const int paintsBefore = paints.count();
        int runs = 0;
        // -1 cannot be a paint count, so it marks that the step has not run yet.
        std::pair<int, int> paintsThen{-1, -1};
        // The step notes the counts at the moment it runs. Read after the wait, they could include
        // later paints and hide a step that ran too early.
        platform::afterNextPaint(&window, [&] {
            ++runs;
            paintsThen = {paints.count(), innerPaints.count()};
        });
        // No events have been handled since the call, so a step that has already run must have run
        // inside it.
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        if (waitsForPaint) {
            QVERIFY(paintsThen.first > paintsBefore);
            QVERIFY(paintsThen.second > 0); // the window's children with it
        }
        // Once only: later paints run nothing.
        window.show();
        // repaint() draws at once if the window is visible, and the events handled after it would
        // bring out a second run.
        window.repaint();
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    // The window is deleted before the event loop gets a turn. The step must go with it, as it
    // could otherwise use a window that no longer exists.
    void stepDroppedWithItsWindow()
    {
        bool ran = false;
        auto *window = new QWidget;
        window->show();
        platform::afterNextPaint(window, [&] { ran = true; });
        delete window;
        QWidget other;
        const testsupport::PaintCount otherPaints(&other);
        other.show();
        // The paint of another window proves that the event loop has run, so a step still pending
        // has had its chance. Posted events left over are then sent before the flag is checked.
        QTRY_VERIFY(otherPaints.count() > 0);
        QCoreApplication::sendPostedEvents();
        QVERIFY(!ran);
    }
};

int main(int argc, char **argv)
{
    // A desktop whose language is not Spanish, or not set at all.
    qputenv("LANG", "C");
    // LC_ALL overrides the other locale settings, and LANGUAGE can name a translation language of
    // its own, so it is removed. This must come before the application object, since Qt reads the
    // locale from the environment as it starts.
    qputenv("LC_ALL", "C");
    qunsetenv("LANGUAGE");
    // The platform and its screen are fixed when the application is created, so the size has to be
    // set before that. The window tests count on these 1366 by 768 pixels.
    testsupport::useOffscreenScreen(QSize(1366, 768));
    // The program's own application class is used here, which is why main() is written out in
    // place of a QTEST_MAIN macro.
    platform::ProgramApplication app(argc, argv);
    TestProgramStart test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programstart.moc"
