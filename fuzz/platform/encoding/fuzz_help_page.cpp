// Any bytes shown as a help page: decoded as the browser decodes them and
// laid out as HTML, never a crash.
#include "platform/encoding/Cp1252.h"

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
    const QString page = platform::decodeHelpPage(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    QTextDocument document;
    document.setHtml(page);
    document.toPlainText();
    return 0;
}
