#include "platform/placement/WindowPlacement.h"

#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QWindow>

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { platform::rememberFrame(QMargins()); }

    // The frame, not the client area, stands in the middle of the free area.
    void centredGeometry_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("expected");
        const QRect laptop(0, 0, 1366, 768);
        QTest::newRow("splash, frameless") << laptop << QSize(460, 340) << QMargins() << QRect(453, 214, 460, 340);
        QTest::newRow("title bar 30, borders 4")
            << laptop << QSize(400, 300) << QMargins(4, 30, 4, 4) << QRect(483, 247, 400, 300);
        QTest::newRow("odd room") << QRect(0, 0, 1365, 767) << QSize(400, 300) << QMargins(1, 24, 1, 1)
                                  << QRect(482, 245, 400, 300);
        QTest::newRow("panel on top") << QRect(0, 28, 1366, 740) << QSize(400, 300) << QMargins(4, 30, 4, 4)
                                      << QRect(483, 261, 400, 300);
        QTest::newRow("taller than the screen keeps its title bar")
            << laptop << QSize(800, 760) << QMargins(4, 30, 4, 4) << QRect(283, 30, 800, 760);
    }

    void centredGeometry()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, client);
        QFETCH(QMargins, frame);
        QFETCH(QRect, expected);
        QCOMPARE(platform::centredGeometry(area, client, frame), expected);
    }

    void innerSize()
    {
        QCOMPARE(platform::innerSize(QSize(760, 598), QMargins(4, 30, 4, 4)), QSize(752, 564));
        QCOMPARE(platform::innerSize(QSize(434, 350), QMargins(1, 24, 1, 1)), QSize(432, 325));
        QCOMPARE(platform::innerSize(QSize(434, 350), QMargins()), QSize(434, 350));
    }

    // A frameless box has no frame, whatever the program's windows have.
    void framelessHasNoFrame()
    {
        platform::rememberFrame(QMargins(4, 30, 4, 4));
        QDialog framed;
        QDialog frameless(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
        QDialog noTitle(nullptr, Qt::Dialog | Qt::CustomizeWindowHint);
        QCOMPARE(platform::expectedFrame(&framed), QMargins(4, 30, 4, 4));
        QCOMPARE(platform::expectedFrame(&frameless), QMargins());
        QCOMPARE(platform::expectedFrame(&noTitle), QMargins());
    }

    // Placed with the frame the program's windows had; once the window
    // system has framed the window (the offscreen platform draws a thin
    // frame), placed again with its own. Every later showing lands there,
    // wherever the window was moved to.
    void samePlaceAtEveryShowing()
    {
        const QMargins remembered(4, 30, 4, 4);
        platform::rememberFrame(remembered);
        QDialog box;
        box.resize(320, 200);
        platform::keepCentredOnScreen(&box);
        platform::keepCentredOnScreen(&box); // once is enough
        const QRect area = box.screen()->availableGeometry();
        box.show();
        QCOMPARE(box.geometry(), platform::centredGeometry(area, QSize(320, 200), remembered));
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QMargins own = box.windowHandle()->frameMargins();
        const QRect expected = platform::centredGeometry(area, QSize(320, 200), own);
        QTRY_COMPARE(box.geometry(), expected);
        QCOMPARE(platform::expectedFrame(&box), own);
        for (int showing = 0; showing < 2; ++showing) {
            box.hide();
            box.move(3, 3);
            box.show();
            QCOMPARE(box.geometry(), expected);
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            QCOMPARE(box.geometry(), expected);
        }
    }

    // A maximised window is left to the window system.
    void maximisedStaysMaximised()
    {
        QDialog box;
        box.setWindowState(Qt::WindowMaximized);
        platform::keepCentredOnScreen(&box);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(box.isMaximized());
        QTRY_COMPARE(box.frameGeometry(), box.screen()->availableGeometry());
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
