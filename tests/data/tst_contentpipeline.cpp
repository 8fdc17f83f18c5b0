// The generator reading its content files: faults that stop it, and how a
// new version reaches a program folder that is already in use.
#include "data/Content.h"
#include "data/ShippedTree.h"
#include "data/kolvar/KolvarData.h"
#include "tests/support/TestSupport.h"
#include "platform/encoding/Cp1252.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the first `before` of a content file with `after`.
bool edit(const QString &path, const QByteArray &before, const QByteArray &after)
{
    QByteArray bytes = readAll(path);
    const qsizetype at = bytes.indexOf(before);
    if (at < 0)
        return false;
    bytes.replace(at, before.size(), after);
    return testsupport::writeFile(path, bytes);
}

QMap<QString, QByteArray> contentsUnder(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files.insert(QDir(root).relativeFilePath(file), readAll(file));
    }
    return files;
}

} // namespace

class TestContentPipeline : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_scratch;
    int m_copies = 0;

    // A fresh copy of the shipped content to change.
    QString contentCopy()
    {
        const QString folder = m_scratch.filePath(QStringLiteral("content%1").arg(++m_copies));
        const QDir source(datagen::defaultContentFolder());
        for (const QString &program : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString relative = program + QStringLiteral("/content");
            if (QFileInfo::exists(source.filePath(relative))
                && !copyTree(source.filePath(relative), QDir(folder).filePath(relative)))
                return {};
        }
        return folder;
    }

    // How a folder takes a new version does not depend on the program:
    // Kolvar's data shows it, without drawing every program's pictures.
    static QStringList ship(const QString &programFolder, const QString &content)
    {
        return datagen::writeProgram(programFolder, datagen::writeKolvarData, content);
    }

