#pragma once

#include <QApplication>
#include <QSize>
#include <QStringList>
#include <QTest>

class QWidget;

namespace testsupport {

// Gives the offscreen platform one screen of `size` (its default is
// 800×600). Must run before the QApplication is made; under another
// platform it does nothing.
void useOffscreenScreen(const QSize &size);

// What keeps `window` (shown) from being used on its screen: its frame,
// with a usual title bar and border where the platform draws none, larger
// than or outside the screen's free area; or a visible button that lies
// outside the window or is cut off by a container. A button inside a scroll
// area counts as reachable when the scroll area itself is in view.
QStringList fitProblems(const QWidget *window);

// Saves a picture of the window (test output) and fails the test with
// every fit problem of it.
void checkFits(QWidget *window, const QString &shotName);

} // namespace testsupport

// QTEST_MAIN for a test that runs on a laptop-sized screen.
#define SUITE_TEST_MAIN_ON_SCREEN(TestObject, width, height)          \
    int main(int argc, char **argv)                                   \
    {                                                                 \
        testsupport::useOffscreenScreen(QSize(width, height));        \
        QApplication app(argc, argv);                                 \
        TestObject test;                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                    \
        return QTest::qExec(&test, argc, argv);                       \
    }
