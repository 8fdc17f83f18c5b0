// NIVO's shipped data, written into a temporary program folder, and the
// faults in its content that stop it from being written.
#include "data/Content.h"
#include "data/ShippedTree.h"
#include "data/nivo/NivoCatalogue.h"
#include "data/nivo/NivoData.h"
#include "platform/encoding/Cp1252.h"
#include "tests/support/DbfRead.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Repeated codes fall together in the set, so a set smaller than the list it came from shows that
// a code occurs twice.
QSet<QString> codeSet(const QList<datagen::nivo::EarPointCode> &codes)
{
    QSet<QString> set;
    for (const datagen::nivo::EarPointCode &code : codes)
        set.insert(code.code);
    return set;
}

// Copies NIVO's content files to `target`, with the first `from` in the
// file named `file` changed to `to`.
bool copyContentWith(const QString &target, const QString &file, const QString &from, const QString &to)
{
    // The copy keeps the folder layout below the content folder, because ContentFolder is given
    // only the top folder and must find the files at the same relative paths.
    const QDir source(datagen::defaultContentFolder() + QStringLiteral("/nivo/content"));
    const QDir copy(target + QStringLiteral("/nivo/content"));
    // The loop has no step of its own: it.next() in the body moves on, and fileName() and
    // filePath() then speak of the file just taken.
    for (QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile in(it.next());
        if (!in.open(QIODevice::ReadOnly))
            return false;
        // Content is read and written back as UTF-8, so a replacement may hold characters that
        // Windows-1252 lacks, as one of the fault rows does.
        QString text = QString::fromUtf8(in.readAll());
        if (it.fileName() == file) {
            // Only the first occurrence is changed, which lets a row aim at one record. If the
            // text is not found the copy fails, so a row that no longer fits the content is
            // reported as such instead of running on unchanged content.
            const qsizetype at = text.indexOf(from);
            if (at < 0)
                return false;
            text.replace(at, from.size(), to);
        }
        const QString path = copy.filePath(source.relativeFilePath(it.filePath()));
        QFile out(path);
        // The folder is made first, as QFile does not create missing folders when it opens a file
        // for writing.
        if (!QDir().mkpath(QFileInfo(path).path()) || !out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
            return false;
    }
    return true;
}

} // namespace

// initTestCase writes the whole program folder once into m_dir, and the tests up to
// helpPagesLinkToEachOther only read it or the code lists of the catalogue. faultyContentIsRefused
// works differently: each of its rows makes its own changed content and its own empty program
// folder, so it can neither use nor harm the shared one.
class TestNivoData : public QObject
{
    Q_OBJECT

private:
    // The folder is deleted with the test object, so what the tests read from it has to be looked
    // at while they run.
    QTemporaryDir m_dir;
    testsupport::DbfRead m_dbf;

