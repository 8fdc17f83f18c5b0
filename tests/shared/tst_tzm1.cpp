#include "shared/PictureBox.h"
#include "shared/TZm1.h"

#include "messages/Messages.h"

#include "TestSupport.h"

#include <QPainter>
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
        QTest::newRow("silvarium") << TZm1::Layout::Silvarium << QSize(320, 240) << QSize(749, 562) << 751;
        QTest::newRow("petalux") << TZm1::Layout::Petalux << QSize(100, 100) << QSize(350, 350) << 352;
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
        host.window.show();
        zoom.show();
        QCOMPARE(zoom.pictureSize(), control);
        QCOMPARE(zoom.width(), clientWidth);
        QCOMPARE(zoom.picture(), host.picture);
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(zoom.isVisible());
        QCOMPARE(zoom.windowTitle(), QStringLiteral("IMAGEN"));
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
            QTRY_VERIFY(!zoom.isVisible());
        }
        host.window.hide();
        zoom.show();
        QTRY_VERIFY(!zoom.isVisible());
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
