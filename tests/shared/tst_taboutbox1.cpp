/*
 * Checks the about box in its two roles: a splash that its timer closes, and a box opened from the
 * menu that stays until it is clicked. Most tests build a fresh box on the host made in init() and
 * reach its parts by object name. Instead of waiting for the timer, they fire its signal through
 * tick(). The calls that show the box modally return only after it closes, so what happens
 * meanwhile is queued beforehand and noted in local flags.
 */
#include "tests/shared/TestHost.h"
#include "tests/support/TestSupport.h"

#include "shared/TAboutBox1.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using shared::TAboutBox1;

namespace {

// Finds the timer by object name. The result is null if the name changes, and callers use it
// unchecked.
QTimer *timer1(const TAboutBox1 &box)
{
    return box.findChild<QTimer *>(QStringLiteral("Timer1"));
}

// QTimer::timeout is a private signal that outside code cannot emit, so it is invoked by name. Box
// and timer live in this thread, so connected slots have run when this returns.
void tick(const TAboutBox1 &box)
{
    QMetaObject::invokeMethod(timer1(box), "timeout");
}

} // namespace

class TestTAboutBox1 : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls this before each test function and before each data row. The box of the previous
    // test is a local and already gone, so replacing its host here is in order. The folder is
    // shared by all tests of the class.
    void init() { m_host.reset(new TestHost(m_folder.path())); }

    void timerRunsFromCreation();
    void eachProgramItsTextsAndTime_data();
    void eachProgramItsTextsAndTime();
    void splashClosesAtTick();
    void tickWhileHiddenGivesSplashAFullPeriod();
    void splashKeepsTickAlreadyRunning();
    void menuShowingClosesOnlyOnClick();
    void partsCloseTheBox_data();
    void partsCloseTheBox();
    void screenshot();
    void shapedLikeItsEllipse();

private:
    QTemporaryDir m_folder;
    std::unique_ptr<TestHost> m_host;
};

void TestTAboutBox1::timerRunsFromCreation()
{
    TAboutBox1 box(*m_host);
    QVERIFY(timer1(box)->isActive());
    QCOMPARE(timer1(box)->interval(), 2000);
    QCOMPARE(box.windowTitle(), QStringLiteral("Acerca de..."));
    QVERIFY(box.windowFlags().testFlag(Qt::FramelessWindowHint));
}

void TestTAboutBox1::eachProgramItsTextsAndTime_data()
{
    QTest::addColumn<TAboutBox1::Product>("product");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("title");
    QTest::newRow("Kolvar") << TAboutBox1::Product::Kolvar << 2000 << "Programa Test de Ryodoraku";
    QTest::newRow("NIVO") << TAboutBox1::Product::Nivo << 5000 << "Programa Test de Auriculoterapia";
}

void TestTAboutBox1::eachProgramItsTextsAndTime()
{
    QFETCH(TAboutBox1::Product, product);
    QFETCH(int, interval);
    QFETCH(QString, title);
    TAboutBox1 box(*m_host, product);
    QCOMPARE(timer1(box)->interval(), interval);
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("Label1"))->text(), title);
}

void TestTAboutBox1::splashClosesAtTick()
{
    TAboutBox1 box(*m_host);
    bool shownAtTick = false;
    // Queued before showAsSplash(), whose event loop is what runs it. A QVERIFY inside the lambda
    // would only leave the lambda, so the state is kept in a flag and checked afterwards. If the
    // splash returned without running a loop, the flag would stay false and the test would fail.
    QTimer::singleShot(0, &box, [&] {
        shownAtTick = box.isVisible();
        tick(box);
    });
    box.showAsSplash();
    QVERIFY(shownAtTick);
    QVERIFY(!box.isVisible());
    QVERIFY(!timer1(box)->isActive());
}

void TestTAboutBox1::tickWhileHiddenGivesSplashAFullPeriod()
{
    // The tick can come while the agreement is still on screen.
    TAboutBox1 box(*m_host);
    // The box has never been shown here, so this tick finds nothing to close and just stops the
    // timer.
    tick(box);
    QVERIFY(!timer1(box)->isActive());
    QVERIFY(!box.isVisible());

    bool restarted = false;
    QTimer::singleShot(0, &box, [&] {
        // Unless the timer runs again, a splash shown after an early tick would have nothing to
        // close it by itself.
        restarted = timer1(box)->isActive() && box.isVisible();
        tick(box);
    });
    box.showAsSplash();
    QVERIFY(restarted);
    QVERIFY(!box.isVisible());
}

