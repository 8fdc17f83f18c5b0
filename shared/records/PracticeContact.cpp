#include "shared/records/PracticeContact.h"

#include "platform/table/Table.h"

namespace shared {

QString practiceContactLine(const platform::Table &centro)
{
    const auto part = [&centro](const char *field, const QString &before, const QString &after = QString()) {
        const QString value = centro.asString(QString::fromLatin1(field));
        return value.isEmpty() ? QString() : before + value + after;
    };
    const QString gap = QStringLiteral("   ");
    return part("NIF", QStringLiteral(" - ")) + part("TELF", QStringLiteral("Telf. "), gap)
           + part("FAX", QStringLiteral("Fax."), gap) + part("WEB", QString(), gap)
           + part("EMAIL", QStringLiteral("email:  "));
}

} // namespace shared
