/*
 * Opens one TEle9 window on the 1366×768 screen and checks by real mouse clicks that its contents
 * stay in view and in place. initTestCase() builds a program folder, settings, table rows, host
 * and window once, and each test shows that same window again, so a test must not count on the tab
 * or check box state left by another. Positions are compared in window coordinates, taken before
 * and after a click. Checks run inside the function handed to showWhile(), where a failed check
 * leaves only that function.
 */
#include "tests/kolvar/elements/Ele9TestBase.h"
#include "tests/support/ScreenFit.h"
#include "tests/support/TestSupport.h"

#include "kolvar/KolvarSettings.h"
#include "kolvar/KolvarTables.h"
#include "kolvar/TBases.h"
#include "kolvar/elements/ElementBands.h"
#include "kolvar/elements/KolvarElementsHost.h"
#include "kolvar/elements/TEle9.h"

#include "platform/startup/ProgramStart.h"
#include "platform/table/Table.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace kolvar;
using namespace kolvar::elements;

namespace {

// A reading with values in every band on both sides.
QList<QVariantMap> readingRows()
{
    // The twelve values repeat by row % 12, so row 0 gets 130 and row 11 gets 26, and a thirteenth
    // row would start again at 130.
    const int values[] = {130, 95, 70, 50, 30, 15, 8, 121, 91, 61, 40, 26};
    QList<QVariantMap> rows;
    for (int row = 0; row < ReadingPointCount; ++row) {
        rows << QVariantMap{{Field::Reading, 7},
                            {Field::Date, QDate(2024, 3, 15)},
                            {Field::Time, "13:45:00"},
                            {Field::PointName, meridianCode(readingPointOrder()[size_t(row)].meridian)},
                            {Field::Value, values[row % 12]}};
    }
    return rows;
}

} // namespace

// The five-element window on a 1366×768 laptop screen: it fits, the help
// of the treatment methods shows whole with its button, and opening a
// word list moves none of the emotion pictures.
class TestTEle9Screen : public ele9test::Ele9TestBase
{
    Q_OBJECT

    void clickTab(int page)
    {
        // The click lands at the centre of the tab, as a user's would, rather than calling
        // setCurrentIndex(). A failed comparison records the failure but returns only from this
        // helper, so the calling test goes on.
        QTabBar *bar = child<QTabWidget>("TabbedNotebook1")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        QCOMPARE(child<QTabWidget>("TabbedNotebook1")->currentIndex(), page);
    }

    // Whether the whole of `widget` shows inside the window, not cut off
    // by a scroll area or a page, and the window inside the screen.
    QString wholeInView(QWidget *widget) const
    {
        // The checks run from the outside in, so the message names the outermost cause.
        // frameGeometry() counts the title bar and borders, which must fit on the screen too.
        const QRect screen = m_window->screen()->availableGeometry();
        if (!screen.contains(m_window->frameGeometry()))
            return QStringLiteral("the window lies outside the screen");
        const QRect inWindow(widget->mapTo(m_window.get(), QPoint(0, 0)), widget->size());
        if (!m_window->rect().contains(inWindow))
            return QStringLiteral("%1 lies outside the window").arg(widget->objectName());
        // visibleRegion() is clipped by the widget's ancestors and is empty for a hidden widget,
        // so a hidden one also counts as cut off. For example, a 100×40 widget with its bottom 10
        // pixels clipped gives 100×30 and fails.
        if (widget->visibleRegion().boundingRect() != widget->rect())
            return QStringLiteral("%1 is cut off").arg(widget->objectName());
        // An empty string means the widget is wholly in view; callers test isEmpty().
        return QString();
    }

private slots:
    void initTestCase()
    {
        // Checked first because the fit results below mean something only at this screen size.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 768));
        platform::startProgram(QStringLiteral("Programa Test de Ryodoraku"));
        m_folder = std::make_unique<testsupport::ProgramFolder>(testsupport::ProgramFolder::Contents::Shipped);
        QVERIFY2(m_folder->isReady(), qPrintable(m_folder->whyNot()));
        m_settings = std::make_unique<KolvarSettings>(m_folder->path());
        fill(TableName::Tpunt2, readingRows());
        fill(TableName::Clientes, {{{"CODI", 900}, {"NOM", "LAURA MIR"}, {"SEX", "F"}}});
        openDataModule();
        m_messages = std::make_unique<platform::MessageScript>();
        // The window is built on *m_host, so the host has to exist by this point.
        m_window = std::make_unique<TEle9>(*m_host);
    }