private slots:
    void faultsStopTheGenerator_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("message");
        QTest::newRow("character outside Windows-1252")
            << "kolvar/content/measuring_points.tsv" << QByteArray("Gran abismo") << QByteArray("Gran abismo \xe2\x98\xaf")
            << "measuring_points.tsv, P9 (line" << "Windows-1252 cannot hold: \"\u262F\"";
        QTest::newRow("character outside Windows-1252 in prose")
            << "kolvar/content/help/KOL.html" << QByteArray("Ryodoraku</b>") << QByteArray("Ryodoraku \xe2\x86\x92</b>")
            << "kolvar/content/help/KOL.html" << "Windows-1252 cannot hold";
        QTest::newRow("text longer than its field")
            << "kolvar/content/measuring_points.tsv" << QByteArray("Mu\xc3\xb1" "eca, cara palmar, lado del pulgar")
            << QByteArray(120, 'x') << "measuring_points.tsv, P9 (line"
            << "LOCALIT of Pbase.DBF is 135 characters long; the field holds 100";
        QTest::newRow("product missing from the catalogue")
            << "kolvar/content/homeo/links.tsv" << QByteArray("6\t101\t") << QByteArray("6\t999\t")
            << "homeo/links.tsv, 6/999 (line" << "no product 999 in products.tsv";
        QTest::newRow("chakra missing")
            << "kolvar/content/homeo/products.tsv" << QByteArray("101\t1\t1\t") << QByteArray("101\t1\t9\t")
            << "homeo/products.tsv, 101 (line" << "no chakra 9";
        QTest::newRow("duplicate key in a file")
            << "kolvar/content/browser_points.tsv" << QByteArray("C8\tC\t\t8") << QByteArray("MC8\tMC\t\t8")
            << "browser_points.tsv, MC8 (line" << "duplicate key MC8";
        QTest::newRow("duplicate point key in Pbase")
            << "kolvar/content/browser_points.tsv" << QByteArray("P10\tP\t\t10") << QByteArray("P9\tP\t\t9")
            << "browser_points.tsv, P9 (line" << "duplicate NOMP 1009 in Pbase.DBF";
        QTest::newRow("point code longer than four characters")
            << "kolvar/content/browser_points.tsv" << QByteArray("DM29\t\t50\t29") << QByteArray("EXHN3\t\t58\t3")
            << "browser_points.tsv, EXHN3 (line" << "longer than 4 characters";
        QTest::newRow("point off its drawn figure")
            << "kolvar/content/measuring_points.tsv" << QByteArray("palma\t94\t290") << QByteArray("palma\t10\t340")
            << "measuring_points.tsv, P9 (line" << "off the drawn figure";
        QTest::newRow("ear point anchored off its zone")
            << "nivo/content/ear_geometry.json" << QByteArray("{\"codes\": [\"046\"], \"at\": [206, 428]}")
            << QByteArray("{\"codes\": [\"046\"], \"at\": [206, 150]}") << "ear_geometry.json (anchors of 046)"
            << "046 at 206,150 lies in zone \"FT\", none of its points do";
        QTest::newRow("measuring point missing")
            << "kolvar/content/measuring_points.tsv" << QByteArray("\nE42\t") << QByteArray("\n#E42\t")
            << "measuring_points.tsv" << "no point for meridian E";
        QTest::newRow("record without source")
            << "kolvar/content/signs.tsv"
            << QByteArray("\tTexto propio; elemento, modalidad y regente seg\xc3\xba" "n la astrolog\xc3\xad" "a tradicional "
                          "(Ptolomeo, Tetrabiblos, siglo II); partes del cuerpo seg\xc3\xba" "n la melotesia zodiacal "
                          "tradicional; fechas aproximadas del zodiaco tropical")
            << QByteArray("\t ")
            << "signs.tsv, ARIES.txt (line" << "no source";
        QTest::newRow("treatment point missing from Pbase")
            << "kolvar/content/treatment_points.tsv" << QByteArray("\t-P5\t+P9\t") << QByteArray("\t-P55\t+P9\t")
            << "treatment_points.tsv, 1 (line" << "P_P: -P55 is no sign and point code of Pbase";
        QTest::newRow("ear point missing from the catalogue")
            << "nivo/content/diseases.tsv" << QByteArray("\t010.C 015.0 001.C") << QByteArray("\t010.C 999.X 001.C")
            << "diseases.tsv" << "999.X";
        QTest::newRow("plant of the highest toxicity linked to an indication")
            << "silvarium/content/plants.tsv" << QByteArray("Solan\xc3\xa1" "ceas\t\tRa\xc3\xadz legendaria")
            << QByteArray("Solan\xc3\xa1" "ceas\tInsomnio\tRa\xc3\xadz legendaria")
            << "plants.tsv, 148 (line" << "toxicity 3 but linked to \"Insomnio\"";
        QTest::newRow("synonym naming another plant")
            << "silvarium/content/plants.tsv" << QByteArray("Absenta, alosna.") << QByteArray("Absenta, hierba santa.")
            << "plants.tsv, 40 (line" << "the synonym \"hierba santa\" is the name of the plant Hierba santa";
        QTest::newRow("ear point located nowhere on the ear")
            << "nivo/content/punts2.tsv" << QByteArray("\tH\xc3\xa9lix, justo por encima de la escotadura supratr\xc3\xa1gica")
            << QByteArray("\tJusto por encima de la piel") << "punts2.tsv, 061.0 (line"
            << "DES_ZONA names no part of the ear: \"Justo por encima de la piel\"";
        QTest::newRow("doubled word in a plant's synonyms")
            << "silvarium/content/plants.tsv" << QByteArray("Ortiga mayor, picapica.")
            << QByteArray("Ortiga mayor mayor, picapica.") << "plants.tsv, 15 (line"
            << "synonyms has a doubled word: \"mayor mayor\"";
        QTest::newRow("sentence said again in another text of one flower")
            << "petalux/content/bach/flower_texts.tsv" << QByteArray("code\tfield\ttext\tsource\n")
            << QByteArray("code\tfield\ttext\tsource\n1\tZZ\tTeme perder el control de sus actos.\tpropio\n"
                          "1\tZY\tLe asusta su propia fuerza. Teme perder el control de sus actos.\tpropio\n")
            << "flower_texts.tsv, 1/ZY (line 4)"
            << "the sentence \"teme perder el control de sus actos\" comes earlier in code 1";
        QTest::newRow("treatment field its method does not read")
            << "kolvar/content/treatment_points.tsv" << QByteArray("\t+RM6\t\t") << QByteArray("\t+RM6\t+P9\t")
            << "treatment_points.tsv, 8 (line" << "P_V is not read by the record's method";
    }

    void faultsStopTheGenerator()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QString, record);
        QFETCH(QString, message);
        const QString content = contentCopy();
        QVERIFY(!content.isEmpty());
        QVERIFY(edit(QDir(content).filePath(file), before, after));
        QTemporaryDir program;
        datagen::ShippedTree tree(program.path());
        datagen::writeAll(tree, content);
        const QString errors = tree.errors().join(u'\n');
        bool named = false;
        for (const QString &error : tree.errors())
            named = named || (error.contains(record) && error.contains(message));
        QVERIFY2(named, qPrintable(errors));
        // Nothing is shipped from faulty content, for any program.
        QCOMPARE(tree.written(), QStringList());
        QCOMPARE(QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void readerNamesFileAndLine_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("fine") << QByteArray("# a comment\nkey\tname\tsource\nA\tuno\tpropio\n\nB\tdos\tpropio\n")
                              << QString();
        QTest::newRow("missing column") << QByteArray("key\tsource\nA\tpropio\n") << "t.tsv: no column \"name\"";
        QTest::newRow("short line") << QByteArray("key\tname\tsource\nA\tuno\n")
                                    << "t.tsv, A (line 2): 2 cells where the header names 3";
        QTest::newRow("duplicate") << QByteArray("key\tname\tsource\nA\tuno\tpropio\nA\tdos\tpropio\n")
                                   << "t.tsv, A (line 3): duplicate key A";
        QTest::newRow("not UTF-8") << QByteArray("key\tname\tsource\nA\t\xf1\tpropio\n") << "t.tsv: not valid UTF-8";
        QTest::newRow("not a number") << QByteArray("key\tname\tsource\nA\tuno\tpropio\nB\t2\tpropio\n")
                                      << "t.tsv, A (line 2): name is not a whole number: \"uno\"";
        QTest::newRow("short sentences twice, a hyphenated name")
            << QByteArray("key\tname\tnote\tsource\nA\tNo se conocen.\tNo se conocen. Muña-muña.\tpropio\n"
                          "B\tdos\tSe toma en ayunas.\\nSe toma en ayunas.\tpropio\n")
            << "t.tsv, B (line 3): the sentence \"se toma en ayunas\" comes twice";
        QTest::newRow("doubled word")
            << QByteArray("key\tname\tsource\nA\tLa persona Persona teme\tpropio\nB\tdos\tpropio\n")
            << "t.tsv, A (line 2): name has a doubled word: \"persona Persona\"";
        QTest::newRow("sentence twice in two fields")
            << QByteArray("key\tname\tnote\tsource\nA\tTeme perder el control.\t«Teme perder el control.» "
                          "Nada más.\tpropio\nB\tdos\tx\tpropio\n")
            << "t.tsv, A (line 2): the sentence \"teme perder el control\" comes twice";
    }

    void readerNamesFileAndLine()
    {
        QFETCH(QByteArray, table);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(testsupport::writeFile(dir.filePath("t.tsv"), table));
        datagen::ContentFolder content(dir.path());
        const QList<datagen::ContentRecord> records = content.readTable("t.tsv", {"key", "name"}, {"key"});
        if (QTest::currentDataTag() == QLatin1String("not a number")) {
            QCOMPARE(content.number(records.at(1), "name"), 2);
            content.number(records.at(0), "name");
        }
        if (message.isEmpty()) {
            QCOMPARE(content.errors(), QStringList());
            QCOMPARE(records.size(), 2);
            QCOMPARE(records.at(1).text("name"), QStringLiteral("dos"));
            return;
        }
        QCOMPARE(content.errors(), QStringList{message});
    }

    // The texts of one flower are many rows: a sentence may come once among
    // them, and again under another flower.
    void sentencesOfOneEntrySpanItsRows()
    {
        QTemporaryDir dir;
        QVERIFY(testsupport::writeFile(dir.filePath("t.tsv"),
                                       "code\tfield\ttext\tsource\n"
                                       "1\tA\tSe siente sin fuerzas por la mañana.\tpropio\n"
                                       "2\tA\tSe siente sin fuerzas por la mañana.\tpropio\n"
                                       "1\tB\tMejora al caer la tarde. Se siente sin fuerzas por la mañana.\tpropio\n"));
        datagen::ContentFolder content(dir.path());
        const QList<datagen::ContentRecord> records = content.readTable("t.tsv", {"code", "field", "text"},
                                                                        {"code", "field"});
        QCOMPARE(content.errors(), QStringList());
        content.checkRepeatedSentences(records, "code");
        QCOMPARE(content.errors(), QStringList{"t.tsv, 1/B (line 4): the sentence \"se siente sin fuerzas por la "
                                               "mañana\" comes earlier in code 1"});
    }

    // A second version of the content reaches a folder in use: reference
    // files still as shipped are replaced, a changed one and everything the
    // programs write stay byte for byte.
    void updateReplacesOnlyUnchangedReferenceFiles()
    {
        const QString content = contentCopy();
        QTemporaryDir program;
        QCOMPARE(ship(program.path(), content), QStringList());

        // The practitioner's work since: an edited help page, clients and
        // readings, the practice's own data; and the folder renamed in capitals.
        QDir root(program.path());
        QVERIFY(root.rename("Kolvar", "KOLVAR"));
        const QString edited = root.filePath("KOLVAR/Ayuda/KOL-0.htm");
        QVERIFY(testsupport::writeFile(edited, readAll(edited) + "<p>Mis notas</p>\r\n"));
        for (const char *table : {"KOLVAR/Dades/CLIENTES.DBF", "KOLVAR/Dades/Tclient.DBF", "KOLVAR/Dades/Centro.DBF"}) {
            const QString path = root.filePath(QLatin1String(table));
            QVERIFY(testsupport::writeFile(path, readAll(path) + QByteArray(table)));
        }
        QVERIFY(testsupport::writeFile(root.filePath("Reg_Kolvar.INI"), "[Clau]\r\nVal1=200\r\nAcord=1\r\n"));

        // The new version changes a page, a point, the sample practice record
        // and the page the practitioner edited.
        const QString pages = QDir(content).filePath("kolvar/content/help/");
        QVERIFY(edit(pages + "KOL.html", "es un método japonés", "es un método japonés (versión 2)"));
        QVERIFY(edit(pages + "KOL-0.html", "Permite:", "Permite (versión 2):"));
        QVERIFY(edit(QDir(content).filePath("kolvar/content/measuring_points.tsv"), "donde se toma el pulso",
                     "donde se toma el pulso (versión 2)"));
        QVERIFY(edit(QDir(content).filePath("kolvar/content/centro.json"), "Calle Mayor, 1", "Calle Mayor, 2"));

        QMap<QString, QByteArray> before = contentsUnder(program.path());
        QCOMPARE(ship(program.path(), content), QStringList());
        QMap<QString, QByteArray> after = contentsUnder(program.path());

        QVERIFY(after.value("KOLVAR/Ayuda/KOL.htm").contains("(versi\xf3n 2)"));
        QVERIFY(after.value("KOLVAR/Dades/Pbase.DBF").contains("(versi\xf3n 2)"));
        QVERIFY(!after.contains("Kolvar/Ayuda/KOL.htm")); // the existing spelling is used
        for (const char *kept : {"KOLVAR/Ayuda/KOL-0.htm", "KOLVAR/Dades/CLIENTES.DBF", "KOLVAR/Dades/CLIENTES.DBT",
                                 "KOLVAR/Dades/Tclient.DBF", "KOLVAR/Dades/Tpunt.DBF", "KOLVAR/Dades/Centro.DBF",
                                 "Reg_Kolvar.INI", "LOGO.JPG"})
            QVERIFY2(after.value(QLatin1String(kept)) == before.value(QLatin1String(kept)), kept);
        QVERIFY(!after.value("KOLVAR/Dades/Centro.DBF").contains("Calle Mayor, 2"));
        // Only the changed reference files and the manifest differ.
        QStringList changed;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (before.value(it.key()) != it.value())
                changed << it.key();
        }
        changed.sort();
        QCOMPARE(changed, (QStringList{"KOLVAR/Ayuda/KOL-1-e.htm", "KOLVAR/Ayuda/KOL.htm", "KOLVAR/Dades/Pbase.DBF",
                                       QString::fromLatin1(datagen::ShippedTree::ManifestName)}));

        // The manifest still holds what was shipped for the edited page, so
        // it stays the practitioner's on later runs too.
        QCOMPARE(ship(program.path(), content), QStringList());
        QCOMPARE(contentsUnder(program.path()), after);
    }

    // A folder from before there was a manifest: every file is taken for
    // the practitioner's and left alone.
    void folderWithoutManifestIsLeftAlone()
    {
        const QString content = contentCopy();
        QTemporaryDir program;
        QCOMPARE(ship(program.path(), content), QStringList());
        QVERIFY(QFile::remove(QDir(program.path()).filePath(QLatin1String(datagen::ShippedTree::ManifestName))));
        QVERIFY(edit(QDir(content).filePath("kolvar/content/help/KOL.html"), "es un método", "es un método nuevo"));
        const QMap<QString, QByteArray> before = contentsUnder(program.path());
        QCOMPARE(ship(program.path(), content), QStringList());
        QCOMPARE(contentsUnder(program.path()), before);
    }

    // On a full disk nothing half-written is left, the failure is reported,
    // and the next run on free room ships everything.
    void fullDiskLeavesNoHalfFiles()
    {
        testsupport::SmallDisk disk(16 * 1024 * 1024); // room for Kolvar's shipped tree
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        const QString program = QDir(disk.path()).filePath("programa");
        QVERIFY(QDir().mkpath(program));
        QVERIFY(disk.fill());
        const QStringList errors = ship(program, datagen::defaultContentFolder());
        QVERIFY(!errors.isEmpty());
        QVERIFY2(errors.first().contains(QStringLiteral("disco lleno")), qPrintable(errors.first()));
        for (auto it = QDirIterator(program, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QFileInfo file(it.next());
            QVERIFY2(file.size() > 0, qPrintable(file.filePath()));
        }
        QVERIFY(!QFileInfo::exists(QDir(program).filePath(QLatin1String(datagen::ShippedTree::ManifestName))));
        disk.release();
        QCOMPARE(ship(program, datagen::defaultContentFolder()), QStringList());
        QVERIFY(QFileInfo(QDir(program).filePath("Kolvar/Dades/Pbase.DBF")).size() > 0);
        QVERIFY(readAll(QDir(program).filePath(QLatin1String(datagen::ShippedTree::ManifestName)))
                    .contains("  Kolvar/Dades/Pbase.DBF\n"));
    }
};

QTEST_MAIN(TestContentPipeline)
#include "tst_contentpipeline.moc"