    // Returns the rows of a table in Dades as objects keyed by field name. If the reader's answer
    // has no "records" the array is empty, which is why callers check the number of rows or fail
    // when nothing is found, and do not rely on a loop alone.
    QJsonArray records(const QString &table) const
    {
        return m_dbf.table(m_dir.filePath(QStringLiteral("Dades/") + table)).value("records").toArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The writer gives back its faults as text. All of them are put in the failure message, so
        // one run shows everything that is wrong with the content.
        const QStringList faults = datagen::writeProgram(m_dir.path(), datagen::writeNivoData);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void theMapKnows387Codes()
    {
        const QList<datagen::nivo::EarPointCode> codes = datagen::nivo::earPointCodes();
        QCOMPARE(codes.size(), 387);
        // The list has 387 entries and the set must have as many, so no code is listed twice.
        QCOMPARE(codeSet(codes).size(), 387);
        QStringList right;
        QStringList left;
        // Only codes limited to one side are collected, in the order of the list, which the
        // expected values below must follow. They are 4 for the right and 6 for the left, which
        // leaves 377 codes that are not tied to a single side.
        for (const datagen::nivo::EarPointCode &code : codes) {
            if (code.sides == datagen::nivo::EarSides::RightOnly)
                right << code.code;
            else if (code.sides == datagen::nivo::EarSides::LeftOnly)
                left << code.code;
        }
        QCOMPARE(right, (QStringList{"082.0", "082.F2", "082.F3", "169.C"}));
        QCOMPARE(left, (QStringList{"081.C1", "081.C2", "081.F1", "081.F2", "081.F3", "081.F4"}));
        // Every number from 000 to 214 has a point; 377 + 10 markers per side.
        QSet<QString> numbers;
        // The number is the first three characters of a code, so 082.0, 082.F2 and 082.F3 all
        // count as 082. The numbers 000 to 214 make 215.
        for (const datagen::nivo::EarPointCode &code : codes)
            numbers.insert(code.code.left(3));
        QCOMPARE(numbers.size(), 215);
    }

    void catalogueHoldsEveryCodeOnce()
    {
        if (!m_dbf.available())
            QSKIP("python3-dbfread is not installed");
        const QJsonArray points = records("punts2.DBF");
        // Together with the comparison of the code sets after the loop, this proves that each code
        // has exactly one record: 387 records that yield all 387 codes leave no room for a
        // duplicate.
        QCOMPARE(points.size(), 387);
        const QStringList zones = datagen::nivo::zoneCodes();
        const QStringList systems = datagen::nivo::systemCodes();
        const QStringList families{"0", "C", "E", "F1", "F2", "F3", "F4"};
        QSet<QString> codes;
        QSet<QString> usedZones;
        for (const QJsonValue &value : points) {
            const QJsonObject point = value.toObject();
            const QString code = point.value("NUM").toString();
            codes.insert(code);
            QVERIFY2(families.contains(point.value("CODI").toString()), qPrintable(code));
            // The stored family has to be the one worked out from the code itself, so 001.C must
            // have C in CODI. The list of families above is a separate check that typeFamily gives
            // no other values.
            QCOMPARE(point.value("CODI").toString(), datagen::nivo::typeFamily(code));
            QVERIFY2(zones.contains(point.value("ZO").toString()), qPrintable(code));
            QVERIFY2(systems.contains(point.value("ZO3").toString()), qPrintable(code));
            for (const char *field : {"PUNT", "DES_ZONA", "FUNCION"})
                QVERIFY2(!point.value(field).toString().isEmpty(), qPrintable(code + u' ' + QLatin1String(field)));
            usedZones.insert(point.value("ZO").toString());
        }
        QCOMPARE(codes, codeSet(datagen::nivo::earPointCodes()));
        // Each zone collected was found in the zone list above, so equal sizes mean that no zone
        // of the list is left without a point.
        QCOMPARE(usedZones.size(),
                 zones.size()); // every zone selection finds points
    }

    // The name cannot be worked out from the code: 028.C carries the type at the end of its name,
    // while 001.C is plain Shen Men. The rows therefore spell out samples of both kinds.
    void namesAreThoseTheMarkersShow_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("point zero") << "000.0"
                                    << "Punto Cero";
        QTest::newRow("shen men") << "001.C"
                                  << "Shen Men";
        QTest::newRow("toes") << "028.C"
                              << "Dedos del Pie.C";
        QTest::newRow("gall bladder") << "082.0"
                                      << "Vesícula biliar";
        QTest::newRow("spleen") << "081.C1"
                                << "Bazo.C1";
        QTest::newRow("auditory line") << "181.E1"
                                       << "Línea auditiva";
        QTest::newRow("auditory line 2") << "181.E2"
                                         << "Línea auditiva 2";
        QTest::newRow("adrenal") << "092.F3"
                                 << "Glándula suprarrenal.F3";
        QTest::newRow("cervical spine") << "010.F4"
                                        << "Columna Cervical.F4";
        QTest::newRow("skin") << "053.E"
                              << "Trastornos de la piel.E";
    }

