/*
 * Finds a memo by its block number times the block size, block 0 being the header. Opening a file
 * settles the block size that later reads and appends compute with. Reads come from a mapping of
 * the file while one is held, or else through the QFile. Appends bypass the QFile and go through
 * the caller's LockedWrite, which supplies the file length and undoes a failed write.
 */
#include "platform/table/MemoFile.h"

#include "platform/files/AtomicFile.h"
#include "platform/table/LockedWrite.h"

#include <QtEndian>

#include <sys/mman.h>

#include <algorithm>
#include <limits>

namespace platform {

namespace {
constexpr quint32 kDefaultBlock = 512;
}

QByteArray MemoFile::emptyContents(bool dBase4)
{
    // The header fills one whole block, so the first free block it names is 1 and the first memo
    // lands at byte 512.
    QByteArray header(kDefaultBlock, '\0');
    qToLittleEndian<quint32>(1, header.data());
    if (dBase4)
        qToLittleEndian<quint16>(quint16(kDefaultBlock), header.data() + 20);
    else
        header[16] = 0x03;
    return header;
}

bool MemoFile::create(const QString &path, bool dBase4, QString *error)
{
    return writeFileAtomically(path, emptyContents(dBase4), error);
}

bool MemoFile::open(const QString &path, bool dBase4, bool writable, QString *error)
{
    close();
    m_file.setFileName(path);
    // Unbuffered, since appends reach the descriptor behind QFile's back and a read buffer could
    // keep bytes from before them.
    const auto mode = writable ? QIODevice::ReadWrite | QIODevice::Unbuffered : QIODevice::ReadOnly;
    if (!m_file.open(mode)) {
        *error = QStringLiteral("No se puede abrir el fichero de memos %1: %2").arg(path, m_file.errorString());
        return false;
    }
    m_dBase4 = dBase4;
    m_blockSize = kDefaultBlock;
    const QByteArray header = m_file.read(24);
    if (header.size() < 24) {
        *error = QStringLiteral("El fichero de memos %1 está truncado").arg(path);
        close();
        return false;
    }
    if (dBase4) {
        const quint16 size = qFromLittleEndian<quint16>(header.constData() + 20);
        // A smaller size, 0 included, leaves 512 in place; a zero would divide by zero in write()
        // and keep read() on one spot.
        if (size >= 64)
            m_blockSize = size;
    }
    return true;
}

void MemoFile::close()
{
    // Unmapping needs the file still open.
    release();
    m_file.close();
}

bool MemoFile::hold(QString *error)
{
    release();
    // Mapped, not copied: the file's pages are read where the cache holds them.
    const qint64 size = m_file.size();
    uchar *map = size > 0 ? m_file.map(0, size) : nullptr;
    if (!map) {
        *error = QStringLiteral("No se puede leer el fichero de memos %1: %2")
                     .arg(m_file.fileName(), m_file.errorString());
        return false;
    }
#ifdef MADV_POPULATE_READ
    ::madvise(map, size_t(size), MADV_POPULATE_READ); // one call instead of a fault per page
#endif
    // This array only points into the mapping and is its one record: release() gets the address to
    // unmap from it.
    m_held = QByteArray::fromRawData(reinterpret_cast<const char *>(map), size);
    return true;
}

void MemoFile::release()
{
    if (!m_held.isNull())
        m_file.unmap(reinterpret_cast<uchar *>(const_cast<char *>(m_held.constData())));
    m_held = QByteArray();
}

bool MemoFile::read(quint32 block, QByteArray *out, QString *error)
{
    out->clear();
    // Widened first: block 10000000 of 512 bytes starts at 5120000000, past 32 bits.
    const qint64 pos = qint64(block) * m_blockSize;
    const bool held = pos < m_held.size();
    const qint64 size = held ? m_held.size() : m_file.size();
    if (block == 0 || pos >= size) {
        *error = QStringLiteral("Un memo apunta al bloque %1, fuera del fichero %2")
                     .arg(block)
                     .arg(m_file.fileName());
        return false;
    }
    // Held bytes are not copied here: only what goes to `out` is.
    const auto bytesAt = [&](qint64 at, qint64 length) {
        if (held)
            return at < size ? QByteArray::fromRawData(m_held.constData() + at, std::min(length, size - at))
                             : QByteArray();
        if (m_file.pos() != at)
            m_file.seek(at);
        return m_file.read(length);
    };
    const QByteArray head = bytesAt(pos, 8);
    // The format is told by the memo's own first bytes, not by m_dBase4.
    if (head.size() == 8 && quint8(head[0]) == 0xFF && quint8(head[1]) == 0xFF && head[2] == 0x08
        && head[3] == 0x00) {
        const quint32 length = qFromLittleEndian<quint32>(head.constData() + 4);
        // The stored length counts these 8 bytes: 108 means 100 of text. One below 8 gives an
        // empty memo, and one past the end is cut to what the file has.
        const qint64 available = size - pos - 8;
        const QByteArray text = bytesAt(pos + 8, qBound<qint64>(0, qint64(length) - 8, available));
        // Appended by pointer to force a copy, as `text` may lie in the mapping and `out` must
        // outlive it.
        out->append(text.constData(), text.size());
        return true;
    }
    // dBase III: the text runs to the first end-of-file mark.
    for (qint64 at = pos;; at += m_blockSize) {
        const QByteArray chunk = bytesAt(at, m_blockSize);
        // The file ended without a mark: what was gathered counts as the memo.
        if (chunk.isEmpty())
            return true;
        const qsizetype end = chunk.indexOf('\x1A');
        if (end >= 0) {
            out->append(chunk.constData(), end);
            return true;
        }
        out->append(chunk.constData(), chunk.size());
    }
}

quint32 MemoFile::write(LockedWrite &file, const QByteArray &data, QString *error)
{
    // Keeps block numbers within 32 bits; with 512-byte blocks the limit is about 1 TB.
    if (file.length() > qint64(m_blockSize) * std::numeric_limits<quint32>::max() / 2) {
        *error = QStringLiteral("El fichero de memos %1 está lleno").arg(m_file.fileName());
        return 0;
    }
    // The real end of the file, not the header's free pointer: appending
    // there never overwrites a block, whatever another program left.
    const quint32 next = std::max(quint32((file.length() + m_blockSize - 1) / m_blockSize), quint32(1));

    QByteArray block;
    if (m_dBase4) {
        block.resize(8);
        block[0] = char(0xFF);
        block[1] = char(0xFF);
        block[2] = 0x08;
        block[3] = 0x00;
        qToLittleEndian<quint32>(quint32(data.size() + 8), block.data() + 4);
        block += data;
    } else {
        block = data;
        block += "\x1A\x1A";
    }
    // Rounded up to whole blocks: 1030 bytes take 3, with 506 zeros after them.
    const quint32 used = quint32((block.size() + m_blockSize - 1) / m_blockSize);
    block.append(QByteArray(qsizetype(used) * m_blockSize - block.size(), '\0'));
    // Only the free pointer is rewritten; the rest of the header, block size included, stays.
    QByteArray header(4, '\0');
    qToLittleEndian<quint32>(next + used, header.data());
    // Text first, then the header: a kill in between only leaves unused blocks.
    if (!file.write(qint64(next) * m_blockSize, block) || !file.write(0, header)) {
        *error = saveFailureText(m_file.fileName(), file.errorNumber());
        // 0 can mean failure because `next` is at least 1.
        return 0;
    }
    return next;
}

} // namespace platform
