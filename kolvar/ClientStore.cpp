#include "kolvar/ClientStore.h"

#include "kolvar/KolvarTables.h"
#include "kolvar/TBases.h"

#include "shared/records/ClientRecords.h"

#include "platform/paths/Paths.h"
#include "platform/table/Table.h"

namespace kolvar {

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
    platform::Table *clients = m_bases.clients();
    if (RecordResult inserted = shared::insertWithNextCode(*clients, QLatin1String(IndexName::ClientsByCode),
                                                           QLatin1String(Field::Code), code);
        !inserted)
        return inserted;
    for (const platform::FieldDef &field : clientesFields()) {
        if (field.type == 'L' && !clients->setValue(field.name, false))
            return RecordResult::failed(*clients);
    }
    if (!clients->setValue(QLatin1String(Field::Reactions), QStringLiteral("F")))
        return RecordResult::failed(*clients);
    return RecordResult::done();
}

QString ClientStore::photoPath(const QString &imageFolder, const QString &code, const QString &suffix)
{
    return platform::resolvePath(platform::joinPath(imageFolder, code + suffix));
}

QStringList ClientStore::removeClientFiles(const QString &code, const ClientFolders &folders)
{
    QStringList errors;
    if (code.isEmpty())
        return errors;
    for (const QString &path : {photoPath(folders.images, code, QStringLiteral(".jpg")),
                                photoPath(folders.images, code, QStringLiteral(".bmp")),
                                platform::resolvePath(platform::joinPath(folders.reports, code))}) {
        const QString error = shared::removeFile(path);
        if (!error.isEmpty())
            errors << error;
    }
    return errors;
}

RecordResult ClientStore::deleteReadings(int code)
{
    // Read afresh from the file, and closed again afterwards.
    platform::Table *readings = m_bases.history();
    readings->close();
    return shared::deleteRowsOf(*readings, QLatin1String(IndexName::HistoryByClient),
                                QLatin1String(Field::ClientCode), code);
}

RecordResult ClientStore::deleteCurrentClient(const ClientFolders &folders, QStringList *fileErrors)
{
    platform::Table *clients = m_bases.clients();
    const int code = clients->asInteger(QLatin1String(Field::Code));
    *fileErrors = removeClientFiles(QString::number(code), folders);
    if (RecordResult readings = deleteReadings(code); !readings)
        return readings;
    if (!clients->remove())
        return RecordResult::failed(*clients);
    return RecordResult::done();
}

} // namespace kolvar