    // Searches the catalogue for the row's code and compares the name of the first record that has
    // it. The return after the comparison means QFAIL is reached only when no record has the code.
    void namesAreThoseTheMarkersShow()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        if (!m_dbf.available())
            QSKIP("python3-dbfread is not installed");
        for (const QJsonValue &value : records("punts2.DBF")) {
            if (value.toObject().value("NUM").toString() == code) {
                QCOMPARE(value.toObject().value("PUNT").toString(), name);
                return;
            }
        }
        QFAIL("no such code");
    }

    void diseasesNameCataloguePoints()
    {
        if (!m_dbf.available())
            QSKIP("python3-dbfread is not installed");
        // The codes of the ear map. Every point a disease names must be one of them, so that a
        // disease never leads to a point the map does not know.
        const QSet<QString> codes = codeSet(datagen::nivo::earPointCodes());
        const QJsonArray diseases = records("enferm2.DBF");
        QVERIFY(diseases.size() >= 60);
        QSet<int> numbers;
        QHash<int, QString> groups;
        for (const QJsonValue &value : diseases) {
            const QJsonObject disease = value.toObject();
            const QString name = disease.value("ENF").toString();
            QVERIFY2(!name.isEmpty() && !disease.value("DESC").toString().isEmpty(), qPrintable(name));
            numbers.insert(disease.value("CD").toInt());
            const int group = disease.value("COD").toInt();
            QVERIFY2(group >= 1, qPrintable(name));
            // The first time a group turns up, value() falls back on the record's own ESP and the
            // comparison passes; from then on the stored name is used. In effect, all diseases
            // with the same COD must have the same ESP.
            QCOMPARE(groups.value(group, disease.value("ESP").toString()), disease.value("ESP").toString());
            groups.insert(group, disease.value("ESP").toString());
            int principal = 0;
            for (const char *prefix : {"PP", "PS"}) {
                for (int i = 1; i <= datagen::nivo::MaxPoints; ++i) {
                    // Builds the field names PP1, PP2 and so on, then PS1, PS2 and so on. An empty
                    // slot is allowed, since a disease need not fill them all.
                    const QString code = disease.value(QLatin1String(prefix) + QString::number(i)).toString();
                    QVERIFY2(code.isEmpty() || codes.contains(code), qPrintable(name + u' ' + code));
                    // The second letter of the prefix tells PP from PS, so this adds 1 for each
                    // filled PP field and 0 for the rest. A disease with only PS points fails the
                    // check after the loops.
                    principal += !code.isEmpty() && prefix[1] == 'P';
                }
            }
            QVERIFY2(principal > 0, qPrintable(name));
        }
        // CD has to be different for every disease; a repeated number would make the set smaller
        // than the table.
        QCOMPARE(numbers.size(), diseases.size());
    }

    // Entries are NAME:TYPE with an optional width, parted by single spaces and in field order. A
    // count of -1 means that the number of records is not checked, as for the diseases, whose
    // lower limit is tested in diseasesNameCataloguePoints.
    void tablesHaveTheirLayouts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("count");
        // The fields the reading tables share. The client number that goes before them is called
        // Cod_Cli in Punts3 and Codi_cli in the three tables of the loop below, so it is added row
        // by row.
        const QString reading = QStringLiteral("Data:D lloc:C1 Num:C6 lect:N Nivel1:C Nivel2:C Nivel3:C PUNT:C "
                                               "DES_ZONA:C Val1:N");
        QTest::newRow("clients") << "CLIENTES.DBF"
                                 << "CODI:N NOM:C40 CARR:C25 POB:C24 CP:C5 PRO:C15 "
                                    "NIF:C10 TELF:C26 FAX:C12 "
                                    "EMAIL:C30 DATA:D SEX:C1 GRUPS:C2 NOT:M"
                                 << 0;
        QTest::newRow("reading") << "Punts3.DBF"
                                 << "Cod_Cli:N " + reading << 0;
        for (const char *name : {"Tclient2", "punts4", "punts5"})
            QTest::newRow(name) << QLatin1String(name) + QStringLiteral(".DBF") << "Codi_cli:N " + reading << 0;
        QTest::newRow("side list") << "punts6.DBF"
                                   << "LLOC:C1 NUM:C6 PUNT:C Val1:N" << 0;
        QTest::newRow("photos") << "base.DBF"
                                << "Codi:N Data:D Or_D:C Or_I:C" << 0;
        QTest::newRow("centre") << "Centro.DBF"
                                << "NOMC:C DESC1:C DESC2:C NOMP:C CALLE:C POB:C "
                                   "CP:C PROV:C NIF:C TELF:C FAX:C "
                                   "WEB:C EMAIL:C Port:N Indicador:N Cero:N "
                                   "Margen:N TiempoL1:N pie_pie:N xVal:N"
                                << 1;
        QTest::newRow("catalogue") << "punts2.DBF"
                                   << "NUM:C6 PUNT:C DES_ZONA:C FUNCION:M CODI:C ZO:C2 ZO3:C2" << 387;
        // Five fields, then PP1 to PP15 and PS1 to PS15, then CODI: 5 + 30 + 1 = 36 fields. The
        // fifteen is written out here and not taken from MaxPoints, so a change of that constant
        // that alters the table shows up as a failure.
        QString diseases = QStringLiteral("CD:N COD:N ESP:C ENF:C DESC:M");
        for (const char *prefix : {"PP", "PS"}) {
            for (int i = 1; i <= 15; ++i)
                diseases += QStringLiteral(" %1%2:C6").arg(QLatin1String(prefix)).arg(i);
        }
        QTest::newRow("diseases") << "enferm2.DBF" << diseases + QStringLiteral(" CODI:C") << -1;
    }

    void tablesHaveTheirLayouts()
    {
        QFETCH(QString, file);
        QFETCH(QString, layout);
        QFETCH(int, count);
        if (!m_dbf.available())
            QSKIP("python3-dbfread is not installed");
        const QJsonObject table = m_dbf.table(m_dir.filePath(QStringLiteral("Dades/") + file));
        const QJsonArray fields = table.value("fields").toArray();
        const QStringList expected = layout.split(u' ');
        QCOMPARE(fields.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const QJsonArray field = fields.at(i).toArray();
            // "C40" gives type "C" and width 40; a single letter leaves the width unchecked. The
            // check for whole numbers below applies to entries that are just N.
            const QString type = expected.at(i).section(u':', 1);
            // dBase keeps field names in upper case; the programs match them without
            // regard to case.
            QCOMPARE(field.at(0).toString(), expected.at(i).section(u':', 0, 0).toUpper());
            QCOMPARE(field.at(1).toString(), type.left(1));
            if (type.size() > 1)
                QCOMPARE(field.at(2).toInt(), type.mid(1).toInt());
            if (type == u'N')
                QCOMPARE(field.at(3).toInt(), 0); // integers
        }
        if (count >= 0)
            QCOMPARE(table.value("records").toArray().size(), count);
    }

    void practiceRecordIsANeutralExample()
    {
        if (!m_dbf.available())
            QSKIP("python3-dbfread is not installed");
        const QJsonArray centro = records("Centro.DBF");
        QCOMPARE(centro.size(), 1);
        // The count of one is checked before this, so first() has a record to return.
        const QJsonObject record = centro.first().toObject();
        QCOMPARE(record.value("INDICADOR").toInt(), 2);
        QCOMPARE(record.value("XVAL").toInt(), 0);
        // The address must lie in the domain reserved for examples, so it can belong to no real
        // practice.
        QVERIFY(record.value("EMAIL").toString().endsWith(QLatin1String("@example.com")));
    }

    void folderTreeWithoutSettings()
    {
        // isDir() is false for a missing path as well as for a plain file, so each name must exist
        // and be a folder. The settings check after the loop finds the file in any spelling, since
        // QDir matches name filters without regard to case unless told otherwise.
        for (const char *folder : {"Dades", "Imatges", "Img_cli", "usuari", "Ayuda", "Informes"})
            QVERIFY2(QFileInfo(m_dir.filePath(QLatin1String(folder))).isDir(), folder);
        // No "Reg.INI": the first start shows the user agreement.
        QVERIFY(QDir(m_dir.path()).entryList({"reg.ini"}, QDir::Files).isEmpty());
    }

    void helpPagesLinkToEachOther()
    {
        const QStringList pages{"NIVO-0",   "NIVO-1-a", "NIVO-1-b", "NIVO-1-c",  "NIVO-1-d",
                                "NIVO-2-e", "NIVO-1-f", "AURICULO", "AURICULO2", "FASES"};
        // Takes everything up to the closing quote, so a link must be just the name of a file in
        // Ayuda; one with a '#' part would be looked up with that part and fail.
        static const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
        for (const QString &page : pages) {
            QFile file(m_dir.filePath(QStringLiteral("Ayuda/") + page + QStringLiteral(".htm")));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(page));
            // The pages are stored in Windows-1252 and are decoded before the search, so that
            // names and tags are compared as text.
            const QString text = platform::decodeCp1252(file.readAll());
            // Asking for both the heading and the closing tag catches a page that was cut short or
            // written without its body.
            QVERIFY2(text.contains(QLatin1String("<h1>")) && text.contains(QLatin1String("</html>")), qPrintable(page));
            for (auto it = link.globalMatch(text); it.hasNext();) {
                const QString target = it.next().captured(1);
                QVERIFY2(QFileInfo::exists(m_dir.filePath(QStringLiteral("Ayuda/") + target)),
                         qPrintable(page + u' ' + target));
            }
        }
    }

    // Each row makes one change in one content file and names a piece of the message it must
    // cause. The tabs and line breaks in the search texts pin the change to a whole field:
    // "\n214.E3\t" can only match at the start of a line.
    void faultyContentIsRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("fault");
        const QString catalogue = QStringLiteral("punts2.tsv");
        const QString diseases = QStringLiteral("diseases.tsv");
        QTest::newRow("unknown code") << catalogue << "\n214.E3\t"
                                      << "\n215.E3\t"
                                      << "215.E3 is not one of the ear map's point codes";
        // The same change as in the row before, seen from the other side: renaming 214.E3 to
        // 215.E3 brings in an unknown code and also leaves a known one without a record. Both
        // faults must be reported.
        QTest::newRow("missing code") << catalogue << "\n214.E3\t"
                                      << "\n215.E3\t"
                                      << "214.E3 has no record";
        QTest::newRow("duplicate code") << catalogue << "\n214.E3\t"
                                        << "\n214.E2\t"
                                        << "duplicate key 214.E2";
        QTest::newRow("family of another type") << catalogue << "\tC\tFT\t00\t"
                                                << "\tE\tFT\t00\t"
                                                << "CODI \"E\" does not match the type of 001.C";
        QTest::newRow("unknown zone") << catalogue << "\tFT\t00\t"
                                      << "\tXX\t00\t"
                                      << "ZO \"XX\"";
        QTest::newRow("unknown system") << catalogue << "\tFT\t00\t"
                                        << "\tFT\t18\t"
                                        << "ZO3 \"18\"";
        QTest::newRow("empty name") << catalogue << "\tShen Men\t"
                                    << "\t\t"
                                    << "PUNT is empty";
        // The check mark has no place in Windows-1252, so the text cannot be stored in the table.
        QTest::newRow("not Windows-1252") << catalogue << "Shen Men"
                                          << "Shen Men \u2713"
                                          << "Windows-1252";
        QTest::newRow("broken principal") << diseases << "010.C 015.0"
                                          << "010.C 999.C"
                                          << "PP names 999.C, which is not in the catalogue";
        // The point number 030 exists but has no type C, so this shows that the whole code is
        // compared and not just its number.
        QTest::newRow("broken secondary") << diseases << "167.C 030.0"
                                          << "167.C 030.C"
                                          << "PS names 030.C, which is not in the catalogue";
        // Twelve more codes must bring the list to 16, one above the fifteen PP fields of the
        // table. The two codes replaced are thus part of a list of four: 4 + 12 = 16.
        QTest::newRow("sixteen points") << diseases << "010.C 015.0"
                                        << "010.C 015.0" + QString(" 000.0").repeated(12) << "PP has 16 points";
        QTest::newRow("group 0") << "disease_groups.tsv"
                                 << "\n1\t"
                                 << "\n0\t"
                                 << "groups start at 1";
        QTest::newRow("help page without source") << "NIVO-0.html"
                                                  << "<!-- source: "
                                                  << "<!-- "
                                                  << "does not begin with its";
        QTest::newRow("unknown group") << diseases << "\t1\tCervicalgia"
                                       << "\t11\tCervicalgia"
                                       << "group 11 is not";
    }

    void faultyContentIsRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, fault);
        // Separate folders for the changed content and for the output, made anew for each row, so
        // that no row sees what another left behind.
        QTemporaryDir content;
        QTemporaryDir program;
        QVERIFY(copyContentWith(content.path(), file, from, to));
        datagen::ShippedTree tree(program.path());
        datagen::ContentFolder folder(content.path());
        datagen::writeNivoData(tree, folder);
        // One change can cause several faults, so they are joined and searched for the expected
        // piece instead of being compared as a whole.
        const QString errors = tree.errors().join(u'\n');
        QVERIFY2(errors.contains(fault), qPrintable(errors));
        // The folder must be entirely empty, without even a subfolder: a single fault in any
        // content file holds back all of the data, not just the table it belongs to.
        QVERIFY(QDir(program.path()).isEmpty()); // nothing of NIVO written
    }
};

QTEST_MAIN(TestNivoData)
#include "tst_nivodata.moc"
