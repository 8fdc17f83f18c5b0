#pragma once

#include <QString>

namespace platform {

// Keeps a second copy of a program from working on the same program folder:
// the first holds an exclusive lock on a file there for as long as it runs,
// and the system drops the lock when the process ends, however it ends.
class ProgramLock
{
public:
    // Locks `path`, making the file when it is missing.
    explicit ProgramLock(const QString &path);
    ~ProgramLock();
    ProgramLock(const ProgramLock &) = delete;
    ProgramLock &operator=(const ProgramLock &) = delete;

    // Another process holds the lock. A folder where the lock cannot be made
    // at all (read-only, no locks on that disk) does not count: the program
    // cannot store anything there to be spoilt.
    bool heldElsewhere() const { return m_heldElsewhere; }
    bool isHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    bool m_heldElsewhere = false;
};

} // namespace platform
