// Any bytes loaded as a report or text file, RTF or plain in either
// encoding: a document, or a message saying why not.
#include "platform/rtf/RichTextFile.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // fonts need a GUI application
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument strict;
    QString error;
    const bool ok = platform::loadRichOrPlainBytes(bytes, QStringLiteral("informe.rtf"), &strict, &error);
    if (ok != error.isEmpty())
        __builtin_trap();
    QTextDocument lenient;
    QString adjusted;
    if (!platform::loadRichOrPlainBytes(bytes, QStringLiteral("informe.rtf"), &lenient, &error, &adjusted)
        || ok != adjusted.isEmpty())
        __builtin_trap();
    return 0;
}
