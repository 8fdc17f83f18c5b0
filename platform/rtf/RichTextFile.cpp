/*
 * Loads a text document from a file or from bytes, choosing RTF or plain text by content, and
 * saves one as RTF. Loading from a path checks the path, the open, the size and the read in turn,
 * then hands the bytes to the routine that also serves callers already holding them. Saving makes
 * the same path check before the RTF is written atomically.
 */
#include "platform/rtf/RichTextFile.h"

#include "platform/encoding/Cp1252.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/InsideFolder.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTextDocument>

namespace platform {
namespace {

// Reports and the texts they show are small; anything bigger is not ours.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString plainText(const QByteArray &bytes)
{
    // Text in Windows-1252 with accents is seldom valid UTF-8, so a decoding error selects the
    // fallback: the byte E9 followed by a space fails as UTF-8 and is then read as "é".
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes); // drops a leading byte-order mark
    if (utf8.hasError())
        text = decodeCp1252(bytes);
    // The document would take every '\r' for a paragraph end.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

} // namespace

bool loadRichOrPlainText(const QString &path, QTextDocument *document, QString *error, QString *adjusted)
{
    // Cleared up front, so that an early return cannot leave the caller a text from an earlier
    // load.
    setError(adjusted, QString());
    const QString shown = QDir::toNativeSeparators(path);
    if (const QString refusal = outsideLinkRefusal(path); !refusal.isEmpty()) {
        setError(error, refusal);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("No se puede abrir el archivo «%1»: %2").arg(shown, file.errorString()));
        return false;
    }
    // Tested before readAll(), so that an oversized file is turned down without being read into
    // memory.
    if (file.size() > kMaxFileSize) {
        setError(error, QStringLiteral("El archivo «%1» es demasiado grande.").arg(shown));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("No se puede leer el archivo «%1»: %2").arg(shown, file.errorString()));
        return false;
    }
    return loadRichOrPlainBytes(bytes, shown, document, error, adjusted);
}

bool loadRichOrPlainBytes(const QByteArray &bytes, const QString &shown, QTextDocument *document, QString *error,
                          QString *adjusted)
{
    setError(adjusted, QString());
    if (RtfReader::looksLikeRtf(bytes)) {
        QString problems;
        const bool ok = RtfReader::read(bytes, document, &problems);
        // With `adjusted` given, damaged RTF counts as loaded: the problems go there and `error`
        // is emptied, so that a success carries no error text.
        if (!ok && adjusted) {
            *adjusted = problems;
            setError(error, QString());
            return true;
        }
        setError(error, ok ? QString() : QStringLiteral("«%1»: %2").arg(shown, problems));
        return ok;
    }
    document->setPlainText(plainText(bytes));
    setError(error, QString());
    return true;
}

bool saveRichText(const QString &path, const QTextDocument &document, QString *error)
{
    if (const QString refusal = outsideLinkRefusal(path); !refusal.isEmpty()) {
        setError(error, refusal);
        return false;
    }
    return writeFileAtomically(path, RtfWriter::write(document), error);
}

} // namespace platform
