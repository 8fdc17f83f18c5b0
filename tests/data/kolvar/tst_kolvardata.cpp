// Kolvar's shipped data, written into a temporary program folder.
#include "data/Content.h"
#include "data/ShippedTree.h"
#include "data/kolvar/KolvarData.h"
#include "tests/support/DbfRead.h"
#include "tests/support/TestSupport.h"
#include "platform/encoding/Cp1252.h"
#include "platform/pictures/Pictures.h"
#include "platform/table/Table.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {

// The meridian group (first two digits of a point key) of each reading row
// on the right side: rows in reading order P, MC, C, ID, TC, IG, BP, H, R, V, VB, E.
const int rightGroups[12] = {10, 14, 18, 19, 17, 12, 30, 31, 38, 39, 37, 33};

// The point reference: the 12 measuring points, 20 more paired points of
// the browser and 32 of the treatment table on both sides, and 9 points of
// the midline.
constexpr int PairedPoints = 12 + 20 + 32;
// This comes to 2 * 64 + 9 = 137 records. The layout test expects that many in Pbase, and
// pointSidesAreLinked finds the 64 right-hand ones among them.
constexpr int PointRecords = 2 * PairedPoints + 9;

// Where the windows put the picture control in its panel, and the marker's size.
constexpr int controlOffset = 16;
// Integer half of the 15 pixel marker, so a marker whose left edge is at x has its middle pixel at
// x + 7 and seven pixels on either side of it.
constexpr int markerHalf = 7;

// SHA-1 digest of the whole file. A file that cannot be opened gives an empty array, which differs
// from every real digest, since even an empty file hashes to 20 bytes.
QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                                          : QByteArray();
}

} // namespace

// Every test works on the one program folder in m_dir. Qt Test runs the slots in the order they
// are declared, and a slot ending in _data supplies the rows for the slot of the same name. Tests
// either read the folder or, in secondRunChangesNothing, write to it and demand that nothing
// changes, so a new test that alters a file would disturb those after it.
class TestKolvarData : public QObject
{
    Q_OBJECT

private:
    // The shipped tree the build wrote, copied.
    testsupport::ProgramFolder m_dir{testsupport::ProgramFolder::Contents::Shipped};
    // Reads the tables through Python's dbfread, separately from platform::Table. The tests that
    // use it skip themselves when the module is not installed; the marker and side tests go
    // through platform::Table and run without it.
    testsupport::DbfRead m_dbf;

    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // The object holds "fields", an array of name, type, width and decimals for each column, and
    // "records", an array of objects keyed by field name.
    QJsonObject readTable(const QString &relative) { return m_dbf.table(path(relative)); }

    // Returns a bool rather than checking with QVERIFY, because QVERIFY only returns from the
    // function it stands in. Callers wrap the call in QVERIFY, so that a failed open ends the test
    // itself, after the reason has been logged here.
    bool openPointTable(platform::Table &pbase) const
    {
        pbase.setDatabaseName(path("Kolvar/Dades"));
        pbase.setTableName(QStringLiteral("Pbase"));
        if (pbase.open())
            return true;
        qWarning() << pbase.errorString();
        return false;
    }

    // Maps each file's path to its digest. Comparing two snapshots therefore shows files that were
    // added, removed or changed in content, but not a file rewritten with the same bytes. Hidden
    // files are not listed, as the filter does not ask for them.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> digests;
        QDirIterator it(m_dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            digests.insert(file, fileDigest(file));
        }
        return digests;
    }

