/*
 * Checks how requests to open files, web addresses and programs are turned into launches. While a
 * LaunchRecorder is alive, requests made through Launcher land in its list, and the tests compare
 * the recorded url, program and arguments with the expected ones. The recorder therefore has to be
 * created before the launcher call. Launcher reports failure by returning a message, so an empty
 * string means success. The remaining tests look at refusals, at reading desktop entries and at
 * copying a widget's picture to the clipboard.
 */
#include "platform/launcher/Clipboard.h"
#include "platform/launcher/Launcher.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include "tests/support/TestSupport.h"

#include <QTest>

using platform::LaunchRecorder;
using platform::Launcher;

namespace {

} // namespace

class TestLauncher : public QObject
{
    Q_OBJECT
private slots:
    void openFile_data()
    {
        // A row fills either "opened" or "missing", and openFile() picks its branch by whether
        // "opened" is empty.
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("opened"); // empty: nothing opened
        QTest::addColumn<QString>("missing"); // the path the message names
        QTest::newRow("exact") << QStringLiteral("Ayuda/indice.htm") << QStringLiteral("Ayuda/indice.htm") << QString();
        // Wrong case and backslashes together: AYUDA\INDICE.HTM must be found as Ayuda/indice.htm,
        // the spelling openFile() creates on disk.
        QTest::newRow("other case") << QStringLiteral("AYUDA\\INDICE.HTM") << QStringLiteral("Ayuda/indice.htm") << QString();
        QTest::newRow("missing") << QStringLiteral("Ayuda/nada.htm") << QString() << QStringLiteral("Ayuda/nada.htm");
        // The message names the folder as it is on the disk, with our separators.
        QTest::newRow("missing, Windows path") << QStringLiteral("ayuda\\nada.htm") << QString()
                                               << QStringLiteral("Ayuda/nada.htm");
    }
    void openFile()
    {
        QFETCH(QString, asked);
        QFETCH(QString, opened);
        QFETCH(QString, missing);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Ayuda")));
        QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("Ayuda/indice.htm")), "<html></html>"));

        LaunchRecorder recorder;
        // Joined by hand so that the separators and case in "asked" reach the launcher unchanged.
        const QString error = Launcher::openFile(dir.path() + u'/' + asked);
        if (opened.isEmpty()) {
            QCOMPARE(error, QStringLiteral("No existe el archivo %1").arg(dir.filePath(missing)));
            // A missing file must be noticed before the launch; a recorded request here would mean
            // the desktop had been asked to open it.
            QVERIFY(recorder.requests().isEmpty());
            return;
        }
        QCOMPARE(error, QString());
        QCOMPARE(recorder.requests().size(), 1);
        QCOMPARE(recorder.requests().first().url, QUrl::fromLocalFile(dir.filePath(opened)));
        // Files are handed over as a url for the desktop to open, so no program is named.
        QVERIFY(recorder.requests().first().program.isEmpty());
    }

    void openWebAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QUrl>("url"); // empty: refused
        QTest::newRow("bare host") << QStringLiteral(" www.ejemplo.es ") << QUrl(QStringLiteral("http://www.ejemplo.es"));
        QTest::newRow("full address") << QStringLiteral("https://ejemplo.es/a?b=1") << QUrl(QStringLiteral("https://ejemplo.es/a?b=1"));
        QTest::newRow("empty") << QString() << QUrl();
        // A path must not pass for an address: it is refused with a message instead of being given
        // http or file as its scheme.
        QTest::newRow("local path") << QStringLiteral("/etc/passwd") << QUrl();
    }
    void openWebAddress()
    {
        QFETCH(QString, address);
        QFETCH(QUrl, url);
        LaunchRecorder recorder;
        const QString error = Launcher::openWebAddress(address);
        // Holds in both directions: an error exactly when the row expects no url, and then no
        // request either.
        QCOMPARE(error.isEmpty(), !url.isEmpty());
        QCOMPARE(recorder.requests().size(), url.isEmpty() ? 0 : 1);
        if (!url.isEmpty())
            QCOMPARE(recorder.requests().first().url, url);
    }

    void startWordProcessor_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        // The setting is one line of text that is split at blanks: the first word is the program
        // and the others come before the files in the argument list.
        QTest::newRow("program and switch") << QStringLiteral("libreoffice --writer") << QStringList()
                                            << QStringLiteral("libreoffice") << QStringList{"--writer"};
        // Quotes keep the blanks inside a path together and are themselves removed.
        QTest::newRow("quoted program with blanks") << QStringLiteral("\"/opt/Mi Oficina/writer\" -n") << QStringList()
                                                    << QStringLiteral("/opt/Mi Oficina/writer") << QStringList{"-n"};
        // Files are added after the split, so a blank in a file name does not cut it in two.
        QTest::newRow("file with blanks stays one argument") << QStringLiteral("abiword") << QStringList{"/tmp/informe 12.rtf"}
                                                             << QStringLiteral("abiword") << QStringList{"/tmp/informe 12.rtf"};
        // No shell reads the setting. The semicolon is an argument like the others, so the one
        // program started is "writer", with ; rm -rf x as four plain arguments.
        QTest::newRow("shell characters are plain text") << QStringLiteral("writer ; rm -rf x") << QStringList()
                                                         << QStringLiteral("writer") << QStringList{";", "rm", "-rf", "x"};
        // Asked for at run time because the default depends on the desktop the test runs on. Were
        // it {"w", "-n"}, the row would expect program "w" with arguments {"-n", "a.rtf"}. It must
        // not be empty, since first() needs an element; defaultWordProcessorIsACommand() checks
        // that.
        const QStringList fallback = Launcher::defaultWordProcessor();
        QTest::newRow("empty setting: desktop default") << QStringLiteral("  ") << QStringList{"a.rtf"}
                                                        << fallback.first() << fallback.mid(1) + QStringList{"a.rtf"};
    }
    void startWordProcessor()
    {
        QFETCH(QString, setting);
        QFETCH(QStringList, files);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        LaunchRecorder recorder;
        QCOMPARE(Launcher::startWordProcessor(setting, files), QString());
        QCOMPARE(recorder.requests().size(), 1);
        QCOMPARE(recorder.requests().first().program, program);
        QCOMPARE(recorder.requests().first().arguments, arguments);
    }

    void recorderCanFail()
    {
        LaunchRecorder recorder;
        // From here on launches return this text, yet they are still recorded, hence the two
        // requests at the end. That lets a test check both the message and what was attempted.
        recorder.setError(QStringLiteral("No se pudo iniciar el programa x"));
        QCOMPARE(Launcher::startProgram(QStringLiteral("x")), QStringLiteral("No se pudo iniciar el programa x"));
        QCOMPARE(Launcher::openWebAddress(QStringLiteral("ejemplo.es")), QStringLiteral("No se pudo iniciar el programa x"));
        QCOMPARE(recorder.requests().size(), 2);
    }

    void recordersNest()
    {
        LaunchRecorder outer;
        {
            // The newest recorder receives the requests. When it goes out of scope the one before
            // it takes over again, so "outer" sees "exterior" but not "interior".
            LaunchRecorder inner;
            Launcher::startProgram(QStringLiteral("interior"));
            QCOMPARE(inner.requests().size(), 1);
        }
        Launcher::startProgram(QStringLiteral("exterior"));
        QCOMPARE(outer.requests().size(), 1);
        QCOMPARE(outer.requests().first().program, QStringLiteral("exterior"));
    }

    // Refused before anything starts, so no recorder is needed.
    void startProgramRefuses_data()
    {
        // Expected messages are compared word for word, with the program named just as it was
        // asked for, whether a bare name or an absolute path.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QString() << QStringLiteral("No se indicó ningún programa");
        QTest::newRow("not installed") << QStringLiteral("no-such-writer-xyz")
                                       << QStringLiteral("No se encontró el programa no-such-writer-xyz");
        QTest::newRow("absolute, missing") << QStringLiteral("/nonexistent/writer")
                                           << QStringLiteral("No se encontró el programa /nonexistent/writer");
    }
    void startProgramRefuses()
    {
        QFETCH(QString, program);
        QFETCH(QString, error);
        QCOMPARE(Launcher::startProgram(program), error);
    }

    void desktopEntryCommand_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QStringList>("command");
        // %U stands for files the desktop would fill in. It is removed whole, leaving no empty
        // argument behind.
        QTest::newRow("field code dropped") << QByteArray("[Desktop Entry]\nName=Writer\nExec=libreoffice --writer %U\n")
                                            << QStringList{"libreoffice", "--writer"};
        // %% is an escaped percent sign, so 100%% becomes 100%, while %f is dropped like %U.
        QTest::newRow("quoted and percent") << QByteArray("[Desktop Entry]\nExec=\"/opt/Mi Oficina/bin\" --title 100%% %f\n")
                                            << QStringList{"/opt/Mi Oficina/bin", "--title", "100%"};
        // Exec counts only inside [Desktop Entry]. The action group comes first here, so taking
        // the first Exec line in the file would give "other".
        QTest::newRow("action group ignored") << QByteArray("[Desktop Action New]\nExec=other\n[Desktop Entry]\nExec=abiword\n")
                                              << QStringList{"abiword"};
        // Without an Exec line the result is an empty list, not a list holding an empty string.
        QTest::newRow("no exec") << QByteArray("[Desktop Entry]\nName=x\n") << QStringList();
    }
    void desktopEntryCommand()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QStringList, command);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("writer.desktop"));
        QVERIFY(testsupport::writeFile(path, entry));
        QCOMPARE(Launcher::desktopEntryCommand(path), command);
    }

    void defaultWordProcessorIsACommand()
    {
        // Only the shape can be checked, as the program itself differs between desktops: a list
        // with a non-empty program in front.
        const QStringList command = Launcher::defaultWordProcessor();
        QVERIFY(!command.isEmpty());
        QVERIFY(!command.first().isEmpty());
    }

    void widgetImageToClipboard()
    {
        QLabel label(QStringLiteral("Gráfico"));
        // The label is never shown, so its size has to be set here for the copied picture to have
        // a known one.
        label.resize(90, 40);
        platform::copyWidgetToClipboard(&label);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(90, 40));
        // Both pictures are brought to one format first, because image comparison also looks at
        // the format and the clipboard may return a different one.
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
                 label.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
