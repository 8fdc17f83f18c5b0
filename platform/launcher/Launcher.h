#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform {

// Opens files and web addresses with the desktop's default applications and
// starts programs, always as a program plus an argument list, never through
// a shell. Each call returns a Spanish error text, empty on success.
class Launcher
{
public:
    // The file name is matched without regard to case.
    static QString openFile(const QString &path);
    // "www.example.com" or a full address.
    static QString openWebAddress(const QString &address);
    // Started detached: the program outlives ours.
    static QString startProgram(const QString &program, const QStringList &arguments = {});

    // Starts the word processor. `command` is the text of a setting: a
    // program and its arguments, quoted as on a command line; empty means
    // defaultWordProcessor(). `files` are appended as arguments.
    static QString startWordProcessor(const QString &command, const QStringList &files = {});
    // The desktop's application for OpenDocument text (xdg-mime), else
    // LibreOffice Writer, else AbiWord, as program plus arguments.
    static QStringList defaultWordProcessor();
    // Program and arguments of a desktop entry's Exec line, without its
    // field codes (%f, %U, ...); empty when the file has none.
    static QStringList desktopEntryCommand(const QString &desktopFile);
    static QStringList desktopEntryCommandOf(const QByteArray &entry);

private:
    static QString openUrl(const QUrl &url);
};

// What a launch would have done, as a LaunchRecorder records it: `url` for
// opened files and addresses, `program` and `arguments` for started programs.
struct LaunchRequest
{
    QUrl url;
    QString program;
    QStringList arguments;
};

// While one exists, nothing is opened or started: every launch is recorded
// and answered with error() (empty: success).
class LaunchRecorder
{
public:
    LaunchRecorder();
    ~LaunchRecorder();
    LaunchRecorder(const LaunchRecorder &) = delete;
    LaunchRecorder &operator=(const LaunchRecorder &) = delete;

    QList<LaunchRequest> requests() const { return m_requests; }
    void setError(const QString &error) { m_error = error; }
    QString error() const { return m_error; }

private:
    friend class Launcher;
    QString record(const LaunchRequest &request);

    QList<LaunchRequest> m_requests;
    QString m_error;
    LaunchRecorder *m_previous = nullptr;
};

} // namespace platform
