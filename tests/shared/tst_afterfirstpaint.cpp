/*
 * Checks that a call given to afterFirstPaint waits for the window's first paint, runs once, and
 * is dropped if the window dies first. Paint counters and flags record what happened while the
 * QTRY checks turn the event loop.
 */
#include "shared/AfterFirstPaint.h"

#include "tests/support/TestSupport.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

using testsupport::PaintCount;

class TestAfterFirstPaint : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, after the window and its children are painted, and not
    // again at later paints.
    void runsOnceAfterTheFirstPaint()
    {
        QWidget window;
        window.resize(200, 120);
        auto *inner = new QWidget(&window);
        inner->setGeometry(10, 10, 50, 50);
        const PaintCount windowPaints(&window);
        const PaintCount innerPaints(inner);
        int runs = 0;
        std::pair<int, int> paintsWhenRun;
        shared::afterFirstPaint(&window, [&] {
            ++runs;
            // The counts are taken inside the call, as reading them later could include paints
            // that came after it.
            paintsWhenRun = {windowPaints.count(), innerPaints.count()};
        });
        window.show();
        // show() itself must not run the call; that takes the event loop.
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintsWhenRun.first >= 1);
        QVERIFY(paintsWhenRun.second >= 1);
        window.repaint();
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    // A window closed and deleted before its paint takes its call with it.
    void droppedWithTheWindow()
    {
        bool ran = false;
        {
            // This scope ends before events are processed, so the window dies with its call
            // pending.
            QWidget window;
            shared::afterFirstPaint(&window, [&ran] { ran = true; });
            window.show();
        }
        // Serves as a clock: once its call has run, the dropped one has had its chance too.
        QWidget later;
        bool laterRan = false;
        shared::afterFirstPaint(&later, [&laterRan] { laterRan = true; });
        later.show();
        QTRY_VERIFY(laterRan);
        QVERIFY(!ran);
    }
};

QTEST_MAIN(TestAfterFirstPaint)
#include "tst_afterfirstpaint.moc"