private slots:
    // Qt Test calls this before the other slots and runs none of them if it fails, so the tests
    // need not check again that the folder is there.
    void initTestCase()
    {
        QVERIFY2(m_dir.isReady(), qPrintable(m_dir.whyNot()));
    }

    // One row per file, 12 + 7 + 7 + 12 = 38 in all, named after the file so that a failure points
    // at the one that is missing.
    void everyFileIsShipped_data()
    {
        QTest::addColumn<QString>("file");
        QStringList files{"Reg_Kolvar.INI", "LOGO.JPG", "logo.bmp", "ayuda/KOL-1-f.htm",
                          "Kolvar/Imatges/graf.JPG", "Kolvar/Imatges/graf1.JPG",
                          "Kolvar/Dades/CLIENTES.DBF", "Kolvar/Dades/CLIENTES.DBT", "Kolvar/Dades/Ryodorak.dbf",
                          "Kolvar/Dades/Pbase.DBF", "Kolvar/Odades/fem.txt", "Kolvar/Odades/mas.txt"};
        for (const char *table : {"Tpunt", "Tclient", "Tpunt1", "Tpunt2", "Tpunt3", "Tpunt4", "Centro"})
            files << QStringLiteral("Kolvar/Dades/%1.DBF").arg(QLatin1String(table));
        for (const char *page : {"KOL-0", "KOL-1-a", "KOL-1-b", "KOL-1-c", "KOL-1-e", "KOL-1-f", "KOL"})
            files << QStringLiteral("Kolvar/Ayuda/%1.htm").arg(QLatin1String(page));
        for (const char *sign : {"ARIES", "TAURO", "GEMINIS", "CANCER", "LEO", "VIRGO", "LIBRA", "ESCORPIO",
                                 "SAGITARIO", "CAPRICORNIO", "ACUARIO", "PISCIS"})
            files << QStringLiteral("Kolvar/Odades/%1.txt").arg(QLatin1String(sign));
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << file;
    }

    void everyFileIsShipped()
    {
        QFETCH(QString, file);
        // QFileInfo gives size 0 for a file that does not exist, so this one check catches both a
        // missing and an empty file.
        QVERIFY2(QFileInfo(path(file)).size() > 0, qPrintable(file));
    }

    // The full scale, and mark colours that show on the treatment picture.
    void settingsHoldTheFullScaleAndMarkColours()
    {
        QFile ini(path("Reg_Kolvar.INI"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // The file is opened without text translation, so the comparison is byte for byte: the
        // CRLF line ends, the order of the sections and the case of the keys all count.
        QCOMPARE(ini.readAll(), QByteArray("[Clau]\r\nVal1=160\r\n[Graf9b]\r\nculor3=0000FF\r\nculor4=FF0000\r\n"));
    }

    void maritalStatusListsAreWordsPerLine()
    {
        for (const char *name : {"fem.txt", "mas.txt"}) {
            QFile file(path(QStringLiteral("Kolvar/Odades/") + QLatin1String(name)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray text = file.readAll();
            QVERIFY(text.endsWith("\r\n"));
            // Dropping the last CRLF first keeps split from yielding an empty line at the end. The
            // other lines keep their carriage return, which is why the pattern below allows one:
            // "A\r\nB\r\n" becomes "A\r" and "B".
            const QList<QByteArray> lines = text.chopped(2).split('\n');
            QVERIFY(lines.size() >= 5);
            // An upper-case word per CRLF line that fits ECIVIL (15 characters).
            for (const QByteArray &line : lines)
                QVERIFY2(QRegularExpression("^[A-Z ]{1,15}\r?$").match(QString::fromLatin1(line)).hasMatch(), line);
        }
    }

    void helpLinksReachShippedFiles()
    {
        // The capture stops at a quote or a '#', so a link to a place inside another page is
        // checked for its file alone, and a link within the same page does not match at all.
        // Targets are looked up as files beside the page, so a web address would fail the test.
        const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"#]+)"));
        for (const QString &folder : {QStringLiteral("Kolvar/Ayuda"), QStringLiteral("ayuda")}) {
            const QDir dir(path(folder));
            // The root help folder is shared with other programs' pages.
            for (const QString &page : dir.entryList({"KOL*.htm"}, QDir::Files)) {
                QFile file(dir.filePath(page));
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QString html = QString::fromLatin1(file.readAll());
                auto matches = link.globalMatch(html);
                // A page must have at least one link or picture; without this check the loop below
                // would pass a page in which the pattern finds nothing.
                QVERIFY(matches.hasNext());
                while (matches.hasNext()) {
                    const QString target = matches.next().captured(1);
                    QVERIFY2(QFileInfo::exists(dir.filePath(target)), qPrintable(page + " -> " + target));
                }
            }
        }
    }

    void pointPageRenders()
    {
        QFile file(path("Kolvar/Ayuda/KOL-1-e.htm"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTextBrowser browser;
        // The search path has to be set before the page is loaded, since the page names its
        // pictures relative to its own folder.
        browser.setSearchPaths({path("Kolvar/Ayuda")});
        // The page is stored in Windows-1252. Decoding it here gives the browser proper text,
        // which the accented word in the list below puts to the test.
        browser.setHtml(platform::decodeCp1252(file.readAll()));
        browser.resize(820, 1100);
        const QString text = browser.toPlainText();
        for (const char *word : {"Puntos de medición", "Taiyuan", "ESTOMAGO", "Chongyang"})
            QVERIFY2(text.contains(QString::fromUtf8(word)), word);
        testsupport::saveShot(&browser, QStringLiteral("kolvar_data_help_points"));
    }

    // A layout is a list of NAME:TYPE entries parted by single spaces, in the order of the fields
    // in the table. Digits after the type letter give a width to check, as in NOM:C40; without
    // them the width is left open.
    void tablesHaveTheirLayouts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("records");
        const QString reading = QStringLiteral("COD_CLI:N LECT:N LLOC:N YIN:N DATA:D TIME:C NOMA:C NOM_XI:C NOMP:C "
                                               "VAL1:N TTIME:N VAL2:N MOD:N VM:N PEU_PEU:N MA_MA:N");
        // The four numbered tables have the reading fields without NOM_XI, 15 instead of 16. The
        // space is removed along with the entry, because two spaces in a row would give an empty
        // entry when the layout is split.
        QString loaded = reading;
        loaded.remove(QStringLiteral("NOM_XI:C "));
        QTest::newRow("CLIENTES")
            << "Kolvar/Dades/CLIENTES.DBF"
            << "CODI:F NOM:C40 CARR:C40 POB:C24 CP:C5 PRO:C15 NIF:C10 TELF:C26 FAX:C12 EMAIL:C30 DATA:D SEX:C1 "
               "TALLA:C4 PESO:C5 TIPO:C6 GRUPS:C2 NOT:M HIJOS:C2 EPRO:C30 ECIVIL:C15 EGESTAR:L EMENOPAU:L "
               "M_COR:L M_ANA:L M_ANT:L M_DIU:L M_SOM:L M_INS:L M_ANB:L M_RALI:L M_HOR:L M_REA:C50 "
               "O_RES:L O_EJE:L O_UVA:L O_SOL:L O_FUM:L O_PRO:L A_DES:L A_MED:L A_COM:L A_MER:L A_CEN:L "
               "A_DUL:L A_SAL:L A_GRA:L A_INF:L A_CAF:L A_ALC:L A_AGU:C10 C_DEN:L C_AMA:L C_CIR:L C_CIC:L "
               "ENFERM1:M ENFERM2:M REAC_MED:M REAC_ALI:M DIENTES:M CIRUGIA:M"
            << 0;
        QTest::newRow("template") << "Kolvar/Dades/Ryodorak.dbf" << reading << 24;
        QTest::newRow("Tpunt") << "Kolvar/Dades/Tpunt.DBF" << reading << 0;
        QTest::newRow("Tclient") << "Kolvar/Dades/Tclient.DBF" << reading << 0;
        for (int n = 1; n <= 4; ++n)
            QTest::newRow(qPrintable(QStringLiteral("Tpunt%1").arg(n)))
                << QStringLiteral("Kolvar/Dades/Tpunt%1.DBF").arg(n) << loaded << 0;
        QTest::newRow("Pbase") << "Kolvar/Dades/Pbase.DBF"
                               << "NOMA:C NOM_XI:C NOMP:C NOMX:C LOCALIT:C SIGN:C LOC:C CARAC:C INDIC:C "
                                  "DIRPIC:C XP:N YP:N"
                               << PointRecords;
        const QString homeoList = QStringLiteral("NOM:C CODI:N");
        QTest::newRow("indications") << "Homeo/vernala0.DBF" << homeoList << 10;
        QTest::newRow("chakras") << "Homeo/vernala2.DBF" << homeoList << 7;
        QTest::newRow("links") << "Homeo/vernala1.DBF" << "CODI:N PRODUCT:C CODI_P:N" << 23;
        QTest::newRow("products") << "Homeo/vernala.DBF"
                                  << "NOM:C ENVAS:C INDICA:M POSOL:M COMPO:M PRESENTA:M OBSERVA:M CODI:N "
                                     "CHAKRA:N CODI_P:N"
                                  << 18;
    }

    void tablesHaveTheirLayouts()
    {
        QFETCH(QString, file);
        QFETCH(QString, layout);
        QFETCH(int, records);
        if (!m_dbf.available())
            QSKIP("python3-dbfread is not installed");
        const QJsonObject table = readTable(file);
        const QJsonArray fields = table.value("fields").toArray();
        const QStringList expected = layout.split(u' ');
        // Comparing the counts first means that a table with fields too many fails here, and that
        // the positions used in the loop exist on both sides.
        QCOMPARE(fields.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const QJsonArray field = fields.at(i).toArray();
            const QString name = expected.at(i).section(u':', 0, 0);
            // For "NOM:C40" the part after the colon is "C40", which gives type "C" and width
            // "40". For "XP:N" the width is empty and its check is left out.
            const QString type = expected.at(i).section(u':', 1).left(1);
            const QString width = expected.at(i).section(u':', 1).mid(1);
            QCOMPARE(field.at(0).toString(), name);
            QCOMPARE(field.at(1).toString(), type);
            if (!width.isEmpty())
                QCOMPARE(field.at(2).toInt(), width.toInt());
            if (type == u'N')
                QCOMPARE(field.at(3).toInt(), 0); // integers
        }
        QCOMPARE(table.value("records").toArray().size(), records);
    }

    void practiceRecordIsANeutralExample()
    {
        if (!m_dbf.available())
            QSKIP("python3-dbfread is not installed");
        const QJsonObject table = readTable("Kolvar/Dades/Centro.DBF");
        QStringList names;
        for (const QJsonValue &field : table.value("fields").toArray())
            names << field.toArray().at(0).toString();
        // The printed client sheet reads the first four fields by position.
        QCOMPARE(names.mid(0, 4), (QStringList{"NOMC", "DESC1", "DESC2", "NOMP"}));
        // Unlike the first four, these fields may stand at any position; only their presence is
        // checked.
        for (const char *field : {"CALLE", "POB", "CP", "PROV", "NIF", "TELF", "FAX", "WEB", "EMAIL"})
            QVERIFY2(names.contains(QLatin1String(field)), field);
        const QJsonArray records = table.value("records").toArray();
        QCOMPARE(records.size(), 1);
        const QJsonObject centro = records.first().toObject();
        QVERIFY(!centro.value("NOMC").toString().isEmpty());
        const std::pair<const char *, int> settings[] = {{"INDICADOR", 1}, {"TIEMPOL", 0}, {"XVAL", 0},
                                                         {"PORT", 1},      {"TIEMPOL1", 3}, {"MARGEN", 2},
                                                         {"CERO", 5},      {"PIE_PIE", 0}, {"MANO_MANO", 0}};
        // The default of -1 makes a missing or non-numeric field fail. With the usual default of
        // 0, the settings that should be 0 would pass even if the field were gone.
        for (const auto &[field, value] : settings)
            QCOMPARE(centro.value(QLatin1String(field)).toInt(-1), value);
    }

    void templateFollowsTheReadingOrder()
    {
        if (!m_dbf.available())
            QSKIP("python3-dbfread is not installed");
        const QJsonArray rows = readTable("Kolvar/Dades/Ryodorak.dbf").value("records").toArray();
        // The keys of all points in Pbase, so that each template row can be checked to name a
        // point that exists there.
        QSet<QString> pointKeys;
        for (const QJsonValue &record : readTable("Kolvar/Dades/Pbase.DBF").value("records").toArray())
            pointKeys.insert(record.toObject().value("NOMP").toString());
        QCOMPARE(rows.size(), 24);
        for (int i = 0; i < rows.size(); ++i) {
            const QJsonObject row = rows.at(i).toObject();
            // Each block of six rows is one hand or foot. Rows 0-5 and 12-17 are left, rows 6-11
            // and 18-23 are right.
            const bool left = (i / 6) % 2 == 0; // left hand, right hand, left foot, right foot
            // i / 12 picks the hand or foot half of rightGroups and i % 6 the row within it; left
            // groups lie 10 above the right ones. Row 0 gives 10 + 10 = 20, row 13 gives entry 7,
            // 31 + 10 = 41, and row 23 gives entry 11, 33 with nothing added.
            const int group = rightGroups[(i / 12) * 6 + i % 6] + (left ? 10 : 0);
            const QString key = row.value("NOMP").toString();
            QCOMPARE(key.left(2).toInt(), group);
            QVERIFY2(pointKeys.contains(key), qPrintable(key));
            QCOMPARE(row.value("MOD").toInt(), 75);
            QCOMPARE(row.value("VM").toInt(), 50);
            QCOMPARE(row.value("COD_CLI").toInt(), 0);
            QCOMPARE(row.value("LECT").toInt(), 0);
            QVERIFY(row.value("NOMA").toString().endsWith(left ? QLatin1String(" izq") : QLatin1String(" der")));
            QVERIFY(!row.value("NOM_XI").toString().isEmpty());
        }
    }

    // Both sides of a point: the right record is marked "d" and carries the
    // code; the left key is the right key with its first digit one higher.
    void pointSidesAreLinked()
    {
        platform::Table pbase;
        QVERIFY(openPointTable(pbase));
        QVERIFY(pbase.setIndexFieldName(QStringLiteral("NOMP")));
        int rights = 0;
        for (pbase.first(); !pbase.eof(); pbase.next()) {
            // The comparison is case-sensitive, which keeps out midline points such as DM4 and
            // DM14 that begin with a capital D.
            if (!pbase.asString("NOMA").startsWith(u'd'))
                continue;
            ++rights;
            const QString key = pbase.asString("NOMP");
            const QString code = pbase.asString("NOMX");
            QVERIFY(!code.isEmpty());
            // findKey moves the table to the left record. The row is kept so that setRow can
            // return to the right record before next() is called; otherwise the walk would go on
            // from the left one.
            const int row = pbase.row();
            // Raising the first digit by one adds 10 to the two-digit group, the same step the
            // template test uses: a key that begins with 38 on the right begins with 48 on the
            // left.
            QVERIFY2(pbase.findKey(QString::number(key.left(1).toInt() + 1) + key.mid(1)), qPrintable(key));
            QCOMPARE(pbase.asString("NOMA"), QStringLiteral("i") + code);
            QVERIFY(pbase.setRow(row));
        }
        // Guards against a loop that found too few right records, or none, and so had nothing to
        // fail on.
        QCOMPARE(rights, PairedPoints);
    }

    void markersLieOnDrawnPoints()
    {
        platform::Table pbase;
        QVERIFY(openPointTable(pbase));
        QCOMPARE(pbase.recordCount(), PointRecords);
        for (pbase.first(); !pbase.eof(); pbase.next()) {
            const QString name = pbase.asString("NOMA");
            if (pbase.asInteger("xp") <= 0) // points of the back: no picture
                continue;
            const auto picture = platform::loadPicture(path("Kolvar/Imatges/") + pbase.asString("DirPic") + ".JPG");
            QVERIFY2(picture.ok(), qPrintable(name + ": " + picture.error));
            // The picture fills the control, so the centred picture has no margin.
            QCOMPARE(picture.image.size(), QSize(257, 355));
            // The table stores the marker's top left corner in panel coordinates. Adding half the
            // marker gives its centre, and subtracting the control's offset turns that into
            // picture coordinates: a marker at 137,184 has its centre at pixel 128,175.
            const QPoint centre(pbase.asInteger("xp") + markerHalf - controlOffset,
                                pbase.asInteger("yp") + markerHalf - controlOffset);
            // The allowed area is 243 x 341 pixels from 7,7, so centres run from 7 to 249 across
            // and from 7 to 347 down. A centre within it keeps the whole marker on the picture,
            // and it also makes sure that the pixel read next exists.
            QVERIFY2(QRect(QPoint(markerHalf, markerHalf), picture.image.size() - QSize(2 * markerHalf, 2 * markerHalf))
                         .contains(centre),
                     qPrintable(name));
            // The drawn points are blue, so the pixel under the marker's centre must be clearly
            // blue, with little red and limited green. A marker that has slipped onto another
            // colour fails, and the message gives the colour and the place.
            const QColor colour = picture.image.pixelColor(centre);
            QVERIFY2(colour.blue() > 130 && colour.red() < 80 && colour.green() < 120,
                     qPrintable(QStringLiteral("%1: %2 at %3,%4").arg(name, colour.name()).arg(centre.x()).arg(centre.y())));
        }
    }

    // The forearm, leg, sole, fingertip and toe points have their
    // pictures; only the points of the back go without one.
    void onlyPointsOfTheBackHaveNoPicture()
    {
        platform::Table pbase;
        QVERIFY(openPointTable(pbase));
        QStringList unpictured;
        QSet<QString> pictures;
        for (pbase.first(); !pbase.eof(); pbase.next()) {
            if (pbase.asInteger("xp") <= 0)
                unpictured << pbase.asString("NOMA");
            else
                pictures.insert(pbase.asString("DirPic"));
        }
        // Sorting makes the result independent of the order of the records. The sort goes by
        // character code, so the expected list has capitals before small letters and DM14 before
        // DM4.
        unpictured.sort();
        QCOMPARE(unpictured, QStringList({"DM14", "DM4", "dV23", "dVB20", "iV23", "iVB20"}));
        for (const char *name : {"ACU_BRAZO_PALMA_D", "ACU_BRAZO_PALMA_I", "ACU_BRAZO_DORSO_D",
                                 "ACU_BRAZO_DORSO_I", "ACU_PIERNA_EXTERNA_D", "ACU_PIERNA_EXTERNA_I",
                                 "ACU_PIERNA_INTERNA_D", "ACU_PIERNA_INTERNA_I", "ACU_PIE_PLANTA_D", "ACU_PIE_PLANTA_I",
                                 "ACU_PIE_INTERNO_D", "ACU_PIE_EXTERNO_I"})
            QVERIFY2(pictures.contains(QLatin1String(name)), name);
    }

    void secondRunChangesNothing()
    {
        // Must be taken before the second run, which writes into the same folder.
        const QMap<QString, QByteArray> before = snapshot();
        datagen::ShippedTree again(m_dir.path());
        datagen::ContentFolder content(datagen::defaultContentFolder());
        datagen::writeKolvarData(again, content);
        QVERIFY(again.commit());
        QCOMPARE(again.errors() + content.errors(), QStringList());
        // The second run must find every file up to date and write none. The snapshot below checks
        // this on the disk itself, without relying on what the tree reports.
        QCOMPARE(again.written(), QStringList());
        QCOMPARE(snapshot(), before);
    }

    // Every point picture with the red markers the windows put on it, and
    // the overview with the marker parked before the first point.
    void savePicturesWithMarkersForReview()
    {
        // Collects the markers by picture, so that each picture is loaded and saved once with all
        // its points on it.
        QMap<QString, QList<QPoint>> markers;
        platform::Table pbase;
        QVERIFY(openPointTable(pbase));
        for (pbase.first(); !pbase.eof(); pbase.next()) {
            if (pbase.asInteger("xp") > 0)
                markers[pbase.asString("DirPic")] << QPoint(pbase.asInteger("xp"), pbase.asInteger("yp"));
        }
        markers.insert(QStringLiteral("graf1"), {QPoint(137, 184)});
        QVERIFY(markers.contains("PIE_INTERNO_D") && markers.contains("PIE_EXTERNO_I"));
        for (auto it = markers.cbegin(); it != markers.cend(); ++it) {
            const auto picture = platform::loadPicture(path("Kolvar/Imatges/") + it.key() + ".JPG");
            QVERIFY2(picture.ok(), qPrintable(it.key()));
            // QPainter cannot paint on images with a colour table, so the picture is first brought
            // into a plain 32-bit format.
            QImage shown = picture.image.convertToFormat(QImage::Format_RGB32);
            QPainter p(&shown);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(230, 0, 0, 200));
            for (const QPoint marker : it.value())
                p.drawEllipse(QRect(marker - QPoint(controlOffset, controlOffset), QSize(15, 15)));
            // The painter has to let go of the image before it is saved.
            p.end();
            testsupport::saveShot(shown, QStringLiteral("kolvar_data_markers_") + it.key());
        }
    }

    // The reading window parks the marker on graf1's start badge, not on the figure.
    void startMarkerSpotIsNeutral()
    {
        for (const char *name : {"graf", "graf1"}) {
            const auto picture = platform::loadPicture(path("Kolvar/Imatges/") + QLatin1String(name) + ".JPG");
            QVERIFY(picture.ok());
            // The 15 x 15 pixels the parked marker covers: 137 - 16 = 121 to 135 across and 184 -
            // 16 = 168 to 182 down. QRect's right() and bottom() are the last pixels inside, hence
            // the <= in the loops.
            const QRect spot(QPoint(137, 184) - QPoint(controlOffset, controlOffset), QSize(15, 15));
            for (int y = spot.top(); y <= spot.bottom(); ++y) {
                for (int x = spot.left(); x <= spot.right(); ++x) {
                    // Grey has nearly equal red and blue, while a warm tone has much more red than
                    // blue, so a difference of 24 or more in any of the 225 pixels fails.
                    const QColor c = picture.image.pixelColor(x, y);
                    // the badge is grey; the skin of the figure is a warm tone
                    QVERIFY2(qAbs(c.red() - c.blue()) < 24, qPrintable(QStringLiteral("%1 at %2,%3").arg(name).arg(x).arg(y)));
                }
            }
        }
    }

    // Checks only that these pictures load; what they look like is left to whoever opens the saved
    // shots.
    void savePicturesForReview()
    {
        for (const char *name : {"graf1", "MANO_PALMA_I", "MANO_DORSO_D", "PIE_I"}) {
            const auto picture = platform::loadPicture(path("Kolvar/Imatges/") + QLatin1String(name) + ".JPG");
            QVERIFY(picture.ok());
            testsupport::saveShot(picture.image, QStringLiteral("kolvar_data_") + QLatin1String(name));
        }
        const auto logo = platform::loadPicture(path("LOGO.JPG"));
        QVERIFY(logo.ok());
        testsupport::saveShot(logo.image, QStringLiteral("kolvar_data_logo"));
    }
};

// Supplies main() and the application object that the QTextBrowser in pointPageRenders needs. The
// .moc include must follow because a class with Q_OBJECT is defined in this source file and not in
// a header.
QTEST_MAIN(TestKolvarData)
#include "tst_kolvardata.moc"
