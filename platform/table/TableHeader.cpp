/*
 * Parses and checks the header of a dBase table from bytes in memory, without touching the file
 * itself. The first step takes the record count and the two lengths from the fixed prefix and
 * tests them against the file size; the second relies on those lengths to walk the field
 * descriptors. Each check refuses by filling the reason and returning false, and the header may
 * then be partly filled.
 */
#include "platform/table/TableHeader.h"

#include <QtEndian>

#include <algorithm>
#include <cctype>
#include <iterator>

namespace platform {

namespace {

// A 16-bit header length has room for 2046 descriptors, so this limit can be reached before the
// header ends.
constexpr int kMaxFields = 1024;

} // namespace

QString truncatedTableText(quint32 count)
{
    return QStringLiteral("el fichero está truncado (%1 registros anunciados)").arg(count);
}

bool readTablePrefix(QByteArrayView prefix, qint64 fileSize, TableHeader *header, QString *why)
{
    const auto refuse = [why](const QString &text) {
        *why = text;
        return false;
    };
    if (prefix.size() < kTablePrefixSize || fileSize < kTablePrefixSize + 1)
        return refuse(QStringLiteral("el fichero es demasiado corto"));
    const auto *bytes = reinterpret_cast<const uchar *>(prefix.data());
    static const uchar known[] = {0x02, 0x03, 0x30, 0x31, 0x43, 0x63, 0x83, 0x8B, 0x8E, 0xCB, 0xF5, 0xFB};
    if (std::find(std::begin(known), std::end(known), bytes[0]) == std::end(known))
        return refuse(QStringLiteral("cabecera de tipo desconocido (0x%1)").arg(bytes[0], 2, 16, QLatin1Char('0')));
    header->count = qFromLittleEndian<quint32>(bytes + 4);
    header->headerLength = qFromLittleEndian<quint16>(bytes + 8);
    header->recordLength = qFromLittleEndian<quint16>(bytes + 10);
    // The least header is the prefix plus the one byte that ends the field list.
    if (header->headerLength < kTablePrefixSize + 1 || header->headerLength > fileSize)
        return refuse(QStringLiteral("longitud de cabecera imposible"));
    if (header->recordLength < 2)
        return refuse(QStringLiteral("longitud de registro imposible"));
    // Extra bytes at the end are accepted: header 65, record 11 and count 3 need 98 bytes, so 99
    // pass and 97 do not.
    if (header->announcedSize() > fileSize)
        return refuse(truncatedTableText(header->count));
    return true;
}

bool readTableFields(QByteArrayView bytes, TableHeader *header, QString *why)
{
    const auto refuse = [why](const QString &text) {
        *why = text;
        return false;
    };
    // The walk stays within both the header and the bytes given, which may be fewer or the whole
    // file.
    const int headerLength = int(std::min<qsizetype>(header->headerLength, bytes.size()));
    FieldList &fields = header->fields;
    fields.clear();
    // Starts past the deleted flag, so fields of 10 and 8 need a record of at least 19.
    int offset = 1;
    for (int pos = kTablePrefixSize;; pos += kTablePrefixSize) {
        if (pos >= headerLength)
            return refuse(QStringLiteral("falta el final de la lista de campos"));
        // Tested before the descriptor's full size, since the end mark is a single byte and may be
        // the header's last.
        if (bytes[pos] == 0x0D)
            break;
        if (pos + kTablePrefixSize > headerLength)
            return refuse(QStringLiteral("descriptor de campo truncado"));
        if (fields.size() >= kMaxFields)
            return refuse(QStringLiteral("demasiados campos"));
        FieldDef f;
        const char *d = bytes.data() + pos;
        f.name = QString::fromLatin1(d, qstrnlen(d, 11)).trimmed();
        f.type = char(std::toupper(uchar(d[11])));
        f.length = uchar(d[16]);
        f.decimals = uchar(d[17]);
        if (f.type == 'C' && f.decimals > 0) {
            // Length 44 with 1 in the decimals byte gives 300.
            f.length += f.decimals * 256; // wide text fields of Clipper and FoxPro
            f.decimals = 0;
        }
        if (f.name.isEmpty() || f.length == 0)
            return refuse(QStringLiteral("campo %1 sin nombre o sin tamaño").arg(fields.size() + 1));
        if ((f.type == 'D' && f.length != 8) || (f.type == 'L' && f.length != 1)
            || (f.type == 'M' && f.length != 10 && f.length != 4))
            return refuse(QStringLiteral("tamaño imposible en el campo %1").arg(f.name));
        f.offset = offset - 1;
        offset += f.length;
        if (offset > header->recordLength)
            return refuse(QStringLiteral("los campos no caben en el registro"));
        fields.append(f);
    }
    if (fields.isEmpty())
        return refuse(QStringLiteral("no tiene campos"));
    return true;
}

bool readTableHeader(QByteArrayView file, TableHeader *header, QString *why)
{
    // The fields are read only once the prefix has passed.
    return readTablePrefix(file.first(std::min<qsizetype>(file.size(), kTablePrefixSize)), file.size(), header, why)
           && readTableFields(file, header, why);
}

} // namespace platform
