// NIVO's ear map as shipped: the twelve ear pictures and the marker table,
// checked against the map's rules and against the "Zonas" pictures.
#include "data/Content.h"
#include "data/ShippedTree.h"
#include "data/nivo/NivoCatalogue.h"
#include "data/nivo/NivoData.h"
#include "data/nivo/NivoEar.h"
#include "platform/encoding/Cp1252.h"
#include "platform/pictures/Pictures.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

struct Row
{
    QString name, panel, shape, colour, hint, window;
    QRect box;
    QString code() const { return name.mid(1, 3) + u'.' + name.mid(5); }
    bool right() const { return name.startsWith(u'D'); }
};

QColor markerColour(const QString &name)
{
    static const QHash<QString, QColor> colours{{"clLime", Qt::green},
                                                {"clRed", Qt::red},
                                                {"clBlue", Qt::blue},
                                                {"clFuchsia", Qt::magenta},
                                                {"clYellow", Qt::yellow}};
    return colours.value(name);
}

int distance(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

} // namespace

class TestNivoEar : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QList<Row> m_rows; // both windows
    QList<Row> m_atlas; // the atlas's own rows
    QHash<QString, Row> m_byName;
    QHash<QString, datagen::nivo::EarPoint> m_points;
    QHash<QString, datagen::nivo::EarSides> m_sides;

    QImage picture(const QString &name) const
    {
        return platform::loadPicture(m_dir.filePath(QStringLiteral("Imatges/") + name)).image;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QStringList faults = datagen::writeProgram(m_dir.path(), datagen::writeNivoData);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        datagen::ContentFolder content(datagen::defaultContentFolder());
        for (const datagen::nivo::EarPoint &point : datagen::nivo::loadCatalogue(content))
            m_points.insert(point.code, point);
        for (const datagen::nivo::EarPointCode &code : datagen::nivo::earPointCodes())
            m_sides.insert(code.code, code.sides);

        QFile table(m_dir.filePath("Imatges/marcadores.txt"));
        QVERIFY(table.open(QIODevice::ReadOnly));
        const QStringList lines
            = platform::decodeCp1252(table.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.first(),
                 QStringLiteral("name\tpanel\tleft\ttop\twidth\theig"
                                "ht\tshape\tcolour\thint\twindow"));
        for (const QString &line : lines.mid(1)) {
            const QStringList c = line.split(u'\t');
            QCOMPARE(c.size(), 10);
            const Row row{
                c[0], c[1], c[6], c[7], c[8], c[9], QRect(c[2].toInt(), c[3].toInt(), c[4].toInt(), c[5].toInt())};
            if (row.window.isEmpty()) {
                QVERIFY2(!m_byName.contains(row.name), qPrintable(row.name));
                m_rows << row;
                m_byName.insert(row.name, row);
            } else {
                m_atlas << row;
            }
        }
    }

    void everyCodeHasItsMarkers()
    {
        int right = 0;
        int left = 0;
        for (const Row &row : m_rows) {
            QCOMPARE(row.panel, row.right() ? QStringLiteral("Panel9") : QStringLiteral("Panel8"));
            (row.right() ? right : left)++;
        }
        QCOMPARE(right, 381);
        QCOMPARE(left, 383);
        QStringList expected;
        for (auto it = m_sides.cbegin(); it != m_sides.cend(); ++it) {
            const QString name = it.key().left(3) + u'_' + it.key().mid(4);
            if (it.value() != datagen::nivo::EarSides::LeftOnly)
                expected << u'D' + name;
            if (it.value() != datagen::nivo::EarSides::RightOnly)
                expected << u'E' + name;
        }
        QStringList names = m_byName.keys();
        names.sort();
        expected.sort();
        QCOMPARE(names, expected);
    }

    void markersFollowTheRules()
    {
        const QSet<QString> small{"069.C3", "070.C3", "079.C2", "081.C2", "084.C2", "156.C3", "214.E3"};
        const QSet<QString> squares{"002.0",  "003.0",  "004.0", "005.0",  "006.E",  "046.C2", "056.C",  "058.E",
                                    "065.F3", "068.E",  "073.C", "074.C",  "084.F1", "085.E",  "088.E",  "089.F1",
                                    "091.C",  "091.F1", "092.E", "094.E",  "095.E",  "096.E",  "096.F3", "097.E",
                                    "101.E",  "102.E",  "103.E", "104.F3", "106.C",  "109.E",  "114.E",  "120.E",
                                    "122.E",  "123.C",  "127.C", "131.E2", "138.C",  "138.E",  "165.C",  "171.C",
                                    "173.C",  "174.C1", "175.C", "176.C",  "196.E",  "204.E",  "205.E"};
        QCOMPARE(squares.size(), 47);
        const QRegularExpression hintForm(QStringLiteral("^(\\d{1,3})\\.(0|C[1-6]?|E[1-3]?|F[1-4])-(.+)$"));
        for (const Row &row : m_rows + m_atlas) {
            const QString code = row.code();
            const QString type = code.mid(4);
            QSize size(10, 10);
            if (code == "181.E1")
                size = {25, 5};
            else if (code == "181.E2")
                size = {5, 25};
            else if (type == "F4" || small.contains(code))
                size = {8, 8};
            QVERIFY2(row.box.size() == size, qPrintable(row.name));

            QString shape = squares.contains(code) ? "stSquare" : "stCircle";
            if (code == "026.E" || code == "027.F1")
                shape = "stRoundSquare";
            if (code.startsWith("181."))
                shape = "stRoundRect";
            QCOMPARE(row.shape, shape);

            QString colour = type == "0" ? "clLime"
                : type.startsWith(u'C')  ? "clRed"
                : type.startsWith(u'E')  ? "clBlue"
                                         : "clFuchsia";
            if (m_sides.value(code) != datagen::nivo::EarSides::Both)
                colour = "clYellow";
            if (code == "092.F3")
                colour = "clBlue";
            QCOMPARE(row.colour, colour);

            const QRegularExpressionMatch hint = hintForm.match(row.hint);
            QVERIFY2(hint.hasMatch(), qPrintable(row.hint));
            QCOMPARE(hint.captured(1).toInt(), code.left(3).toInt());
            QCOMPARE(hint.captured(2), type);
            QCOMPARE(hint.captured(3), m_points.value(code).name);

            // Within the ear panel's range of places.
            const QRect range
                = row.right() ? QRect(QPoint(24, 23), QPoint(352, 511)) : QRect(QPoint(8, 22), QPoint(337, 510));
            QVERIFY2(range.contains(row.box.topLeft()), qPrintable(row.name));
        }
    }

    void tellingRows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("hint");
        QTest::newRow("D000_0") << "D000_0" << QRect(212, 263, 10, 10) << "stCircle"
                                << "clLime"
                                << "0.0-Punto Cero";
        QTest::newRow("E000_0") << "E000_0" << QRect(149, 263, 10, 10) << "stCircle"
                                << "clLime"
                                << "0.0-Punto Cero";
        QTest::newRow("D001_C") << "D001_C" << QRect(213, 168, 10, 10) << "stCircle"
                                << "clRed"
                                << "1.C-Shen Men";
        QTest::newRow("D082_0") << "D082_0" << QRect(169, 253, 10, 10) << "stCircle"
                                << "clYellow"
                                << "82.0-Vesícula biliar";
        QTest::newRow("E081_C1") << "E081_C1" << QRect(188, 308, 10, 10) << "stCircle"
                                 << "clYellow"
                                 << "81.C1-Bazo.C1";
        QTest::newRow("D181_E1") << "D181_E1" << QRect(167, 386, 25, 5) << "stRoundRect"
                                 << "clBlue"
                                 << "181.E1-Línea auditiva";
        QTest::newRow("E181_E2") << "E181_E2" << QRect(90, 490, 5, 25) << "stRoundRect"
                                 << "clBlue"
                                 << "181.E2-Línea auditiva 2";
        QTest::newRow("D092_F3") << "D092_F3" << QRect(196, 425, 10, 10) << "stCircle"
                                 << "clBlue"
                                 << "92.F3-Glándula suprarrenal.F3";
        QTest::newRow("D010_F4") << "D010_F4" << QRect(37, 451, 8, 8) << "stCircle"
                                 << "clFuchsia"
                                 << "10.F4-Columna Cervical.F4";
    }

    void tellingRows()
    {
        QFETCH(QString, name);
        QFETCH(QRect, box);
        QFETCH(QString, shape);
        QFETCH(QString, colour);
        QFETCH(QString, hint);
        QVERIFY(m_byName.contains(name));
        const Row row = m_byName.value(name);
        QCOMPARE(row.box, box);
        QCOMPARE(row.shape, shape);
        QCOMPARE(row.colour, colour);
        QCOMPARE(row.hint, hint);
    }

    void theAtlasMovesTheSkinPoint()
    {
        QCOMPARE(m_atlas.size(), 2);
        for (const Row &row : m_atlas) {
            QCOMPARE(row.window, QStringLiteral("Auri2"));
            QCOMPARE(row.hint, QStringLiteral("53.E-Trastornos de la piel.E"));
            QCOMPARE(row.box.left(), m_byName.value(row.name).box.left());
            if (row.name == "E053_E")
                QCOMPARE(row.box.top(), 272);
            else
                QCOMPARE(row.box, m_byName.value(row.name).box);
        }
    }

    void leftMarkersMirrorTheirTwins()
    {
        for (const Row &right : std::as_const(m_rows)) {
            if (!right.right() || !m_byName.contains(u'E' + right.name.mid(1)))
                continue;
            const Row left = m_byName.value(u'E' + right.name.mid(1));
            QVERIFY2(qAbs(left.box.left() - (371 - right.box.left() - right.box.width())) <= 3, qPrintable(left.name));
            QVERIFY2(qAbs(left.box.top() - right.box.top()) <= 3, qPrintable(left.name));
        }
    }

    // Every marker's centre lies on the ear, in the colour of its point's
    // zone on the "Zonas" picture of its side; markers do not cover each other.
    void markersLieInTheirZones()
    {
        const QImage zones[2] = {picture("01-oD.jpg"), picture("01-oI.jpg")};
        QCOMPARE(zones[0].size(), QSize(355, 500));
        QCOMPARE(zones[1].size(), QSize(355, 500));
        for (const Row &row : m_rows + m_atlas) {
            const QPoint centre = row.box.center() - datagen::nivo::PictureOrigin;
            const QColor seen = zones[row.right() ? 0 : 1].pixelColor(centre);
            const QColor wanted = datagen::nivo::zoneColour(m_points.value(row.code()).zone);
            QVERIFY2(distance(seen, wanted) < 90,
                     qPrintable(QStringLiteral("%1 at %2,%3 (%4)")
                                    .arg(row.name)
                                    .arg(centre.x())
                                    .arg(centre.y())
                                    .arg(m_points.value(row.code()).zone)));
        }
        for (int i = 0; i < m_rows.size(); ++i) {
            for (int j = i + 1; j < m_rows.size(); ++j) {
                if (m_rows[i].panel == m_rows[j].panel)
                    QVERIFY2(!m_rows[i].box.intersects(m_rows[j].box),
                             qPrintable(m_rows[i].name + u' ' + m_rows[j].name));
            }
        }
    }

    // Points keep their order on the classical auricular map (right ear:
    // the face is to the right).
    void markersFollowTheAuricularMap_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("relation");
        QTest::newRow("fingers over clavicle") << "D036_0" << "D029_0" << "above";
        QTest::newRow("wrist over shoulder") << "D034_0" << "D030_0" << "above";
        QTest::newRow("lumbar over cervical") << "D012_C" << "D010_C" << "above";
        QTest::newRow("toes over hip") << "D028_C" << "D019_0" << "above";
        QTest::newRow("oesophagus before stomach") << "D054_0" << "D055_C1" << "before";
        QTest::newRow("large before small intestine") << "D060_0" << "D058_C" << "before";
        QTest::newRow("small intestine before duodenum") << "D058_C" << "D057_C" << "before";
        QTest::newRow("bladder over duodenum") << "D067_C" << "D057_C" << "above";
        QTest::newRow("kidney behind bladder") << "D069_C1" << "D067_C" << "behind";
        QTest::newRow("teeth before jaw") << "D051_E" << "D038_0" << "before";
        QTest::newRow("tongue over eye") << "D050_E" << "D046_0" << "above";
        QTest::newRow("inner ear behind eye") << "D047_C1" << "D046_0" << "behind";
        QTest::newRow("mouth before heart") << "D049_C" << "D078_C1" << "before";
        QTest::newRow("helix apex over Shen Men") << "D009_0" << "D001_C" << "above";
        QTest::newRow("liver behind stomach") << "D065_0" << "D055_C1" << "behind";
        QTest::newRow("occiput behind forehead") << "D043_E" << "D041_E" << "behind";
        QTest::newRow("antitragus apex over forehead") << "D164_C" << "D041_E" << "above";
        QTest::newRow("cervical spine under thoracic spine") << "D011_C" << "D010_C" << "above";
        QTest::newRow("occipital nerve under cervical spine") << "D010_C" << "D106_C" << "above";
    }

    void markersFollowTheAuricularMap()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, relation);
        QVERIFY(m_byName.contains(first) && m_byName.contains(second));
        const QPoint a = m_byName.value(first).box.center();
        const QPoint b = m_byName.value(second).box.center();
        if (relation == "above")
            QVERIFY2(a.y() < b.y(), qPrintable(QStringLiteral("%1 %2").arg(a.y()).arg(b.y())));
        else if (relation == "before")
            QVERIFY2(a.x() > b.x(), qPrintable(QStringLiteral("%1 %2").arg(a.x()).arg(b.x())));
        else
            QVERIFY2(a.x() < b.x(), qPrintable(QStringLiteral("%1 %2").arg(a.x()).arg(b.x())));
    }

    // Every marker, on either ear, stands within reach of the place the
    // geometry gives its point, and every point placed by the map has one.
    void markersStandAtTheirStatedPlaces()
    {
        datagen::ContentFolder content(datagen::defaultContentFolder());
        const datagen::nivo::EarGeometry geometry = datagen::nivo::loadEarGeometry(content);
        const datagen::nivo::ZoneMap map(geometry);
        const auto stated = datagen::nivo::statedPlaces(geometry, map, m_points.values());
        QVERIFY(content.errors().isEmpty());
        int measured = 0;
        for (const Row &row : m_rows + m_atlas) {
            if (!stated.contains(row.code()))
                continue;
            const QRect box = row.right() ? row.box : datagen::nivo::mirrored(row.box);
            const QPointF shift
                = QRectF(box).center() - datagen::nivo::PictureOrigin - QPointF(stated.value(row.code()).at);
            QVERIFY2(std::hypot(shift.x(), shift.y()) <= datagen::nivo::MaxMarkerShift,
                     qPrintable(QStringLiteral("%1 %2 px").arg(row.name).arg(std::hypot(shift.x(), shift.y()))));
            ++measured;
        }
        // All but the points that only the fixed markers place.
        QVERIFY2(measured >= 750, qPrintable(QString::number(measured)));
    }

    void faultyMarkersAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("message");
        QTest::newRow("as shipped") << "ear_geometry.json" << QByteArray() << QByteArray() << QString() << QString();
        QTest::newRow("far from the place given for its point")
            << "ear_geometry.json" << QByteArray("{\"codes\": [\"082\"], \"at\": [168, 232]}")
            << QByteArray("{\"codes\": [\"082\"], \"at\": [200, 200]}") << "fixed_markers.tsv, D082_0/ (line"
            << "D082_0 stands 50 px from 200,200, the place nivo/content/ear_geometry.json (anchors of 082) gives it";
        QTest::newRow("reaching out of its zone")
            << "fixed_markers.tsv" << QByteArray("D000_0\t\t212\t263") << QByteArray("D000_0\t\t212\t258")
            << "fixed_markers.tsv, D000_0/ (line" << "D000_0 at 212,258 reaches out of its zone \"HX\"";
        QTest::newRow("covering another")
            << "fixed_markers.tsv" << QByteArray("D001_C\t\t213\t168\t")
            << QByteArray("D199_E\t\t217\t160\t\tprueba\nD001_C\t\t213\t168\t") << "fixed_markers.tsv, D199_E/ (line"
            << "D199_E covers D001_C";
    }

    // The content check measures every marker against the place given for
    // its point and its zone, and names the record at fault.
    void faultyMarkersAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QString, record);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QDir shipped(datagen::defaultContentFolder());
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("nivo/content")));
        for (const char *name : {"punts2.tsv", "ear_geometry.json", "fixed_markers.tsv"}) {
            const QString relative = QStringLiteral("nivo/content/") + QLatin1String(name);
            QVERIFY(QFile::copy(shipped.filePath(relative), folder.filePath(relative)));
        }
        QFile edited(folder.filePath(QStringLiteral("nivo/content/") + file));
        QVERIFY(edited.open(QIODevice::ReadOnly));
        QByteArray bytes = edited.readAll();
        edited.close();
        QVERIFY(bytes.count(before) == 1 || before.isEmpty());
        QVERIFY(testsupport::writeFile(edited.fileName(), bytes.replace(before, after)));

        datagen::ContentFolder content(folder.path());
        const QList<datagen::nivo::EarPoint> catalogue = datagen::nivo::loadCatalogue(content);
        datagen::nivo::placeMarkers(content, datagen::nivo::loadEarGeometry(content), catalogue);
        const QStringList errors = content.errors();
        if (message.isEmpty()) {
            QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
            return;
        }
        QVERIFY2(std::any_of(errors.cbegin(), errors.cend(),
                             [&](const QString &error) { return error.contains(record) && error.contains(message); }),
                 qPrintable(errors.join(u'\n')));
    }

    // The antitragus is the small prominence behind the intertragic notch,
    // not a bar reaching back into the scaphoid fossa.
    void theAntitragusIsSmall()
    {
        datagen::ContentFolder content(datagen::defaultContentFolder());
        const datagen::nivo::ZoneMap map(datagen::nivo::loadEarGeometry(content));
        const QRect antitragus = map.bounds(int(datagen::nivo::zoneCodes().indexOf(QStringLiteral("AT"))));
        QVERIFY2(antitragus.left() >= 110 && antitragus.width() <= 150,
                 qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                .arg(antitragus.left())
                                .arg(antitragus.top())
                                .arg(antitragus.width())
                                .arg(antitragus.height())));
    }

    void picturesAreMirrorImages()
    {
        for (const datagen::nivo::PictureSet set : datagen::nivo::pictureSets()) {
            const QImage right = picture(datagen::nivo::pictureName(set, datagen::nivo::Ear::Right));
            const QImage left = picture(datagen::nivo::pictureName(set, datagen::nivo::Ear::Left));
            QCOMPARE(right.size(), QSize(355, 500));
            QCOMPARE(left.size(), QSize(355, 500));
            // Sample points inside the ear, away from any text.
            for (const QPoint &at : {QPoint(209, 246), QPoint(210, 151), QPoint(193, 408), QPoint(120, 250)})
                QVERIFY(distance(right.pixelColor(at), left.pixelColor(354 - at.x(), at.y())) < 60);
        }
        for (const char *placeholder : {"Or_Der.bmp", "Or_Izq.bmp"})
            QVERIFY(!picture(QLatin1String(placeholder)).isNull());
    }

    // For the reviewer: both ears with every marker drawn over them, and
    // the bare drawing.
    void drawMarkersOverThePictures()
    {
        testsupport::saveShot(picture("00-oD.jpg"), QStringLiteral("nivo-ear-00-oD"));
        for (const char *file : {"00-oD.jpg", "00-oI.jpg", "01-oD.jpg", "01-oI.jpg", "02-oD.jpg", "04-oD.jpg"}) {
            const bool right = QLatin1String(file).contains(QLatin1String("oD"));
            QImage panel(369, 537, QImage::Format_RGB32);
            panel.fill(Qt::white);
            QPainter painter(&panel);
            painter.drawImage(datagen::nivo::PictureOrigin, picture(QLatin1String(file)));
            painter.setRenderHint(QPainter::Antialiasing);
            for (const Row &row : std::as_const(m_rows)) {
                if (row.right() != right)
                    continue;
                painter.setPen(Qt::black);
                painter.setBrush(markerColour(row.colour));
                if (row.shape == "stCircle")
                    painter.drawEllipse(row.box);
                else if (row.shape == "stSquare")
                    painter.drawRect(row.box);
                else
                    painter.drawRoundedRect(row.box, 3, 3);
            }
            painter.end();
            testsupport::saveShot(panel, QStringLiteral("nivo-markers-") + QLatin1String(file).left(5));
        }
    }
};

QTEST_MAIN(TestNivoEar)
#include "tst_nivoear.moc"
