// The shipped files the five-element window reads: its pictures, whose
// regions it fills from fixed seeds, the treatment-point table and the texts.
#include "tests/support/DbfRead.h"
#include "data/kolvar/RegionPictures.h"
#include "platform/encoding/Cp1252.h"
#include "platform/regionfill/FloodFill.h"
#include "platform/rtf/RichTextFile.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A region the window fills, with the seeds the window fills it from; two
// seeds of one line of the control cycle may lie in two pieces of it.
struct Seeded
{
    // Labels the row in seedsFillOneRegion_data and names the region that was reached when a fill
    // spills over; the code never looks a region up by it.
    QString name;
    QList<QPoint> seeds;
};

// The seeds of the organ pictures, both sexes; the left intestine and the
// bladder have a second region.
const QList<Seeded> organSeeds{
    {"P izq", {{108, 74}}},  {"P der", {{30, 75}}},   {"MC izq", {{16, 13}}},   {"MC der", {{8, 13}}},
    {"C izq", {{75, 60}}},   {"C der", {{62, 57}}},   {"ID izq", {{90, 193}}},  {"ID izq 2", {{80, 150}}},
    {"ID der", {{52, 219}}}, {"TC izq", {{128, 13}}}, {"TC der", {{120, 13}}},  {"IG izq", {{110, 207}}},
    {"IG der", {{16, 176}}}, {"BP izq", {{112, 112}}}, {"BP der", {{60, 131}}}, {"H izq", {{60, 96}}},
    {"H der", {{22, 108}}},  {"E izq", {{97, 102}}},  {"E der", {{75, 118}}},   {"VB izq", {{31, 127}}},
    {"VB der", {{26, 129}}}, {"V izq", {{58, 247}}},  {"V izq 2", {{66, 289}}}, {"V der", {{47, 240}}},
    {"V der 2", {{60, 285}}}, {"R izq", {{120, 150}}}, {"R der", {{12, 150}}},
};

// Shared by 5ele3a.bmp and 5ele3.bmp, so a change to either drawing has to keep these points
// inside the same twelve regions.
const QList<Seeded> elementSeeds{
    {"P", {{155, 180}}}, {"MC", {{136, 68}}}, {"C", {{112, 68}}},  {"ID", {{112, 49}}},
    {"TC", {{136, 49}}}, {"IG", {{179, 176}}}, {"BP", {{173, 96}}}, {"H", {{72, 100}}},
    {"E", {{187, 88}}},  {"VB", {{58, 94}}},  {"V", {{90, 195}}},  {"R", {{100, 180}}},
};

// Appended to elementSeeds for 5ele3.bmp alone. The arrows have one seed each and the lines two;
// the test fills from each seed on its own copy of the picture, so both pieces of a line are tried
// separately.
const QList<Seeded> cycleSeeds{
    {"flecha 1", {{185, 150}}}, {"flecha 2", {{115, 191}}}, {"flecha 3", {{66, 138}}},
    {"flecha 4", {{95, 69}}},   {"flecha 5", {{166, 79}}},  {"flecha 6", {{191, 151}}},
    {"flecha 7", {{113, 198}}}, {"flecha 8", {{57, 140}}},  {"flecha 9", {{93, 62}}},
    {"flecha 10", {{172, 73}}},
    {"línea 1", {{148, 138}, {132, 99}}},  {"línea 2", {{93, 118}, {144, 155}}},
    {"línea 3", {{157, 112}, {98, 112}}},  {"línea 4", {{109, 159}, {158, 120}}},
    {"línea 5", {{122, 93}, {101, 147}}},  {"línea 6", {{155, 141}, {137, 97}}},
    {"línea 7", {{88, 125}, {138, 158}}},  {"línea 8", {{156, 108}, {98, 108}}},
    {"línea 9", {{115, 163}, {160, 125}}}, {"línea 10", {{118, 91}, {96, 146}}},
};

// Same names as elementSeeds but other points, because these belong to 5ele1.bmp, which is 313
// pixels square instead of 245.
const QList<Seeded> clockSeeds{
    {"P", {{50, 235}}},  {"MC", {{260, 240}}}, {"C", {{140, 25}}},  {"ID", {{240, 50}}},
    {"TC", {{240, 260}}}, {"IG", {{25, 130}}},  {"BP", {{80, 55}}},  {"H", {{110, 280}}},
    {"E", {{60, 70}}},   {"VB", {{175, 280}}}, {"V", {{280, 100}}}, {"R", {{290, 170}}},
};

