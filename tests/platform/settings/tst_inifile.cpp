/*
 * Checks that INI files are read whatever the case of their names, and that a write changes one
 * value and leaves the other bytes alone. Tests put raw bytes on disk, work on them through
 * IniFile and then compare either the values or the whole file byte by byte. Reads come with
 * defaults for missing or malformed values, while writes report success or leave an error text.
 * The write tests read the file again, directly or through a new object, so a change held only in
 * memory would not pass.
 */
#include "platform/settings/IniFile.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::IniFile;

class TestIniFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Replaces the same file at each call, so a test must not expect content from an earlier call
    // to be there. The bytes go out without text translation, which keeps CRLF and LF as given.
    QString writeFile(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("Reg_Test.INI"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }
    // Returns the raw bytes, so the comparisons also cover line ends and the code page.
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // A file as the old programs left it: CRLF, Windows-1252, mixed case.
    const QByteArray m_oldFile = "; ajustes\r\n[Clau]\r\nAcord=oK\r\ncolor1=7ED183\r\n"
                                 "Val1=200\r\n\r\n[MenuP]\r\nImp=1\r\nNombre=Jos\xE9 Pe\xF1" "a\r\n";

private slots:
    // Section and key are looked up without regard to case, while the value keeps its own, as in
    // "oK". A missing key or section gives an empty string.
    void readsOldFile_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("exact") << "Clau" << "Acord" << "oK";
        QTest::newRow("key case") << "Clau" << "Color1" << "7ED183";
        QTest::newRow("section case") << "CLAU" << "val1" << "200";
        QTest::newRow("accents") << "MenuP" << "Nombre" << QStringLiteral("José Peña");
        QTest::newRow("missing key") << "Clau" << "Nada" << "";
        QTest::newRow("missing section") << "Graf5" << "Lbar" << "";
    }
    void readsOldFile()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        IniFile ini(writeFile(m_oldFile));
        QCOMPARE(ini.readString(section, key), expected);
        // The same content given as bytes must read exactly as it does from disk.
        QCOMPARE(IniFile::fromBytes(m_oldFile).readString(section, key), expected);
    }

    void typedReads()
    {
        IniFile ini(writeFile("[A]\r\nn=42\r\nneg=-7\r\nbad=4x\r\nb=1\r\nz=0\r\nhex=$FF\r\n"));
        QCOMPARE(ini.readInteger("a", "N"), 42);
        QCOMPARE(ini.readInteger("a", "neg"), -7);
        // "4x" is not read as 4: a value that is not wholly a number gives the default passed in,
        // here 5.
        QCOMPARE(ini.readInteger("a", "bad", 5), 5);
        QCOMPARE(ini.readInteger("a", "missing"), 0);
        QCOMPARE(ini.readInteger("a", "missing", 9), 9);
        // A leading $ marks a hexadecimal number, so $FF is 255.
        QCOMPARE(ini.readInteger("a", "hex"), 255);
        QVERIFY(ini.readBool("a", "b"));
        QVERIFY(!ini.readBool("a", "z"));
        QVERIFY(!ini.readBool("a", "missing"));
    }

    void writeKeepsEverythingElse()
    {
        const QString path = writeFile(m_oldFile);
        IniFile ini(path);
        // The names are given in another case than the file's. The existing line must be found and
        // changed, with its own spelling "color1" kept, and no second key added.
        QVERIFY(ini.writeString("CLAU", "COLOR1", "FF0000"));
        QVERIFY(ini.writeBool("MenuP", "Imp", false));
        // The string literal is split after \xF1 because a hex escape takes in all the hex digits
        // that follow it, and the letter "a" is one.
        QCOMPARE(readFile(path),
                 QByteArray("; ajustes\r\n[Clau]\r\nAcord=oK\r\ncolor1=FF0000\r\nVal1=200\r\n\r\n"
                            "[MenuP]\r\nImp=0\r\nNombre=Jos\xE9 Pe\xF1" "a\r\n"));
    }

    // A new key goes after the last key of its section and before the blank line that ends it, so
    // D2D3 follows Val1. A new section goes at the end of the file. The ñ of "año" must be written
    // as the single byte F1.
    void writeAddsKeyAndSection()
    {
        const QString path = writeFile(m_oldFile);
        IniFile ini(path);
        QVERIFY(ini.writeInteger("Clau", "D2D3", 15));
        QVERIFY(ini.writeString("Graf5", "Nota", QStringLiteral("año")));
        QCOMPARE(readFile(path),
                 QByteArray("; ajustes\r\n[Clau]\r\nAcord=oK\r\ncolor1=7ED183\r\nVal1=200\r\nD2D3=15\r\n\r\n"
                            "[MenuP]\r\nImp=1\r\nNombre=Jos\xE9 Pe\xF1" "a\r\n[Graf5]\r\nNota=a\xF1o\r\n"));
        IniFile again(path);
        QCOMPARE(again.readInteger("clau", "d2d3"), 15);
        QCOMPARE(again.readString("graf5", "nota"), QStringLiteral("año"));
    }

    // Reading a file that does not exist gives an empty value, and the first write creates it with
    // just the section and the key.
    void writeCreatesMissingFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("nuevo.ini"));
        IniFile ini(path);
        QCOMPARE(ini.readString("Clau", "Acord"), QString());
        QVERIFY(ini.writeString("Clau", "Acord", "oK"));
        QCOMPARE(readFile(path), QByteArray("[Clau]\r\nAcord=oK\r\n"));
    }

    // Both objects are made before either one writes. If the second wrote back only what it knew
    // from the start, the first one's key A would be lost, so a write has to take in what is on
    // disk by then.
    void writeSeesOtherWriters()
    {
        const QString path = writeFile("[Clau]\r\n");
        IniFile first(path);
        IniFile second(path);
        QVERIFY(first.writeString("Clau", "A", "1"));
        QVERIFY(second.writeString("Clau", "B", "2"));
        IniFile check(path);
        QCOMPARE(check.readString("Clau", "A"), QStringLiteral("1"));
        QCOMPARE(check.readString("Clau", "B"), QStringLiteral("2"));
    }

    void unwritableFileReportsError()
    {
        // The parent folders do not exist, so the file cannot be created and the write must return
        // false with a reason.
        IniFile ini(m_dir.filePath(QStringLiteral("no/such/folder/x.ini")));
        QVERIFY(!ini.writeString("Clau", "Acord", "oK"));
        QVERIFY(!ini.errorString().isEmpty());
    }

    // A full disk leaves the settings as they were, not an empty file.
    void fullDiskKeepsTheFile()
    {
        testsupport::SmallDisk disk;
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.whyNot()));
        const QString path = QDir(disk.path()).filePath(QStringLiteral("Reg_Kolvar.INI"));
        QVERIFY(testsupport::writeFile(path, m_oldFile));
        IniFile ini(path);
        // The callback turns the bool result into the form the helper takes: an empty string for
        // success, otherwise the error text.
        testsupport::checkFullDiskSave(disk, path, [&ini] {
            return ini.writeString("Clau", "Val1", "160") ? QString() : ini.errorString();
        });
        // A failed check inside the helper only returns from the helper, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(IniFile(path).readString("Clau", "Val1"), QStringLiteral("160"));
        QCOMPARE(IniFile(path).readString("MenuP", "Nombre"), QString::fromUtf8("José Peña"));
    }

    // Spaces around the equals sign are dropped, while the quotes are removed and protect the
    // space before the closing one. The line is split at its first equals sign, so k2 has the
    // value "x=y". Keys are listed in file order.
    void lfOnlyAndQuotes()
    {
        IniFile ini(writeFile("[s]\nk = \"con espacios \"\nk2=x=y\n"));
        QCOMPARE(ini.readString("s", "k"), QStringLiteral("con espacios "));
        QCOMPARE(ini.readString("s", "k2"), QStringLiteral("x=y"));
        QCOMPARE(ini.sections(), QStringList{"s"});
        QCOMPARE(ini.keys("S"), (QStringList{"k", "k2"}));
    }
};

// Needs no display, as the class uses no GUI types.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
