#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace platform {

class LockedWrite;

// The .dbt beside a table: dBase III blocks ended by 0x1A, or dBase IV
// blocks with a length header. New memos always go to fresh blocks at the
// end, so a memo that a record still points to is never overwritten.
class MemoFile
{
public:
    bool open(const QString &path, bool dBase4, bool writable, QString *error);
    void close();
    bool isOpen() const { return m_file.isOpen(); }

    // Reads the memo at `block`; false with `error` when the block lies
    // outside the file.
    bool read(quint32 block, QByteArray *out, QString *error);
    // Appends a memo at the true end of the file, under the write lock
    // `file` holds on handle(), and returns its first block; 0 on failure,
    // with the file as it was when locked.
    quint32 write(LockedWrite &file, const QByteArray &data, QString *error);
    int handle() const { return m_file.handle(); }

    // Reads the whole file into memory for a run of reads over many
    // records; read() serves from there until release() or close(). Blocks
    // are only ever appended, so what is held never goes stale, and a block
    // written afterwards is read from the file.
    bool hold(QString *error);
    void release();

    // A new memo file with only its header.
    static bool create(const QString &path, bool dBase4, QString *error);
    static QByteArray emptyContents(bool dBase4);

private:
    QFile m_file;
    QByteArray m_held;
    quint32 m_blockSize = 512;
    bool m_dBase4 = false;
};

} // namespace platform
