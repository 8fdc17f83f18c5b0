/*
 * Checks KolvarSettings against real INI files in a temporary folder, with no windows and no
 * tables. Each test starts from an empty folder, puts there the files or folders it needs, and
 * compares what the object answers with what is on disk. Some values are held in the object after
 * load(), while others are fetched from the file whenever they are asked for, and the tests keep
 * the two kinds apart.
 */
#include "kolvar/KolvarSettings.h"

#include "platform/settings/IniFile.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kolvar;

class TestKolvarSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Ends with a slash, unlike m_dir.path(), so names can be appended directly. The folder tests
    // use the difference between the two forms.
    QString root() const { return m_dir.path() + u'/'; }
    QString iniPath() const { return root() + QStringLiteral("Reg_Kolvar.INI"); }
    // Opens the file anew at each call, so the answer comes from disk and not from what a settings
    // object holds in memory.
    QString stored(const char *section, const char *key) const
    {
        return platform::IniFile(iniPath()).readString(QLatin1String(section), QLatin1String(key));
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The temporary folder lasts for the whole test object, so it is deleted and made again at
        // the same path. Otherwise an INI file from one test would be read by the next.
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
    }

    void foldersFollowTheProgramFolder_data()
    {
        QTest::addColumn<bool>("trailingSeparator");
        QTest::newRow("with separator") << true;
        QTest::newRow("without separator") << false;
    }

    // The folders are found whatever their case on disk.
    void foldersFollowTheProgramFolder()
    {
        QFETCH(bool, trailingSeparator);
        // Only this folder exists, and in an unusual case, so dataFolder() must return the
        // spelling found on disk. The other folders are absent and are expected under their
        // default spelling inside KOLVAR.
        QVERIFY(QDir(root()).mkpath(QStringLiteral("KOLVAR/dades")));
        QVERIFY(testsupport::writeFile(root() + QStringLiteral("reg_kolvar.ini"), "[Clau]\r\nVal1=150\r\n"));
        KolvarSettings settings(trailingSeparator ? root() : m_dir.path());
        QCOMPARE(settings.programFolder(), root());
        QCOMPARE(settings.dataFolder(), root() + QStringLiteral("KOLVAR/dades/"));
        QCOMPARE(settings.imageFolder(), root() + QStringLiteral("KOLVAR/Imatges/"));
        QCOMPARE(settings.clientImageFolder(), root() + QStringLiteral("KOLVAR/Img_cli/"));
        // The text folder is the one path here that is expected without a slash at its end.
        QCOMPARE(settings.textFolder(), root() + QStringLiteral("KOLVAR/Odades"));
        QCOMPARE(settings.helpFolder(), root() + QStringLiteral("KOLVAR/Ayuda/"));
        QCOMPARE(settings.reportFolder(), root() + QStringLiteral("KOLVAR/Informes/"));
        QCOMPARE(settings.settingsPath(), root() + QStringLiteral("reg_kolvar.ini"));
        settings.load();
        QCOMPARE(settings.readingScale(), QStringLiteral("150"));
    }

    void loadReadsEverySetting()
    {
        QVERIFY(testsupport::writeFile(iniPath(), "[Clau]\r\nAcord=oK\r\nColor1=F02010\r\nVal1=160\r\nFecha=I\r\n"
                                                  "PuntoR=1\r\n[MenuP]\r\nImp=1\r\n"));
        KolvarSettings settings(root());
        // Building the object does not read the file: the agreement counts as not accepted until
        // load(), although "Acord=oK" is already on disk.
        QVERIFY(!settings.agreementAccepted());
        settings.load();
        QVERIFY(settings.agreementAccepted());
        QCOMPARE(settings.windowColor(), QStringLiteral("F02010"));
        QCOMPARE(settings.readingScale(), QStringLiteral("160"));
        QCOMPARE(settings.dateOrder(), QStringLiteral("I"));
        QVERIFY(settings.showPrintDialog());
        QVERIFY(settings.meridianScaling());
    }

    void storedSettingsReachTheFile()
    {
        KolvarSettings settings(root());
        QVERIFY(settings.storeWindowColor(QStringLiteral("0000FF")));
        QVERIFY(settings.storeDateOrder(QStringLiteral("I")));
        QVERIFY(settings.storeShowPrintDialog(true));
        QVERIFY(settings.storeMeridianScaling(true));
        QCOMPARE(stored("Clau", "Color1"), QStringLiteral("0000FF"));
        QCOMPARE(stored("Clau", "Fecha"), QStringLiteral("I"));
        QCOMPARE(stored("MenuP", "Imp"), QStringLiteral("1"));
        QCOMPARE(stored("Clau", "PuntoR"), QStringLiteral("1"));
        // Switching off writes "0" and does not remove the key.
        QVERIFY(settings.storeMeridianScaling(false));
        QCOMPARE(stored("Clau", "PuntoR"), QStringLiteral("0"));

        // A second object has nothing but the file to go by, so this shows that the values outlive
        // the first one.
        KolvarSettings next(root());
        next.load();
        QCOMPARE(next.windowColor(), QStringLiteral("0000FF"));
        QCOMPARE(next.dateOrder(), QStringLiteral("I"));
        QVERIFY(next.showPrintDialog());
        QVERIFY(!next.meridianScaling());
    }

    // The settings the windows read when they are shown: from the settings
    // file, and the client lists' height from "Reg.INI" (found whatever its
    // case), the file where the logo's source goes too.
    void windowSettingsReadAndStored()
    {
        KolvarSettings settings(root());
        // With no file at all the answers are an empty command, normal charts on and the tall
        // client list off.
        QCOMPARE(settings.wordProcessorCommand(), QString());
        QVERIFY(settings.readNormalCharts());
        QVERIFY(!settings.readClientGridTall());

        QVERIFY(testsupport::writeFile(iniPath(), "[MenuP]\r\nWord=C:\\Office\\winword.exe\r\n[Graf]\r\nGrafic=0\r\n"));
        QVERIFY(testsupport::writeFile(root() + QStringLiteral("reg.ini"), "[MenuP]\r\nClient=1\r\n"));
        // There is no load() here: the object was built before the files were written, so these
        // calls must go to disk each time.
        QCOMPARE(settings.wordProcessorCommand(), QStringLiteral("C:\\Office\\winword.exe"));
        QVERIFY(!settings.readNormalCharts());
        QVERIFY(settings.readClientGridTall());
        QCOMPARE(settings.listSettingsPath(), root() + QStringLiteral("reg.ini"));

        QVERIFY(settings.storeNormalCharts(true));
        QCOMPARE(stored("Graf", "Grafic"), QStringLiteral("1"));
        QVERIFY(settings.storeClientGridTall(false));
        QVERIFY(!settings.clientGridTall());
        QVERIFY(!settings.readClientGridTall());
        QVERIFY(settings.storeLogoSource(QStringLiteral("/fotos/logo.png")));
        const platform::IniFile list(root() + QStringLiteral("reg.ini"));
        QCOMPARE(list.readString(QStringLiteral("MenuP"), QStringLiteral("Client")), QStringLiteral("0"));
        QCOMPARE(list.readString(QStringLiteral("Logo"), QStringLiteral("path")), QStringLiteral("/fotos/logo.png"));
        // The store calls must reuse "reg.ini". Where file names differ by case, writing under the
        // default spelling would leave two files holding different values.
        QVERIFY(!QFile::exists(root() + QStringLiteral("Reg.INI")));
    }

    // A setting that cannot be written is not applied either, and says why.
    void unwritableSettingChangesNothing()
    {
        // A folder that bears the file's name blocks the writing even for a user with full rights,
        // which read-only permissions would not do.
        QVERIFY(QDir(root()).mkdir(QStringLiteral("Reg_Kolvar.INI")));
        KolvarSettings settings(root());
        QVERIFY(!settings.storeWindowColor(QStringLiteral("0000FF")));
        QVERIFY(settings.errorString().contains(QStringLiteral("hay una carpeta con ese nombre")));
        QVERIFY(!settings.storeDateOrder(QStringLiteral("I")));
        QVERIFY(!settings.storeShowPrintDialog(true));
        QVERIFY(!settings.storeMeridianScaling(true));
        QVERIFY(!settings.storeNormalCharts(false));
        // The client list's height goes to the other file, so that one needs its own obstacle.
        QVERIFY(QDir(root()).mkdir(QStringLiteral("Reg.INI")));
        QVERIFY(!settings.storeClientGridTall(true));
        QVERIFY(settings.errorString().contains(QStringLiteral("hay una carpeta con ese nombre")));
        QVERIFY(!settings.clientGridTall());
        // Nothing was loaded, so the values must still be those of a new object: empty texts and
        // switches off.
        QCOMPARE(settings.windowColor(), QString());
        QCOMPARE(settings.dateOrder(), QString());
        QVERIFY(!settings.showPrintDialog());
        QVERIFY(!settings.meridianScaling());
    }
};

QTEST_GUILESS_MAIN(TestKolvarSettings)
#include "tst_kolvar_settings.moc"
