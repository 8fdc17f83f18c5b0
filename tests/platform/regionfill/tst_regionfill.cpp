/*
 * Checks FloodFill and its colour conversions against results worked out by hand and against a
 * slow second version of the fill rule. Small pictures are built from uniform colours or character
 * maps, filled in place, and compared with an expected colour or a whole expected picture. The
 * region tests blend with weight 0, so a taken pixel turns into the pure new colour and the result
 * shows exactly which pixels were reached. Later tests repeat passes on one picture, run random
 * and large pictures, and fill several copies on parallel threads. The tests share no state, so
 * they can run in any order.
 */
#include "platform/regionfill/FloodFill.h"

#include "tests/support/TestSupport.h"

#include <QtTest>

#include <thread>
#include <vector>

using platform::FillMode;
using platform::FloodFill;

namespace {

// Map characters of the region pictures.
QColor mapColour(QChar c)
{
    // A character without its own case, '.' included, becomes white. The two greys sit on either
    // side of the limit used by the region rows: 0.3 * 150 = 45, so 'g' is still taken from a
    // white reference and 'h' is not.
    switch (c.unicode()) {
    case '#': return QColor(0, 0, 0);
    case 'g': return QColor(210, 210, 210); // 45 below white in every channel
    case 'h': return QColor(255, 255, 209); // 46 below white in blue only
    case 'r': return QColor(255, 0, 0);     // the new colour once filled
    default: return QColor(255, 255, 255);
    }
}

// The first row sets the width, so the list must not be empty and the rows must be equally long. A
// new QImage holds undefined pixels, and a shorter row would leave some of them unset.
QImage pictureFromMap(const QStringList &rows)
{
    QImage image(rows.first().size(), rows.size(), QImage::Format_RGB888);
    for (int y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < rows[y].size(); ++x)
            image.setPixelColor(x, y, mapColour(rows[y][x]));
    }
    return image;
}

QImage uniformPicture(int width, int height, const QColor &colour, QImage::Format format)
{
    // An indexed picture stores positions in its colour table, so the colour goes into entry 1 and
    // the pixels are filled with index 1. Code that took the raw bytes for channels would see ones
    // here, not the colour.
    if (format == QImage::Format_Indexed8) {
        QImage image(width, height, format);
        image.setColorTable({qRgb(0, 0, 0), colour.rgb()});
        image.fill(1);
        return image;
    }
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

// One pass as the five-element painters run it: reference re-read at the
// seed, weight 0.5, step 0.1, blend, tolerance 30 / 100.
void paintPass(QImage &picture, QPoint seed, const QColor &band)
{
    // The seed must lie inside the picture. Reading the reference again is what lets repeated
    // passes work: after one pass from 255 to 128 the region is 127 away from its old colour, far
    // beyond the limit of 45, and an old reference would match nothing. pixelColor returns a copy,
    // so the reference stays fixed while the picture changes.
    FloodFill(picture, seed.x(), seed.y(), 0.5, 0.1, FillMode::Blend, 30 / 100.0,
              picture.pixelColor(seed), band);
}

// The fill's rule taken pixel by pixel: the four-connected pixels within the
// tolerance reached from the seed's neighbours, the seed itself only when a
// neighbour is taken.
QImage filledByRule(QImage picture, QPoint seed, double tolerance, const QColor &reference, const QColor &band)
{
    // The tolerance is a fraction of 150 and applies to each channel separately, with the limit
    // itself included. At 0.2 a channel may differ by 30, so 255 and 230 match; at 0.1 the limit
    // is 15 and they don't.
    auto within = [&](QPoint at) {
        const QColor c = picture.pixelColor(at);
        const double limit = tolerance * 150;
        return std::abs(c.red() - reference.red()) <= limit && std::abs(c.green() - reference.green()) <= limit
            && std::abs(c.blue() - reference.blue()) <= limit;
    };
    QList<QPoint> taken;
    QSet<quint64> seen;
    // The seed is queued but not marked as seen or taken, and its own colour is not tested. It
    // joins the region only when the walk steps back onto it from a taken neighbour, so a seed
    // with no matching neighbour keeps its colour.
    QList<QPoint> queue{seed};
    for (int next = 0; next < queue.size(); ++next) {
        const QPoint at = queue.at(next);
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint neighbour = at + step;
            // Row and column share one 64-bit key, the row in the upper half. The cast to quint32
            // keeps a column of -1 from spilling into the row's bits.
            const quint64 key = quint64(neighbour.y()) << 32 | quint32(neighbour.x());
            // The bounds test comes first so that no colour is read outside the picture.
            if (!picture.valid(neighbour) || seen.contains(key) || !within(neighbour))
                continue;
            // Marking a pixel when it is queued, not when it is processed, keeps it from being
            // taken twice through two neighbours.
            seen.insert(key);
            taken << neighbour;
            queue << neighbour;
        }
    }
    // Painting waits until the walk is over, so matching is decided on the original colours alone.
    for (const QPoint at : taken)
        picture.setPixelColor(at, band);
    return picture;
}

} // namespace