void TestTAboutBox1::splashKeepsTickAlreadyRunning()
{
    TAboutBox1 box(*m_host);
    // Coarse timers may end up to 5% (100 ms) either side of 2000 ms; after
    // sleeping 300 ms a kept timer has at most 1800 ms left, a restarted one
    // at least 1900 ms. The sleep processes no events, so no tick comes.
    QTest::qSleep(300);
    box.startSplashTimer();
    // Has to come before the next check: remainingTime() is -1 for a stopped timer, which would
    // pass as less than 1900.
    QVERIFY(timer1(box)->isActive());
    QVERIFY2(timer1(box)->remainingTime() < 1900, qPrintable(QString::number(timer1(box)->remainingTime())));
}

void TestTAboutBox1::menuShowingClosesOnlyOnClick()
{
    TAboutBox1 box(*m_host);
    bool stoppedAndShown = false;
    QTimer::singleShot(0, &box, [&] {
        // With the timer stopped, the click that follows is what ends showFromMenu().
        stoppedAndShown = !timer1(box)->isActive() && box.isVisible();
        QTest::mouseClick(box.findChild<QWidget *>(QStringLiteral("Image1")), Qt::LeftButton);
    });
    box.showFromMenu();
    QVERIFY(stoppedAndShown);
    QVERIFY(!box.isVisible());
}

void TestTAboutBox1::partsCloseTheBox_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QEvent::Type>("event");
    QTest::newRow("press on first ellipse") << "Shape1" << QEvent::MouseButtonPress;
    QTest::newRow("release on first ellipse") << "Shape1" << QEvent::MouseButtonRelease;
    QTest::newRow("press on second ellipse") << "Shape2" << QEvent::MouseButtonPress;
    QTest::newRow("click on picture") << "Image1" << QEvent::MouseButtonRelease;
    QTest::newRow("double click on picture") << "Image1" << QEvent::MouseButtonDblClick;
    QTest::newRow("click on title") << "Label1" << QEvent::MouseButtonRelease;
    QTest::newRow("click on panel") << "Panel1" << QEvent::MouseButtonRelease;
}

void TestTAboutBox1::partsCloseTheBox()
{
    QFETCH(QString, part);
    QFETCH(QEvent::Type, event);
    TAboutBox1 box(*m_host);
    // The timer would close the box by itself after its interval, and the test could then pass
    // without the mouse event having done anything.
    timer1(box)->stop();
    box.show();
    auto *widget = box.findChild<QWidget *>(part);
    QVERIFY(widget);
    switch (event) {
    case QEvent::MouseButtonPress:
        // An ellipse reaches furthest to the side at half its height, so a point 8 pixels in from
        // the left edge lies on it there, while near a corner it would miss.
        QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
        break;
    case QEvent::MouseButtonRelease:
        // Sent without a press before it, so the release alone has to close the box.
        QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
        break;
    default:
        QTest::mouseDClick(widget, Qt::LeftButton);
        break;
    }
    QVERIFY(!box.isVisible());
}

void TestTAboutBox1::screenshot()
{
    TAboutBox1 box(*m_host);
    timer1(box)->stop();
    box.show();
    QVERIFY(!testsupport::saveShot(&box, QStringLiteral("shared_TAboutBox1")).isEmpty());
}

// Where no compositor blends the see-through background, the corners
// around the ellipse are not part of the window at all.
void TestTAboutBox1::shapedLikeItsEllipse()
{
    TAboutBox1 box(*m_host);
    timer1(box)->stop();
    box.show();
    const QRegion shape = box.mask();
    // An unset mask is an empty region, which contains no point. Without this check the corner
    // tests below would pass on a plain rectangular window.
    QVERIFY(!shape.isEmpty());
    // The points fit a box of 460 by 340, each two pixels in from a corner: the last column is
    // 459, so 457 on the right, and the last row is 339, so 337 at the bottom.
    for (const QPoint corner : {QPoint(2, 2), QPoint(457, 2), QPoint(2, 337), QPoint(457, 337)})
        QVERIFY2(!shape.contains(corner), qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
    // The centre, then points three pixels in from the top, left and right edges, where the
    // ellipse comes closest to the border. They catch a mask that is too small.
    for (const QPoint inside : {QPoint(230, 170), QPoint(230, 3), QPoint(3, 170), QPoint(456, 170)})
        QVERIFY2(shape.contains(inside), qPrintable(QStringLiteral("%1,%2").arg(inside.x()).arg(inside.y())));
    // Overlap is enough, since a part's rectangular geometry may reach beyond the curve.
    // geometry() is relative to the parent widget, so the comparison holds for parts placed
    // directly on the box.
    for (const char *part : {"Shape1", "Image1", "Label1", "Panel1"})
        QVERIFY(shape.intersects(box.findChild<QWidget *>(QString::fromLatin1(part))->geometry()));
}

QTEST_MAIN(TestTAboutBox1)
#include "tst_taboutbox1.moc"
