#pragma once

#include <QByteArray>

#include <vector>

namespace platform {

// One write to a table file shared between processes. The constructor waits
// for the file's write lock and the destructor releases it, so that two
// writers never append at the same place. Every write goes through write(),
// which keeps what it covers: undo() puts the file back as it was when the
// lock was taken, old length included, when a later step fails.
//
// The lock is a record lock of the open file (not of the process): like
// flock it goes with the descriptor and a killed writer drops it, and unlike
// flock it does not meet the shared flock each opener of the table holds.
class LockedWrite
{
public:
    explicit LockedWrite(int fd);
    ~LockedWrite();
    LockedWrite(const LockedWrite &) = delete;
    LockedWrite &operator=(const LockedWrite &) = delete;

    // False, with errorNumber(), when the lock or the file's length could
    // not be had; nothing may be written then.
    bool isReady() const { return m_ready; }
    int errorNumber() const { return m_errorNumber; }
    // Length of the file: as found when locked, then as our writes made it.
    qint64 length() const { return m_length; }

    // Reads exactly `size` bytes at `offset`; false when the file is shorter.
    [[nodiscard]] bool read(qint64 offset, char *out, qsizetype size);
    // Writes all of `bytes` at `offset`. When not every byte reaches the
    // file, everything written under this lock is undone and it returns
    // false with errorNumber().
    [[nodiscard]] bool write(qint64 offset, const QByteArray &bytes);
    void undo();

private:
    struct Saved
    {
        qint64 offset;
        QByteArray bytes;
    };

    int m_fd;
    bool m_ready = false;
    bool m_locked = false;
    int m_errorNumber = 0;
    qint64 m_length = 0;
    qint64 m_oldLength = 0;
    std::vector<Saved> m_saved; // what each write covered of the old file
};

// Holds the shared lock of a table file while a record is copied. A writer
// holds the write lock for the whole of its memos and its record, so a
// record copied under this lock is one version whose memos are in place.
// Not taken while this process holds a write lock itself: its post check
// reads under that lock, and the lock of another open would wait for it.
class RecordReadLock
{
public:
    explicit RecordReadLock(int fd);
    ~RecordReadLock();
    RecordReadLock(const RecordReadLock &) = delete;
    RecordReadLock &operator=(const RecordReadLock &) = delete;

private:
    int m_fd;
    bool m_locked = false;
};

} // namespace platform