// Qt Test runs a slot once for each row of the _data slot with the same name. Slots without such a
// partner run once.
class TestRegionFill : public QObject
{
    Q_OBJECT

private slots:
    void modes_data();
    void modes();
    void regions_data();
    void regions();
    void passes_data();
    void passes();
    void hsl_data();
    void hsl();
    void hueToChannel_data();
    void hueToChannel();
    void followsTheRuleOnRandomPictures();
    void wholeLargePicture();
    void fillsRunSideBySide();
};

// A uniform 2 x 1 picture: the seed's neighbour is taken and takes the seed
// back, so both pixels show the mode's result.
void TestRegionFill::modes_data()
{
    // The weight is the share of the old colour that a blend keeps, as the weight 0 row shows by
    // giving the pure new colour. The mode is a plain int so that a row can also pass a value
    // outside the known modes.
    QTest::addColumn<QColor>("pixel");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QColor>("newColour");
    QTest::addColumn<int>("format"); // QImage::Format
    QTest::addColumn<QColor>("expected");

    const QColor brown(200, 100, 50);
    const QColor pink(240, 20, 128);
    const QColor blue(0, 0, 255);
    const QColor green(0, 255, 0);
    const int rgb888 = QImage::Format_RGB888;
    // 127.5 rounds to the even 128.
    QTest::newRow("blend half to even") << QColor(200, 100, 0) << 0 << 0.5 << blue << rgb888 << QColor(100, 50, 128);
    // Blue is 50 * 0.5 + 255 * 0.5 = 152.5, which goes down to the even 152. Together with the row
    // above, this tells rounding to even apart from always rounding up.
    QTest::newRow("blend 152") << brown << 0 << 0.5 << blue << rgb888 << QColor(100, 50, 152);
    QTest::newRow("blend into own colour") << brown << 0 << 0.5 << brown << rgb888 << brown;
    QTest::newRow("blend weight 0") << brown << 0 << 0.0 << green << rgb888 << green;
    // The hue comes from the new colour, while saturation and lightness stay. Brown spans 50 to
    // 200, so with the hue of blue it becomes (50, 50, 200).
    QTest::newRow("hue of blue") << brown << 1 << 0.5 << blue << rgb888 << QColor(50, 50, 200);
    QTest::newRow("hue of green") << pink << 1 << 0.5 << green << rgb888 << QColor(20, 240, 20);
    // Lightening multiplies each channel by 1 + step: 200, 100 and 50 become 220, 110 and 55. The
    // new colour has no effect in this mode.
    QTest::newRow("lighten") << brown << 2 << 0.5 << blue << rgb888 << QColor(220, 110, 55);
    // 240 / 255 * 1.1 is above 1.
    QTest::newRow("lighten 240 to 255") << pink << 2 << 0.5 << blue << rgb888 << QColor(255, 22, 141);
    // Darkening stretches the distance to white by a tenth. Red 200 is 55 below 255, which grows
    // to 60.5 and leaves 194.5, expected as 194. In the next row green 20 is 235 below, which
    // grows to 258.5 and is held at 0.
    QTest::newRow("darken") << brown << 3 << 0.5 << blue << rgb888 << QColor(194, 84, 29);
    QTest::newRow("darken below 0") << pink << 3 << 0.5 << blue << rgb888 << QColor(238, 0, 115);
    QTest::newRow("saturate") << brown << 4 << 0.5 << blue << rgb888 << QColor(208, 98, 43);
    // Saturation is scaled by 1.1 around an unchanged lightness. Pink has 220 / 250 = 0.88, which
    // becomes 0.968; its channels then reach 125 * 0.968 = 121 to either side of 130, giving 251
    // and 9.
    QTest::newRow("saturate pink") << pink << 4 << 0.5 << blue << rgb888 << QColor(251, 9, 128);
    QTest::newRow("desaturate") << brown << 5 << 0.5 << blue << rgb888 << QColor(192, 102, 57);
    // Each channel moves a tenth of its way to 255: 200 + 5.5 = 205.5 gives 206, and 50 + 20.5 =
    // 70.5 gives 70, both rounded to even.
    QTest::newRow("toward white") << brown << 6 << 0.5 << blue << rgb888 << QColor(206, 116, 70);
    // Each channel loses a tenth of its value, so 200, 100 and 50 become 180, 90 and 45.
    QTest::newRow("toward black level 1") << brown << 7 << 0.5 << blue << rgb888 << QColor(180, 90, 45);
    QTest::newRow("toward black pink") << pink << 7 << 0.5 << blue << rgb888 << QColor(216, 18, 115);
    QTest::newRow("unknown mode keeps colour") << brown << 8 << 0.5 << blue << rgb888 << brown;
    // Other pictures are filled as 24-bit pictures, never read as such.
    QTest::newRow("palette picture") << QColor(200, 100, 0) << 0 << 0.5 << blue << int(QImage::Format_Indexed8) << QColor(100, 50, 128);
    QTest::newRow("32-bit picture") << QColor(200, 100, 0) << 0 << 0.5 << blue << int(QImage::Format_RGB32) << QColor(100, 50, 128);
    QTest::newRow("alpha picture") << brown << 2 << 0.5 << blue << int(QImage::Format_ARGB32) << QColor(220, 110, 55);
    QTest::newRow("blue-first 24-bit picture") << QColor(200, 100, 0) << 0 << 0.5 << blue << int(QImage::Format_BGR888) << QColor(100, 50, 128);
}

