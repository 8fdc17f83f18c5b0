/*
 * Tries for an exclusive flock without waiting. A lock obtained keeps its descriptor open until
 * destruction, one held by another sets m_heldElsewhere, and any other failure sets neither.
 */
#include "platform/files/ProgramLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

ProgramLock::ProgramLock(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // Not inherited by programs this one starts, which would keep it held.
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // flock needs no write access, so a file that can only be read still serves.
    if (fd < 0)
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        m_fd = fd;
        return;
    }
    // errno is read before close can change it.
    m_heldElsewhere = errno == EWOULDBLOCK;
    ::close(fd);
}

ProgramLock::~ProgramLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace platform
