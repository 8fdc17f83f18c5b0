/*
 * Checks the zoom window TZm1 in its three layouts: how it sizes itself to a photo, where it
 * stands, which host's photo it takes and what it does when there is none. A test paints a photo,
 * gives it to a Host, registers that host with the zoom window, shows the windows and compares
 * what comes out. A Host hands out its picture through a callback, so a test can swap the photo or
 * hide its source between two showings.
 */
#include "shared/PictureBox.h"
#include "shared/TZm1.h"

#include "platform/messages/Messages.h"

#include "tests/support/TestSupport.h"

#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>

using platform::MessageScript;
using shared::TZm1;

Q_DECLARE_METATYPE(TZm1::Layout)

namespace {

QImage photo(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawEllipse(QRect(QPoint(0, 0), size).adjusted(10, 10, -10, -10));
    return image;
}

// A window with a photo, as the zoom window sees its hosts.
struct Host
{
    explicit Host(const QImage &photo) : picture(photo) {}

    QWidget window;
    QImage picture;

    void registerWith(TZm1 &zoom)
    {
        // The callback holds `this` and reads the picture when it is called, so a later change of
        // `picture` counts without registering again. The host has to stay where it is and outlive
        // the zoom window; the tests declare it first, so it is destroyed last.
        zoom.addHost(&window, [this] { return picture; });
    }
};

} // namespace

class TestTZm1 : public QObject
{
    Q_OBJECT

private slots:
    void fitsTheWindowToThePicture_data()
    {
        QTest::addColumn<TZm1::Layout>("layout");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("control");
        QTest::addColumn<int>("clientWidth");
        // 800 x 600 at a picture height of 564: ratio 13333, width 752.
        QTest::newRow("kolvar 4:3") << TZm1::Layout::Kolvar << QSize(800, 600) << QSize(752, 564) << 754;
        QTest::newRow("kolvar portrait") << TZm1::Layout::Kolvar << QSize(600, 800) << QSize(423, 564) << 425;
        // 320 / 240 of 562 is 749.3, cut to 749; with 2 more pixels the window gets 751.
        QTest::newRow("silvarium") << TZm1::Layout::Silvarium << QSize(320, 240) << QSize(749, 562) << 751;
    }

    void fitsTheWindowToThePicture()
    {
        QFETCH(TZm1::Layout, layout);
        QFETCH(QSize, picture);
        QFETCH(QSize, control);
        QFETCH(int, clientWidth);
        MessageScript messages;
        Host host(photo(picture, Qt::darkBlue));
        TZm1 zoom(layout);
        host.registerWith(zoom);
        // Shown ahead of the zoom window, because a hidden host gives it no photo.
        host.window.show();
        zoom.show();
        QCOMPARE(zoom.pictureSize(), control);
        QCOMPARE(zoom.width(), clientWidth);
        QCOMPARE(zoom.picture(), host.picture);
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(zoom.isVisible());
        QCOMPARE(zoom.windowTitle(), QStringLiteral("IMAGEN"));
    }

    // Silvarium's and Petalux's sizes are outer sizes: title bar and borders
    // included. Petalux's picture fills what is left.
    void outerSizeHoldsTheFrame_data()
    {
        QTest::addColumn<TZm1::Layout>("layout");
        QTest::addColumn<int>("outerHeight");
        QTest::addColumn<bool>("filling");
        QTest::newRow("silvarium") << TZm1::Layout::Silvarium << 598 << false;
        QTest::newRow("petalux") << TZm1::Layout::Petalux << 350 << true;
    }

    void outerSizeHoldsTheFrame()
    {
        QFETCH(TZm1::Layout, layout);
        QFETCH(int, outerHeight);
        QFETCH(bool, filling);
        MessageScript messages;
        Host host(photo(QSize(100, 100), Qt::darkGreen));
        TZm1 zoom(layout);
        host.registerWith(zoom);
        host.window.show();
        zoom.show();
        // The frame's size is known only once the window system has put the window up, and the
        // outer height below depends on it.
        QVERIFY(QTest::qWaitForWindowExposed(&zoom));
        QCOMPARE(zoom.frameGeometry().height(), outerHeight);
        if (filling) {
            const int side = zoom.height(); // a square picture as high as the window
            // With a frame 30 pixels high in all, 350 outside leaves 320 inside: a 320 x 320
            // picture in a window 322 wide.
            QCOMPARE(zoom.pictureSize(), QSize(side, side));
            QCOMPARE(zoom.width(), side + 2);
        } else {
            QCOMPARE(zoom.pictureSize(), QSize(562, 562));
        }
        // A second showing keeps the size.
        zoom.close();
        zoom.show();
        QCOMPARE(zoom.frameGeometry().height(), outerHeight);
    }

    // In Kolvar the picture follows the window's size.
    void kolvarPictureFollowsTheWindow()
    {
        MessageScript messages;
        Host host(photo(QSize(800, 600), Qt::darkBlue));
        TZm1 zoom(TZm1::Layout::Kolvar);
        host.registerWith(zoom);
        host.window.show();
        zoom.show();
        zoom.resize(500, 300);
        // The whole height and the width less 2 pixels: the photo's 4:3 is given up, as that would
        // make it 400 wide at a height of 300.
        QCOMPARE(zoom.pictureSize(), QSize(498, 300));
        zoom.resize(900, 700);
        QCOMPARE(zoom.pictureSize(), QSize(898, 700));
    }