void TestRegionFill::modes()
{
    QFETCH(QColor, pixel);
    QFETCH(int, mode);
    QFETCH(double, weight);
    QFETCH(QColor, newColour);
    QFETCH(int, format);
    QFETCH(QColor, expected);

    QImage picture = uniformPicture(2, 1, pixel, QImage::Format(format));
    // Reference and pixel are equal, so even tolerance 0 takes both pixels, and the result depends
    // on the mode alone.
    FloodFill(picture, 0, 0, weight, 0.1, FillMode(mode), 0, pixel, newColour);
    // The fill may replace the caller's picture with one in another format. Blue-first pictures
    // keep their byte order, while the palette and both 32-bit formats come back as RGB888.
    const auto kept = format == QImage::Format_BGR888 ? QImage::Format_BGR888 : QImage::Format_RGB888;
    QCOMPARE(picture.format(), kept);
    QCOMPARE(picture.pixelColor(0, 0), expected);
    QCOMPARE(picture.pixelColor(1, 0), expected);
}

// Filled with the pure new colour (blend, weight 0), so the expected map
// shows which pixels were taken.
void TestRegionFill::regions_data()
{
    QTest::addColumn<QStringList>("map");
    QTest::addColumn<QPoint>("seed");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("area bounded by black")
        << QStringList{"...#....", "...#.#..", "####.#..", "......#."} << QPoint(1, 1) << 0.3
        << QStringList{"rrr#....", "rrr#.#..", "####.#..", "......#."};
    QTest::newRow("the other side")
        << QStringList{"...#....", "...#.#..", "####.#..", "......#."} << QPoint(4, 3) << 0.3
        << QStringList{"...#rrrr", "...#r#rr", "####r#rr", "rrrrrr#r"};
    // The two white blocks touch only at the corner between (1, 1) and (2, 2). A fill that also
    // stepped diagonally would leak into the lower one.
    QTest::newRow("diagonal regions not joined")
        << QStringList{"..##", "..##", "##..", "##.."} << QPoint(0, 0) << 0.3
        << QStringList{"rr##", "rr##", "##..", "##.."};
    QTest::newRow("edge seed") << QStringList{"#.#", "..#", "###"} << QPoint(0, 1) << 0.3
                               << QStringList{"#r#", "rr#", "###"};
    QTest::newRow("corner seed") << QStringList{"##.", "#..", "#.."} << QPoint(2, 2) << 0.3
                                 << QStringList{"##r", "#rr", "#rr"};
    // Black is no fixed wall. The reference decides what matches, so from a black seed the white
    // pixels are the border.
    QTest::newRow("black region") << QStringList{"##.", "#..", "#.."} << QPoint(0, 0) << 0.3
                                  << QStringList{"rr.", "r..", "r.."};
    // All four neighbours of the seed are black, so the walk never returns to the seed and nothing
    // is painted. The single pixel below has no neighbours at all and stays unchanged for the same
    // reason.
    QTest::newRow("isolated seed unchanged") << QStringList{".#.", "#.#", ".#."} << QPoint(1, 1) << 0.3
                                             << QStringList{".#.", "#.#", ".#."};
    QTest::newRow("one pixel picture") << QStringList{"."} << QPoint(0, 0) << 0.3 << QStringList{"."};
    QTest::newRow("45 within tolerance") << QStringList{"..g", "###"} << QPoint(0, 0) << 0.3
                                         << QStringList{"rrr", "###"};
    QTest::newRow("46 beyond tolerance") << QStringList{"..h", "###"} << QPoint(0, 0) << 0.3
                                         << QStringList{"rrh", "###"};
    QTest::newRow("tolerance 0 takes equal only") << QStringList{"..g", "###"} << QPoint(0, 0) << 0.0
                                                  << QStringList{"rrg", "###"};
    // Each of the four outside seeds lies next to a pixel of the picture, so a fill that skipped
    // the bounds test on the seed could still step inside and paint.
    QTest::newRow("seed right of picture") << QStringList{"..."} << QPoint(3, 0) << 0.3 << QStringList{"..."};
    QTest::newRow("seed below picture") << QStringList{"..."} << QPoint(0, 1) << 0.3 << QStringList{"..."};
    QTest::newRow("seed left of picture") << QStringList{"..."} << QPoint(-1, 0) << 0.3 << QStringList{"..."};
    QTest::newRow("seed above picture") << QStringList{"..."} << QPoint(0, -1) << 0.3 << QStringList{"..."};
}

