// An install stopped at any point, as by a kill, and the next install that
// finishes it: the folder ends as a clean install would leave it, tables
// with their own memo texts, the practitioner's files as they were.
#include "data/ShippedTable.h"
#include "data/ShippedTree.h"
#include "tests/support/TestSupport.h"
#include "platform/files/AtomicFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

using datagen::Ownership;

QMap<QString, QByteArray> contentsUnder(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        files.insert(QDir(root).relativeFilePath(file), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
    }
    return files;
}

bool copyTree(const QString &from, const QString &to)
{
    const QMap<QString, QByteArray> files = contentsUnder(from);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString target = QDir(to).filePath(it.key());
        if (!QDir().mkpath(QFileInfo(target).path()) || !testsupport::writeFile(target, it.value()))
            return false;
    }
    return true;
}

// The point table of a version: a memo table whose every memo names its
// point, longer texts in version 2, so that a table read with the other
// version's memo file shows another point's text.
datagen::ShippedTable points(int version)
{
    datagen::ShippedTable table{QStringLiteral("Dades/"), QStringLiteral("punts2.DBF"),
                                {{QStringLiteral("CODI"), 'C', 6}, {QStringLiteral("TEXT"), 'M'}}, {},
                                Ownership::Reference};
    for (int i = 1; i <= 40; ++i) {
        const QString code = QStringLiteral("P%1").arg(i);
        table.records.append({code, {{QStringLiteral("CODI"), code},
                                     {QStringLiteral("TEXT"), QStringLiteral("%1 %2").arg(code).arg(
                                                                  QString(version * (i % 7 + 1) * 40, u'x'))}}});
    }
    return table;
}

// Ships one version; `stopAfter` stops it there as a kill would.
QStringList install(const QString &folder, int version, std::optional<int> stopAfter = std::nullopt)
{
    datagen::ShippedTree tree(folder);
    if (stopAfter)
        tree.stopAfterRenames(*stopAfter);
    datagen::shipTable(tree, points(version));
    tree.writeText(QStringLiteral("Ayuda/punts.htm"), QStringLiteral("<p>Puntos, versión %1</p>").arg(version),
                   Ownership::Reference);
    tree.writeText(QStringLiteral("Ayuda/notas.htm"), QStringLiteral("<p>Notas, versión %1</p>").arg(version),
                   Ownership::Reference);
    if (version > 1)
        tree.writeText(QStringLiteral("Ayuda/nueva.htm"), QStringLiteral("<p>Nueva</p>"), Ownership::Reference);
    tree.writeText(QStringLiteral("Reg.INI"), QStringLiteral("[Clau]\nVersion=%1\n").arg(version));
    tree.commit();
    return tree.errors();
}

// The practitioner's work between the two versions.
bool practitionerEdits(const QString &folder)
{
    return testsupport::writeFile(QDir(folder).filePath("Ayuda/notas.htm"), "<p>Mis notas</p>")
           && testsupport::writeFile(QDir(folder).filePath("Reg.INI"), "[Clau]\r\nAcord=oK\r\n");
}

} // namespace

class TestInterruptedInstall : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_scratch;
    QString m_before; // version 1 with the practitioner's edits
    QMap<QString, QByteArray> m_clean; // the same, updated to version 2 in one go

private slots:
    void initTestCase()
    {
        m_before = m_scratch.filePath("before");
        QCOMPARE(install(m_before, 1), QStringList());
        QVERIFY(practitionerEdits(m_before));
        const QString clean = m_scratch.filePath("clean");
        QVERIFY(copyTree(m_before, clean));
        QCOMPARE(install(clean, 2), QStringList());
        m_clean = contentsUnder(clean);
        QVERIFY(m_clean.value("Ayuda/punts.htm").contains("versi\xf3n 2"));
        QCOMPARE(m_clean.value("Ayuda/notas.htm"), QByteArray("<p>Mis notas</p>"));
        QCOMPARE(m_clean.value("Reg.INI"), QByteArray("[Clau]\r\nAcord=oK\r\n"));
        QVERIFY(!m_clean.contains(QLatin1String(datagen::ShippedTree::JournalName)));
    }

    void nextInstallFinishesAnInterruptedOne_data()
    {
        QTest::addColumn<int>("stopAfter");
        QTest::newRow("while writing the new files") << -1;
        // Version 2 renames four files: the table, its memos and two pages.
        for (int renames = 0; renames <= 4; ++renames)
            QTest::addRow("after %d renames", renames) << renames;
    }

    void nextInstallFinishesAnInterruptedOne()
    {
        QFETCH(int, stopAfter);
        QTemporaryDir dir;
        const QString folder = dir.filePath("programa");
        QVERIFY(copyTree(m_before, folder));
        QCOMPARE(install(folder, 2, stopAfter), QStringList());
        QCOMPARE(QFileInfo::exists(QDir(folder).filePath(datagen::ShippedTree::JournalName)), stopAfter >= 0);
        QVERIFY(contentsUnder(folder) != m_clean);

        QCOMPARE(install(folder, 2), QStringList());
        QCOMPARE(contentsUnder(folder), m_clean);
        // Every point shows its own text.
        const QList<QVariantMap> rows = testsupport::tableRows(QDir(folder).filePath("Dades"), "punts2", {"CODI", "TEXT"});
        QCOMPARE(rows.size(), 40);
        for (const QVariantMap &row : rows)
            QVERIFY2(row.value("TEXT").toString().startsWith(row.value("CODI").toString() + u' '),
                     qPrintable(row.value("CODI").toString()));
    }

    // Files an older install replaced without saving the manifest are still
    // taken for shipped ones and recorded.
    void filesOfTheNewVersionAreNotFrozen()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("programa");
        QVERIFY(copyTree(m_before, folder));
        for (const char *name : {"Dades/punts2.DBF", "Dades/punts2.DBT", "Ayuda/punts.htm"})
            QVERIFY(testsupport::writeFile(QDir(folder).filePath(name), m_clean.value(name)));
        QCOMPARE(install(folder, 2), QStringList());
        QCOMPARE(contentsUnder(folder), m_clean);
    }

    // Temporary files of saves whose process has ended go; a journal that
    // names a file outside the folder is refused.
    void leftoversOfOtherRuns()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("programa");
        QVERIFY(copyTree(m_before, folder));
        const QString ended = QDir(folder).filePath("Dades/punts2.DBT.~2147483647.a1B2c3");
        const QString running = QDir(folder).filePath("Dades/punts2.DBT.~1.a1B2c3");
        QVERIFY(testsupport::writeFile(ended, "half"));
        QVERIFY(testsupport::writeFile(running, "half"));
        QCOMPARE(install(folder, 2), QStringList());
        QVERIFY(!QFileInfo::exists(ended));
        QVERIFY(QFileInfo::exists(running)); // its process still runs
        QVERIFY(QFile::remove(running));
        QCOMPARE(contentsUnder(folder), m_clean);

        const QByteArray outside = "shipped-files journal 1\n../x.~1.abcdef\t../x\n\n";
        QVERIFY(testsupport::writeFile(QDir(folder).filePath(datagen::ShippedTree::JournalName), outside));
        const QStringList errors = install(folder, 2);
        QVERIFY(!errors.isEmpty());
        QVERIFY2(errors.first().contains("damaged journal"), qPrintable(errors.first()));
    }
};

QTEST_GUILESS_MAIN(TestInterruptedInstall)
#include "tst_interruptedinstall.moc"
