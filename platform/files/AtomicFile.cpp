#include "platform/files/AtomicFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    bool close()
    {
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
    return QStringLiteral("No se ha podido guardar %1: %2").arg(path, reason);
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeFileAtomically(path, bytes, error, DiskWait::Sync);
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error, DiskWait wait)
{
    const bool sync = wait == DiskWait::Sync;
    const QByteArray target = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    QByteArray temporary = target + ".XXXXXX";

    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0)
        return fail(error, path, errno);
    auto discard = [&](int errorNumber) {
        ::unlink(temporary.constData());
        return fail(error, path, errorNumber);
    };

    struct stat existing {};
    if (::stat(target.constData(), &existing) == 0) {
        if (::fchmod(file.get(), existing.st_mode & 07777) != 0)
            return discard(errno);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(file.get(), 0666 & ~mask) != 0)
            return discard(errno);
    }

    if (!writeAll(file.get(), bytes.constData(), bytes.size()) || (sync && ::fsync(file.get()) != 0) || !file.close())
        return discard(errno);
    if (::rename(temporary.constData(), target.constData()) != 0)
        return discard(errno);

    // The rename itself is on disk once the folder is synced.
    if (sync) {
        Descriptor directory(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (directory.get() >= 0)
            ::fsync(directory.get());
    }
    if (error)
        error->clear();
    return true;
}

} // namespace platform
