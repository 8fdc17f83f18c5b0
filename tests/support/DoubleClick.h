#pragma once

#include <QAbstractItemView>
#include <QTest>
#include <QTimer>

namespace testsupport {

// A double click on a list as a hand makes it: the first press and release,
// then, `gap` milliseconds later with the event loop running meanwhile, the
// second press (a double click) and its release, all at `at`.
inline void doubleClickWithGap(QAbstractItemView *view, QPoint at, int gap)
{
    QWidget *viewport = view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    bool done = false;
    QTimer second;
    second.setSingleShot(true);
    QObject::connect(&second, &QTimer::timeout, viewport, [viewport, at, gap, &done] {
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at, gap);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        done = true;
    });
    second.start(gap);
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
}

} // namespace testsupport
