/*
 * Checks how NivoSettings finds, reads and writes its INI file in an emptied temporary folder.
 * Some tests write the file by hand and load it; others store values and read them back through a
 * separate IniFile and a second settings object. Values from the file appear only after load(),
 * while the store calls write at once.
 */
#include "nivo/NivoSettings.h"

#include "platform/settings/IniFile.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace nivo;

// Every key NIVO keeps in "Reg.INI", read and written through its settings
// object, without widgets.
class TestNivoSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString root() const { return m_dir.path() + u'/'; }
    QString iniPath() const { return root() + QStringLiteral("Reg.INI"); }
    // Reads through a new IniFile at each call, so the result is what reached the file and not
    // what the settings object holds in memory.
    QString stored(const QString &section, const char *key) const
    {
        return platform::IniFile(iniPath()).readString(section, QLatin1String(key));
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The temporary folder is shared by all tests of the class, so a Reg.INI left by one would
        // be read by the next. Removing deletes the folder itself too, hence the mkpath.
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
    }

    // The folders and the file are found whatever their case on disk.
    void foldersAndFileFollowTheProgramFolder()
    {
        QVERIFY(QDir(root()).mkpath(QStringLiteral("DADES")));
        QVERIFY(testsupport::writeFile(root() + QStringLiteral("reg.ini"), "[Clau]\r\nVal1=150\r\n"));
        // The path is given without a trailing slash here and with one in the other tests;
        // programFolder() ends with it either way.
        NivoSettings settings(m_dir.path());
        QCOMPARE(settings.programFolder(), root());
        QCOMPARE(settings.folders().dataFolder, root() + QStringLiteral("DADES"));
        // Img_cli was not created, so its default spelling comes back, with a trailing slash that
        // the data folder does not have.
        QCOMPARE(settings.folders().clientImageFolder, root() + QStringLiteral("Img_cli/"));
        QCOMPARE(settings.settingsPath(), root() + QStringLiteral("reg.ini"));
        settings.load();
        QCOMPARE(settings.readingScale(), QStringLiteral("150"));
    }

    void loadReadsSectionClau()
    {
        QVERIFY(testsupport::writeFile(iniPath(), "[Clau]\r\nAcord=oK\r\ncolor1=F02010\r\nComRS=1\r\nVal1=160\r\n"));
        NivoSettings settings(root());
        // The file already grants the agreement, but nothing counts before load().
        QVERIFY(!settings.agreementAccepted());
        settings.load();
        QVERIFY(settings.agreementAccepted());
        QCOMPARE(settings.windowColor(), QStringLiteral("F02010"));
        QVERIFY(settings.serialMode());
        QCOMPARE(settings.readingScale(), QStringLiteral("160"));
    }

    void missingFileReadsAsEmpty()
    {
        NivoSettings settings(root());
        settings.load();
        QVERIFY(!settings.agreementAccepted());
        QVERIFY(settings.windowColor().isEmpty());
        QVERIFY(!settings.serialMode());
        QVERIFY(settings.readingScale().isEmpty());
        // Layout keys that are absent read as 0, not as an error.
        const AtlasLayout layout = settings.earMapLayout();
        QCOMPARE(layout.side, 0);
        QCOMPARE(layout.pictures, 0);
        QCOMPARE(layout.page, 0);
    }

    void storedSettingsReachTheFile()
    {
        NivoSettings settings(root());
        QVERIFY(settings.storeWindowColor(QStringLiteral("0000FF")));
        QVERIFY(settings.storeSerialMode(true));
        // Side, pictures and page go to Con1, Con2 and Con3 of section Test1, in that order.
        QVERIFY(settings.storeEarMapLayout({1, 3, 4}));
        QCOMPARE(stored(QStringLiteral("Clau"), "color1"), QStringLiteral("0000FF"));
        QCOMPARE(stored(QStringLiteral("Clau"), "ComRS"), QStringLiteral("1"));
        QCOMPARE(stored(QStringLiteral("Test1"), "Con1"), QStringLiteral("1"));
        QCOMPARE(stored(QStringLiteral("Test1"), "Con2"), QStringLiteral("3"));
        QCOMPARE(stored(QStringLiteral("Test1"), "Con3"), QStringLiteral("4"));
        // Switching off writes 0 and does not remove the key.
        QVERIFY(settings.storeSerialMode(false));
        QCOMPARE(stored(QStringLiteral("Clau"), "ComRS"), QStringLiteral("0"));

        // A fresh object stands for the next program start: it can know the values only from the
        // file.
        NivoSettings next(root());
        next.load();
        QCOMPARE(next.windowColor(), QStringLiteral("0000FF"));
        QVERIFY(!next.serialMode());
        const AtlasLayout layout = next.earMapLayout();
        QCOMPARE(layout.side, 1);
        QCOMPARE(layout.pictures, 3);
        QCOMPARE(layout.page, 4);
    }

    // A setting that cannot be written is not taken either, and says why.
    void unwritableSettingChangesNothing()
    {
        // A folder with the file's name makes writing fail whatever rights the user has.
        QVERIFY(QDir(root()).mkdir(QStringLiteral("Reg.INI")));
        NivoSettings settings(root());
        QVERIFY(!settings.storeWindowColor(QStringLiteral("0000FF")));
        QVERIFY(settings.errorString().contains(QStringLiteral("hay una carpeta con ese nombre")));
        QVERIFY(!settings.storeSerialMode(true));
        QVERIFY(!settings.storeEarMapLayout({1, 1, 1}));
        // The values in memory must still be the defaults, so a store may change them only once
        // the write has succeeded.
        QVERIFY(settings.windowColor().isEmpty());
        QVERIFY(!settings.serialMode());
    }

    // The chart windows keep their own sections of the same file.
    void chartSections()
    {
        QCOMPARE(NivoSettings::readingChartSection(), QStringLiteral("Gray1"));
        QCOMPARE(NivoSettings::consultationChartSection(), QStringLiteral("Graf3"));
        QCOMPARE(NivoSettings::settingsFileName(), QStringLiteral("Reg.INI"));
    }
};

// Runs on a QCoreApplication, so a test that creates widgets cannot be added here.
QTEST_GUILESS_MAIN(TestNivoSettings)
#include "tst_nivo_settings.moc"
