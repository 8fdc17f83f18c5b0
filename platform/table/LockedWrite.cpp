#include "platform/table/LockedWrite.h"

#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool setLock(int fd, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET; // start 0, length 0: the whole file, however long
    while (::fcntl(fd, F_OFD_SETLKW, &lock) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

// Write locks this process holds now, on any file.
int g_writeLocksHeld = 0;

} // namespace

RecordReadLock::RecordReadLock(int fd) : m_fd(fd)
{
    // A filesystem without record locks is read as before, unlocked.
    m_locked = g_writeLocksHeld == 0 && setLock(fd, F_RDLCK);
}

RecordReadLock::~RecordReadLock()
{
    if (m_locked)
        setLock(m_fd, F_UNLCK);
}

LockedWrite::LockedWrite(int fd) : m_fd(fd)
{
    m_locked = setLock(fd, F_WRLCK);
    if (m_locked)
        ++g_writeLocksHeld;
    // A filesystem without record locks is written as before, unlocked.
    if (!m_locked && errno != ENOLCK && errno != EINVAL && errno != EOPNOTSUPP) {
        m_errorNumber = errno;
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        m_errorNumber = errno;
        return;
    }
    m_length = m_oldLength = info.st_size;
    m_ready = true;
}

LockedWrite::~LockedWrite()
{
    if (m_locked) {
        setLock(m_fd, F_UNLCK);
        --g_writeLocksHeld;
    }
}

bool LockedWrite::read(qint64 offset, char *out, qsizetype size)
{
    while (size > 0) {
        const ssize_t got = ::pread(m_fd, out, size_t(size), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0)
            errno = EIO; // shorter than it should be
        if (got <= 0)
            return false;
        out += got;
        offset += got;
        size -= got;
    }
    return true;
}

bool LockedWrite::write(qint64 offset, const QByteArray &bytes)
{
    if (!m_ready)
        return false;
    Saved saved{offset, QByteArray(std::clamp<qint64>(m_oldLength - offset, 0, bytes.size()), Qt::Uninitialized)};
    if (!read(offset, saved.bytes.data(), saved.bytes.size())) {
        m_errorNumber = errno;
        undo();
        return false;
    }
    m_saved.push_back(std::move(saved));

    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::pwrite(m_fd, data, size_t(left), off_t(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_errorNumber = written == 0 ? ENOSPC : errno; // no room and no error number: say so
            undo();
            return false;
        }
        data += written;
        offset += written;
        left -= written;
    }
    m_length = std::max(m_length, offset);
    return true;
}

void LockedWrite::undo()
{
    // Best effort: the bytes put back lie inside blocks the file already had.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (::pwrite(m_fd, it->bytes.constData(), size_t(it->bytes.size()), off_t(it->offset)) != it->bytes.size())
            break;
    }
    m_saved.clear();
    const int cut = ::ftruncate(m_fd, off_t(m_oldLength));
    m_length = m_oldLength;
    Q_UNUSED(cut);
}

} // namespace platform
