/*
 * Saves by filling a temporary file in the target's own folder and renaming it over the target, as
 * a rename replaces a file in one step only within one file system. writeTemporary does the shared
 * part: create, set permissions, write, sync, close. The full save clears leftovers before it and
 * renames after it; writeTemporaryBeside stops short of the rename. The process id in each
 * temporary name lets the stale check tell leftovers from another process's running save.
 */
#include "platform/files/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Closes on every path out; the descriptor is released whatever close says.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Two copies would close the same descriptor number twice.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    bool close()
    {
        // The number is given up before closing, so the destructor cannot close it again when it
        // may already belong to another file.
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        // write may take only part of the bytes; the loop goes on from where it stopped, and a
        // signal before any byte was written just repeats the call.
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) { // no room and no error number: say so
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Returns false so that a caller can report and leave in one statement.
bool fail(QString *error, const QString &path, int errorNumber)
{
    if (error)
        *error = saveFailureText(path, errorNumber);
    return false;
}

} // namespace

QString saveFailureText(const QString &path, int errorNumber)
{
    QString reason;
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        reason = QStringLiteral("disco lleno");
        break;
    case EACCES:
    case EPERM:
        reason = QStringLiteral("permiso denegado");
        break;
    case EROFS:
        reason = QStringLiteral("el disco es de solo lectura");
        break;
    case ENOENT:
    case ENOTDIR:
        reason = QStringLiteral("la carpeta no existe");
        break;
    case EISDIR:
        reason = QStringLiteral("hay una carpeta con ese nombre");
        break;
    case EBUSY:
    case ETXTBSY:
        reason = QStringLiteral("el fichero está en uso");
        break;
    case EIO:
        reason = QStringLiteral("error de lectura o escritura en el disco");
        break;
    default:
        reason = QString::fromLocal8Bit(std::strerror(errorNumber));
        break;
    }
    // Both values go into one arg() call, so a "%2" inside the path is not replaced.
    return QStringLiteral("No se ha podido guardar %1: %2").arg(path, reason);
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeFileAtomically(path, bytes, error, DiskWait::Sync);
}

namespace {

// "<name>.~<pid>.XXXXXX": the process id tells whether the save that made
// the file may still rename it.
const QRegularExpression &temporaryPattern()
{
    // "datos.ini.~4321.Ab12Cd" gives the target "datos.ini" and the process id 4321.
    static const QRegularExpression pattern(QStringLiteral("^(.+)\\.~([0-9]{1,10})\\.[A-Za-z0-9]{6}$"));
    return pattern;
}

bool writeTemporary(const QString &path, const QByteArray &bytes, bool sync, QByteArray *temporary, QString *error)
{
    const QByteArray target = QFile::encodeName(path);
    *temporary = target + ".~" + QByteArray::number(qint64(::getpid())) + ".XXXXXX";
    // mkostemp writes the final name over the X's in the buffer and creates the file readable by
    // its owner alone, hence the permission change below.
    Descriptor file(::mkostemp(temporary->data(), O_CLOEXEC));
    if (file.get() < 0)
        return fail(error, path, errno);
    // The error number arrives by value, so the unlink cannot change the reason reported.
    auto discard = [&](int errorNumber) {
        ::unlink(temporary->constData());
        return fail(error, path, errorNumber);
    };

    struct stat existing {};
    if (::stat(target.constData(), &existing) == 0) {
        // The mask drops the file type bits and keeps the permissions with the set-id and sticky
        // bits.
        if (::fchmod(file.get(), existing.st_mode & 07777) != 0)
            return discard(errno);
    } else {
        // The process mask can only be read by setting it, so it is put back at once. A mask of
        // 022 gives a new file 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(file.get(), 0666 & ~mask) != 0)
            return discard(errno);
    }

    // The sync needs the descriptor still open. The result of close counts too, because some file
    // systems report a failed write only then.
    if (!writeAll(file.get(), bytes.constData(), bytes.size()) || (sync && ::fsync(file.get()) != 0) || !file.close())
        return discard(errno);
    return true;
}

} // namespace

bool isTemporaryOf(const QString &temporary, const QString &path)
{
    // The comparison is exact, so both arguments must be given the same way: both bare names or
    // both with the same folder.
    const QRegularExpressionMatch match = temporaryPattern().match(temporary);
    return match.hasMatch() && match.captured(1) == path;
}

bool isStaleTemporary(const QString &fileName)
{
    const QRegularExpressionMatch match = temporaryPattern().match(QFileInfo(fileName).fileName());
    if (!match.hasMatch())
        return false;
    const qint64 pid = match.captured(2).toLongLong();
    // Our own leftovers count as stale, so a file from writeTemporaryBeside has to be renamed
    // before writeFileAtomically runs for the same path, which would remove it.
    if (pid == qint64(::getpid()))
        return true;
    // Ten digits can exceed pid_t, so the range is checked before the cast; 0 would address the
    // whole process group. Signal 0 sends nothing and only asks whether the process exists. Only
    // ESRCH means it is gone: EPERM means it runs under another user.
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

void removeStaleTemporaries(const QString &path)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QString pattern = target.fileName() + QStringLiteral(".~*");
    // The filter only narrows the listing, as the file name may itself hold wildcard characters;
    // each hit is then checked exactly.
    for (const QString &name : folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (isTemporaryOf(name, target.fileName()) && isStaleTemporary(name))
            QFile::remove(folder.filePath(name));
    }
}

bool writeTemporaryBeside(const QString &path, const QByteArray &bytes, QString *temporary, QString *error)
{
    QByteArray name;
    if (!writeTemporary(path, bytes, true, &name, error))
        return false;
    *temporary = QFile::decodeName(name);
    return true;
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error, DiskWait wait)
{
    const bool sync = wait == DiskWait::Sync;
    removeStaleTemporaries(path);
    QByteArray temporary;
    if (!writeTemporary(path, bytes, sync, &temporary, error))
        return false;
    if (::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        // Kept before the unlink, which may set errno anew.
        const int errorNumber = errno;
        ::unlink(temporary.constData());
        return fail(error, path, errorNumber);
    }

    // The rename itself is on disk once the folder is synced.
    if (sync) {
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        Descriptor directory(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // A failure here is not reported: the new content is already in place under its name.
        if (directory.get() >= 0)
            ::fsync(directory.get());
    }
    if (error)
        error->clear();
    return true;
}

} // namespace platform
