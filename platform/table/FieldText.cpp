#include "platform/table/FieldText.h"

namespace platform {

namespace {

// The first character of `text` the page has no byte for (a surrogate pair
// whole), empty when it holds them all. Every character the page holds
// comes back from a round trip as it was; the others come back as '?'.
QString missingCharacter(const CodePage &page, QStringView text)
{
    const QByteArray bytes = page.encode(text);
    const QString back = page.decode(bytes.constData(), bytes.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (back.at(i) != text.at(i))
            return text.mid(i, text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1).toString();
    }
    return QString();
}

} // namespace

QString textRefusal(const FieldDef &field, const CodePage &page, QStringView text)
{
    if (field.type != 'C' && field.type != 'M')
        return QString();
    const QString missing = missingCharacter(page, text);
    if (!missing.isEmpty())
        return QStringLiteral("El carácter \"%1\" no se puede guardar en el campo %2").arg(missing, field.name);
    qsizetype length = text.size();
    while (length > 0 && text.at(length - 1) == u' ')
        --length;
    if (field.type == 'C' && length > field.length)
        return QStringLiteral("El campo %1 admite como máximo %2 caracteres; el texto tiene %3")
            .arg(field.name)
            .arg(field.length)
            .arg(length);
    return QString();
}

} // namespace platform
