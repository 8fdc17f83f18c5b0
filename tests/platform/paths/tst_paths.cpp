/*
 * Checks that paths written in any case and with Windows separators are matched to the names
 * really on disk. initTestCase() builds a small tree in a temporary folder, and the tests ask for
 * its entries in other spellings. Some tests add files to that same tree, and these stay for the
 * tests that run later.
 */
#include "platform/paths/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

class TestPaths : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_root;

private slots:
    void initTestCase()
    {
        // Ends in a separator because the tests append relative paths directly to it.
        m_root = m_dir.path() + u'/';
        QDir().mkpath(m_root + "Kolvar/Dades");
        QDir().mkpath(m_root + "Kolvar/Imatges");
        // Opening for writing is enough to create the file, which stays empty; only its name
        // matters.
        QFile(m_root + "Kolvar/Imatges/Logo.Jpg").open(QIODevice::WriteOnly);
        QFile(m_root + "Kolvar/Dades/CLIENTES.DBF").open(QIODevice::WriteOnly);
    }

    void resolve_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("upper") << "KOLVAR/IMATGES/LOGO.JPG" << "Kolvar/Imatges/Logo.Jpg";
        QTest::newRow("lower") << "kolvar/imatges/logo.jpg" << "Kolvar/Imatges/Logo.Jpg";
        QTest::newRow("exact") << "Kolvar/Imatges/Logo.Jpg" << "Kolvar/Imatges/Logo.Jpg";
        QTest::newRow("backslashes") << "Kolvar\\dades\\clientes.dbf" << "Kolvar/Dades/CLIENTES.DBF";
        // The final separator survives, converted to a forward slash.
        QTest::newRow("folder with trailing separator") << "kolvar\\dades\\" << "Kolvar/Dades/";
        QTest::newRow("missing file keeps spelling") << "kolvar/dades/Nuevo.DBF" << "Kolvar/Dades/Nuevo.DBF";
        // Correction stops at the first part not found: KOLVAR becomes Kolvar, while
        // Informes/X/a.rtf is kept as given.
        QTest::newRow("missing folder keeps rest") << "KOLVAR/Informes/X/a.rtf" << "Kolvar/Informes/X/a.rtf";
    }
    void resolve()
    {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        QCOMPARE(resolvePath(m_root + given), m_root + expected);
    }

    void exactSpellingWinsAmongTwins()
    {
        // Two names that differ only in case can exist side by side only on a case-sensitive file
        // system.
        QFile(m_root + "Kolvar/Dades/tpunt.dbf").open(QIODevice::WriteOnly);
        QFile(m_root + "Kolvar/Dades/TPUNT.DBF").open(QIODevice::WriteOnly);
        QCOMPARE(resolvePath(m_root + "Kolvar/Dades/tpunt.dbf"), m_root + "Kolvar/Dades/tpunt.dbf");
        // Neither twin matches exactly here, and the upper-case one is chosen.
        QCOMPARE(resolvePath(m_root + "Kolvar/Dades/Tpunt.dbf"), m_root + "Kolvar/Dades/TPUNT.DBF");
    }

    void folderWinsBeforeSeparator()
    {
        // The executable "kolvar" beside its data folder "Kolvar".
        QFile(m_root + "kolvar").open(QIODevice::WriteOnly);
        // A part followed by a separator has to be a folder, so the file "kolvar" is passed over,
        // even in the next line where its spelling is exact.
        QCOMPARE(resolvePath(m_root + "KOLVAR/Dades"), m_root + "Kolvar/Dades");
        QCOMPARE(resolvePath(m_root + "kolvar/Dades/"), m_root + "Kolvar/Dades/");
        // With nothing after the name, the folder is still preferred when no spelling is exact; an
        // exact one wins, as the next line shows.
        QCOMPARE(resolvePath(m_root + "KOLVAR"), m_root + "Kolvar");
        QCOMPARE(resolvePath(m_root + "kolvar"), m_root + "kolvar");
    }

    void existence()
    {
        QVERIFY(pathExists(m_root + "KOLVAR\\IMATGES\\logo.JPG"));
        QVERIFY(!pathExists(m_root + "Kolvar/Imatges/otro.jpg"));
        // An empty path counts as missing.
        QVERIFY(!pathExists(QString()));
    }

    void join_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "/p/" << "Kolvar\\Dades\\" << "/p/Kolvar/Dades/";
        QTest::newRow("no separator") << "/p" << "a.ini" << "/p/a.ini";
        // A leading separator in the second part does not make it absolute, nor does it double the
        // one in the folder.
        QTest::newRow("leading separator") << "/p/" << "\\ayuda\\KOL-1-f.htm" << "/p/ayuda/KOL-1-f.htm";
    }
    void join()
    {
        QFETCH(QString, folder);
        QFETCH(QString, relative);
        QFETCH(QString, expected);
        QCOMPARE(joinPath(folder, relative), expected);
    }

    void programFolderEndsInSeparator()
    {
        QVERIFY(programFolder().endsWith(u'/'));
        QVERIFY(QDir(programFolder()).exists());
    }
};

// Runs without a GUI application, as nothing here needs a window.
QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
