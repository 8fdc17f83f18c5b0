// Feeds arbitrary bytes to the RTF reader. Whatever it makes of them must
// survive a write and read back without complaint: our own output is
// always well formed.
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // fonts need a GUI application
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input starts like RTF so the fuzzer spends its time in the parser.
    const QByteArray rtf = "{\\rtf1 " + QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument document;
    QString error;
    const bool ok = platform::RtfReader::read(rtf, &document, &error);
    if (ok != error.isEmpty())
        std::abort();

    const QByteArray written = platform::RtfWriter::write(document);
    QTextDocument copy;
    if (!platform::RtfReader::read(written, &copy, &error)) {
        std::fprintf(stderr, "own output rejected: %s\n%s\n", qPrintable(error), written.constData());
        std::abort();
    }
    if (copy.toRawText() != document.toRawText()) {
        std::fprintf(stderr, "text changed in a round trip:\n%s\n", written.constData());
        std::abort();
    }
    return 0;
}
