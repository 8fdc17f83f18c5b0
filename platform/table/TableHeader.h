#pragma once

#include "platform/table/FieldDef.h"

#include <QByteArrayView>
#include <QString>

namespace platform {

// The fixed start of a table's header, and the size of each field
// descriptor after it.
inline constexpr int kTablePrefixSize = 32;

// What the header of a dBase table says, checked against the file.
struct TableHeader
{
    quint32 count = 0; // records announced
    int headerLength = 0;
    int recordLength = 0;
    FieldList fields;

    // The bytes the header and the announced records take.
    qint64 announcedSize() const { return headerLength + qint64(count) * recordLength; }
};

// Reading a header takes two steps, so that a reader of the file maps no
// more than the first step found: the prefix (the file's first bytes, as
// many as could be read, up to kTablePrefixSize) of a file of `fileSize`
// bytes gives the count and the lengths; the file's first headerLength
// bytes give the fields. On failure `why` says in Spanish what is wrong.
[[nodiscard]] bool readTablePrefix(QByteArrayView prefix, qint64 fileSize, TableHeader *header, QString *why);
[[nodiscard]] bool readTableFields(QByteArrayView bytes, TableHeader *header, QString *why);
// Both steps over a whole table file held in memory.
[[nodiscard]] bool readTableHeader(QByteArrayView file, TableHeader *header, QString *why);

// Why a table whose file holds fewer records than it announces is refused.
QString truncatedTableText(quint32 count);

} // namespace platform
