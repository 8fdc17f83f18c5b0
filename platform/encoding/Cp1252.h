#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

// Windows-1252, the code page of the tables, settings and text files the
// old programs wrote. Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no
// character in the code page; they decode to the C1 control of the same
// value so that a round trip keeps them.
QString decodeCp1252(QByteArrayView bytes);

// Characters outside the code page become '?'; `lossless` (when given)
// tells whether every character could be kept.
QByteArray encodeCp1252(QStringView text, bool *lossless = nullptr);

// A help page's text: UTF-8 when it starts with the byte-order mark or
// declares charset=utf-8 (newer pages), else Windows-1252 (the old ones).
QString decodeHelpPage(QByteArrayView bytes);

} // namespace platform