    void cleanupTestCase()
    {
        // Reverse order of creation: the window goes before the host it was built on, and the
        // folder goes last because the settings were given its path.
        m_window.reset();
        m_messages.reset();
        m_host.reset();
        m_bases.reset();
        m_settings.reset();
        m_folder.reset();
    }

    void everyPageFits()
    {
        const bool shown = showWhile(1, [this] {
            // Geometry is measured only once the window is exposed; before that, layouts may not
            // have their final sizes.
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
            testsupport::checkFits(m_window.get(), QStringLiteral("fit_tele9"));
        });
        QVERIFY(shown);
    }

    // The help of a method shows with its button in view, and showing it
    // moves neither diagram.
    void methodHelpShowsWhole()
    {
        const bool shown = showWhile(1, [this] {
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
            clickTab(TEle9::Elementos);
            auto *panel = child<QCheckBox>("CheckBox6");
            // A click toggles the box, so it is sent only when the box is off. It aims 8 pixels
            // from the left edge because a check box reacts on its indicator and text, not across
            // its full width.
            if (!panel->isChecked())
                QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(8, panel->height() / 2));
            QVERIFY(child<QFrame>("Panel6")->isVisible());
            // Taken after Panel6 has opened, so the later comparisons measure the effect of the
            // help alone.
            const QPoint right = child<QLabel>("Image3")->mapTo(m_window.get(), QPoint(0, 0));
            const QPoint left = child<QLabel>("Image11")->mapTo(m_window.get(), QPoint(0, 0));
            QTest::mouseClick(child<QRadioButton>("RadioGroup63"), Qt::LeftButton);
            QVERIFY(child<QFrame>("Panel33")->isVisible());
            auto *hide = child<QPushButton>("Button23");
            QVERIFY(hide->isVisible());
            const QString problem = wholeInView(hide);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            auto *memo = child<QPlainTextEdit>("Memo1");
            QVERIFY(wholeInView(memo).isEmpty());
            // Room for a help text, not a peephole on it.
            QVERIFY2(memo->height() >= 10 * memo->fontMetrics().lineSpacing(), qPrintable(QString::number(memo->height())));
            QCOMPARE(child<QLabel>("Image3")->mapTo(m_window.get(), QPoint(0, 0)), right);
            QCOMPARE(child<QLabel>("Image11")->mapTo(m_window.get(), QPoint(0, 0)), left);
            testsupport::saveShot(m_window.get(), "tele9-screen-ayuda");
            QTest::mouseClick(hide, Qt::LeftButton);
            QVERIFY(child<QFrame>("Panel33")->isHidden());
            // Closing the help must leave the diagram where it was, just as opening it did.
            QCOMPARE(child<QLabel>("Image3")->mapTo(m_window.get(), QPoint(0, 0)), right);
        });
        QVERIFY(shown);
    }

    // A word list opening on either side moves no picture.
    void emotionPicturesStayPut()
    {
        const bool shown = showWhile(1, [this] {
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
            clickTab(TEle9::Emociones);
            // Measures afresh on each call; `before` keeps the first result.
            const auto places = [this] {
                return QList<QPoint>{child<QLabel>("Image7")->mapTo(m_window.get(), QPoint(0, 0)),
                                     child<QLabel>("Image9")->mapTo(m_window.get(), QPoint(0, 0))};
            };
            const QList<QPoint> before = places();
            int opened = 0;
            // The words are labels nested in the two pictures, and findChildren() collects them at
            // any depth.
            for (QLabel *word : child<QLabel>("Image7")->findChildren<QLabel *>()
                                    + child<QLabel>("Image9")->findChildren<QLabel *>()) {
                if (word->text().isEmpty())
                    continue;
                QTest::mouseClick(word, Qt::LeftButton);
                ++opened;
                // Compared after every click, so the test stops at the first word that shifts a
                // picture.
                QCOMPARE(places(), before);
            }
            // Guards against a loop that found no words, which would otherwise pass without
            // testing anything.
            QVERIFY(opened >= 2);
            QVERIFY(child<QListWidget>("ListBox1")->isVisible());
            QVERIFY(child<QListWidget>("ListBox2")->isVisible());
            QVERIFY(wholeInView(child<QListWidget>("ListBox1")).isEmpty());
            QVERIFY(wholeInView(child<QListWidget>("ListBox2")).isEmpty());
            testsupport::saveShot(m_window.get(), "tele9-screen-emociones");
        });
        QVERIFY(shown);
    }
};

// The size given here is the one initTestCase() compares with; change both together.
SUITE_TEST_MAIN_ON_SCREEN(TestTEle9Screen, 1366, 768)
#include "tst_tele9_screen.moc"
