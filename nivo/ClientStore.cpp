#include "nivo/ClientStore.h"

#include "nivo/NivoTables.h"
#include "nivo/TBases.h"

#include "platform/formats/Formats.h"
#include "platform/paths/Paths.h"
#include "platform/table/Table.h"
#include "shared/records/ClientRecords.h"

#include <QRegularExpression>

namespace nivo {

ClientStore::ClientStore(TBases &bases)
    : m_bases(bases)
{
}

int ClientStore::currentCode() const
{
    const platform::Table *clients = m_bases.clients();
    return clients->isActive() && !clients->isEmpty() ? clients->asInteger(QLatin1String(Field::Code)) : 0;
}

RecordResult ClientStore::addClient(int *code)
{
    return shared::insertWithNextCode(*m_bases.clients(), QLatin1String(IndexName::ClientsByCode),
                                      QLatin1String(Field::Code), code);
}

bool ClientStore::isBlankDate(const QString &typed)
{
    return QString(typed).remove(u'/').trimmed().isEmpty();
}

RecordResult ClientStore::storeBirthDate(const QString &typed)
{
    if (isBlankDate(typed))
        return RecordResult::done();
    // The box asks for the year in full: a year cut short is refused, never
    // guessed into a century.
    static const QRegularExpression fullYear(QStringLiteral("/\\d{4}\\s*$"));
    const std::optional<QDate> date = platform::parseDate(typed);
    if (!date || !fullYear.match(typed).hasMatch())
        return RecordResult::failed(QStringLiteral("'%1' no es una fecha válida").arg(typed.trimmed()));
    platform::Table *clients = m_bases.clients();
    if (!clients->setValue(QLatin1String(Field::BirthDate), *date))
        return RecordResult::failed(*clients);
    return RecordResult::done();
}

QStringList ClientStore::missingForReading() const
{
    const platform::Table *clients = m_bases.clients();
    QStringList missing;
    if (clients->isNull(QLatin1String(Field::BirthDate)))
        missing << QStringLiteral("Introducir Fecha Nacimiento !");
    if (clients->asString(QLatin1String(Field::Sex)).trimmed().isEmpty())
        missing << QStringLiteral("Introducir Sexo (H=Hombre - M=Mujer) !");
    if (clients->asString(QLatin1String(Field::BloodGroup)).trimmed().isEmpty())
        missing << QStringLiteral("Introducir Grupo Sanguíneo !");
    return missing;
}

QString ClientStore::photoPath(const QString &clientImages, const QString &code)
{
    return platform::resolvePath(platform::joinPath(clientImages, code + QStringLiteral(".bmp")));
}

QStringList ClientStore::clientFiles(const QString &code, const ClientFolders &folders)
{
    if (code.isEmpty())
        return {};
    return {photoPath(folders.clientImages, code), photoPath(folders.clientImages, code + u'D'),
            photoPath(folders.clientImages, code + u'I'), platform::resolvePath(folders.reportPrefix + code)};
}

RecordResult ClientStore::deleteCurrentClient(const ClientFolders &folders, QStringList *fileErrors)
{
    platform::Table *clients = m_bases.clients();
    const int code = clients->asInteger(QLatin1String(Field::Code));
    fileErrors->clear();
    for (const QString &path : clientFiles(QString::number(code), folders)) {
        if (const QString error = shared::removeFile(path); !error.isEmpty())
            *fileErrors << error;
    }
    // The history is left closed, as the windows expect to open it themselves.
    m_bases.history()->close();
    if (RecordResult readings = shared::deleteRowsOf(*m_bases.history(), QLatin1String(IndexName::HistoryByClient),
                                                     QLatin1String(Field::HistoryClient), code);
        !readings)
        return readings;
    if (RecordResult photos = shared::deleteRowsOf(*m_bases.photos(), QLatin1String(IndexName::PhotosByClient),
                                                   QLatin1String(Field::PhotoClient), code);
        !photos)
        return photos;
    if (!clients->remove())
        return RecordResult::failed(*clients);
    return RecordResult::done();
}

} // namespace nivo
