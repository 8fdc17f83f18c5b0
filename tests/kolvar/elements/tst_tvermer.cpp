/*
 * Drives the modal window TVerMer against a temporary data set and checks what it shows for a
 * point code and a side. Each data row gets a new fixture, settings, host and window from init,
 * and cleanup takes them down in the opposite order. The test sets PointCode and PointSide, queues
 * the checks on a timer and then enters exec; the queued code reads the widgets and clicks the
 * button that ends exec. What follows exec checks the state the window leaves in itself and in the
 * point table.
 */
#include "tests/kolvar/KolvarDataFixture.h"

#include "kolvar/KolvarSettings.h"
#include "kolvar/KolvarTables.h"
#include "kolvar/elements/KolvarElementsHost.h"
#include "kolvar/elements/TVerMer.h"

#include "platform/messages/Messages.h"
#include "platform/pictures/Pictures.h"
#include "platform/table/Table.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

using namespace kolvar;
using namespace kolvar::elements;

class TestTVerMer : public QObject
{
    Q_OBJECT

    kolvartest::DataFixture m_fixture;
    // Declared in order of dependence: the host is built on the settings and the fixture's tables,
    // the window on the host, so destruction in reverse order also works without cleanup.
    std::unique_ptr<KolvarSettings> m_settings;
    std::unique_ptr<KolvarElementsHost> m_host;
    std::unique_ptr<TVerMer> m_window;

    template <typename T>
    T *child(const char *name) const
    {
        return testsupport::child<T>(m_window.get(), name);
    }

private slots:
    void init()
    {
        QVERIFY2(m_fixture.make(), qPrintable(m_fixture.whyNot()));
        m_settings = std::make_unique<KolvarSettings>(m_fixture.path(QString()));
        QVERIFY(QDir().mkpath(m_settings->imageFolder()));
        QImage leg(200, 300, QImage::Format_RGB888);
        leg.fill(Qt::darkYellow);
        QCOMPARE(platform::savePicture(leg, m_settings->imageFolder() + "ACU_PIERNA.JPG"), QString());
        QVERIFY(testsupport::writeFile(m_fixture.path("secreto.JPG"), QByteArray()));
        const auto point = [](const char *noma, const char *nomx, const char *nomp, const char *picture, int xp) {
            return QVariantMap{{"NOMA", noma}, {"NOMX", nomx}, {"NOM_XI", QStringLiteral("nombre %1").arg(nomx)},
                               {"NOMP", nomp}, {"DirPic", picture}, {"xp", xp}, {"yp", 70}};
        };
        // Left twins are stored 100 above the right ones in NOMP: 105 goes with 205, and 905 with
        // 1005, where the number of digits changes. "x15" does not start with a digit, so no twin
        // can be worked out from it. DirPic names the picture without the .JPG that the file on
        // disk carries.
        m_fixture.fill(TableName::Pbase, {point("dE36", "E36", "105", "ACU_PIERNA", 40),
                                          point("iE36", "E36i", "205", "ACU_PIERNA", 120),
                                          point("dVB34", "VB34", "905", "ACU_PIERNA", 10),
                                          point("iVB34", "VB34i", "1005", "ACU_PIERNA", 77),
                                          point("IG11", "IG11", "311", "ACU_PIERNA", 0),
                                          point("C7", "C7", "312", "..\\secreto", 30),
                                          point("R3", "R3", "313", "NOEXISTE", 30),
                                          point("H3", "H3", "314", "", 30),
                                          point("dP9", "P9", "x15", "ACU_PIERNA", 30)});
        m_host = std::make_unique<KolvarElementsHost>(m_fixture.bases(), *m_settings);
        m_window = std::make_unique<TVerMer>(*m_host);
    }

    void cleanup()
    {
        m_window.reset();
        m_host.reset();
        m_settings.reset();
        m_fixture.clear();
    }

    // An xp of 0 hides picture and marker together, as IG11 shows although its picture file
    // exists. A picture that cannot be used hides the marker too (C7, R3), whereas an empty DirPic
    // still shows the marker at 30 (H3).
    void showsThePoint_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("markerX"); // 0: picture and marker hidden
        QTest::addColumn<bool>("picture");
        QTest::newRow("tonify sign, right") << "+E36" << "D" << "Derecha-E36-nombre E36" << 40 << true;
        QTest::newRow("no side") << "E36" << "" << "Derecha-E36-nombre E36" << 40 << true;
        QTest::newRow("left twin 105 to 205") << "-E36" << "I" << "Izquierda-E36-nombre E36" << 120 << true;
        QTest::newRow("left twin 905 to 1005") << "VB34" << "I" << "Izquierda-VB34-nombre VB34" << 77 << true;
        QTest::newRow("one-sided, left") << "IG11x" << "I" << "IG11-nombre IG11" << 0 << false;
        QTest::newRow("picture outside the folder") << "C7" << "D" << "C7-nombre C7" << 0 << false;
        QTest::newRow("missing picture") << "R3" << "D" << "R3-nombre R3" << 0 << false;
        QTest::newRow("no picture, marker") << "H3" << "D" << "H3-nombre H3" << 30 << false;
        QTest::newRow("twin key without digit") << "P9" << "I" << "Izquierda-P9-nombre P9" << 0 << false;
        QTest::newRow("unknown") << "+XX99" << "D" << "Punto" << 0 << false;
    }

    void showsThePoint()
    {
        QFETCH(QString, code);
        QFETCH(QString, side);
        QFETCH(QString, caption);
        QFETCH(int, markerX);
        QFETCH(bool, picture);
        platform::MessageScript messages;
        m_window->PointCode = code;
        m_window->PointSide = side;
        // exec blocks until the window closes, so the checks must be queued before it and run
        // inside its event loop, while the widgets are visible.
        QTimer::singleShot(0, m_window.get(), [&] {
            QCOMPARE(m_window->windowTitle(), QStringLiteral("PUNTO ACUPUNTURA"));
            QCOMPARE(child<QLabel>("Label1")->text(), caption);
            QCOMPARE(child<QLabel>("xpun")->isVisible(), markerX > 0);
            if (markerX > 0)
                QCOMPARE(child<QLabel>("xpun")->pos(), QPoint(markerX, 70));
            QCOMPARE(!child<QLabel>("Image1")->pixmap().isNull(), picture);
            if (QByteArray(QTest::currentDataTag()).startsWith("left twin 105"))
                testsupport::saveShot(m_window.get(), "tvermer-left-twin");
            QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
        });
        m_window->exec();
        QVERIFY(!m_window->isVisible());
        QVERIFY(messages.shown().isEmpty());
        // The window writes the cleaned code back: a leading sign goes and at most four characters
        // stay, so "+E36" becomes "E36" and "IG11x" becomes "IG11".
        QCOMPARE(m_window->PointCode, code.remove(QRegularExpression("^[+-]")).left(4));
        // Closing leaves the reference closed, on its key index.
        QVERIFY(!m_fixture.bases().pointReference()->isActive());
        QCOMPARE(m_fixture.bases().pointReference()->indexName(), QString::fromLatin1(IndexName::PointsByKey));
    }

};

QTEST_MAIN(TestTVerMer)
#include "tst_tvermer.moc"