// The default band colours, GP to GV, and white, the default mark colour.
const QList<QColor> bandColours{QColor(204, 0, 0),   QColor(255, 0, 0),   QColor(255, 181, 106), QColor(106, 255, 106),
                                QColor(0, 255, 255), QColor(0, 0, 255),   QColor(0, 185, 185),   QColor(255, 255, 255)};

// The window's passes: the seed's colour as it is before each.
void fill(QImage &image, QPoint seed, const QColor &colour, int passes)
{
    // The seed's colour is read again on every pass: blending alters it, and a colour remembered
    // from the first pass would no longer match the region being filled.
    for (int pass = 0; pass < passes; ++pass)
        platform::FloodFill(image, seed.x(), seed.y(), 0.5, 0.1, platform::FillMode::Blend, 0.30,
                            image.pixelColor(seed), colour);
}

} // namespace

// Qt Test runs initTestCase first and then the other slots in the order they are declared, once
// per row where a _data slot supplies rows. The table tests read DBF files through m_dbf and skip
// when that reader is not available; the picture and text tests need only the copied tree.
// misplacedSeedsAreFaults is the exception: it draws its picture with the generator's own
// functions and does not read the tree.
class TestFiveElements : public QObject
{
    Q_OBJECT

private:
    // The shipped tree the build wrote, copied.
    testsupport::ProgramFolder m_dir{testsupport::ProgramFolder::Contents::Shipped};
    // Has to be asked available() before table(); the tests that read tables skip when it says no.
    testsupport::DbfRead m_dbf;
    // The records of TKIR.DBF, loaded once in initTestCase. Stays empty when the DBF reader is
    // missing, so a test that uses it checks m_dbf.available() first.
    QJsonArray m_treatments;

    QString path(const QString &relative) const { return m_dir.filePath(relative); }
    QImage picture(const QString &name) const
    {
        // Gives the fill three bytes per pixel whatever format the loader chose. A file that fails
        // to load yields a null image here too, which the caller has to check.
        return QImage(path(QStringLiteral("Kolvar/Imatges/") + name)).convertToFormat(QImage::Format_RGB888);
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test leave out the remaining tests, so they can rely on the
        // folder being there.
        QVERIFY2(m_dir.isReady(), qPrintable(m_dir.whyNot()));
        // A missing reader is not a failure at this point: the picture and text tests can still
        // run, and the table tests skip themselves.
        if (m_dbf.available())
            m_treatments = m_dbf.table(path("Kolvar/Dades/TKIR.DBF")).value("records").toArray();
    }

    void treatmentTableHasItsLayout()
    {
        if (!m_dbf.available())
            QSKIP("python3-dbfread is not installed");
        const QJsonObject table = m_dbf.table(path("Kolvar/Dades/TKIR.DBF"));
        QStringList names;
        // A field description is an array with the name at 0 and the type at 1; C is the DBF
        // character type.
        for (const QJsonValue &field : table.value("fields").toArray()) {
            QCOMPARE(field.toArray().at(1).toString(), QStringLiteral("C"));
            names << field.toArray().at(0).toString();
        }
        // Compares lists, so the order of the columns counts as well as their names: twelve
        // prefixes, each with a _P and a _V column.
        QCOMPARE(names, QStringList({"P_P", "P_V", "MC_P", "MC_V", "C_P", "C_V", "ID_P", "ID_V", "TC_P", "TC_V",
                                     "IG_P", "IG_V", "BP_P", "BP_V", "H_P", "H_V", "R_P", "R_V", "V_P", "V_V",
                                     "VB_P", "VB_V", "E_P", "E_V"}));
        // classicalTreatmentPoints addresses records 1 to 9, so the count is settled here.
        QCOMPARE(m_treatments.size(), 9);
    }

