/*
 * Turns files, addresses and commands into one of two final steps, openUrl or startProgram, which
 * hand over to the desktop or start a detached process. Both ask the active LaunchRecorder first
 * and return its answer when there is one. Checks made before those steps, such as a missing file,
 * still report their own error and leave nothing recorded. The word processor comes from a command
 * text or, when that is blank, from the desktop's settings and a short list of known programs.
 */
#include "platform/launcher/Launcher.h"

#include "platform/paths/Paths.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {

// The innermost living recorder, not owned; null means that launches really happen.
LaunchRecorder *activeRecorder = nullptr;

// Longest wait for xdg-mime, since the caller is blocked meanwhile.
constexpr int queryTimeoutMs = 3000;

// The desktop entry id the desktop opens OpenDocument text with, if any.
QString desktopWordProcessorId()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"),
                 QStringLiteral("application/vnd.oasis.opendocument.text")});
    // A program that cannot be started also fails the wait, so a system without xdg-mime gives an
    // empty id.
    if (!query.waitForFinished(queryTimeoutMs) || query.exitStatus() != QProcess::NormalExit
        || query.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

// Matches only a whole argument of two characters: "%U" is a field code, while "%%" is not and
// stays for desktopEntryCommandOf to turn into "%".
bool isFieldCode(const QString &argument)
{
    return argument.size() == 2 && argument[0] == u'%'
           && QStringLiteral("fFuUdDnNickvm").contains(argument[1]);
}

} // namespace

QString Launcher::openUrl(const QUrl &url)
{
    if (activeRecorder)
        return activeRecorder->record({url, QString(), QStringList()});
    if (!QDesktopServices::openUrl(url))
        return QStringLiteral("No se pudo abrir %1").arg(url.toDisplayString(QUrl::PreferLocalFile));
    return QString();
}

QString Launcher::openFile(const QString &path)
{
    // The path as found on the disk: folders in their real spelling.
    const QString resolved = QFileInfo(resolvePath(path)).absoluteFilePath();
    if (!QFileInfo::exists(resolved))
        return QStringLiteral("No existe el archivo %1").arg(QDir::toNativeSeparators(resolved));
    return openUrl(QUrl::fromLocalFile(resolved));
}

QString Launcher::openWebAddress(const QString &address)
{
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    // fromUserInput turns an absolute path into a file URL; it is refused here, so this call opens
    // no local files.
    if (!url.isValid() || url.isLocalFile())
        return QStringLiteral("Dirección no válida: %1").arg(address);
    return openUrl(url);
}

QString Launcher::startProgram(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        return QStringLiteral("No se indicó ningún programa");
    // Comes before the search for the executable, so a recorded program need not be installed.
    if (activeRecorder)
        return activeRecorder->record({QUrl(), program, arguments});
    // An absolute path is used only if it is executable; other names are searched for in PATH.
    const QString executable = QFileInfo(program).isAbsolute()
                                   ? (QFileInfo(program).isExecutable() ? program : QString())
                                   : QStandardPaths::findExecutable(program);
    if (executable.isEmpty())
        return QStringLiteral("No se encontró el programa %1").arg(program);
    if (!QProcess::startDetached(executable, arguments))
        return QStringLiteral("No se pudo iniciar el programa %1").arg(program);
    return QString();
}

QString Launcher::startWordProcessor(const QString &command, const QStringList &files)
{
    // With the command "/opt/My Writer/run" -n (the path in quotes) and the file a.odt, the
    // program is /opt/My Writer/run and the arguments are -n and a.odt.
    QStringList parts = command.trimmed().isEmpty() ? defaultWordProcessor()
                                                    : QProcess::splitCommand(command);
    if (parts.isEmpty())
        return QStringLiteral("No hay ningún procesador de textos instalado");
    const QString program = parts.takeFirst();
    return startProgram(program, parts + files);
}

QStringList Launcher::defaultWordProcessor()
{
    const QString id = desktopWordProcessorId();
    // No id, no entry file found for it, or an entry without a usable command all fall through to
    // the known programs.
    if (!id.isEmpty()) {
        const QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
        const QStringList command = entry.isEmpty() ? QStringList() : desktopEntryCommand(entry);
        if (!command.isEmpty())
            return command;
    }
    const QList<QStringList> known = {{QStringLiteral("libreoffice"), QStringLiteral("--writer")},
                                      {QStringLiteral("abiword")}};
    for (const QStringList &candidate : known)
        if (!QStandardPaths::findExecutable(candidate.first()).isEmpty())
            return candidate;
    return known.first(); // starting it reports that it is missing
}

QStringList Launcher::desktopEntryCommand(const QString &desktopFile)
{
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return desktopEntryCommandOf(file.readAll());
}

QStringList Launcher::desktopEntryCommandOf(const QByteArray &entry)
{
    // Exec counts only inside the main group, because a desktop entry's action groups carry Exec
    // lines of their own. The first one found there settles the result.
    bool inMainGroup = false;
    for (const QByteArray &bytes : entry.split('\n')) {
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (line.startsWith(u'['))
            inMainGroup = line == u"[Desktop Entry]";
        else if (inMainGroup && line.startsWith(u"Exec=")) {
            QStringList command;
            // "Exec=libreoffice --writer %U" loses its first five characters and its field code,
            // giving "libreoffice" and "--writer".
            for (QString argument : QProcess::splitCommand(line.mid(5))) {
                if (!isFieldCode(argument))
                    command.append(argument.replace(QStringLiteral("%%"), QStringLiteral("%")));
            }
            if (!command.isEmpty() && command.first().isEmpty())
                return {}; // no program to start
            return command;
        }
    }
    return {};
}

LaunchRecorder::LaunchRecorder() : m_previous(activeRecorder)
{
    activeRecorder = this;
}

// Puts back the recorder found at construction, so nested recorders must end in the reverse order
// of their creation.
LaunchRecorder::~LaunchRecorder()
{
    activeRecorder = m_previous;
}

QString LaunchRecorder::record(const LaunchRequest &request)
{
    // Recorded even when an error text is set: the list holds what was asked for, not what
    // succeeded.
    m_requests.append(request);
    return m_error;
}

} // namespace platform