    // Centred on the screen, wherever the window that opened it stands.
    void centredOnTheScreen_data()
    {
        QTest::addColumn<TZm1::Layout>("layout");
        QTest::newRow("kolvar") << TZm1::Layout::Kolvar;
        QTest::newRow("silvarium") << TZm1::Layout::Silvarium;
        QTest::newRow("petalux") << TZm1::Layout::Petalux;
    }

    void centredOnTheScreen()
    {
        QFETCH(TZm1::Layout, layout);
        MessageScript messages;
        Host host(photo(QSize(320, 240), Qt::darkRed));
        // From this corner a window centred over its host would land round (100, 60), not at the
        // screen's centre.
        host.window.setGeometry(0, 0, 200, 120);
        // Declared after its parent, so it is destroyed first and leaves the parent's children;
        // the other way round the parent would delete an object on the stack.
        TZm1 zoom(layout, &host.window);
        host.registerWith(zoom);
        host.window.show();
        zoom.show();
        const QPoint screenCentre = zoom.screen()->availableGeometry().center();
        QVERIFY2((zoom.frameGeometry().center() - screenCentre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(zoom.frameGeometry().center().x()).arg(zoom.frameGeometry().center().y())));
        // Restoring the minimised window neither refits nor moves it.
        zoom.move(5, 5);
        const QRect moved = zoom.geometry();
        testsupport::restoreAsTheWindowSystem(&zoom);
        QCOMPARE(zoom.geometry(), moved);
        QVERIFY(messages.shown().isEmpty());
    }

    void laterShowingHostWins_data()
    {
        QTest::addColumn<bool>("firstShown");
        QTest::addColumn<bool>("secondShown");
        QTest::addColumn<int>("expected"); // index of the host whose photo shows
        QTest::newRow("both") << true << true << 1;
        QTest::newRow("first only") << true << false << 0;
        QTest::newRow("second only") << false << true << 1;
    }

    void laterShowingHostWins()
    {
        QFETCH(bool, firstShown);
        QFETCH(bool, secondShown);
        QFETCH(int, expected);
        MessageScript messages;
        // Built in place, as a QWidget can be neither copied nor moved. The two photos differ in
        // size as well as colour, so a mix-up shows in the comparison.
        Host hosts[2] = {Host(photo(QSize(80, 60), Qt::red)), Host(photo(QSize(60, 80), Qt::green))};
        TZm1 zoom(TZm1::Layout::Petalux);
        for (Host &host : hosts)
            host.registerWith(zoom);
        QCOMPARE(zoom.hostCount(), 2);
        hosts[0].window.setVisible(firstShown);
        hosts[1].window.setVisible(secondShown);
        zoom.show();
        QCOMPARE(zoom.picture(), hosts[expected].picture);
    }

    // Without a showing host, or with an empty photo, the window says so and
    // closes, every time; in Kolvar the last picture never lingers.
    void missingPhotoClosesTheWindow()
    {
        MessageScript messages;
        Host host(photo(QSize(64, 48), Qt::blue));
        TZm1 zoom(TZm1::Layout::Kolvar);
        host.registerWith(zoom);
        host.window.show();
        zoom.show();
        QVERIFY(!zoom.picture().isNull());
        zoom.close();
        QVERIFY(zoom.picture().isNull());

        host.picture = QImage();
        for (int time = 0; time < 2; ++time) {
            zoom.show();
            // Runs the event loop while it waits, so a close that comes only after show() has
            // returned counts too.
            QTRY_VERIFY(!zoom.isVisible());
        }
        host.window.hide();
        zoom.show();
        QTRY_VERIFY(!zoom.isVisible());
        // Two showings with an empty photo and one with the host hidden make three messages.
        QCOMPARE(messages.texts(), QStringList(3, TZm1::missingPhotoText()));
        QCOMPARE(TZm1::missingPhotoText(), QStringLiteral("Foto no existe"));
    }

    void silvariumKeepsThePictureAfterClosing()
    {
        MessageScript messages;
        Host host(photo(QSize(64, 48), Qt::blue));
        TZm1 zoom(TZm1::Layout::Silvarium);
        host.registerWith(zoom);
        host.window.show();
        zoom.show();
        zoom.close();
        host.window.hide();
        zoom.show();
        // With its host hidden, the window can have this picture only from the first showing.
        QCOMPARE(zoom.picture(), host.picture);
        QVERIFY(zoom.isVisible());
        QVERIFY(messages.shown().isEmpty());
    }

    void modalShowingFromTheHost()
    {
        MessageScript messages;
        Host host(photo(QSize(800, 600), QColor(40, 90, 140)));
        TZm1 zoom(TZm1::Layout::Kolvar, &host.window);
        host.registerWith(zoom);
        host.window.show();
        // Queued before exec(), which blocks: the timer fires in its event loop and closes the
        // window, so that exec() returns.
        QTimer::singleShot(0, &zoom, [&zoom] {
            testsupport::saveShot(&zoom, QStringLiteral("tzm1-kolvar"));
            zoom.close();
        });
        zoom.exec();
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(zoom.picture().isNull());
    }
};

QTEST_MAIN(TestTZm1)
#include "tst_tzm1.moc"