void TestRegionFill::regions()
{
    QFETCH(QStringList, map);
    QFETCH(QPoint, seed);
    QFETCH(double, tolerance);
    QFETCH(QStringList, expected);

    QImage picture = pictureFromMap(map);
    // An outside seed has no colour to read. White matches the whole of those maps, so an
    // unchanged picture shows that the seed's position stopped the fill, not a colour mismatch.
    const QColor reference = picture.valid(seed) ? picture.pixelColor(seed) : QColor(Qt::white);
    FloodFill(picture, seed.x(), seed.y(), 0, 0.1, FillMode::Blend, tolerance, reference, QColor(255, 0, 0));
    QCOMPARE(picture, pictureFromMap(expected));
}

// Repeated passes over one region: each halves the distance to the band
// colour, rounding halves to even, which can stop one short of it.
void TestRegionFill::passes_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("band");
    QTest::addColumn<QList<int>>("sequence");

    QTest::newRow("255 to 0") << 255 << 0 << QList<int>{128, 64, 32, 16, 8, 4, 2, 1, 0, 0};
    // Near the end 254 and 255 average to 254.5, which rounds to the even 254, so further passes
    // change nothing. In the first row the last step is 0.5, which rounds to 0 and reaches the
    // band colour.
    QTest::newRow("0 to 255 stops at 254") << 0 << 255 << QList<int>{128, 192, 224, 240, 248, 252, 254, 254, 254, 254};
    QTest::newRow("255 to 185 stops at 186") << 255 << 185 << QList<int>{220, 202, 194, 190, 188, 186, 186, 186, 186, 186};
    QTest::newRow("two passes 100 to 200") << 100 << 200 << QList<int>{150, 175};
}

