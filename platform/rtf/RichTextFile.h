#pragma once

#include <QString>

class QTextDocument;

namespace platform {

// Loads `path` into `document`: as RTF when the content starts with
// "{\rtf" (whatever the file is called), else as plain text, UTF-8 when the
// bytes are valid UTF-8 and Windows-1252 otherwise. Returns false with a
// Spanish message in `error` when the file cannot be read, or when its RTF
// is damaged; in that case the document holds what could be read. A caller
// that passes `adjusted` takes damaged RTF as read: the function then
// returns true and `adjusted` says what was adjusted (empty when nothing).
bool loadRichOrPlainText(const QString &path, QTextDocument *document, QString *error = nullptr,
                         QString *adjusted = nullptr);

// The same for bytes already read; `shownName` names them in messages.
bool loadRichOrPlainBytes(const QByteArray &bytes, const QString &shownName, QTextDocument *document,
                          QString *error = nullptr, QString *adjusted = nullptr);

// Writes `document` as RTF to `path`. The old file is replaced only once the
// new one is complete.
bool saveRichText(const QString &path, const QTextDocument &document, QString *error = nullptr);

} // namespace platform