    // Every value is a sign and a point code the single-point view finds,
    // and a two-sided point has its left twin too.
    void treatmentPointsAreInThePointReference()
    {
        if (!m_dbf.available())
            QSKIP("python3-dbfread is not installed");
        QHash<QString, QJsonObject> byCode;
        QSet<QString> keys;
        for (const QJsonValue &value : m_dbf.table(path("Kolvar/Dades/Pbase.DBF")).value("records").toArray()) {
            const QJsonObject point = value.toObject();
            // The key is kept even when the record has no NOMX code, so a left twin without a code
            // of its own is still found below.
            keys.insert(point.value("NOMP").toString());
            if (!point.value("NOMX").toString().isEmpty())
                byCode.insert(point.value("NOMX").toString(), point);
        }
        // The sign is optional and stays out of the capture: "-P5" gives "P5" and "+VB39" gives
        // "VB39", the form NOMX is looked up by.
        static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\S{1,4})$"));
        int values = 0;
        for (const QJsonValue &record : m_treatments) {
            const QJsonObject fields = record.toObject();
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                const QString value = it.value().toString();
                // Blank cells are legitimate, such as P_V in record 6, and are left out of the
                // total.
                if (value.isEmpty())
                    continue;
                ++values;
                const QRegularExpressionMatch match = pattern.match(value);
                QVERIFY2(match.hasMatch(), qPrintable(value));
                QVERIFY2(byCode.contains(match.captured(1)), qPrintable(value));
                const QJsonObject point = byCode.value(match.captured(1));
                if (point.value("NOMA").toString().startsWith(u'd')) {
                    const QString right = point.value("NOMP").toString();
                    // The twin's key is the same key with its first digit raised by one: a key of
                    // the form "1xyz" needs "2xyz" to exist.
                    QVERIFY2(keys.contains(QString::number(right.left(1).toInt() + 1) + right.mid(1)), qPrintable(value));
                }
            }
        }
        // Comes to 125: 96 for four times the 24 columns, plus 29. It guards against cells lost or
        // added by accident; only the total is compared, so a value moved between records is not
        // noticed here.
        QCOMPARE(values, 4 * 24 + 4 + 4 + 8 + 6 + 7);
    }

    void classicalTreatmentPoints_data()
    {
        // Records are numbered from 1 in these rows, while the JSON array counts from 0.
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("sedación del pulmón") << 1 << "P_P" << "-P5";
        QTest::newRow("tonificación del pulmón") << 1 << "P_V" << "+P9";
        QTest::newRow("tonificación del riñón") << 1 << "R_V" << "+R7";
        QTest::newRow("sedación del hígado") << 1 << "H_P" << "-H2";
        QTest::newRow("pulmón lleno: hijo riñón") << 2 << "P_P" << "-R1";
        QTest::newRow("pulmón vacío: madre bazo") << 2 << "P_V" << "+BP2";
        QTest::newRow("pulmón muy lleno: tonificar fuego") << 3 << "P_P" << "+MC9";
        QTest::newRow("conexión del pulmón") << 4 << "P_P" << "-P7";
        QTest::newRow("fuente del intestino grueso") << 4 << "IG_V" << "+IG4";
        QTest::newRow("tres yang del brazo") << 5 << "TC_P" << "-TC8";
        QTest::newRow("tres yin de la pierna") << 6 << "H_V" << "+BP6";
        // Expects a blank cell. A misspelt column would also read as an empty string, but
        // treatmentTableHasItsLayout pins the column names.
        QTest::newRow("no leído por el método") << 6 << "P_V" << "";
        QTest::newRow("yang de la pierna") << 7 << "VB_V" << "+VB39";
        QTest::newRow("nivel bajo") << 8 << "E_P" << "+E36";
        QTest::newRow("nivel alto") << 9 << "R_P" << "-R1";
    }
    void classicalTreatmentPoints()
    {
        // Without this check the empty m_treatments would give empty strings, and the rows that
        // expect a point would fail for want of the reader.
        if (!m_dbf.available())
            QSKIP("python3-dbfread is not installed");
        QFETCH(int, record);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QCOMPARE(m_treatments.at(record - 1).toObject().value(field).toString(), value);
    }

    void picturesAreShipped_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("hombre") << "Organs1.bmp" << QSize(136, 313);
        QTest::newRow("mujer") << "Organs2.bmp" << QSize(136, 313);
        QTest::newRow("elementos") << "5ele3a.bmp" << QSize(245, 245);
        QTest::newRow("ciclos") << "5ele3.bmp" << QSize(245, 245);
        QTest::newRow("reloj") << "5ele1.bmp" << QSize(313, 313);
        // Checked for presence, format and size only; no seed list goes with this picture.
        QTest::newRow("emociones") << "5ele2.bmp" << QSize(313, 313);
    }
    void picturesAreShipped()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFile bmp(path(QStringLiteral("Kolvar/Imatges/") + file));
        QVERIFY(bmp.open(QIODevice::ReadOnly));
        // Thirty bytes reach just past the bits-per-pixel field, a little-endian 16-bit number at
        // offset 28, so its low byte is enough to compare with 24.
        const QByteArray header = bmp.read(30);
        QCOMPARE(header.left(2), QByteArray("BM"));
        QCOMPARE(quint8(header.at(28)), quint8(24)); // bits per pixel: the fill reads 24-bit rows
        const QImage image(bmp.fileName());
        // Also catches a file Qt cannot decode, since a null image has size 0 by 0.
        QCOMPARE(image.size(), size);
        // Doubled for viewing, for example 136 by 313 becomes 272 by 626; the comparison above
        // used the real size.
        QImage shot = image.scaled(size * 2);
        testsupport::saveShot(shot, QStringLiteral("five-elements-") + QFileInfo(file).completeBaseName());
    }

    // Every seed's fill, in every band colour, recolours one closed region:
    // its own seeds and no other region's, away from the picture's border.
    void seedsFillOneRegion_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("region");
        const QList<QPair<QString, QList<Seeded>>> pictures{{"Organs1.bmp", organSeeds},
                                                            {"Organs2.bmp", organSeeds},
                                                            {"5ele3a.bmp", elementSeeds},
                                                            {"5ele3.bmp", elementSeeds + cycleSeeds},
                                                            {"5ele1.bmp", clockSeeds}};
        for (const auto &[file, seeds] : pictures) {
            // A row carries only the file and an index, so seedsFillOneRegion must build the same
            // list in the same order. For 5ele3.bmp, index 12 is "flecha 1", the first entry after
            // the twelve elements.
            for (int r = 0; r < seeds.size(); ++r)
                QTest::addRow("%s %s", qPrintable(file), qPrintable(seeds.at(r).name)) << file << r;
        }
    }
    void seedsFillOneRegion()
    {
        QFETCH(QString, file);
        QFETCH(int, region);
        // Repeats the choice of lists made in seedsFillOneRegion_data; a picture added there needs
        // its case here, or it falls through to elementSeeds.
        QList<Seeded> seeds = file.startsWith(QLatin1String("Organs")) ? organSeeds
                              : file == QLatin1String("5ele1.bmp")      ? clockSeeds
                                                                         : elementSeeds;
        if (file == QLatin1String("5ele3.bmp"))
            seeds += cycleSeeds;
        const QImage original = picture(file);
        QVERIFY(!original.isNull());
        const Seeded &own = seeds.at(region);
        for (const QColor &colour : bandColours) {
            for (const QPoint &seed : own.seeds) {
                // Starts from the untouched picture for each colour and seed, so a changed pixel
                // can only come from this one fill.
                QImage image = original;
                // Ten passes in a row, so a leak that opens only after the region's colour has
                // shifted several times shows up too.
                fill(image, seed, colour, 10);
                int changed = 0;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        if (image.pixel(x, y) == original.pixel(x, y))
                            continue;
                        ++changed;
                        // A changed pixel in the outermost row or column means the fill escaped
                        // its outline into the background. For a picture 136 wide, that is x = 0
                        // or x = 135.
                        const bool border = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
                        QVERIFY2(!border, qPrintable(QStringLiteral("%1 reaches the border at %2, %3")
                                                         .arg(colour.name()).arg(x).arg(y)));
                    }
                }
                // Keeps a seed that sits on a speck or a thin edge from passing merely because it
                // leaked nowhere.
                QVERIFY2(changed >= 12, qPrintable(QStringLiteral("%1 recoloured %2 pixels").arg(colour.name()).arg(changed)));
                QVERIFY(image.pixel(seed) != original.pixel(seed));
                for (int other = 0; other < seeds.size(); ++other) {
                    // The region's own seeds are not compared: a second one may lie in the same
                    // piece or in another, and either is allowed. Entries such as "ID izq" and "ID
                    // izq 2" are separate regions, so filling one must leave the other alone.
                    if (other == region)
                        continue;
                    for (const QPoint &at : seeds.at(other).seeds)
                        QVERIFY2(image.pixel(at) == original.pixel(at),
                                 qPrintable(QStringLiteral("%1 from %2, %3 reaches %4")
                                                .arg(colour.name()).arg(seed.x()).arg(seed.y()).arg(seeds.at(other).name)));
                }
            }
        }
    }

    // The generator refuses a picture whose seed lies off its own region.
    void misplacedSeedsAreFaults_data()
    {
        QTest::addColumn<QPoint>("seed");
        // This is the seed of "P der" in organSeeds, so it lies inside a closed region, only the
        // wrong one.
        QTest::newRow("in another organ") << QPoint(30, 75);
        QTest::newRow("on an outline") << QPoint(68, 48);
        QTest::newRow("on the border") << QPoint(0, 0);
        // Lies beyond the 136 columns of the organ pictures, so the check has to cope with a point
        // that has no pixel.
        QTest::newRow("outside the picture") << QPoint(500, 74);
    }
    void misplacedSeedsAreFaults()
    {
        QFETCH(QPoint, seed);
        datagen::kolvar::RegionPicture picture = datagen::kolvar::organsPicture(false);
        const QImage image = datagen::kolvar::drawRegionPicture(picture);
        // The unaltered picture must give no faults, so the one counted below can only come from
        // the moved seed.
        QCOMPARE(datagen::kolvar::regionFaults(picture, image), QStringList());
        // Replaced after the image was drawn: the drawing stays correct and only the listed seed
        // disagrees with it.
        picture.regions[0].seeds = {seed};
        // Exactly one fault is expected, so a bad seed must not be reported a second time by
        // another check.
        QCOMPARE(datagen::kolvar::regionFaults(picture, image).size(), 1);
    }

    // Each text opens with its title; the RTF files read back through our
    // reader and Debian's unrtf, the plain ones as Windows-1252.
    void textsAreShipped_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("D0") << "D0.RTF" << "Las diátesis";
        QTest::newRow("D1") << "D1.RTF" << "Diátesis 1: terreno reactivo (alérgico)";
        QTest::newRow("D2") << "D2.RTF" << "Diátesis 2: terreno de pocas defensas (hipoesténico)";
        QTest::newRow("D3") << "D3.RTF" << "Diátesis 3: terreno de tensión (distónico)";
        QTest::newRow("D4") << "D4.RTF" << "Diátesis 4: terreno de agotamiento (anérgico)";
        QTest::newRow("D5") << "D5.RTF" << "Diátesis 5: terreno de desajuste digestivo (desadaptación)";
        QTest::newRow("A") << "GrupoA.rtf" << "Perfil del grupo sanguíneo A";
        QTest::newRow("AB") << "GrupoAB.rtf" << "Perfil del grupo sanguíneo AB";
        QTest::newRow("B") << "GrupoB.rtf" << "Perfil del grupo sanguíneo B";
        QTest::newRow("0") << "Grupo0.rtf" << "Perfil del grupo sanguíneo 0";
        const char *const methods[] = {"desequilibrio derecha-izquierda", "regulación simple", "plenitud o vacío",
                                       "gran plenitud o gran vacío", "plenitud y vacío en el mismo elemento",
                                       "conexión de grupo 1", "conexión de grupo 2", "niveles bajos", "niveles altos"};
        // File numbers start at 0 and method numbers at 1: PA0.txt opens with "Método 1:
        // desequilibrio derecha-izquierda". The bound has to match the length of the methods
        // array.
        for (int m = 0; m < 9; ++m)
            QTest::addRow("PA%d", m) << QStringLiteral("PA%1.txt").arg(m)
                                     << QStringLiteral("Método %1: %2").arg(m + 1).arg(QString::fromUtf8(methods[m]));
    }
    void textsAreShipped()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        const QString name = path(QStringLiteral("Kolvar/Odades/") + file);
        // The comparison is case-sensitive and the plain files are listed with a lower-case .txt;
        // any other name goes through the rich text checks.
        if (file.endsWith(QLatin1String(".txt"))) {
            QFile text(name);
            QVERIFY(text.open(QIODevice::ReadOnly));
            const QByteArray bytes = text.readAll();
            // Compares raw bytes, so the encoding and the CRLF line end are tested along with the
            // words: "é" must be one byte, and a UTF-8 file would fail.
            QVERIFY(bytes.startsWith(platform::encodeCp1252(title) + "\r\n"));
            QVERIFY(platform::decodeCp1252(bytes).contains(QStringLiteral("etiqueta")));
            return;
        }
        QTextDocument document;
        QString error;
        QVERIFY2(platform::loadRichOrPlainText(name, &document, &error), qPrintable(error));
        QCOMPARE(document.firstBlock().text(), title);
        // Counts the title as a block, so at least three more must survive; a reader that ran the
        // paragraphs together would fail here.
        QVERIFY(document.blockCount() >= 4);
        // Looks at the first run of the title only, which is enough to show that character
        // formatting came through.
        QVERIFY(document.firstBlock().begin().fragment().charFormat().fontWeight() == QFont::Bold);

        const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
        // Our own reader has been checked by now; skipping drops only the second opinion, though
        // the row is reported as skipped.
        if (unrtf.isEmpty())
            QSKIP("unrtf is not installed");
        QProcess process;
        process.start(unrtf, {QStringLiteral("--text"), name});
        // False if the program could not start or is still running after 30 seconds, so a hang
        // ends as a failed row.
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        // Collapses line breaks and repeated spaces, so a long title that unrtf wraps over two
        // lines is still found.
        const QString text = platform::decodeCp1252(process.readAllStandardOutput()).simplified(); // unrtf keeps the code page
        QVERIFY2(text.contains(title), qPrintable(text.left(300)));
    }
};

QTEST_MAIN(TestFiveElements)
#include "tst_fiveelements.moc"