void TestRegionFill::passes()
{
    QFETCH(int, start);
    QFETCH(int, band);
    QFETCH(QList<int>, sequence);

    // A grey region walled off by red, which stays beyond the tolerance of
    // every grey; the seed in the region's corner.
    QImage picture(6, 5, QImage::Format_RGB888);
    // No grey can match red: the red channel would need at least 210 while green and blue would
    // need at most 45.
    picture.fill(QColor(255, 0, 0));
    const QRect region(1, 1, 4, 3);
    const QColor startColour(start, start, start);
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x)
            picture.setPixelColor(x, y, startColour);
    }
    // The passes run on one picture, so each starts from the rounded result before it. The far
    // corner must show the same value as the seed, which proves that the whole region is painted
    // once per pass, and the outer corner proves that the wall holds.
    for (int value : sequence) {
        paintPass(picture, region.topLeft(), QColor(band, band, band));
        const QColor expected(value, value, value);
        QCOMPARE(picture.pixelColor(region.topLeft()), expected);
        QCOMPARE(picture.pixelColor(region.bottomRight()), expected);
        QCOMPARE(picture.pixelColor(0, 0), QColor(255, 0, 0));
    }
}

void TestRegionFill::hsl_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("saturation");
    QTest::addColumn<double>("lightness");

    QTest::newRow("red") << QColor(255, 0, 0) << 0.0 << 1.0 << 0.5;
    QTest::newRow("green") << QColor(0, 255, 0) << 120.0 << 1.0 << 0.5;
    QTest::newRow("blue") << QColor(0, 0, 255) << 240.0 << 1.0 << 0.5;
    QTest::newRow("yellow") << QColor(255, 255, 0) << 60.0 << 1.0 << 0.5;
    // With red as the largest channel the hue is 60 * (0 - 1) = -60, which is raised by 360 to
    // 300.
    QTest::newRow("magenta negative hue raised") << QColor(255, 0, 255) << 300.0 << 1.0 << 0.5;
    QTest::newRow("cyan") << QColor(0, 255, 255) << 180.0 << 1.0 << 0.5;
    QTest::newRow("grey") << QColor(128, 128, 128) << 0.0 << 0.0 << 128 / 255.0;
    QTest::newRow("white") << QColor(255, 255, 255) << 0.0 << 0.0 << 1.0;
    QTest::newRow("black") << QColor(0, 0, 0) << 0.0 << 0.0 << 0.0;
    // Below lightness 0.5 the divisor is max + min: 150 / 250 = 0.6. The hue is 60 * (100 - 50) /
    // 150 = 20.
    QTest::newRow("brown") << QColor(200, 100, 50) << 20.0 << 0.6 << 125 / 255.0;
    // Lightness above 0.5 uses (max - min) / (2 - max - min).
    QTest::newRow("steel") << QColor(64, 128, 192) << 210.0 << 128.0 / 254 << 128 / 255.0;
    QTest::newRow("pale") << QColor(230, 200, 250) << 276.0 << 50.0 / 60 << 225 / 255.0;
}

void TestRegionFill::hsl()
{
    QFETCH(QColor, colour);
    QFETCH(double, hue);
    QFETCH(double, saturation);
    QFETCH(double, lightness);

    const platform::Hsl hsl = platform::RgbToHsl(colour.red() / 255.0, colour.green() / 255.0, colour.blue() / 255.0);
    QVERIFY2(qAbs(hsl.hue - hue) < 1e-9, qPrintable(QString::number(hsl.hue)));
    QVERIFY2(qAbs(hsl.saturation - saturation) < 1e-9, qPrintable(QString::number(hsl.saturation)));
    QVERIFY2(qAbs(hsl.lightness - lightness) < 1e-9, qPrintable(QString::number(hsl.lightness)));

    // The way back starts from the row's own numbers, not from the result above, so an error in
    // one conversion can't cancel an equal one in the other.
    const platform::RgbF back = platform::HslToRgb(hue, saturation, lightness);
    QCOMPARE(QColor(qRound(255 * back.red), qRound(255 * back.green), qRound(255 * back.blue)), colour);
}

void TestRegionFill::hueToChannel_data()
{
    QTest::addColumn<double>("hue");
    QTest::addColumn<double>("expected");

    // q = 1, p = 0.2
    QTest::newRow("rising") << 30.0 << 0.6;
    QTest::newRow("top") << 120.0 << 1.0;
    QTest::newRow("falling") << 210.0 << 0.6;
    QTest::newRow("bottom") << 300.0 << 0.2;
    QTest::newRow("above 360 once") << 390.0 << 0.6;
    QTest::newRow("negative once") << -330.0 << 0.6;
    // A single correction leaves 720 at 360, which is past every range.
    QTest::newRow("720 corrected once only") << 720.0 << 0.2;
}

