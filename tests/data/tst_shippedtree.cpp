/*
 * Runs the datagen tree writer over temporary folders and checks what lands on disk. One test
 * writes the whole tree and looks for its folders, one puts a user's file in the way, and one
 * compares the bytes of a text file. Each makes its own QTemporaryDir, so nothing carries over
 * between tests.
 */
#include "data/ShippedTree.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class TestShippedTree : public QObject
{
    Q_OBJECT
private slots:
    void writesKolvarTree()
    {
        QTemporaryDir dir;
        datagen::ShippedTree tree(dir.path());
        datagen::writeAll(tree);
        QVERIFY2(tree.errors().isEmpty(), qPrintable(tree.errors().join(u'\n')));
        for (const char *folder : {"Kolvar/Dades", "Kolvar/Imatges", "Kolvar/Img_cli", "Kolvar/Ayuda",
                                   "Kolvar/Informes", "Kolvar/Odades", "bach/imatges", "Homeo"})
            QVERIFY2(QDir(dir.filePath(QString::fromLatin1(folder))).exists(), folder);
    }

    void neverOverwritesInAnySpelling()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("KOLVAR/DADES"));
        QFile mine(dir.filePath("KOLVAR/DADES/notas.txt"));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("datos del terapeuta");
        mine.close();

        datagen::ShippedTree tree(dir.path());
        // A file already there counts as success: both calls return true although written() stays
        // empty. Backslashes and other letter case still lead to the same file.
        QVERIFY(tree.writeText("Kolvar\\Dades\\NOTAS.TXT", "shipped"));
        QVERIFY(tree.writeImage("kolvar/dades/Notas.txt", QImage(4, 4, QImage::Format_RGB32), "BMP"));
        QVERIFY(tree.written().isEmpty());
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("datos del terapeuta"));
        // The existing folder spelling is reused, not doubled.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"KOLVAR"});
    }

    void textIsWindows1252WithCrlf()
    {
        QTemporaryDir dir;
        datagen::ShippedTree tree(dir.path());
        QVERIFY(tree.writeText("Kolvar/Odades/a.txt", QStringLiteral("año\nnueva línea\n")));
        QVERIFY(tree.commit());
        QFile f(dir.filePath("Kolvar/Odades/a.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // ñ and í take one byte each, where UTF-8 would take two. The hex escapes end correctly
        // because o and n are not hex digits.
        QCOMPARE(f.readAll(), QByteArray("a\xF1o\r\nnueva l\xEDnea\r\n"));
    }
};

QTEST_MAIN(TestShippedTree)
#include "tst_shippedtree.moc"