void TestRegionFill::hueToChannel()
{
    QFETCH(double, hue);
    QFETCH(double, expected);
    QVERIFY(qAbs(platform::HueToChannel(hue, 1.0, 0.2) - expected) < 1e-9);
}

// A region larger than a fixed queue of 80000 slots would hold.
// Speckled pictures of three colours make many small and ragged regions;
// seeds fall in them, on isolated pixels and outside the reference colour.
void TestRegionFill::followsTheRuleOnRandomPictures()
{
    // The fixed seed makes each run use the same pictures, so a failure can be repeated.
    QRandomGenerator random(1961);
    const QColor colours[] = {QColor(255, 255, 255), QColor(230, 230, 230), QColor(0, 0, 0)};
    for (int round = 0; round < 40; ++round) {
        QImage picture(37, 23, QImage::Format_RGB888);
        for (int y = 0; y < picture.height(); ++y) {
            // Odd rounds use only the two light colours, and even rounds add black.
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixelColor(x, y, colours[random.bounded(round % 2 ? 2 : 3)]);
        }
        const QPoint seed(random.bounded(picture.width()), random.bounded(picture.height()));
        // Each fifth round looks for black whatever the seed's colour is. In the odd ones among
        // them the picture holds no black, so nothing may be taken.
        const QColor reference = round % 5 == 0 ? QColor(0, 0, 0) : picture.pixelColor(seed);
        // The limits are 0, 15 and 30. The light colours are 25 apart, so they form one region
        // only at the last of these.
        const double tolerance = (round % 3) * 0.1;
        QImage filled = picture;
        FloodFill(filled, seed.x(), seed.y(), 0, 0.1, FillMode::Blend, tolerance, reference, QColor(255, 0, 0));
        QCOMPARE(filled, filledByRule(picture, seed, tolerance, reference, QColor(255, 0, 0)));
    }
}

void TestRegionFill::wholeLargePicture()
{
    // All 160000 pixels form one region. The blend is exact here, (10 + 30) / 2 = 20, so no
    // rounding enters the comparison.
    QImage picture = uniformPicture(400, 400, QColor(10, 20, 30), QImage::Format_RGB888);
    paintPass(picture, QPoint(200, 200), QColor(30, 40, 50));
    QImage expected = uniformPicture(400, 400, QColor(20, 30, 40), QImage::Format_RGB888);
    QCOMPARE(picture, expected);
}

// Each fill keeps its own grid and queue.
void TestRegionFill::fillsRunSideBySide()
{
    QStringList map;
    for (int y = 0; y < 120; ++y) {
        QString row;
        for (int x = 0; x < 160; ++x)
            row += (x % 23 == 0 || y % 17 == 0 || (x + y) % 41 == 0) ? u'#' : u'.';
        map << row;
    }
    const QImage original = pictureFromMap(map);
    // None of the seeds falls on a wall, and the full vertical lines at each 23rd column keep
    // their regions apart.
    const QList<QPoint> seeds{{5, 5}, {30, 40}, {100, 20}, {140, 100}};
    auto paint = [&](QImage &picture) {
        for (int pass = 0; pass < 10; ++pass) {
            for (const QPoint seed : seeds)
                paintPass(picture, seed, QColor(0, 128, 255));
        }
    };
    QImage alone = original;
    paint(alone);
    // Without this check, fills that did nothing would make the comparisons below pass.
    QVERIFY(alone != original);

    std::vector<QImage> pictures(4, original);
    std::vector<std::thread> threads;
    for (QImage &picture : pictures) {
        // The four copies still share one block of pixels. Detaching gives each its own before its
        // thread starts. The vector must not grow after this point, because the threads hold
        // references into it.
        picture.detach();
        threads.emplace_back([&paint, &picture] { paint(picture); });
    }
    // All threads are joined before anything is compared. A failed QCOMPARE returns from the test,
    // and destroying a thread that is still joinable would end the program.
    for (std::thread &thread : threads)
        thread.join();
    for (const QImage &picture : pictures)
        QCOMPARE(picture, alone);
    testsupport::saveShot(alone.scaled(alone.size() * 3), QStringLiteral("regionfill-passes"));
}

// QImage needs no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestRegionFill)
#include "tst_regionfill.moc"
